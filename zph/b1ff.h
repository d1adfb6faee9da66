// The B1FF translator: rewrites a tagline in a loud, misspelt, upper-case
// style through a fixed sequence of substring substitutions.
#pragma once

#include <cstddef>
#include <string>

#include "zph/random.h"

namespace zph {

// The longest text the translator works on or produces.
inline constexpr std::size_t B1FF_Max_Length = 255;

// Translates `text` in place. A longer text is first cut to
// B1FF_Max_Length, and every insertion that would pass that length keeps
// only the first B1FF_Max_Length characters. The result is not cut back to
// tagline length. Draws one number from `random` if the result holds an "E"
// and one more if it holds an "S"; otherwise `random` is left untouched.
void B1FF_Translate(std::string& text, Random& random);

}  // namespace zph
