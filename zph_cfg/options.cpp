#include "zph_cfg/options.h"

#include <filesystem>
#include <optional>
#include <string>

#include "host/dos_path.h"
#include "host/process_env.h"
#include "host/text_encoding.h"
#include "lib/decimal.h"
#include "lib/line_editor.h"
#include "zph_cfg/menus.h"
#include "zph_cfg/typed_folder.h"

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

// The rows of the path screen under each field's box (a note on a new
// folder), and the first of the two rows of a refusal.
constexpr int Note_Below = 2;
constexpr int Refusal_Row = 16;
constexpr uint8_t Yellow_On_Blue = 0x1E;

// A folder as it stays in ZPH.CFG: it ends in its separator where the 50
// bytes of its line allow.
std::string Ended(const std::string& folder) { return With_Separator(folder).substr(0, Max_Path); }

// `text` centred on `row` inside the frame (cut to its width), in the
// locale's character set, on a row cleared first.
void Centred(Cfg& c, int row, uint8_t attr, const std::string& text) {
  constexpr size_t Width = 76;
  const std::string_view shown = host::Cut_To_Chars(text, c.Locale, Width);
  lib::Fill_Box(c.Win, 2, row, 77, row, ' ', White_On_Blue);
  lib::Write_At(c.Win, 2 + int(Width - host::Count_Chars(shown, c.Locale)) / 2, row, attr, shown, c.Locale);
}

// What becomes of a folder typed into a field.
struct Typed_Path {
  std::string Path;        // for ZPH.CFG
  std::string New_Folder;  // the absolute host path the save makes; empty: none
  std::string Refusal;     // why it is not taken (two lines: "\n" between); empty: taken
};

// A folder's absolute host path, found in any letter case where it exists.
std::string Host_Folder(const std::string& folder) {
  std::string path = host::Resolve_Path(folder);
  if (path.empty() || path[0] != '/') path = host::Current_Folder() + "/" + path;
  path = std::filesystem::path(path).lexically_normal();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// A DOS folder is taken as it is typed. A Linux one ("~" for the home
// folder) must be there or be one that can be made, and fit its line
// with its final slash.
Typed_Path Take_Typed_Path(const std::string& typed) {
  const std::optional<std::string> expanded = Expand_Home(typed, host::Home_Folder());
  if (!expanded)
    return {"", "", "Cannot make the folder " + typed + "\nThere is no home folder (HOME is not set)."};
  if (!Is_Linux_Folder(*expanded)) return {Ended(*expanded), "", ""};
  const std::string folder = With_Separator(*expanded);
  if (folder.size() > Max_Path) return {"", "", folder + "\nPath longer than 50 chars."};
  const std::string host_path = Host_Folder(folder);
  if (host::Is_Folder(host_path)) return {folder, "", ""};
  const std::string why = host::Why_Folder_Cannot_Be_Made(host_path);
  if (!why.empty()) return {"", "", "Cannot make the folder " + folder + "\n" + why + "."};
  return {folder, host_path, ""};
}

// The folder in the field at row `row`, in the locale's character set (a
// UTF-8 name kept to whole characters within its 50 bytes). Esc, or an
// emptied field, keeps the old one (shown again). A Linux folder that is not
// there is noted under the field, to be made by the save; one that cannot
// be made is refused on the rows below, and the field comes back with it.
void Edit_Path(Cfg& c, int row, std::string& path, std::string& new_folder) {
  std::string shown = path;
  for (;;) {
    bool escaped = false;
    std::string entered = lib::Edit_Line(c.Win, *c.Screen, 15, row, shown, c.Locale, 40, Max_Path, escaped);
    Typed_Path taken;
    if (escaped || entered.empty()) {
      if (entered.empty() || entered != path) {
        lib::Fill_Box(c.Win, 15, row, 65, row, ' ', White_On_Black);
        lib::Write_At(c.Win, 15, row, White_On_Black, path, c.Locale);
      }
      taken = {Ended(path), new_folder, ""};
    } else {
      taken = Take_Typed_Path(std::string(host::Cut_To_Bytes(entered, c.Locale, Max_Path)));
    }
    const size_t line_end = taken.Refusal.find('\n');
    Centred(c, Refusal_Row, Yellow_On_Blue, taken.Refusal.substr(0, line_end));
    Centred(c, Refusal_Row + 1, Yellow_On_Blue,
            line_end == std::string::npos ? "" : taken.Refusal.substr(line_end + 1));
    if (taken.Refusal.empty()) {
      path = taken.Path;
      new_folder = taken.New_Folder;
      Centred(c, row + Note_Below, White_On_Blue,
              new_folder.empty() ? "" : "A new folder: it is made when the configuration is saved.");
      return;
    }
    shown = entered;
  }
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
  Edit_Path(c, 7, c.Config.Tag_Path, c.New_Tag_Folder);
  lib::Write_At(c.Win, 29, 10, White_On_Blue, "Please Enter Path To Put Output File");
  Input_Box(c, 13, 67, 12);
  Edit_Path(c, 12, c.Config.Out_Path, c.New_Out_Folder);
}

void Make_New_Folders(Cfg& c) {
  for (const std::string* folder : {&c.New_Tag_Folder, &c.New_Out_Folder}) {
    if (folder->empty() || host::Make_Folders(*folder, 0777) == host::Folder_Made::Already_There) continue;
    c.Made_Folders.push_back(*folder);
  }
}

}  // namespace zph_cfg
