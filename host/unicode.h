// What the suite needs to know of a Unicode character: how many columns a
// terminal gives it, whether it is a letter, and its upper, lower and one
// case. The tables come from the Unicode data (scripts/make_unicode_tables.py
// writes host/unicode_tables.inc); ASCII is answered without them.
#pragma once

namespace host {

// The columns a terminal gives the character: 1 for most; 0 for combining
// marks and format characters (joiners, direction marks); 2 for wide ones
// (CJK, most emoji, flag letters); -1 for controls, surrogates and code
// points not assigned yet, which terminals show each in their own way.
int Terminal_Columns(char32_t c);

// A letter of any script (Unicode's general category L), cased or not.
bool Is_Unicode_Letter(char32_t c);

// The simple one-to-one case mappings: a character whose case change would
// take more than one character (the German sharp s) stays as it is.
char32_t Unicode_Upper(char32_t c);
char32_t Unicode_Lower(char32_t c);

// The one case that comparisons use: the upper case of the lower case, so
// that the ASCII letters fold to A-Z as everywhere else in the suite, and
// every case form of a letter (final and other sigma, the Kelvin sign and K,
// capital and small sharp s) folds to the same character.
char32_t Unicode_Fold(char32_t c);

// The letter folded to that case, 0 for a character that is no letter.
char32_t Folded_Letter(char32_t c);

}  // namespace host
