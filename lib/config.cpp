/*
 * Reads and writes the configuration file as DOS text lines, one field a line, in a fixed order
 * that Read_Config and Write_Config must both keep. Reading checks that the file exists and that
 * its first line is the version mark before taking any field, and the variant decides how wide the
 * mouse number and padding line may be. Saving fills empty paths, then writes through a
 * replacement file that takes effect only on Commit.
 */
#include "lib/config.h"

#include "host/dos_file.h"
#include "host/dos_text_reader.h"
#include "host/dos_text_writer.h"
#include "host/file_replacement.h"

namespace lib {

bool File_Exists(const std::string& name) { return host::Can_Open_For_Reading(name); }

Config_Record Default_Config() {
  Config_Record c;
  c.Version_Mark = Version_Text;
  c.Colors = Midday_Blue;
  c.Saver_Delay = 2;
  c.Clock_On = 1;
  c.Multitasker_On = 1;
  c.Mouse_On = 1;
  c.Split_Count = 80;
  c.Tag_Path = "c:\\";
  c.Out_Path = "c:\\";
  return c;
}

Config_Status Read_Config(Config_Record& config, Config_Variant variant) {
  if (!File_Exists(Config_File_Name)) {
    // Only zph_cfg gets the default colours; zph leaves the record untouched.
    if (variant == Config_Variant::Zph_Cfg) config.Colors = Midday_Blue;
    return Config_Status::Missing;
  }
  host::Dos_Text_Reader in(Config_File_Name);
  std::string mark = in.Read_Line(255);
  if (mark != Version_Text) {
    in.Close();
    // zph_cfg keeps the mark it found; zph leaves Version_Mark as it was.
    if (variant == Config_Variant::Zph_Cfg) config.Version_Mark = mark;
    return Config_Status::Outdated;
  }
  config.Version_Mark = mark;
  // Keeps the low 8 bits: 300 becomes 44.
  auto byte = [&in] { return uint8_t(in.Read_Number() & 0xFF); };
  for (int i = 1; i <= Color_Slots; ++i) config.Colors[size_t(i)] = byte();
  config.Saver_Delay = byte();
  config.Clock_On = byte();
  config.Multitasker_On = byte();
  int64_t mouse = in.Read_Number();
  // zph keeps 16 bits, so 300 stays 300; zph_cfg keeps 44.
  config.Mouse_On = variant == Config_Variant::Zph ? uint16_t(mouse & 0xFFFF) : uint16_t(mouse & 0xFF);
  config.Split_Count = byte();
  config.Padding = in.Read_Line(variant == Config_Variant::Zph ? 15 : 10);
  config.Reserved_1 = in.Read_Line(255);
  config.Reserved_2 = in.Read_Line(255);
  config.Tag_Path = in.Read_Line(50);
  config.Out_Path = in.Read_Line(50);
  in.Close();
  return Config_Status::Read;
}

void Write_Config(const Config_Record& config, host::Dos_Text_Writer& out) {
  out.Write_Line(config.Version_Mark);
  for (int i = 1; i <= Color_Slots; ++i) out.Write_Line(std::to_string(config.Colors[size_t(i)]));
  out.Write_Line(std::to_string(config.Saver_Delay));
  out.Write_Line(std::to_string(config.Clock_On));
  out.Write_Line(std::to_string(config.Multitasker_On));
  out.Write_Line(std::to_string(config.Mouse_On));
  out.Write_Line(std::to_string(config.Split_Count));
  out.Write_Line(config.Padding);
  // The reserved lines are always written empty, keeping 45 lines: 1 + 34 + 5 + 1 + 2 + 2.
  out.Write_Line("");
  out.Write_Line("");
  out.Write_Line(config.Tag_Path);
  out.Write_Line(config.Out_Path);
}

void Save_Config(Config_Record& config) {
  if (config.Tag_Path.empty()) config.Tag_Path = "c:\\";
  if (config.Out_Path.empty()) config.Out_Path = "c:\\";
  host::File_Replacement file(Config_File_Name);
  Write_Config(config, file.Out());
  file.Commit();
}

}  // namespace lib
