// The dupe key of a line is its letter key (lib::Letter_Key, which zph also
// uses for the taglines it takes from a message). Two lines are dupes when
// their keys are equal, and files come out in the order of the keys: letter
// by letter by the folded code points, A to Z before every letter beyond
// ASCII (lib/letter_key.h).
//
// The sort and the merge of sorted runs see keys only through the functions
// below, which walk and pack the same letters without building the key.
// Each takes what is known of the line's letters, from the encoding of the
// file it is in, as its start says (host::Encoding_Of_Start): in a code page
// 437 file no byte over 127 is a letter; in any other a line with such a
// byte is read as UTF-8 when all of it is valid UTF-8 (host::Line_Encoding),
// else as code page 437. A line of ASCII alone is packed a byte at a time,
// without any of that.
#pragma once

#include <compare>
#include <cstdint>

#include "host/text_encoding.h"

namespace zphdupe {

// The sort and the merge take a key a piece at a time, packed so that
// pieces compare as numbers the way their letters do. Most keys differ
// within their first piece, so most lines are looked at once, up to their
// first letters. A piece's first letter says its kind:
//  - A to Z: up to 24 letters, five bits a letter (A to Z as 1 to 26), the
//    first letter highest, padded with zeros (a shorter piece before a
//    longer one). A letter beyond ASCII ends the piece: in its place stands
//    Beyond_Z, and the next piece begins with it.
//  - A letter beyond ASCII: the top bit set (so after every piece of the
//    other kind), then up to six letters as their code points, 21 bits
//    each, the first highest (A to Z too, as the code points they are).
// The lowest bit tells that the key goes on after the piece. Equal keys are
// cut into equal pieces, and the first pieces that differ order the keys.
struct Key_Chunk {
  uint64_t High;  // letters 1 to 12 (or the mark and 1 to 3)
  uint64_t Low;   // letters 13 to 24 (4 to 6), one bit up, and the go-on bit
  auto operator<=>(const Key_Chunk&) const = default;
  bool Goes_On() const { return (Low & 1) != 0; }
};

inline constexpr int Letter_Bits = 5;
inline constexpr int Chunk_Letters = 24;
inline constexpr uint8_t Beyond_Z = 27;
inline constexpr int Code_Point_Bits = 21;
inline constexpr int Wide_Letters = 6;
inline constexpr uint64_t Wide_Mark = uint64_t(1) << 63;

// A piece as one number of Chunk_Letters five-bit letters that orders
// pieces as they are ordered (ties aside): the top `n` letters of a key are
// Letters_Of(first piece) >> (Letter_Bits * (Chunk_Letters - n)). A piece
// that begins beyond ASCII is 31 first, then the top bits of its code
// points.
using Packed_Letters = unsigned __int128;
inline Packed_Letters Letters_Of(const Key_Chunk& chunk) {
  if (chunk.High & Wide_Mark) {
    const Packed_Letters code_points = (Packed_Letters(chunk.High & ~Wide_Mark) << 63) | (chunk.Low >> 1);
    constexpr int Kept = Letter_Bits * (Chunk_Letters - 1);
    return (Packed_Letters(31) << Kept) | (code_points >> (Code_Point_Bits * Wide_Letters - Kept));
  }
  return (Packed_Letters(chunk.High) << 60) | (chunk.Low >> 1);
}

// What is known of a line's bytes over 127.
enum class Line_Letters : uint8_t {
  Ascii_Only,  // they are no letters: a line of a code page 437 file
  Unchecked,   // a line of any other file, read as UTF-8 when all of it is
               // valid UTF-8, which is checked when such a byte is met
  Utf8,        // the line is valid UTF-8
};
inline Line_Letters Letters_Of_File(host::Text_Encoding file) {
  return file == host::Text_Encoding::Cp437 ? Line_Letters::Ascii_Only : Line_Letters::Unchecked;
}

// Whether the piece holds a letter beyond ASCII (or Beyond_Z for one).
inline bool Holds_Beyond_Ascii(const Key_Chunk& piece) {
  if (piece.High & Wide_Mark) return true;
  // Beyond_Z is the last letter of its piece, which goes on.
  if (!piece.Goes_On()) return false;
  const Packed_Letters letters = Letters_Of(piece);
  const uint64_t low = uint64_t(letters);
  const int zeros = low ? __builtin_ctzll(low) : 64 + __builtin_ctzll(uint64_t(letters >> 64));
  return (uint64_t(letters >> (zeros / Letter_Bits * Letter_Bits)) & 31) == Beyond_Z;
}

// What is known of a line once a piece of its key was read: a piece with
// letters beyond ASCII was read from a line of valid UTF-8, so that the
// rest of it need not be checked again.
inline Line_Letters Known_After(const Key_Chunk& piece, Line_Letters before) {
  return before == Line_Letters::Unchecked && Holds_Beyond_Ascii(piece) ? Line_Letters::Utf8 : before;
}

// These read lines in a text where every line ends with a line feed (a
// line holds none). The piece of the key of the line that begins at `line`,
// from `p` on, which is the line's start or where its previous piece ended;
// `p` moves past the piece: to where the next one begins when the key goes
// on, else to the line feed or before it.
Key_Chunk Next_Key_Chunk(const char* line, const char*& p, Line_Letters letters);

// The order of the keys of two lines, from their starts (or both from the
// ends of their pieces so far).
int Compare_Keys_From(const char* a_line, const char* a, Line_Letters a_letters, const char* b_line,
                      const char* b, Line_Letters b_letters);

// The first `count` letters of a line's key (at most 12) as a number below
// 1 << (5 * count), padded as above: the top of Letters_Of its first piece.
uint64_t Key_Prefix(const char* line, int count, Line_Letters letters);

}  // namespace zphdupe
