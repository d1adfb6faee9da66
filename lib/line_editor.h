// The one-line editor behind every typed input of zph and zph_cfg: a field
// of fixed size on the screen, pre-filled with a text, edited with the cursor
// keys and ended with Enter or Esc.
#pragma once

#include <string>

#include "host/console.h"
#include "lib/windows.h"

namespace lib {

// Edits a field of max_len cells at column x, row y, drawn in w.Text_Attr
// through the text device, with keys read from `console`.
//
// The first key decides how the field is entered: a typed character replaces
// the pre-filled text, Right arrow and Ins keep it, any other key clears it.
// Editing starts in overwrite mode. Returns `initial` on Esc (escaped = true)
// and on Enter as the very first key; otherwise the text without its
// trailing blanks. The cursor is hidden on return.
std::string Edit_Line(Windows& w, host::Console& console, int x, int y, const std::string& initial,
                      int max_len, bool& escaped);

}  // namespace lib
