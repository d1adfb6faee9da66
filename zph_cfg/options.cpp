#include "zph_cfg/options.h"

#include <string>

#include "host/text_encoding.h"
#include "lib/decimal.h"
#include "lib/line_editor.h"
#include "zph_cfg/menus.h"

namespace zph_cfg {

namespace {

constexpr size_t Max_Path = 50;  // bytes of the line in ZPH.CFG
constexpr size_t Max_Padding = 10;

const char* On_Off(uint16_t flag) { return flag == 1 ? "On) " : "Off)"; }

void Show_Options(Cfg& c) {
  const lib::Config_Record& k = c.Config;
  lib::Write_At(c.Win, 50, 8, Blue_On_Grey, std::to_string(k.Saver_Delay));
  lib::Write_At(c.Win, 57, 9, White_On_Grey, On_Off(k.Clock_On));
  lib::Write_At(c.Win, 61, 10, White_On_Grey, On_Off(k.Multitasker_On));
  lib::Write_At(c.Win, 61, 11, Blue_On_Grey, std::to_string(k.Split_Count));
  lib::Write_At(c.Win, 55, 12, White_On_Grey, On_Off(k.Mouse_On));
}

// zph_cfg keeps the mouse option in 8 bits.
void Toggle_Mouse(Cfg& c) {
  uint8_t flag = uint8_t(c.Config.Mouse_On);
  Toggle(flag);
  c.Config.Mouse_On = flag;
}

constexpr Menu_Choice Option_Choices[] = {
    {'1', "Press   to Alter Screen Saver Delay =", Edit_Saver_Delay},
    {'2', "Press   to Toggle On-Screen Clock (Currently", [](Cfg& c) { Toggle(c.Config.Clock_On); }},
    {'3', "Press   to Toggle Multitasker Support (Currently",
     [](Cfg& c) { Toggle(c.Config.Multitasker_On); }},
    {'4', "Press   to Alter Number of Taglines when Split = ", Edit_Split_Count},
    {'5', "Press   to Toggle Mouse Support (Currently", Toggle_Mouse},
    {'0', "Press   for Previous Menu.", nullptr, After::Leave},
};

// The path in the field at row `row`, in the locale's character set: an
// emptied field keeps the old one (and shows it again); the result ends in a
// backslash if the 50 bytes of its line in ZPH.CFG allow. A UTF-8 name is
// kept to whole characters within them.
void Edit_Path(Cfg& c, int row, std::string& path) {
  bool escaped = false;
  std::string entered = lib::Edit_Line(c.Win, *c.Screen, 15, row, path, c.Locale, 40, Max_Path, escaped);
  if (entered.empty()) {
    lib::Write_At(c.Win, 15, row, White_On_Black, path, c.Locale);
  } else {
    path = host::Cut_To_Bytes(entered, c.Locale, Max_Path);
  }
  if (path.empty() || path.back() != '\\') path = (path + '\\').substr(0, Max_Path);
}

}  // namespace

void Toggle(uint8_t& flag) { flag = flag == 1 ? 0 : 1; }

void Options_Menu(Cfg& c) {
  Run_Menu(c,
           {28, "Change Various Options Menu", Option_Choices, Field_Colour::White_On_Black, Show_Options});
}

void Edit_Saver_Delay(Cfg& c) {
  uint8_t& delay = c.Config.Saver_Delay;
  bool is_number = false;
  do {
    lib::Write_At(c.Win, 50, 8, Blue_On_Grey, "   ");
    bool escaped = false;
    std::string text = lib::Edit_Line(c.Win, *c.Screen, 50, 8, std::to_string(delay), 2, escaped);
    long value = 0;
    is_number = lib::Parse_Decimal(text, value);
    delay = uint8_t((is_number ? value : 0) & 0xFF);
  } while (!is_number || delay > 30);
}

void Edit_Split_Count(Cfg& c) {
  long shown = c.Config.Split_Count;
  for (;;) {
    lib::Write_At(c.Win, 61, 11, Blue_On_Grey, "    ");
    bool escaped = false;
    std::string text = lib::Edit_Line(c.Win, *c.Screen, 61, 11, std::to_string(shown), 3, escaped);
    // A refused entry comes back in the field as the number it was read
    // as (0 for a word), as the saver delay does; the setting stays.
    if (!lib::Parse_Decimal(text, shown)) shown = 0;
    if (shown >= Min_Split_Count && shown <= Max_Split_Count) break;
  }
  c.Config.Split_Count = uint8_t(shown);
}

void Padding_Menu(Cfg& c) {
  Titled_Frame(c, 29, "Padding Character Menu");
  lib::Write_At(c.Win, 25, 5, White_On_Blue, "Please Enter Padding Character");
  Input_Box(c, 33, 46, 7);
  bool escaped = false;
  std::string padding = lib::Edit_Line(c.Win, *c.Screen, 35, 7, c.Config.Padding, int(Max_Padding), escaped);
  if (!escaped) c.Config.Padding = padding.substr(0, Max_Padding);
}

void Path_Menu(Cfg& c) {
  Titled_Frame(c, 32, "Path Editing Menu.");
  lib::Write_At(c.Win, 29, 5, White_On_Blue, "Please Enter Path To Tagline Files");
  Input_Box(c, 13, 67, 7);
  Edit_Path(c, 7, c.Config.Tag_Path);
  lib::Write_At(c.Win, 29, 10, White_On_Blue, "Please Enter Path To Put Output File");
  Input_Box(c, 13, 67, 12);
  Edit_Path(c, 12, c.Config.Out_Path);
}

}  // namespace zph_cfg
