#include "zphfix/zphfix.h"

#include <string>

#include "host/dos_text_reader.h"
#include "host/file_replacement.h"
#include "host/program_entry.h"
#include "host/run_error.h"
#include "host/standard_io.h"
#include "lib/config.h"
#include "lib/config_lookup.h"
#include "suite_version.h"

namespace zphfix {

namespace {

void Say(const char* message) { host::Write_Standard_Output("\n" + std::string(message) + "\n\n"); }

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

  // The new file takes the old one's place in one step, so there is never a
  // moment without a ZPH.CFG. The options get the values the earlier layout
  // stood for (Default_Config); the texts are kept as they were, empty ones too.
  host::File_Replacement file(lib::Config_File_Name);
  lib::Write_Config(c, file.Out());
  file.Commit();
  Say("Modification Successful!");
  return 0;
}

namespace {

// What "zphfix --help" says.
constexpr host::Program_Help Help = {
    "zphfix",
    lib::Suite_Version,
    "zphfix",
    "Brings the ZPH.CFG that zph reads from the earlier layout (44 lines that\n"
    "begin with the colours) up to the current one; a current one is left as it is.",
    {},
    "ZPH.CFG is found as zph finds it: in the current folder, else in $ZPH_DIR,\n"
    "else in ${XDG_CONFIG_HOME:-~/.config}/zph/. See zphfix(1).",
    host::Other_Arguments::None,
};

}  // namespace

int Main(int argc, char** argv) {
  return host::Run_Main(Help, {argv + 1, argv + argc}, [] {
    lib::Enter_Config_Folder("zphfix");
    return Convert();
  });
}

}  // namespace zphfix
