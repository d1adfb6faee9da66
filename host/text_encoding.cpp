/*
 * Works out whether text is ASCII, UTF-8 or code page 437, and turns bytes into characters and
 * back in those encodings. Encoding_Of_Start judges a file from its first bytes, Line_Encoding
 * judges each line against that, and Encoding_For_Writing picks the encoding for new text. Char_At
 * is the one decoder that the other routines step through. In UTF-8, a byte that begins no valid
 * character becomes a stray-byte code (Stray_Byte_Base plus the byte), and Append_Char writes that
 * code back as the same byte. Counting, cutting, recoding and folding all walk the text one
 * Char_At step at a time.
 */
#include "host/text_encoding.h"

#include <cstring>

#include "host/ascii.h"
#include "host/cp437.h"
#include "host/dos_text.h"
#include "host/unicode.h"

namespace host {

namespace {

struct Utf8_Check {
  // A character cut off at the end leaves this true, so a look window that ends mid-character is
  // not taken for code page 437.
  bool Valid = true;  // valid UTF-8, but for a character cut off at the end
  bool High = false;  // a byte over 127
};

// Eight bytes at a time while they are ASCII, which most text is.
bool Ascii_Word(const char* p) {
  uint64_t word;
  // The copy reads all eight bytes, so callers first check that eight remain.
  std::memcpy(&word, p, sizeof word);
  // The mask tests the top bit of each byte, so one set bit anywhere marks a high byte.
  return (word & 0x8080808080808080ull) == 0;
}

// The bytes of a valid character that begins with `lead` (0 for a byte
// that begins none), and the range its second byte must be in, which shuts
// out overlong forms, surrogates and code points past U+10FFFF.
struct Utf8_Lead {
  uint8_t Length, Low, High;
};
constexpr Utf8_Lead Lead_Of(uint8_t lead) {
  // C0 and C1 are left out because they could only encode ASCII in two bytes. Lead E0 needs A0 or
  // more, since E0 80 to 9F would be overlong. ED stops at 9F, which shuts out surrogates. F4
  // stops at 8F, which caps the code point at U+10FFFF. Continuation bytes and F5 to FF get length
  // 0.
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

Utf8_Check Check_Utf8(std::string_view s) {
  Utf8_Check check;
  size_t i = 0;
  while (i < s.size()) {
    if (s.size() - i >= 8 && Ascii_Word(s.data() + i)) {
      i += 8;
      continue;
    }
    const uint8_t lead = uint8_t(s[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    check.High = true;
    const Utf8_Lead l = Lead_Of(lead);
    if (l.Length == 0) {
      check.Valid = false;
      return check;
    }
    for (size_t k = 1; k < l.Length; ++k) {
      if (i + k == s.size()) return check;  // cut off at the end
      const uint8_t next = uint8_t(s[i + k]);
      // Only the second byte has a narrowed range; later bytes just need the 10xxxxxx form.
      if (k == 1 ? (next < l.Low || next > l.High) : (next & 0xC0) != 0x80) {
        check.Valid = false;
        return check;
      }
    }
    i += l.Length;
  }
  return check;
}

bool Has_High_Byte(std::string_view s) {
  size_t i = 0;
  for (; s.size() - i >= 8; i += 8)
    if (!Ascii_Word(s.data() + i)) return true;
  for (; i < s.size(); ++i)
    if (uint8_t(s[i]) >= 0x80) return true;
  return false;
}

// The code page 437 byte (128-255) of a character beyond ASCII, -1 for none.
int High_Cp437_Byte(char32_t c) {
  // A stray byte maps back to its own value, without going through the table.
  if (Is_Stray_Byte(c)) return int(c - Stray_Byte_Base);
  int byte = Unicode_To_Cp437(c);
  return byte >= 0x80 ? byte : -1;
}

}  // namespace

Text_Encoding Encoding_Of_Start(std::string_view start) {
  if (start.size() > Encoding_Look_Size) start = start.substr(0, Encoding_Look_Size);
  start = start.substr(0, Text_Length(start.data(), start.size()));
  // A positive Text_Start makes the text UTF-8 without looking at its bytes.
  if (Text_Start(start) > 0) return Text_Encoding::Utf8;
  const Utf8_Check check = Check_Utf8(start);
  if (!check.High) return Text_Encoding::Ascii;
  // Only a bad sequence gives code page 437. "caf\xC3\xA9" is UTF-8, but "caf\x82" is code page
  // 437, because 0x82 cannot lead a character.
  return check.Valid ? Text_Encoding::Utf8 : Text_Encoding::Cp437;
}

Text_Encoding Line_Encoding(Text_Encoding file, std::string_view line) {
  // A code page 437 file keeps every line in that encoding. A UTF-8 file falls back to code page
  // 437 only for an invalid line. An ASCII file judges each line on its own.
  switch (file) {
    case Text_Encoding::Cp437: return Text_Encoding::Cp437;
    case Text_Encoding::Utf8: return Check_Utf8(line).Valid ? Text_Encoding::Utf8 : Text_Encoding::Cp437;
    case Text_Encoding::Ascii: break;
  }
  const Utf8_Check check = Check_Utf8(line);
  if (!check.High) return Text_Encoding::Ascii;
  return check.Valid ? Text_Encoding::Utf8 : Text_Encoding::Cp437;
}

Text_Encoding Encoding_For_Writing(Text_Encoding file, Text_Encoding line, Text_Encoding locale) {
  // The file's encoding wins, then the line's. For all-ASCII text, the locale chooses UTF-8, and
  // anything else gives code page 437.
  if (file != Text_Encoding::Ascii) return file;
  if (line != Text_Encoding::Ascii) return line;
  return locale == Text_Encoding::Utf8 ? Text_Encoding::Utf8 : Text_Encoding::Cp437;
}

Text_Char Char_At(std::string_view text, size_t at, Text_Encoding encoding) {
  // `at` must be inside `text`. Bytes under 0x80 are the same character in every encoding.
  const uint8_t byte = uint8_t(text[at]);
  if (byte < 0x80) return {byte, 1};
  if (encoding != Text_Encoding::Utf8) return {Cp437_To_Unicode(byte), 1};
  const Utf8_Char ch = Decode_Utf8(text.substr(at));
  // An undecodable byte has length 1, so the walk resumes at the very next byte.
  if (ch.Code < 0) return {Stray_Byte_Base + byte, 1};
  return {char32_t(ch.Code), uint32_t(ch.Length)};
}

std::u32string Decode_Text(std::string_view text, Text_Encoding encoding) {
  std::u32string chars;
  // Each character takes at least one byte, so the byte count bounds the character count.
  chars.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const Text_Char ch = Char_At(text, at, encoding);
    chars.push_back(ch.Code);
    at += ch.Length;
  }
  return chars;
}

bool Can_Encode(char32_t c, Text_Encoding encoding) {
  if (c < 0x80 || encoding == Text_Encoding::Utf8) return true;
  return High_Cp437_Byte(c) >= 0;
}

void Append_Utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    // For example, U+00E9 gives 0xC0|0x03 = 0xC3 and then 0x80|0x29 = 0xA9.
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

void Append_Char(std::string& out, char32_t c, Text_Encoding encoding) {
  if (c < 0x80) {
    out += char(c);
  } else if (Is_Stray_Byte(c)) {
    out += char(c - Stray_Byte_Base);
  } else if (encoding == Text_Encoding::Utf8) {
    Append_Utf8(out, c);
  } else {
    const int byte = High_Cp437_Byte(c);
    // A character that code page 437 lacks is written as '?'. Can_Encode tells this in advance.
    out += byte >= 0 ? char(byte) : '?';
  }
}

std::string Encode_Text(std::u32string_view chars, Text_Encoding encoding) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) Append_Char(out, c, encoding);
  return out;
}

std::string Recode(std::string_view text, Text_Encoding from, Text_Encoding to) {
  // Between code page 437 and Ascii nothing changes; from UTF-8 to UTF-8 only
  // stray bytes do.
  const bool bytes_stay = from != Text_Encoding::Utf8 && to != Text_Encoding::Utf8;
  // Text with no high byte reads the same in all three encodings.
  if (bytes_stay || !Has_High_Byte(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() * 2);
  for (size_t at = 0; at < text.size();) {
    const Text_Char ch = Char_At(text, at, from);
    // A stray byte is a code page 437 character wherever it goes: a UTF-8
    // text gets that character, not the byte, so that it stays valid.
    const char32_t c = Is_Stray_Byte(ch.Code) && to == Text_Encoding::Utf8
                           ? Cp437_To_Unicode(uint8_t(ch.Code - Stray_Byte_Base))
                           : ch.Code;
    Append_Char(out, c, to);
    at += ch.Length;
  }
  return out;
}

bool Can_Recode(std::string_view text, Text_Encoding from, Text_Encoding to) {
  // Only UTF-8 into a single-byte encoding can lose characters, so every other pair succeeds
  // without a scan.
  if (to == Text_Encoding::Utf8 || from != Text_Encoding::Utf8) return true;
  for (size_t at = 0; at < text.size();) {
    const Text_Char ch = Char_At(text, at, from);
    if (!Can_Encode(ch.Code, to)) return false;
    at += ch.Length;
  }
  return true;
}

size_t Count_Chars(std::string_view text, Text_Encoding encoding) {
  // In the single-byte encodings, each byte is one character.
  if (encoding != Text_Encoding::Utf8) return text.size();
  size_t count = 0;
  for (size_t at = 0; at < text.size(); ++count) at += Char_At(text, at, encoding).Length;
  return count;
}

std::string_view Cut_To_Chars(std::string_view text, Text_Encoding encoding, size_t count) {
  if (encoding != Text_Encoding::Utf8) return text.substr(0, count);
  size_t at = 0;
  for (size_t n = 0; n < count && at < text.size(); ++n) at += Char_At(text, at, encoding).Length;
  return text.substr(0, at);
}

std::string_view Cut_To_Bytes(std::string_view text, Text_Encoding encoding, size_t bytes) {
  // The loop keeps the last character start at or before `bytes`, so a character that straddles
  // the limit is dropped whole. For "a\xC3\xA9b" with bytes = 2, the starts 0 and 1 are kept, then
  // 3 ends the loop, giving "a". `next` stays inside `text` because text.size() > bytes.
  if (encoding != Text_Encoding::Utf8 || text.size() <= bytes) return text.substr(0, bytes);
  size_t at = 0;
  for (size_t next = 0; next <= bytes; next += Char_At(text, next, encoding).Length) at = next;
  return text.substr(0, at);
}

char32_t Screen_Char(char32_t c) {
  // Control codes, 0x7F included, and stray bytes are shown as their code page 437 pictures. Other
  // characters not one terminal column wide become Stand_In_Char.
  if (c >= 0x20 && c < 0x7F) return c;
  if (c < 0x80) return Cp437_To_Unicode(uint8_t(c));
  if (Is_Stray_Byte(c)) return Cp437_To_Unicode(uint8_t(c - Stray_Byte_Base));
  return Terminal_Columns(c) == 1 ? c : Stand_In_Char;
}

std::string Printable_Text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const Text_Char ch = Char_At(text, at, Text_Encoding::Utf8);
    const char32_t c = ch.Code;
    // C0 and C1 controls and stray bytes are replaced. Everything else is copied as its original
    // bytes.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || Is_Stray_Byte(c)) {
      Append_Utf8(out, Screen_Char(c));
    } else {
      out.append(text.substr(at, ch.Length));  // wide characters and marks too: the terminal has no grid here
    }
    at += ch.Length;
  }
  return out;
}

