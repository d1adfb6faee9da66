// Rewriting a tagline file: a tagline added in its sorted place, replaced,
// or left out.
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

namespace zph {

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
// when the first line has no line end), so the file keeps one style; a
// UTF-8 byte-order mark that begins the file stays at its start. Every
// failure is the run-time error stop; the tagline file is then left as it
// was and the temporary file is removed.
void Rewrite_Tag_File(const std::string& file, Rewrite_Kind kind, const std::string& tagline,
                      const std::string& replacement = {}, const Rewrite_Hook& hook = {});

}  // namespace zph
