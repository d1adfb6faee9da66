#include "host/unicode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace host {

namespace {

struct Column_Range {
  char32_t First, Last;
  int Columns;
};

struct Letter_Range {
  char32_t First, Last;
};

// The code points First, First + Step, ... up to Last move by Delta.
struct Case_Run {
  char32_t First, Last;
  int Step;
  int32_t Delta;
};

#include "host/unicode_tables.inc"

// The last entry that begins at or before `c`, or nullptr.
template <class Entry, size_t N>
constexpr const Entry* Entry_Before(const Entry (&table)[N], char32_t c) {
  const Entry* it = std::upper_bound(std::begin(table), std::end(table), c,
                                     [](char32_t v, const Entry& e) { return v < e.First; });
  return it == std::begin(table) ? nullptr : it - 1;
}

template <size_t N>
constexpr char32_t Map_Case(const Case_Run (&runs)[N], char32_t c) {
  const Case_Run* r = Entry_Before(runs, c);
  if (r && c <= r->Last && (c - r->First) % char32_t(r->Step) == 0) return char32_t(int32_t(c) + r->Delta);
  return c;
}

constexpr bool Letter_In_Table(char32_t c) {
  const Letter_Range* r = Entry_Before(Letter_Ranges, c);
  return r && c <= r->Last;
}

// The characters of one and two bytes in UTF-8 (up to U+07FF: the letters of
// Latin, Greek and Cyrillic text, most of them) folded when they are
// letters, 0 when not: looked up without a search.
constexpr char32_t Small_End = 0x800;
constexpr std::array<char32_t, Small_End> Small_Folded_Letters = [] {
  std::array<char32_t, Small_End> t{};
  for (char32_t c = 0; c < Small_End; ++c) {
    const bool ascii_letter = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    if (c < 0x80 ? ascii_letter : Letter_In_Table(c))
      t[c] = c < 0x80 ? (c & ~char32_t(0x20)) : Map_Case(Fold_Runs, c);
  }
  return t;
}();

}  // namespace

int Terminal_Columns(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return 1;
  const Column_Range* r = Entry_Before(Column_Ranges, c);
  return r && c <= r->Last ? r->Columns : 1;
}

bool Is_Unicode_Letter(char32_t c) {
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  return Letter_In_Table(c);
}

char32_t Unicode_Upper(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
  return Map_Case(Upper_Runs, c);
}

char32_t Unicode_Lower(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  return Map_Case(Lower_Runs, c);
}

char32_t Unicode_Fold(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
  return Map_Case(Fold_Runs, c);
}

char32_t Folded_Letter(char32_t c) {
  if (c < Small_End) return Small_Folded_Letters[c];
  return Letter_In_Table(c) ? Map_Case(Fold_Runs, c) : 0;
}

}  // namespace host
