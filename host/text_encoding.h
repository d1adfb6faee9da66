// The two character sets of tagline files, code page 437 (the DOS suite's
// own, one byte a character) and UTF-8 (what Linux collections are in): how
// a file's is decided, its characters read and written, cut, shown on the
// screen and compared without regard to case.
//
// A character here is a Unicode code point: code page 437 bytes from 128 up
// are the characters the PC showed for them, ASCII is itself in both sets.
// A byte of a UTF-8 text that begins no valid character is kept as a
// character of its own (a "stray byte"), so that a line read and written
// again keeps every byte it had.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

enum class Text_Encoding {
  Ascii,  // nothing beyond ASCII seen yet: both sets read it alike
  Cp437,
  Utf8,
};

// How much of the start of a file decides its encoding.
inline constexpr size_t Encoding_Look_Size = 65536;

// The encoding of a file from its first bytes (up to Encoding_Look_Size of
// them; a Ctrl-Z ends them, host/dos_text.h): UTF-8 when they begin with
// the byte-order mark, or are valid UTF-8 and hold a byte over 127; Ascii
// when none is over 127; else code page 437. A character that the end of the
// look cuts off counts as valid.
Text_Encoding Encoding_Of_Start(std::string_view start);

// The encoding of one line of a file whose start said `file`. Lines past the
// look are checked as they are read: in a UTF-8 file a line that is not
// valid UTF-8 is code page 437 (shown, cut and compared as such, and copied
// byte for byte when the file is rewritten); in a file that was all ASCII
// the first line beyond ASCII says what it is itself, by the rule of
// Encoding_Of_Start. A code page 437 file's lines are all code page 437.
Text_Encoding Line_Encoding(Text_Encoding file, std::string_view line);

// The encoding in which a line of a file of `file`'s encoding, in `line`'s
// encoding, is written when it is typed or changed: the file's; for a file
// that is all ASCII, the line's own when it has one, else `locale` (the
// character set of the user's locale, UTF-8 or code page 437).
Text_Encoding Encoding_For_Writing(Text_Encoding file, Text_Encoding line, Text_Encoding locale);

// Stray bytes 128-255 of a UTF-8 text are the code points Stray_Byte_Base +
// byte, among the surrogates, which valid UTF-8 never holds.
inline constexpr char32_t Stray_Byte_Base = 0xDC00;
constexpr bool Is_Stray_Byte(char32_t c) {
  return c >= Stray_Byte_Base + 0x80 && c <= Stray_Byte_Base + 0xFF;
}

// One character of a text and the bytes it takes there.
struct Text_Char {
  char32_t Code;
  uint32_t Length;
};

// The character that begins at byte `at` of `text` (at < text.size()).
// Ascii is read as code page 437.
Text_Char Char_At(std::string_view text, size_t at, Text_Encoding encoding);

// Every character of the text.
std::u32string Decode_Text(std::string_view text, Text_Encoding encoding);

// Whether the encoding holds the character: UTF-8 every one; code page 437
// (and Ascii) ASCII, the characters of its bytes 128 to 255 and stray bytes.
bool Can_Encode(char32_t c, Text_Encoding encoding);

// Appends the character's bytes; one the encoding cannot hold is "?".
void Append_Char(std::string& out, char32_t c, Text_Encoding encoding);
std::string Encode_Text(std::u32string_view chars, Text_Encoding encoding);

// The code point as UTF-8 (stray bytes are no code points to this).
void Append_Utf8(std::string& out, char32_t c);

// The text in another encoding: ASCII stays as it is, every other character
// becomes its bytes in `to`, "?" where `to` has none (Can_Recode tells).
std::string Recode(std::string_view text, Text_Encoding from, Text_Encoding to);
bool Can_Recode(std::string_view text, Text_Encoding from, Text_Encoding to);

// Characters, not bytes.
size_t Count_Chars(std::string_view text, Text_Encoding encoding);
// The first `count` characters of the text (all of it when it has fewer);
// never cuts a character.
std::string_view Cut_To_Chars(std::string_view text, Text_Encoding encoding, size_t count);
// The longest start of the text that is whole characters and takes at most
// `bytes` bytes (for a field of fixed size in a file); never cuts a character.
std::string_view Cut_To_Bytes(std::string_view text, Text_Encoding encoding, size_t bytes);
// The most bytes that `count` characters take.
constexpr size_t Max_Bytes_Of_Chars(size_t count) { return 4 * count; }

// What stands in one cell for a character that does not take exactly one
// column: the replacement character.
inline constexpr char32_t Stand_In_Char = 0xFFFD;

// The character that a screen cell shows for a character of a text, so that
// every character takes exactly one cell and nothing shifts the frame:
// control codes as the PC showed them (smileys, arrows, the house), stray
// bytes as their code page 437 characters, and the stand-in for what a
// terminal would give two columns (wide characters), none (combining marks,
// format characters) or its own (other controls, unassigned code points).
char32_t Screen_Char(char32_t c);

// Text that holds names from outside (a file name, a folder, a message that
// names them) as it goes to a terminal or into a line of a report: UTF-8 as
// it is, but for what a terminal would act on, which shows as on the full
// screen (Screen_Char): control codes as the PC drew them ("\x1b" as an
// arrow, a line feed as a circle), C1 controls as the stand-in, and bytes
// that are no UTF-8 as their code page 437 characters. So no name sends a
// terminal an escape sequence or breaks a line of a report.
std::string Printable_Text(std::string_view text);

// ---- Letters and their case, for comparisons that do not see case ----

// The character of a UTF-8 line at byte `at` (one of 128 or more), folded
// to one case when it is a letter, 0 when it is none; `at` moves past it.
char32_t Utf8_Letter_At(std::string_view line, size_t& at);

// The next letter of `line` from byte `at` on, folded to one case, and `at`
// moved past it; 0 when no letter is left. In code page 437 (and Ascii) only
// the ASCII letters count, as A-Z; in UTF-8 the letters of every script, by
// Unicode_Fold (A-Z for the ASCII ones too). ASCII is taken here, a byte at
// a time, without a call. The suite's letter keys are made of these.
inline char32_t Next_Letter(std::string_view line, size_t& at, Text_Encoding encoding) {
  while (at < line.size()) {
    const uint8_t byte = uint8_t(line[at]);
    if (byte < 0x80 || encoding != Text_Encoding::Utf8) {
      ++at;
      if (uint8_t((byte | 0x20) - 'a') < 26) return char32_t(byte & 0xDF);
    } else if (char32_t letter = Utf8_Letter_At(line, at)) {
      return letter;
    }
  }
  return 0;
}

// The text in one case, in the same encoding, for finding a word: code page
// 437 (and Ascii) with a-z made A-Z, UTF-8 with every character folded.
std::string Fold_Text(std::string_view text, Text_Encoding encoding);

}  // namespace host
