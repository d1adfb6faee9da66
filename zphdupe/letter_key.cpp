#include "zphdupe/letter_key.h"

#include <array>

#include "host/ascii.h"

namespace zphdupe {

namespace {

constexpr int Half_Letters = 12;
constexpr uint8_t Line_End = 0x80;

// 1 to 26 for the letters A to Z in either case, Line_End for the line
// feed, 0 for every other byte.
constexpr std::array<uint8_t, 256> Codes = [] {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c)
    if (host::Is_Ascii_Letter(char(c))) t[size_t(c)] = uint8_t(host::Upper_Ascii(char(c)) - 'A' + 1);
  t['\n'] = Line_End;
  return t;
}();

uint8_t Code(char c) { return Codes[static_cast<unsigned char>(c)]; }

// Packs up to `most` letters from `p` on, five bits each and left-aligned
// in 5 * most bits; stops after the last of them or at the line feed.
uint64_t Pack(const char*& p, int most, int& taken) {
  uint64_t packed = 0;
  int n = 0;
  for (; n < most; ++p) {
    const uint8_t c = Code(*p);
    if (c == Line_End) break;
    // Without a jump on letter or not, which no processor guesses well.
    const bool letter = c != 0;
    packed = (packed << (letter ? 5 : 0)) | c;
    n += letter;
  }
  taken = n;
  return packed << (5 * (most - n));
}

// Walks the letters of a line without a line feed: Next gives 1..26 per
// letter, 0 at the end.
class Letter_Walk {
 public:
  explicit Letter_Walk(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}
  uint8_t Next() {
    while (p_ < end_) {
      const uint8_t code = Code(*p_++) & 0x1F;
      if (code != 0) return code;
    }
    return 0;
  }

 private:
  const char* p_;
  const char* end_;
};

}  // namespace

int Compare_Letter_Keys(std::string_view a, std::string_view b) {
  Letter_Walk wa(a), wb(b);
  while (true) {
    const uint8_t ca = wa.Next(), cb = wb.Next();
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

Key_Chunk Next_Key_Chunk(const char*& p) {
  Key_Chunk chunk{0, 0};
  int taken = 0;
  chunk.High = Pack(p, Half_Letters, taken);
  if (taken < Half_Letters) return chunk;
  chunk.Low = Pack(p, Half_Letters, taken) << 1;
  if (taken < Half_Letters) return chunk;
  for (;; ++p) {
    const uint8_t c = Code(*p);
    if (c == Line_End) return chunk;
    if (c != 0) break;
  }
  chunk.Low |= 1;
  return chunk;
}

int Compare_Keys_From(const char* a, const char* b) {
  while (true) {
    const Key_Chunk ca = Next_Key_Chunk(a), cb = Next_Key_Chunk(b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca.Goes_On()) return 0;
  }
}

uint64_t Key_Prefix(const char* line, int letters) {
  int taken = 0;
  return Pack(line, letters, taken);
}

}  // namespace zphdupe
