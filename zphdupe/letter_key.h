// The dupe key of a line is its letter key (lib::Letter_Key, which zph also
// uses for the taglines it takes from a message). Two lines are dupes when
// their keys are equal, and files come out in ascending byte order of the
// keys.
//
// The sort, the merge of sorted runs and the check of an outside sort's
// order see keys only through the functions below, which walk and pack the
// same letters without building the key.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace zphdupe {

// The order of two lines' keys (<0, 0, >0), without building them.
int Compare_Letter_Keys(std::string_view a, std::string_view b);

// The sort and the merge take a key a piece at a time, packed so that
// pieces compare as numbers the way their letters do: up to 24 letters, five
// bits a letter, the first letter highest, padded with zeros (a shorter
// piece before a longer one). The lowest bit tells that the key goes on
// after the piece. Most keys differ within their first piece, so most lines
// are looked at once, up to their first letters.
struct Key_Chunk {
  uint64_t High;  // letters 1 to 12
  uint64_t Low;   // letters 13 to 24, one bit up, and the go-on bit
  auto operator<=>(const Key_Chunk&) const = default;
  bool Goes_On() const { return (Low & 1) != 0; }
};

// A piece's letters as one number, the first letter highest, five bits a
// letter: the top `n` letters of a key are Letters_Of(first piece) >>
// (Letter_Bits * (Chunk_Letters - n)).
using Packed_Letters = unsigned __int128;
inline constexpr int Letter_Bits = 5;
inline constexpr int Chunk_Letters = 24;
inline Packed_Letters Letters_Of(const Key_Chunk& chunk) {
  return (Packed_Letters(chunk.High) << 60) | (chunk.Low >> 1);
}

// These read lines in a text where every line ends with a line feed (a
// line holds none). The piece of the key that begins at `p`, which is the
// start of a line or where its previous piece ended; `p` moves past the
// piece: to the next letter when the key goes on, else to the line feed or
// before it.
Key_Chunk Next_Key_Chunk(const char*& p);

// The order of the keys of two lines, from their starts (or both from the
// ends of their pieces so far).
int Compare_Keys_From(const char* a, const char* b);

// The first `letters` letters of a line's key (at most 12) as a number
// below 1 << (5 * letters), padded as above: the top bits of its first
// piece.
uint64_t Key_Prefix(const char* line, int letters);

}  // namespace zphdupe
