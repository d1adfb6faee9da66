/*
 * Rewrites a tagline in place with one of eight case or look-alike transforms, picked by a SHIFT
 * F-key name in Apply_Key_Transform. Each transform has two paths. For UTF-8 text it decodes the
 * whole string into code points, changes them with the Unicode case functions and encodes the
 * string again. For any other encoding it works byte by byte and changes only ASCII letters.
 * Random_Case and Freaky_Case draw values from the caller's Counter_Reader, so their output
 * depends on how many reads are made and in what order.
 */
#include "zph/case_transforms.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/ascii.h"
#include "host/cp437.h"
#include "host/unicode.h"
#include "zph/b1ff.h"

namespace zph {

namespace {

bool Is_Upper(char c) { return c >= 'A' && c <= 'Z'; }
bool Is_Lower(char c) { return c >= 'a' && c <= 'z'; }
bool Is_Letter(char c) { return host::Is_Ascii_Letter(c); }

char To_Upper(char c) { return host::Upper_Ascii(c); }
char To_Lower(char c) { return host::Lower_Ascii(c); }
// Non-letters, including every byte from 0x80 up, pass through unchanged.
char To_Other_Case(char c) {
  if (Is_Upper(c)) return To_Lower(c);
  if (Is_Lower(c)) return To_Upper(c);
  return c;
}

// Characters after which Proper_Case starts a word.
bool Starts_Word_After(char c) {
  switch (c) {
    case ' ': case '.': case '(': case '{': case '[':
    case '-': case ',': case '<': case '"':
      return true;
    default:
      return false;
  }
}

// Two counter reads make the seed, the first as the high byte: reads of 0x12 and 0x34 give 0x1234.
// A zero seed becomes 1, because rotating zero stays zero and every letter would switch.
uint16_t New_Random_Case_Seed(const Counter_Reader& counter) {
  uint16_t high = counter();
  uint16_t low = counter();
  uint16_t seed = uint16_t(high * 256 + low);
  return seed == 0 ? 1 : seed;
}

// The look-alike of `c` for counter byte `r`; `c` itself if it has none.
uint8_t Freaky_Look_Alike(uint8_t c, uint8_t r) {
  // A letter with several look-alikes picks one by the low two or three bits of r; any character
  // not listed comes back as it is.
  switch (c) {
    case 'A':
      switch (r & 3) { case 1: return 0x8E; case 2: return 0x92; default: return 0x8F; }
    case 'B': return 0xE1;
    case 'C': return 0x80;
    case 'E':
      switch (r & 3) { case 1: return 0x90; case 2: return 0xE4; default: return 0xEE; }
    case 'F': return 0xD5;
    case 'H': return 0xD7;
    case 'J': return 0xF5;
    case 'L': return 0x9C;
    case 'N': return 0xA5;
    case 'O': return 0xE9;
    case 'P': return 0x9E;
    case 'S': return 0x24;
    case 'T':
      switch (r & 3) { case 1: return 0xCB; case 2: return 0xD1; default: return 0xC2; }
    case 'U': return 0x9A;
    case 'Y': return 0x9D;
    case 'a':
      switch (r & 7) {
        case 1: return 0x84; case 2: return 0x85; case 3: return 0x86;
        case 4: return 0xA0; case 5: return 0xA6; default: return 0x83;
      }
    case 'c': return (r & 3) == 1 ? 0x9B : 0x87;
    case 'd': return 0xEB;
    case 'e':
      switch (r & 3) { case 1: return 0x82; case 2: return 0x89; case 3: return 0x8A; default: return 0x88; }
    case 'f': return 0x9F;
    case 'i':
      switch (r & 3) { case 1: return 0xA1; case 2: return 0x8C; case 3: return 0x8D; default: return 0x8B; }
    case 'l': return 0xB3;
    case 'n':
      switch (r & 7) {
        case 1: return 0xA4; case 2: return 0xB7; case 3: return 0xD2;
        case 4: return 0xD6; case 5: return 0xE3; case 6: return 0xFC;
        default: return 0xEF;
      }
    case 'o':
      switch (r & 7) {
        case 1: return 0x93; case 2: return 0x94; case 3: return 0xA2;
        case 4: return 0xE5; case 5: return 0xA7; case 6: return 0xE8;
        case 7: return 0xF8; default: return 0x95;
      }
    case 'r':
      switch (r & 3) { case 1: return 0xDA; case 2: return 0xE2; default: return 0xA9; }
    case 't':
      switch (r & 3) { case 1: return 0xC5; case 2: return 0xCE; default: return 0xE7; }
    case 'u':
      switch (r & 7) {
        case 1: return 0x81; case 2: return 0x96; case 3: return 0x97;
        case 4: return 0xE6; default: return 0xA3;
      }
    case 'v': return 0x1F;
    case 'y': return 0x98;
    case '?': return 0xA8;
    case '!': return 0xAD;
    default: return c;
  }
}

// The characters of a UTF-8 text (stray bytes among them), each changed
// by `change`, and the text written again.
template <class Change>
void Change_Chars(std::string& text, Change change) {
  // Decoding the whole text changes each multibyte character as one unit; the re-encoded text can
  // differ in byte length from the original.
  std::u32string chars = host::Decode_Text(text, host::Text_Encoding::Utf8);
  for (char32_t& c : chars) c = change(c);
  text = host::Encode_Text(chars, host::Text_Encoding::Utf8);
}

bool Utf8(host::Text_Encoding encoding) { return encoding == host::Text_Encoding::Utf8; }

// The other case of a UTF-8 character: lower for one that has a lower case,
// else upper.
char32_t Other_Case(char32_t c) {
  // 'A' lowers to 'a'; 'a' has no different lower form, so it goes to 'A'; a character with
  // neither comes back unchanged.
  const char32_t lower = host::Unicode_Lower(c);
  return lower != c ? lower : host::Unicode_Upper(c);
}

}  // namespace

void Upper_Case(std::string& text, host::Text_Encoding encoding) {
  if (Utf8(encoding)) return Change_Chars(text, host::Unicode_Upper);
  // Only ASCII A..Z changes here; bytes above 0x7F of a code page stay as they are.
  for (char& c : text) c = To_Upper(c);
}

void Lower_Case(std::string& text, host::Text_Encoding encoding) {
  if (Utf8(encoding)) return Change_Chars(text, host::Unicode_Lower);
  for (char& c : text) c = To_Lower(c);
}

void Switched_Case(std::string& text, host::Text_Encoding encoding) {
  if (Utf8(encoding)) return Change_Chars(text, Other_Case);
  for (char& c : text) c = To_Other_Case(c);
}

void Backwards(std::string& text, host::Text_Encoding encoding) {
  if (!Utf8(encoding)) {
    std::reverse(text.begin(), text.end());
    return;
  }
  // Each character with the marks (of no width) that follow it.
  std::vector<std::string_view> pieces;
  const std::string_view all = text;
  for (size_t at = 0; at < all.size();) {
    const host::Text_Char ch = host::Char_At(all, at, encoding);
    // A zero-width mark joins the piece before it, so it stays after its base character once
    // reversed: "e", combining acute, "x" becomes "x", "e"+acute. A mark at the very start has no
    // piece to join and stands alone.
    if (host::Terminal_Columns(ch.Code) == 0 && !pieces.empty()) {
      // Pieces are views into one buffer and the mark's bytes follow directly, so the piece is
      // widened from its own offset.
      pieces.back() = all.substr(size_t(pieces.back().data() - all.data()), pieces.back().size() + ch.Length);
    } else {
      pieces.push_back(all.substr(at, ch.Length));
    }
    at += ch.Length;
  }
  std::string out;
  out.reserve(text.size());
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) out += *it;
  // The pieces view text's own buffer, so text is replaced only after every piece has been read.
  text = out;
}

