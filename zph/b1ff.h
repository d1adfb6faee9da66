// The B1FF translator: rewrites a tagline in a loud, misspelt, upper-case
// style through a fixed sequence of substring substitutions.
#pragma once

#include <cstddef>
#include <string>

#include "host/text_encoding.h"
#include "zph/random.h"

namespace zph {

// The longest text the translator works on or produces.
inline constexpr std::size_t B1FF_Max_Length = 255;

// Translates `text`, a text in `encoding`, in place. A longer text is first
// cut to B1FF_Max_Length characters, and every insertion that would pass
// that length keeps only the first B1FF_Max_Length characters (never a
// part of one). The result is not cut back to tagline length. Only a to z
// are upper-cased, and the rules replace ASCII only: a letter beyond ASCII
// stays as it is. Draws one number from `random` if the result holds an "E"
// and one more if it holds an "S"; otherwise `random` is left untouched.
void B1FF_Translate(std::string& text, host::Text_Encoding encoding, Random& random);

}  // namespace zph
