// The tagline transforms on any text: none faults; the case transforms keep
// the length and touch only the letters A-Z and a-z, the freaky case keeps
// the length, backwards twice is the text again, and B1FF never goes past
// its limit.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "zph/b1ff.h"
#include "zph/case_transforms.h"

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t seed = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  uint8_t count = seed;
  const zph::Counter_Reader counter = [&count] { return count = uint8_t(count * 37 + 11); };

  using Transform = void (*)(std::string&);
  for (Transform t : {Transform(zph::Upper_Case), Transform(zph::Lower_Case), Transform(zph::Switched_Case),
                      Transform(zph::Proper_Case)}) {
    std::string work = text;
    t(work);
    FUZZ_CHECK(Only_Case_Changed(text, work));
  }
  std::string work = text;
  zph::Random_Case(work, counter);
  FUZZ_CHECK(Only_Case_Changed(text, work));

  work = text;
  zph::Backwards(work);
  zph::Backwards(work);
  FUZZ_CHECK(work == text);

  work = text;
  zph::Freaky_Case(work, counter);
  FUZZ_CHECK(work.size() == text.size());

  work = text;
  zph::Random random(seed);
  zph::B1FF_Translate(work, random);
  FUZZ_CHECK(work.size() <= zph::B1FF_Max_Length);
  return 0;
}
