// The one-line editor behind every typed input of zph and zph_cfg: a field
// of fixed size on the screen, pre-filled with a text, edited with the cursor
// keys and ended with Enter or Esc.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "host/console.h"
#include "host/text_encoding.h"
#include "lib/windows.h"

namespace lib {

// Told of a typed character that the text's encoding cannot hold (one that
// code page 437 lacks, typed into a code page 437 text); the text stays as
// it was.
using Refused_Char = std::function<void(char32_t c)>;

// Edits a field of max_len characters (one cell each) at column x, row y,
// drawn in w.Text_Attr through the text device, with keys read from
// `console`. `initial` and the result are text in `encoding`. When the
// screen is drawn anew at another size (Redraw_Screen), the field is drawn
// again as it stands, at the same place in the window it is in.
//
// Every printable character that the terminal sends is typed, the tilde and
// those beyond ASCII among them, as long as the encoding holds it; one that
// it does not hold goes to `refused` and not into the text. The first key
// decides how the field is entered: a typed character replaces the
// pre-filled text, Right arrow and Ins keep it, any other key clears it.
// Editing starts in overwrite mode. Returns `initial` on Esc (escaped =
// true) and on Enter as the very first key; otherwise the text without its
// trailing blanks. The cursor is hidden on return.
std::string Edit_Line(Windows& w, host::Console& console, int x, int y, const std::string& initial,
                      host::Text_Encoding encoding, int max_len, bool& escaped,
                      const Refused_Char& refused = {});

// The same for a text that goes into a field of `max_bytes` bytes (a line
// of fixed size in a file): a key that would make the text, without its
// trailing blanks, take more bytes in its encoding than that, and more than
// it took before the key, is not taken. So a character is never half kept;
// a pre-filled text longer than that stays as it is until it is shortened.
std::string Edit_Line(Windows& w, host::Console& console, int x, int y, const std::string& initial,
                      host::Text_Encoding encoding, int max_len, size_t max_bytes, bool& escaped,
                      const Refused_Char& refused = {});

// The same for code page 437 text (ZPH.CFG's values, numbers).
std::string Edit_Line(Windows& w, host::Console& console, int x, int y, const std::string& initial,
                      int max_len, bool& escaped);

}  // namespace lib
