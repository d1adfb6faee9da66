// The "save tagline in another format" transforms: each rewrites the work
// copy of the highlighted tagline character by character, in place. Letters
// are only the ASCII letters A-Z and a-z; digits, punctuation, the codes
// 91-96 and every code from 128 up (accented letters included) never change
// case. No transform changes the length of the text.
#pragma once

#include <string>
#include <string_view>

#include "zph/counter_byte.h"
#include "zph/random.h"

namespace zph {

// a-z become A-Z.
void Upper_Case(std::string& text);

// A-Z become a-z.
void Lower_Case(std::string& text);

// Upper-case letters become lower case and lower-case letters upper case.
void Switched_Case(std::string& text);

// The characters in reverse order.
void Backwards(std::string& text);

// A letter is upper case at the start of the text or after a blank, ".",
// "(", "{", "[", "-", ",", "<" or a double quote mark; every other letter is
// lower case.
void Proper_Case(std::string& text);

// Each letter keeps or switches its case by one bit of a 16-bit seed that is
// rotated left once per letter. The seed is two counter reads (high byte
// first, never 0) and is taken afresh after every nine letters.
void Random_Case(std::string& text, const Counter_Reader& counter);

// Each character becomes a code page 437 look-alike; the counter is read
// once per character and, for characters with several look-alikes, its low
// bits choose one.
void Freaky_Case(std::string& text, const Counter_Reader& counter);

// The command keys "SHIFT F1" to "SHIFT F8" of tagline mode: applies the
// transform of `key_name` to `work_tag` (SHIFT F1 is the B1FF translator)
// and returns true; returns false, leaving `work_tag` alone, for any other
// key.
bool Apply_Key_Transform(std::string_view key_name, std::string& work_tag,
                         Random& random, const Counter_Reader& counter);

}  // namespace zph
