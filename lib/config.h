// ZPH.CFG, the one configuration file of the suite: 45 DOS text lines in the
// current directory, read by zph and zph_cfg and written by zph_cfg and zphfix.
// The programs first go to the folder of the one they use (config_lookup.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace host {
class Dos_Text_Writer;
}

namespace lib {

constexpr int Color_Slots = 34;
inline constexpr const char* Version_Text = "3.5+";
// The name the programs open the file under, and the one their messages use.
// An existing file is found in any letter case and keeps its name; a new one
// is made under this name.
inline constexpr const char* Config_File_Name = "ZPH.CFG";

struct Config_Record {
  std::string Version_Mark;
  std::array<uint8_t, Color_Slots + 1> Colors{};  // slots 1..34; slot 0 unused
  uint8_t Saver_Delay = 0;
  uint8_t Clock_On = 0;
  uint8_t Multitasker_On = 0;
  uint16_t Mouse_On = 0;  // 16 bits in zph; zph_cfg keeps it to 8
  uint8_t Split_Count = 0;
  std::string Padding;
  std::string Reserved_1, Reserved_2;
  std::string Tag_Path;
  std::string Out_Path;

  bool operator==(const Config_Record&) const = default;
};

// The 'Midday Blue' colours, slots 1..34 (slot 0 unused).
inline constexpr std::array<uint8_t, Color_Slots + 1> Midday_Blue = {
    0,                                 // unused
    15, 1, 4, 1, 15, 3, 15, 3,         // top window, heading
    15, 1, 6, 0, 14,                   // selection window
    15, 1, 6, 0, 15,                   // check window
    15, 0, 6, 0, 15,                   // help window
    15, 0, 6, 0, 15,                   // information window
    7, 1, 14, 0, 1, 15,                // find window
};

// The limits of the text fields as each program reads them.
enum class Config_Variant { Zph, Zph_Cfg };

enum class Config_Status {
  Read,      // the record was filled from the file
  Missing,   // no file (zph_cfg: the record got the Midday Blue colours)
  Outdated,  // the first line is not the version mark
};

// True when the named file can be opened for reading and the name is not empty.
bool File_Exists(const std::string& name);

// Reads ZPH.CFG from the current directory into `config`. Missing and outdated
// files are reported by status and leave the rest of the record as it was
// (the zph_cfg variant sets the Midday Blue colours for a missing file).
// Unreadable numbers and other file failures are the run-time error stop.
Config_Status Read_Config(Config_Record& config, Config_Variant variant);

// Writes the record as ZPH.CFG (empty paths become "c:\"), replacing the
// file in one step: a failure leaves the old file whole.
void Save_Config(Config_Record& config);

// The 45 lines of the record, as they stand (no defaults applied).
void Write_Config(const Config_Record& config, host::Dos_Text_Writer& out);

// The defaults that zph_cfg starts from before reading the file.
Config_Record Default_Config();

}  // namespace lib
