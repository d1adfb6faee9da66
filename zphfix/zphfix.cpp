#include "zphfix/zphfix.h"

#include <cstdio>

#include "host/dos_file.h"
#include "host/run_error.h"
#include "lib/config.h"

namespace zphfix {

namespace {

void Say(const char* message) { std::printf("\n%s\n\n", message); }

}  // namespace

int Convert() {
  host::Dos_Text_Reader in(lib::Config_File_Name);
  if (in.Read_Line(255) == lib::Version_Text) {
    in.Close();
    Say("Modification has already been done!");
    return 0;
  }

  // The earlier layout: colours 1-28, five numbers that are not kept,
  // colours 29-34, then the texts. Everything is read before anything is
  // written.
  in.Rewind();
  lib::Config_Record c = lib::Default_Config();
  auto byte = [&in] { return uint8_t(in.Read_Number() & 0xFF); };
  for (int i = 1; i <= 28; ++i) c.Colors[size_t(i)] = byte();
  for (int i = 0; i < 5; ++i) in.Read_Number();
  for (int i = 29; i <= 34; ++i) c.Colors[size_t(i)] = byte();
  c.Padding = in.Read_Line(15);
  in.Read_Line(255);
  in.Read_Line(255);
  c.Tag_Path = in.Read_Line(50);
  c.Out_Path = in.Read_Line(50);
  in.Close();

  host::Dos_Text_Writer out("zph.001", host::Dos_Text_Writer::Mode::Create);
  out.Write_Line(lib::Version_Text);
  for (int i = 1; i <= lib::Color_Slots; ++i) out.Write_Line(std::to_string(c.Colors[size_t(i)]));
  for (int value : {2, 1, 1, 1, 80}) out.Write_Line(std::to_string(value));
  out.Write_Line(c.Padding);
  out.Write_Line("");
  out.Write_Line("");
  out.Write_Line(c.Tag_Path);
  out.Write_Line(c.Out_Path);
  out.Close(/*sync=*/true);

  // The new file takes the old one's place in one step, so there is never a
  // moment without a ZPH.CFG.
  host::Replace_File("zph.001", lib::Config_File_Name);
  Say("Modification Successful!");
  return 0;
}

int Main() {
  try {
    return Convert();
  } catch (const host::Run_Error& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", e.Report().c_str());
    return e.Code();
  }
}

}  // namespace zphfix
