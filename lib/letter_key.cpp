#include "lib/letter_key.h"

#include <algorithm>

#include "host/ascii.h"

namespace lib {

namespace {

using host::Text_Encoding;

// Bytes of a long line held before they are keyed.
constexpr size_t Hold_Bytes = 4096;

std::string Key_In(std::string_view line, Text_Encoding encoding) {
  std::string key;
  size_t at = 0;
  while (char32_t letter = host::Next_Letter(line, at, encoding)) host::Append_Utf8(key, letter);
  return key;
}

// Adds `more` to a key of at most `most` bytes; past that only `long_key`
// is set.
void Add_Capped(std::string& key, bool& long_key, std::string_view more, size_t most) {
  if (long_key) return;
  if (key.size() + more.size() > most) {
    long_key = true;
    key.clear();
    return;
  }
  key += more;
}

bool Continues_Char(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string Letter_Key(std::string_view line, Text_Encoding file) {
  return Key_In(line, host::Line_Encoding(file, line));
}

int Compare_Letter_Keys(std::string_view a, std::string_view b, Text_Encoding file) {
  const Text_Encoding in_a = host::Line_Encoding(file, a), in_b = host::Line_Encoding(file, b);
  size_t at_a = 0, at_b = 0;
  for (;;) {
    const char32_t la = host::Next_Letter(a, at_a, in_a), lb = host::Next_Letter(b, at_b, in_b);
    if (la != lb) return la < lb ? -1 : 1;
    if (la == 0) return 0;
  }
}

Letter_Key_Of_Pieces::Letter_Key_Of_Pieces(Text_Encoding file, size_t most_bytes)
    : file_(file), most_(most_bytes) {}

void Letter_Key_Of_Pieces::Add(std::string_view piece) {
  const bool maybe_utf8 = file_ != Text_Encoding::Cp437;
  for (char c : piece) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      beyond_ascii_ = true;
      if (maybe_utf8 && valid_utf8_) held_ += c;
    } else if (host::Is_Ascii_Letter(c)) {
      const char upper = host::Upper_Ascii(c);
      Add_Capped(cp437_key_, cp437_long_, {&upper, 1}, most_);
      if (maybe_utf8 && valid_utf8_) held_ += c;
    } else if (maybe_utf8 && valid_utf8_ && (held_.empty() || held_.back() != ' ')) {
      held_ += ' ';
    }
    if (held_.size() < Hold_Bytes) continue;
    // Keyed up to the last byte that begins a character: a character of
    // UTF-8 is never cut. With none, the bytes are too many to be one.
    size_t cut = held_.size() - 1;
    while (cut > 0 && Continues_Char(held_[cut])) --cut;
    if (cut > 0) {
      Key_Held(cut);
    } else {
      valid_utf8_ = false;
      held_.clear();
    }
  }
}

// Checks the held bytes up to `cut` and keys them. The byte at `cut` (none
// at the end of the line) is checked with them, so that a character cut
// short before it is found out.
void Letter_Key_Of_Pieces::Key_Held(size_t cut) {
  if (!valid_utf8_) return;
  const std::string_view checked(held_.data(), std::min(held_.size(), cut + 1));
  if (host::Line_Encoding(Text_Encoding::Utf8, checked) != Text_Encoding::Utf8) {
    valid_utf8_ = false;
    held_.clear();
    return;
  }
  Add_Capped(utf8_key_, utf8_long_, Key_In({held_.data(), cut}, Text_Encoding::Utf8), most_);
  held_.erase(0, cut);
}

std::optional<std::string> Letter_Key_Of_Pieces::Take() {
  Key_Held(held_.size());
  const bool utf8 = file_ != Text_Encoding::Cp437 && beyond_ascii_ && valid_utf8_;
  std::optional<std::string> key;
  if (!(utf8 ? utf8_long_ : cp437_long_)) key = utf8 ? std::move(utf8_key_) : std::move(cp437_key_);
  cp437_key_.clear();
  utf8_key_.clear();
  cp437_long_ = utf8_long_ = false;
  held_.clear();
  beyond_ascii_ = false;
  valid_utf8_ = true;
  return key;
}

}  // namespace lib
