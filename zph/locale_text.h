// Taglines as the user's locale writes them, for what zph hands to Linux
// mail programs (zph --print, zph --edit) and takes from them (zph --take).
// XR.REP and the tagline files keep the bytes of the tagline files.
#pragma once

#include <string>

namespace zph {

// The tagline `tagline`, as read from the tagline file `tag_file` (the
// tagline folder and the file's name), in the character set of the user's
// locale. For now the tagline files' bytes are taken to be in it already
// and stay as they are.
std::string Tagline_In_Locale(const std::string& tagline, const std::string& tag_file);

// The other way: a tagline in the locale's character set, as a mail program
// hands it over, in the bytes of the tagline file `tag_file`.
std::string Tagline_From_Locale(const std::string& text, const std::string& tag_file);

}  // namespace zph