void Proper_Case(std::string& text, host::Text_Encoding encoding) {
  if (Utf8(encoding)) {
    // Only the first character sees before == 0 and always starts a word; a non-ASCII character
    // before never starts one.
    char32_t before = 0;
    return Change_Chars(text, [&before](char32_t c) {
      const bool word_start = before == 0 || (before < 0x80 && Starts_Word_After(char(before)));
      before = c;
      return word_start ? host::Unicode_Upper(c) : host::Unicode_Lower(c);
    });
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "hello (world" becomes "Hello (World", while "o'neil" becomes "O'neil" because an apostrophe
    // is not in the list.
    bool word_start = i == 0 || Starts_Word_After(text[i - 1]);
    text[i] = word_start ? To_Upper(text[i]) : To_Lower(text[i]);
  }
}

void Random_Case(std::string& text, host::Text_Encoding encoding, const Counter_Reader& counter) {
  uint16_t seed = New_Random_Case_Seed(counter);
  int letters = 0;
  // Decides for one character: switch its case or not.
  auto switch_this = [&](bool letter) {
    // The check runs before the letter test, so after nine letters the next character of any kind
    // reads a fresh seed from the counter.
    if (letters >= 9) {
      seed = New_Random_Case_Seed(counter);
      letters = 0;
    }
    if (!letter) return false;
    // The 16-bit seed rotates left by one for each letter, and the letter switches when the new
    // low bit is 0: seed 1 gives 2 and the letter switches, then 4 and it switches again.
    seed = uint16_t((seed << 1) | (seed >> 15));
    ++letters;
    return (seed & 1) == 0;
  };
  if (Utf8(encoding)) {
    return Change_Chars(
        text, [&](char32_t c) { return switch_this(host::Is_Unicode_Letter(c)) ? Other_Case(c) : c; });
  }
  for (char& c : text)
    if (switch_this(Is_Letter(c))) c = To_Other_Case(c);
}

