/*
 * Turns one BIOS key press, a character code plus a scan code, into the text name that callers
 * compare with the keys constants. Key_Name tries the character code first: codes 1 to 32 index
 * Char_Names and 127 is named directly. Only code 0 goes to Scan_Name, which searches the
 * Scan_Names ranges for the scan code. Anything left unmatched becomes the one-character text of
 * the character code. Read_Key_Name reads one press from the console and names it.
 */
#include "lib/key_names.h"

#include <iterator>

#include "host/ascii.h"

namespace lib {

namespace {

// Character codes 1 to 32; index 0 unused. Codes 3 and 16 keep the names the
// users have always seen.
const char* const Char_Names[33] = {
    nullptr,   "CTRL A",  "CTRL B", "CRTL C",    "CTRL D",     "CTRL E",     "CTRL F",
    "CTRL G",  "BACKSPACE", "TAB",  "CTRL ENTER", "CTRL K",    "CTRL L",     keys::Enter,
    "CTRL N",  "CTRL O",  "CRTL P", keys::Ctrl_Q, keys::Ctrl_R, keys::Ctrl_S, "CTRL T",
    "CTRL U",  "CTRL V",  "CTRL W", keys::Ctrl_X, keys::Ctrl_Y, "CTRL Z",     keys::Esc,
    "CTRL \\", "CTRL ]",  "CTRL 6", "CTRL -",    "SPACE",
};

// One run of consecutive scan codes, First to First + Count - 1, named by Names in that order.
struct Scan_Range {
  int First;
  const char* const* Names;
  int Count;
};

const char* const Alt_QP[] = {keys::Alt_Q, "ALT W", "ALT E", "ALT R", keys::Alt_T,
                              "ALT Y", "ALT U", "ALT I", "ALT O", "ALT P"};
const char* const Alt_AL[] = {"ALT A", "ALT S", "ALT D", "ALT F", "ALT G",
                              "ALT H", "ALT J", "ALT K", "ALT L"};
const char* const Alt_ZM[] = {"ALT Z", keys::Alt_X, keys::Alt_C, "ALT V", "ALT B", "ALT N", keys::Alt_M};
const char* const Fn[] = {keys::F1, keys::F2, "F3", "F4", "F5", "F6", "F7", "F8", "F9", keys::F10};
const char* const Shift_Fn[] = {keys::Shift_F1, keys::Shift_F2, keys::Shift_F3, keys::Shift_F4,
                                keys::Shift_F5, keys::Shift_F6, keys::Shift_F7, keys::Shift_F8,
                                "SHIFT F9",     "SHIFT F10"};
const char* const Ctrl_Fn[] = {"CTRL F1", "CTRL F2", "CTRL F3", "CTRL F4", "CTRL F5",
                               "CTRL F6", "CTRL F7", "CTRL F8", "CTRL F9", "CTRL F10"};
const char* const Alt_Fn[] = {"ALT F1", "ALT F2", "ALT F3", "ALT F4", "ALT F5",
                              "ALT F6", "ALT F7", "ALT F8", "ALT F9", "ALT F10"};
const char* const Alt_Digits[] = {"ALT 1", "ALT 2", "ALT 3", "ALT 4", "ALT 5",
                                  "ALT 6", "ALT 7", "ALT 8", "ALT 9", "ALT 0"};
const char* const Block_2_7[] = {"ALT SPACE", "CTRL 2", "CTRL INS", "SHIFT INS", "CTRL DEL", "SHIFT DEL"};
const char* const Block_71_73[] = {keys::Home, keys::Up_Arrow, keys::Page_Up};
const char* const Block_79_83[] = {keys::End, keys::Down_Arrow, keys::Page_Down, keys::Ins, keys::Del};
const char* const Block_114_119[] = {"CTRL PRTSCR", "CTRL LEFT",      "CTRL RIGHT",
                                     keys::Ctrl_End, "CTRL PAGE DOWN", keys::Ctrl_Home};
const char* const Block_130_140[] = {"ALT -",     "ALT =",     "CTRL PAGE UP", "F11",
                                     "F12",       "SHIFT F11", "SHIFT F12",    "CTRL F11",
                                     "CTRL F12",  "ALT F11",   "ALT F12"};
const char* const Shift_Tab[] = {"SHIFT TAB"};
const char* const Left_Arrow[] = {"LEFT ARROW"};
const char* const Right_Arrow[] = {"RIGHT ARROW"};

// Count is taken from the array's length, so adding a name to an array widens its range. Scan_Name
// returns the first range that matches, so ranges must not overlap.
#define RANGE(first, names) Scan_Range{first, names, int(std::size(names))}
const Scan_Range Scan_Names[] = {
    RANGE(2, Block_2_7),    RANGE(15, Shift_Tab),     RANGE(16, Alt_QP),         RANGE(30, Alt_AL),
    RANGE(44, Alt_ZM),      RANGE(59, Fn),            RANGE(71, Block_71_73),    RANGE(75, Left_Arrow),
    RANGE(77, Right_Arrow), RANGE(79, Block_79_83),   RANGE(84, Shift_Fn),       RANGE(94, Ctrl_Fn),
    RANGE(104, Alt_Fn),     RANGE(114, Block_114_119), RANGE(120, Alt_Digits),   RANGE(130, Block_130_140),
};
#undef RANGE

// Linear search of Scan_Names. A gap returns nullptr, such as 76, which lies between LEFT ARROW at
// 75 and RIGHT ARROW at 77. Example: 118 falls in the range starting at 114 with six names, at
// index 4, which is CTRL PAGE DOWN.
const char* Scan_Name(int scan) {
  for (const Scan_Range& r : Scan_Names)
    if (scan >= r.First && scan < r.First + r.Count) return r.Names[scan - r.First];
  return nullptr;
}

}  // namespace

std::string Key_Name(host::Bios_Key key, Key_Variant variant) {
  uint8_t ch = key.Ch;
  // Only zph folds the case, so 'a' becomes "A" in zph and stays "a" in zph_cfg.
  if (variant == Key_Variant::Zph) ch = uint8_t(host::Upper_Ascii(char(ch)));

  // Checked before the scan code. A key with a non-zero character code never reaches the scan
  // table, whatever scan code came with it.
  if (ch >= 1 && ch <= 32) return Char_Names[ch];
  if (ch == 127) return "CTRL BACKSPACE";
  if (ch == 0) {
    if (const char* name = Scan_Name(key.Scan)) {
      // Only the first name of each F family gets the blank, at scans 59, 84, 94 and 104; F2 at 60
      // stays "F2" in both variants.
      std::string s = name;
      // zph_cfg's names of the F1 family end with a blank.
      if (variant == Key_Variant::Zph_Cfg &&
          (key.Scan == 59 || key.Scan == 84 || key.Scan == 94 || key.Scan == 104))
        s += ' ';
      return s;
    }
  }
  // Reached by every other character code, including 0 with an unnamed scan code. That case gives
  // a string of one NUL byte, so the name is never empty.
  return std::string(1, char(ch));
}

std::string Read_Key_Name(host::Console& console, Key_Variant variant) {
  return Key_Name(console.Read_Key(), variant);
}

}  // namespace lib
