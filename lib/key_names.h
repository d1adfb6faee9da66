// Key names: every key press becomes a short text such as "ENTER",
// "PAGE DOWN", "SHIFT F1", "ALT X" or "Y", which callers compare with
// literals instead of looking at key codes.
#pragma once

#include <string>

#include "host/console.h"

namespace lib {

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
