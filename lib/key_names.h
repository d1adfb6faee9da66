// Key names: every key press becomes a short text such as "ENTER",
// "PAGE DOWN", "SHIFT F1", "ALT X" or "Y", which callers compare with the
// constants below instead of looking at key codes.
#pragma once

#include <string>

#include "host/console.h"

namespace lib {

// The names the programs act on, each written once: the table that names
// the keys uses them too, so that a misspelt name is a compile error rather
// than a binding no key ever reaches. A letter key is named by its letter
// (zph upper-cases it).
namespace keys {
inline constexpr char Enter[] = "ENTER";
inline constexpr char Esc[] = "ESC";
inline constexpr char F1[] = "F1";
inline constexpr char F2[] = "F2";
inline constexpr char F10[] = "F10";
inline constexpr char Shift_F1[] = "SHIFT F1";
inline constexpr char Shift_F2[] = "SHIFT F2";
inline constexpr char Shift_F3[] = "SHIFT F3";
inline constexpr char Shift_F4[] = "SHIFT F4";
inline constexpr char Shift_F5[] = "SHIFT F5";
inline constexpr char Shift_F6[] = "SHIFT F6";
inline constexpr char Shift_F7[] = "SHIFT F7";
inline constexpr char Shift_F8[] = "SHIFT F8";
inline constexpr char Up_Arrow[] = "UP ARROW";
inline constexpr char Down_Arrow[] = "DOWN ARROW";
inline constexpr char Page_Up[] = "PAGE UP";
inline constexpr char Page_Down[] = "PAGE DOWN";
inline constexpr char Home[] = "HOME";
inline constexpr char End[] = "END";
inline constexpr char Ctrl_Home[] = "CTRL HOME";
inline constexpr char Ctrl_End[] = "CTRL END";
inline constexpr char Ins[] = "INS";
inline constexpr char Del[] = "DEL";
inline constexpr char Ctrl_Q[] = "CTRL Q";
inline constexpr char Ctrl_R[] = "CTRL R";
inline constexpr char Ctrl_S[] = "CTRL S";
inline constexpr char Ctrl_X[] = "CTRL X";
inline constexpr char Ctrl_Y[] = "CTRL Y";
inline constexpr char Alt_C[] = "ALT C";
inline constexpr char Alt_M[] = "ALT M";
inline constexpr char Alt_Q[] = "ALT Q";
inline constexpr char Alt_T[] = "ALT T";
inline constexpr char Alt_X[] = "ALT X";
inline constexpr char C[] = "C";
inline constexpr char E[] = "E";
inline constexpr char F[] = "F";
inline constexpr char M[] = "M";
inline constexpr char R[] = "R";
inline constexpr char S[] = "S";
inline constexpr char T[] = "T";
inline constexpr char Y[] = "Y";
}  // namespace keys

// The two programs name keys slightly differently: zph upper-cases letters
// and names the F1 family "F1", "SHIFT F1" ...; zph_cfg keeps the letter as
// typed and ends those four names with a blank ("F1 ", "SHIFT F1 " ...).
enum class Key_Variant { Zph, Zph_Cfg };

// The name of one key press. Never empty: a key without a table entry is the
// one-character text of its character code (code 0 for an unknown extended
// key, which matches no literal).
std::string Key_Name(host::Bios_Key key, Key_Variant variant);

// Waits for one key press (both codes of an extended key), names it.
std::string Read_Key_Name(host::Console& console, Key_Variant variant);

}  // namespace lib
