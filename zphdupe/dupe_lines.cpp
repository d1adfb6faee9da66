#include "zphdupe/dupe_lines.h"

#include "lib/letter_key.h"

namespace zphdupe {

host::Big_Vector<std::string_view> Survivors(const Text_Lines& sorted, host::Text_Encoding file) {
  const size_t n = sorted.Count();
  host::Big_Vector<std::string_view> kept;
  for (size_t s = 0; s < n;) {
    size_t e = s + 1;
    while (e < n && lib::Compare_Letter_Keys(sorted.Line(e - 1), sorted.Line(e), file) == 0) ++e;
    for (size_t i = e; i > s; --i) {
      const std::string_view line = sorted.Line(i - 1);
      if (!line.empty()) {
        kept.push_back(line);
        break;
      }
    }
    s = e;
  }
  if (kept.empty() && n > 0) kept.push_back({});  // nothing but empty lines
  return kept;
}

}  // namespace zphdupe
