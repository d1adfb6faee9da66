// A folder as the user types it into zph_cfg (the tagline and output
// folders, the installers' questions). A DOS folder (C:\ZPH\, TAGS\) is
// taken as the DOS program took it. A folder typed the Linux way may begin
// with "~" for the home folder, and ends in a slash.
#pragma once

#include <optional>
#include <string>

namespace zph_cfg {

// A backslash or a slash: both separate folders.
inline bool Is_Separator(char c) { return c == '\\' || c == '/'; }

// The folder with the home folder `home` in place of a "~" that is the
// whole of it or is followed by a slash ("~/tags"); any other text as it
// is. Nothing when the text needs the home folder and there is none.
std::optional<std::string> Expand_Home(const std::string& typed, const std::optional<std::string>& home);

// The folder with its separator at the end: a backslash unless the text
// uses slashes and no backslash. A text that ends in a separator is left
// alone.
std::string With_Separator(const std::string& typed);

// True for a folder typed the Linux way: with a slash, and with neither a
// backslash nor a drive letter.
bool Is_Linux_Folder(const std::string& folder);

}  // namespace zph_cfg
