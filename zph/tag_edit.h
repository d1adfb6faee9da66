// Changing tagline files from the browser: add, modify, delete, copy and move.
//
// A tagline file is never changed in place. Every change writes the new
// contents to a temporary file of its own beside the tagline file, forces
// them to the disk and then renames the temporary file over the tagline file
// in one step (host::File_Replacement), so the tagline file is at every
// moment either the old one or the new one, whole. A linked tagline file is
// changed where the link leads, and the link stays; a read-only one, a FIFO
// or a device is error 5 and stays as it was. Every line the change does
// not touch is copied byte for byte, in pieces, whatever its length and line
// end: memory does not grow with the length of the lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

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

// ---- The rewrite ----------------------------------------------------------

// What a rewrite does with the tagline.
enum class Rewrite_Kind {
  Insert,        // in front of the first line whose sort key is greater, else last
  Replace,       // every line equal to it becomes the replacement
  Delete_First,  // the first line equal to it is left out
  Delete_All,    // every line equal to it is left out
};

// The steps of a rewrite, in order; Line_Written comes once per line written.
enum class Rewrite_Step { Temp_Created, Line_Written, Temp_Synced, Replaced };

// Called after each step of a rewrite. A hook that throws stops the rewrite
// there, as a failing disk would.
using Rewrite_Hook = std::function<void(Rewrite_Step)>;

// The text with the letters a to z turned into A to Z. Keys compare byte by
// byte, a proper prefix being the smaller.
std::string Sort_Key(std::string_view text);

// Rewrites the tagline file `file` (a DOS name). A line "equals" the
// tagline when its text (up to the line end) is the same, letter case
// included. A file of zero bytes counts as one empty line. A line written
// anew ends like the file's first line, with a bare LF or with CR LF (CR LF
// when the first line has no line end), so the file keeps one style. Every
// failure is the run-time error stop; the tagline file is then left as it
// was and the temporary file is removed.
void Rewrite_Tag_File(const std::string& file, Rewrite_Kind kind, const std::string& tagline,
                      const std::string& replacement = {}, const Rewrite_Hook& hook = {});

// Shows the list again after the current file changed: reloads the same
// block with the lines counted anew, redraws the page and puts the bar back;
// when lines at the end went from under it, on the new last line.
void Refresh_After_Rewrite(Zph& z);


}  // namespace zph
