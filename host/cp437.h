// Code page 437, the character set of the PC text screen: the glyph each
// byte shows, and the way back from a Unicode character to its byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// The Unicode character the PC shows for a byte. Byte 0 shows as a blank;
// bytes 1-31 and 127 are the small pictures (smileys, card suits, arrows,
// the house), not control codes.
char32_t Cp437_To_Unicode(uint8_t byte);

// The same glyph as UTF-8 text (one to three bytes).
std::string_view Cp437_Utf8(uint8_t byte);

// The byte whose glyph is `ch`, or -1 when code page 437 has no such glyph.
// ASCII maps to itself; a few look-alikes (Greek small beta for the German
// sharp s, the micro sign's Greek twin, the ohm sign) map to the glyph drawn
// for them.
int Unicode_To_Cp437(char32_t ch);

// What stands for a character that code page 437 cannot show.
constexpr uint8_t Cp437_Replacement = '?';

// One UTF-8 character at the start of a text (which must not be empty).
struct Utf8_Char {
  int32_t Code = -1;        // the character, -1 when the bytes make up none
  size_t Length = 1;        // the bytes it takes (at least one)
  bool Incomplete = false;  // the text ends inside a character that may go on
};
Utf8_Char Decode_Utf8(std::string_view text);

// UTF-8 text (a Linux file name, say) as code page 437: each character as
// its byte where code page 437 has its glyph, Cp437_Replacement where it has
// none (control characters among them). Bytes that are no valid UTF-8
// show as replacements too.
std::string Utf8_To_Cp437(std::string_view text);

}  // namespace host