void Freaky_Case(std::string& text, host::Text_Encoding encoding, const Counter_Reader& counter) {
  if (Utf8(encoding)) {
    return Change_Chars(text, [&counter](char32_t c) {
      // One counter byte is read for every character, non-ASCII ones included, before the check
      // that skips them.
      const uint8_t r = counter();
      if (c >= 0x80) return c;
      // The look-alike as the character it shows: a control code among them
      // (the triangle for v) must not go into the text as one.
      const uint8_t look = Freaky_Look_Alike(uint8_t(c), r);
      // Any result outside printable ASCII goes through the code page 437 table to its Unicode
      // character.
      return look >= 0x20 && look < 0x7F ? char32_t(look) : host::Cp437_To_Unicode(look);
    });
  }
  for (char& c : text) {
    uint8_t r = counter();
    // The code page byte is stored directly, so the text keeps one byte per character.
    c = char(Freaky_Look_Alike(uint8_t(c), r));
  }
}

// Returns false and leaves work_tag untouched for any name other than the eight listed, which must
// match exactly, including the single space.
bool Apply_Key_Transform(std::string_view key_name, std::string& work_tag, host::Text_Encoding encoding,
                         Random& random, const Counter_Reader& counter) {
  if (key_name == "SHIFT F1") B1FF_Translate(work_tag, encoding, random);
  else if (key_name == "SHIFT F2") Freaky_Case(work_tag, encoding, counter);
  else if (key_name == "SHIFT F3") Upper_Case(work_tag, encoding);
  else if (key_name == "SHIFT F4") Lower_Case(work_tag, encoding);
  else if (key_name == "SHIFT F5") Random_Case(work_tag, encoding, counter);
  else if (key_name == "SHIFT F6") Backwards(work_tag, encoding);
  else if (key_name == "SHIFT F7") Switched_Case(work_tag, encoding);
  else if (key_name == "SHIFT F8") Proper_Case(work_tag, encoding);
  else return false;
  return true;
}

}  // namespace zph
