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

// One reply line: Padding, one blank, the text (a tagline in `encoding`),
// in the character set z.Reply_In says: by default the bytes of the text as
// its file has them, with the padding (from ZPH.CFG: code page 437, or
// UTF-8 where it is valid UTF-8 beyond ASCII) in the text's encoding; else
// all of it in UTF-8 or in code page 437 ("?" for what that lacks).
std::string Reply_Line(const Zph& z, const std::string& text, host::Text_Encoding encoding);

// The text, a tagline in `encoding`, as the user's locale writes it (UTF-8,
// or code page 437 where the locale is not UTF-8): what goes to a terminal
// or a mail program on Linux, whatever the reply file's setting.
std::string In_Locale_Charset(const Zph& z, const std::string& text, host::Text_Encoding encoding);

// The reply line (padding, one blank, the tagline in `encoding`) all in the
// locale's character set, for the same.
std::string Reply_Line_In_Locale(const Zph& z, const std::string& text, host::Text_Encoding encoding);

// Puts a new XR.REP of the one reply line in the place of the old one, in
// one step: a failing write (a full disk, a file size limit) leaves the old
// file as it was. Returns the file made.
host::Written_File Replace_Reply_File(const Zph& z, const std::string& text, host::Text_Encoding encoding);

// Writes one reply line of `text`, a tagline in `encoding`: XR.REP is
// replaced by a file of that line while Multi_Mode is false, appended to
// once it is true (the file made first, or run-time error 5 when something
// else stands under its name now). Returns true when the file was made
// anew. Under zph --edit the line, in the locale's character set, goes to
// the end of the draft the same way instead (zph/draft.h).
bool Write_Reply_Line(Zph& z, const std::string& text, host::Text_Encoding encoding);

// The confirm window for a text in `encoding`: ENTER writes the text and
// ends the run with exit code 0; M adds it to XR.REP and returns; E edits
// the text to be written (never the tagline file); ESC returns without
// writing.
void Write_Tag(Zph& z, std::string text, host::Text_Encoding encoding);

// Writes one line at once and returns; the first line of a run creates
// XR.REP anew and sets Multi_Mode.
void Append_Tag(Zph& z, const std::string& text, host::Text_Encoding encoding);

// Out_Path + "zphout." + n.
std::string Split_File_Name(const Zph& z, long n);
// True when `name` (a bare file name) is that of a split file, in any letter
// case: "zphout." and a number from 1 on, without leading zeros.
bool Is_Split_File_Name(std::string_view name);

// Cuts the highlighted tagline file into split files of Split_Count - 1
// lines each (a line of more than 255 characters cut after its 255th, never
// inside one) and ends the run with exit code 0. A Split_Count below 2
// would never get past the first line: the split is refused in a small
// window, nothing is written and the browser stays.
void Split_Tag_File(Zph& z);

}  // namespace zph
