// Numbers typed into an edit field.
#pragma once

#include <string>

namespace lib {

// A whole decimal number, perhaps signed, perhaps after blanks, and nothing
// else: true with its value. False for any other text (the empty one, a
// word, a number with more than nine digits).
bool Parse_Decimal(const std::string& text, long& value);

}  // namespace lib
