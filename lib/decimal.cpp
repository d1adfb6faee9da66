/*
 * Turns edit-field text into a long: blanks first, one optional sign, then only digits.
 */
#include "lib/decimal.h"

namespace lib {

bool Parse_Decimal(const std::string& text, long& value) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  if (i == text.size()) return false;
  long v = 0;
  for (; i < text.size(); ++i) {
    // v is checked before each digit is added, so it never exceeds 1000000009 and cannot overflow
    // a long.
    if (text[i] < '0' || text[i] > '9' || v > 100000000L) return false;
    v = v * 10 + (text[i] - '0');
  }
  value = negative ? -v : v;
  return true;
}

}  // namespace lib
