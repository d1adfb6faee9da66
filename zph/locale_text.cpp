/*
 * Both conversions return their text byte for byte and leave the tagline file's name unused.
 */
#include "zph/locale_text.h"

namespace zph {

std::string Tagline_In_Locale(const std::string& tagline, const std::string& /*tag_file*/) { return tagline; }

std::string Tagline_From_Locale(const std::string& text, const std::string& /*tag_file*/) { return text; }

}  // namespace zph
