// Changing tagline files from the browser: add, modify, delete, copy and
// move, with their dialogs; the files themselves are rewritten by
// Rewrite_Tag_File (zph/tag_rewrite.h).
#pragma once

#include <string>

#include "zph/zph_state.h"

namespace zph {

// (modify clear, add set, empty text) adds a tagline; (modify set, add clear,
// Current_Tagline) modifies it; (both clear, Current_Tagline) deletes it.
void Save_Tagline(Zph& z, bool modify, bool add, const std::string& tagline);

// Moves (move set) or copies (move clear) Current_Tagline into another file;
// called while taglines are shown. Moving into the file it comes from
// changes nothing and says so.
void Move_Tagline(Zph& z, bool move);

// A line of the file longer than a tagline is shown cut, and two such lines
// may look alike: it is not changed, deleted, copied or moved from here.
// When the highlighted line is one, tells the user so in a notice (a window
// that cannot open ends the run naming `procedure`) and returns true.
bool Refuse_Long_Line(Zph& z, const std::string& procedure);

// Shows the list again after the current file changed: reloads the same
// block with the lines counted anew, redraws the page and puts the bar back;
// when lines at the end went from under it, on the new last line.
void Refresh_After_Rewrite(Zph& z);

}  // namespace zph
