// Changing tagline files from the browser: add, modify, delete, copy and
// move, with their dialogs; the files themselves are rewritten by
// Rewrite_Tag_File (zph/tag_rewrite.h).
#pragma once

#include <string>

#include "zph/zph_state.h"

namespace zph {

enum class Tagline_Change {
  Add,     // asks for a tagline and adds it in its sorted place
  Modify,  // asks for the new text of `tagline` and puts it in its place
  Delete,  // leaves out the first line that is `tagline`
};

// Changes the current file as `change` says; Modify and Delete take
// Current_Tagline (a copy of it), Add takes no text. A tagline typed or
// changed goes into the file in the file's encoding (for a file of only
// ASCII: the locale's, z.Locale); a character that a code page 437 file
// cannot hold is refused as it is typed, with a notice.
void Save_Tagline(Zph& z, Tagline_Change change, const std::string& tagline = {});

enum class Move_Kind { Move, Copy };

// Runs the movement through the list that a key names; false when it names
// none (the command table's movements: Run_Movement of zph/commands.h).
using Movement_Runner = bool (*)(Zph& z, const std::string& key_name);

// Moves or copies Current_Tagline into another file, chosen in the file
// list, where ENTER takes the highlighted file, ESC gives up and the keys
// that `move_bar` knows move the bar; called while taglines are shown.
// Copying or moving into the file it comes from (by any name of it) changes
// nothing and says so. The copy goes into the chosen file in that file's
// encoding; a tagline that a code page 437 file cannot hold changes no file
// and says so.
void Move_Tagline(Zph& z, Move_Kind kind, Movement_Runner move_bar);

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
