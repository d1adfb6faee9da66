#include "host/unicode.h"

#include <algorithm>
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
const Entry* Entry_Before(const Entry (&table)[N], char32_t c) {
  const Entry* it = std::upper_bound(std::begin(table), std::end(table), c,
                                     [](char32_t v, const Entry& e) { return v < e.First; });
  return it == std::begin(table) ? nullptr : it - 1;
}

template <size_t N>
char32_t Map_Case(const Case_Run (&runs)[N], char32_t c) {
  const Case_Run* r = Entry_Before(runs, c);
  if (r && c <= r->Last && (c - r->First) % char32_t(r->Step) == 0) return char32_t(int32_t(c) + r->Delta);
  return c;
}

}  // namespace

int Terminal_Columns(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return 1;
  const Column_Range* r = Entry_Before(Column_Ranges, c);
  return r && c <= r->Last ? r->Columns : 1;
}

bool Is_Unicode_Letter(char32_t c) {
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  const Letter_Range* r = Entry_Before(Letter_Ranges, c);
  return r && c <= r->Last;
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

}  // namespace host
