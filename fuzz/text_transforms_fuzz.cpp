// The tagline transforms on any text, in both encodings: none faults. In
// code page 437 the case transforms keep the length and touch only the
// letters A-Z and a-z, the freaky case keeps the length, backwards twice is
// the text again, and B1FF never goes past its limit. In UTF-8 every
// transform keeps the number of characters (B1FF keeps to its limit), and a
// text of valid UTF-8 stays valid.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "host/text_encoding.h"
#include "zph/b1ff.h"
#include "zph/case_transforms.h"

namespace {

constexpr host::Text_Encoding Cp437 = host::Text_Encoding::Cp437, Utf8 = host::Text_Encoding::Utf8;

bool Is_Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Only letters changed, and each only in its case.
bool Only_Case_Changed(const std::string& before, const std::string& after) {
  if (before.size() != after.size()) return false;
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    if (!Is_Letter(before[i]) || (before[i] ^ 0x20) != after[i]) return false;
  }
  return true;
}

// Valid UTF-8 to the last byte (no character cut off at the end either).
bool Valid_Utf8(const std::string& text) {
  for (char32_t c : host::Decode_Text(text, Utf8))
    if (host::Is_Stray_Byte(c)) return false;
  return true;
}

void Check_Utf8(const std::string& text, const zph::Counter_Reader& counter, uint8_t seed) {
  const size_t chars = host::Count_Chars(text, Utf8);
  const bool valid = Valid_Utf8(text);
  auto same_kind = [&](const std::string& out) {
    FUZZ_CHECK(host::Count_Chars(out, Utf8) == chars);
    FUZZ_CHECK(!valid || Valid_Utf8(out));
  };
  using Transform = void (*)(std::string&, host::Text_Encoding);
  for (Transform t : {Transform(zph::Upper_Case), Transform(zph::Lower_Case), Transform(zph::Switched_Case),
                      Transform(zph::Proper_Case)}) {
    std::string work = text;
    t(work, Utf8);
    same_kind(work);
  }
  // Backwards puts stray bytes in another order, where two may make one
  // character: only a valid text keeps its count.
  std::string work = text;
  zph::Backwards(work, Utf8);
  if (valid) same_kind(work);
  work = text;
  zph::Random_Case(work, Utf8, counter);
  same_kind(work);
  work = text;
  zph::Freaky_Case(work, Utf8, counter);
  same_kind(work);

  work = text;
  zph::Random random(seed);
  zph::B1FF_Translate(work, Utf8, random);
  FUZZ_CHECK(host::Count_Chars(work, Utf8) <= zph::B1FF_Max_Length);
  FUZZ_CHECK(!valid || Valid_Utf8(work));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t seed = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  uint8_t count = seed;
  const zph::Counter_Reader counter = [&count] { return count = uint8_t(count * 37 + 11); };

  using Transform = void (*)(std::string&, host::Text_Encoding);
  for (Transform t : {Transform(zph::Upper_Case), Transform(zph::Lower_Case), Transform(zph::Switched_Case),
                      Transform(zph::Proper_Case)}) {
    std::string work = text;
    t(work, Cp437);
    FUZZ_CHECK(Only_Case_Changed(text, work));
  }
  std::string work = text;
  zph::Random_Case(work, Cp437, counter);
  FUZZ_CHECK(Only_Case_Changed(text, work));

  work = text;
  zph::Backwards(work, Cp437);
  zph::Backwards(work, Cp437);
  FUZZ_CHECK(work == text);

  work = text;
  zph::Freaky_Case(work, Cp437, counter);
  FUZZ_CHECK(work.size() == text.size());

  work = text;
  zph::Random random(seed);
  zph::B1FF_Translate(work, Cp437, random);
  FUZZ_CHECK(work.size() <= zph::B1FF_Max_Length);

  Check_Utf8(text, counter, seed);
  return 0;
}
