// The "save tagline in another format" transforms: each rewrites the work
// copy of the highlighted tagline character by character, in place, in the
// encoding of the text. In code page 437 (the DOS suite's own) letters are
// only the ASCII letters A-Z and a-z; digits, punctuation, the codes 91-96
// and every code from 128 up (accented letters included) never change case.
// In UTF-8 the letters of every script change case, each to its own other
// case (é and É; ß has no upper case of one letter and stays), and the text
// stays valid UTF-8. No transform changes the number of characters.
#pragma once

#include <string>
#include <string_view>

#include "host/text_encoding.h"
#include "zph/counter_byte.h"
#include "zph/random.h"

namespace zph {

// Lower-case letters become upper case (a-z become A-Z).
void Upper_Case(std::string& text, host::Text_Encoding encoding);

// Upper-case letters become lower case (A-Z become a-z).
void Lower_Case(std::string& text, host::Text_Encoding encoding);

// Upper-case letters become lower case and lower-case letters upper case.
void Switched_Case(std::string& text, host::Text_Encoding encoding);

// The characters in reverse order; in UTF-8 a combining mark stays behind
// the character it goes with.
void Backwards(std::string& text, host::Text_Encoding encoding);

// A letter is upper case at the start of the text or after a blank, ".",
// "(", "{", "[", "-", ",", "<" or a double quote mark; every other letter is
// lower case.
void Proper_Case(std::string& text, host::Text_Encoding encoding);

// Each letter keeps or switches its case by one bit of a 16-bit seed that is
// rotated left once per letter. The seed is two counter reads (high byte
// first, never 0) and is taken afresh after every nine letters.
void Random_Case(std::string& text, host::Text_Encoding encoding, const Counter_Reader& counter);

// Each ASCII character becomes a code page 437 look-alike (in UTF-8 the
// same character, written in UTF-8; others stay); the counter is read once
// per character and, for characters with several look-alikes, its low bits
// choose one.
void Freaky_Case(std::string& text, host::Text_Encoding encoding, const Counter_Reader& counter);

// The command keys "SHIFT F1" to "SHIFT F8" of tagline mode: applies the
// transform of `key_name` to `work_tag`, a text in `encoding` (SHIFT F1 is
// the B1FF translator) and returns true; returns false, leaving `work_tag`
// alone, for any other key.
bool Apply_Key_Transform(std::string_view key_name, std::string& work_tag, host::Text_Encoding encoding,
                         Random& random, const Counter_Reader& counter);

}  // namespace zph
