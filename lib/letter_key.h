// The letter key of a line: what tells two taglines apart as the same
// tagline, for the dupe deleter and for the taglines zph takes from a
// message. One rule for the suite: the letters of the line in order, folded
// to one case, and nothing else (blanks, digits, punctuation, marks and
// symbols are left out). Which characters are letters and how their case
// folds is the character set's business (host::Next_Letter); this is the
// rule built on it.
//
// A line is read in its own encoding, as zph reads it (host::Line_Encoding
// on the file's encoding): in code page 437 only a to z and A to Z are
// letters, as the DOS suite had it, folded to A-Z; in UTF-8 the letters of
// every script, by host::Unicode_Fold. The key is UTF-8 text of the folded
// letters; an ASCII line has the same key in either encoding.
//
// Keys are ordered by the code points of their letters, one after the other
// (A to Z first, then every letter beyond ASCII in Unicode's order), a key
// that is the beginning of another before it; the empty key comes first.
// That is the byte order of the keys as UTF-8 text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "host/text_encoding.h"

namespace lib {

// The key of a line of a file whose encoding is `file` (as its start says,
// host::Encoding_Of_Start; a line's own encoding passed here gives the same
// key).
std::string Letter_Key(std::string_view line, host::Text_Encoding file);

// The order of two lines' keys (<0, 0, >0), both lines of a file whose
// encoding is `file`, without building the keys.
int Compare_Letter_Keys(std::string_view a, std::string_view b, host::Text_Encoding file);

// The key of a line that comes a piece at a time (a line of a file, which
// may be too long to hold), in bounded memory: only a key of at most
// `most_bytes` bytes is kept; of a longer one it is only known that it is
// longer. The pieces are the line's bytes without the line end.
class Letter_Key_Of_Pieces {
 public:
  Letter_Key_Of_Pieces(host::Text_Encoding file, size_t most_bytes);

  void Add(std::string_view piece);

  // The key of the line added so far (what Letter_Key gives for all of it),
  // or nothing when it is longer than `most_bytes`; the next Add begins a
  // new line.
  std::optional<std::string> Take();

 private:
  void Key_Held(size_t cut);

  host::Text_Encoding file_;
  size_t most_;
  // The key as code page 437 has it (a-z only), and as UTF-8 has it, so far.
  std::string cp437_key_, utf8_key_;
  bool cp437_long_ = false, utf8_long_ = false;
  // What is not in utf8_key_ yet: the letters and bytes beyond ASCII of the
  // line, each run of other ASCII as one blank (which is all the check of
  // UTF-8 needs to know of it).
  std::string held_;
  bool beyond_ascii_ = false;  // a byte over 127 was seen
  bool valid_utf8_ = true;     // as far as it was checked
};

}  // namespace lib