char32_t Utf8_Letter_At(std::string_view line, size_t& at) {
  // A character of two bytes (most letters of Latin, Greek and Cyrillic) is
  // decoded here.
  const uint8_t lead = uint8_t(line[at]);
  // A two-byte lead with any continuation byte is always valid UTF-8, so this shortcut agrees with
  // Char_At. `at` must be inside `line`, and it is advanced past the letter.
  if (lead >= 0xC2 && lead <= 0xDF && at + 1 < line.size() && (uint8_t(line[at + 1]) & 0xC0) == 0x80) {
    const char32_t c = (char32_t(lead & 0x1F) << 6) | (uint8_t(line[at + 1]) & 0x3F);
    at += 2;
    return Folded_Letter(c);
  }
  const Text_Char ch = Char_At(line, at, Text_Encoding::Utf8);
  at += ch.Length;
  return Folded_Letter(ch.Code);
}

std::string Fold_Text(std::string_view text, Text_Encoding encoding) {
  // Non-UTF-8 text, and UTF-8 text without high bytes, are only upper-cased as ASCII.
  if (encoding != Text_Encoding::Utf8 || !Has_High_Byte(text)) return Upper_Ascii(text);
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const Text_Char ch = Char_At(text, at, encoding);
    // Each character is folded and then encoded again, so a folded character can change the byte
    // length.
    Append_Char(out, Unicode_Fold(ch.Code), encoding);
    at += ch.Length;
  }
  return out;
}

}  // namespace host
