// The reply file XR.REP that the mail reader imports: the confirm window
// that writes one tagline and ends the run, the line that collects several
// taglines, and the split of a whole tagline file into numbered files.
#pragma once

#include <string>
#include <string_view>

#include "zph/zph_state.h"

namespace zph {

// Out_Path + "XR.REP".
std::string Reply_File_Name(const Zph& z);

// One reply line: Padding, one blank, the text.
std::string Reply_Line(const Zph& z, const std::string& text);

// Puts a new XR.REP of the one reply line in the place of the old one, in
// one step: a failing write (a full disk, a file size limit) leaves the old
// file as it was. Returns the file made.
host::Written_File Replace_Reply_File(const Zph& z, const std::string& text);

// Writes one reply line: XR.REP is replaced by a file of that line while
// Multi_Mode is false, appended to once it is true (the file made first, or
// run-time error 5 when something else stands under its name now). Returns
// true when the file was made anew.
bool Write_Reply_Line(Zph& z, const std::string& text);

// The confirm window: ENTER writes the text and ends the run with exit
// code 0; M adds it to XR.REP and returns; E edits the text to be written
// (never the tagline file); ESC returns without writing.
void Write_Tag(Zph& z, std::string text);

// Writes one line at once and returns; the first line of a run creates
// XR.REP anew and sets Multi_Mode.
void Append_Tag(Zph& z, const std::string& text);

// Out_Path + "zphout." + n.
std::string Split_File_Name(const Zph& z, long n);
// True when `name` (a bare file name) is that of a split file, in any letter
// case: "zphout." and a number from 1 on, without leading zeros.
bool Is_Split_File_Name(std::string_view name);

// Cuts the highlighted tagline file into split files of Split_Count - 1
// lines each and ends the run with exit code 0. A Split_Count below 2
// would never get past the first line: the split is refused in a small
// window, nothing is written and the browser stays.
void Split_Tag_File(Zph& z);

}  // namespace zph
