// The dupe deleter's packed keys on any two lines, in each encoding a file
// may have: the pieces order the lines as their letter keys do (equal keys
// equal), the first letters of a key are the top of its first piece, and a
// piece never leaves the line.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "lib/letter_key.h"
#include "zphdupe/packed_key.h"

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

// The key of a line as the suite defines it (without the carriage return
// that ends it).
std::string Key_Of(std::string_view line, host::Text_Encoding file) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return lib::Letter_Key(line, file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // Two lines, the second up to the next line feed.
  const size_t feed = input.find('\n');
  const std::string_view a = input.substr(0, feed);
  std::string_view b = feed == std::string_view::npos ? std::string_view() : input.substr(feed + 1);
  b = b.substr(0, b.find('\n'));
  const std::string ta = std::string(a) + "\n", tb = std::string(b) + "\n";
  for (host::Text_Encoding file :
       {host::Text_Encoding::Cp437, host::Text_Encoding::Utf8, host::Text_Encoding::Ascii}) {
    const zphdupe::Line_Letters letters = zphdupe::Letters_Of_File(file);
    const int want = Sign(Key_Of(a, file).compare(Key_Of(b, file)));
    FUZZ_CHECK(Sign(zphdupe::Compare_Keys_From(ta.data(), ta.data(), letters, tb.data(), tb.data(),
                                               letters)) == want);
    const char* p = ta.data();
    const zphdupe::Key_Chunk first = zphdupe::Next_Key_Chunk(ta.data(), p, letters);
    FUZZ_CHECK(p < ta.data() + ta.size());
    const zphdupe::Packed_Letters top = zphdupe::Letters_Of(first);
    for (int n : {1, 3, 12})
      FUZZ_CHECK(zphdupe::Key_Prefix(ta.data(), n, letters) ==
                 uint64_t(top >> (zphdupe::Letter_Bits * (zphdupe::Chunk_Letters - n))));
    // Every piece stays within the line, and is the same when what the
    // pieces before it told of the line is known.
    zphdupe::Line_Letters known = letters;
    for (const char *q = ta.data(), *r = ta.data();;) {
      const zphdupe::Key_Chunk piece = zphdupe::Next_Key_Chunk(ta.data(), q, known);
      FUZZ_CHECK(piece == zphdupe::Next_Key_Chunk(ta.data(), r, letters) && q == r);
      if (!piece.Goes_On()) break;
      FUZZ_CHECK(q < ta.data() + a.size());
      known = zphdupe::Known_After(piece, known);
    }
  }
  return 0;
}
