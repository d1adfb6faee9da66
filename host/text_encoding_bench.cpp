// The cost of the letter key per line, as a dupe deleter comparing the lines
// of a file of 1,000,000 lines pays it: the plain ASCII fold (a to z, the
// rest left out) beside host::Next_Letter on the same ASCII lines, on UTF-8
// lines of accented and other letters, and the check of a line's encoding.
// Each reports the lines done a second; the ratio of the first two is the
// price of the fast path on ASCII.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "host/ascii.h"
#include "host/text_encoding.h"

namespace {

// Lines of 30 to 76 characters of words, the UTF-8 ones with accented,
// Greek and CJK letters among them.
std::vector<std::string> Lines(bool utf8) {
  const std::vector<std::string> ascii_words = {"tag", "line",   "quip",     "mail",   "reader",  "the",
                                                "of",  "coffee", "keyboard", "screen", "program", "error"};
  const std::vector<std::string> utf8_words = {
      "caf\u00e9",    "cr\u00e8me", "na\u00efve", "Stra\u00dfe", "\u03a3\u03bf\u03c6\u03cc\u03c2",
      "\u65e5\u672c", "\u00fcber",  "tag",        "line",        "the"};
  const auto& words = utf8 ? utf8_words : ascii_words;
  std::mt19937 rng(7);
  std::vector<std::string> lines(100000);
  for (std::string& line : lines) {
    const size_t target = 30 + rng() % 47;
    while (line.size() < target) line += (line.empty() ? "" : " ") + words[rng() % words.size()];
  }
  return lines;
}

// The zphdupe fold as it stands: the ASCII letters, upper-cased.
uint32_t Ascii_Key_Sum(const std::string& line) {
  uint32_t sum = 0;
  for (char c : line)
    if (host::Is_Ascii_Letter(c)) sum = sum * 31 + uint8_t(host::Upper_Ascii(c));
  return sum;
}

uint32_t Letter_Sum(const std::string& line, host::Text_Encoding encoding) {
  uint32_t sum = 0;
  size_t at = 0;
  while (char32_t letter = host::Next_Letter(line, at, encoding)) sum = sum * 31 + letter;
  return sum;
}

void BM_Ascii_Fold_On_Ascii(benchmark::State& state) {
  const auto lines = Lines(false);
  for (auto _ : state)
    for (const auto& line : lines) benchmark::DoNotOptimize(Ascii_Key_Sum(line));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(lines.size()));
}

void BM_Next_Letter_On_Ascii(benchmark::State& state) {
  const auto lines = Lines(false);
  for (auto _ : state)
    for (const auto& line : lines) benchmark::DoNotOptimize(Letter_Sum(line, host::Text_Encoding::Utf8));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(lines.size()));
}

void BM_Next_Letter_On_Utf8(benchmark::State& state) {
  const auto lines = Lines(true);
  for (auto _ : state)
    for (const auto& line : lines) benchmark::DoNotOptimize(Letter_Sum(line, host::Text_Encoding::Utf8));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(lines.size()));
}

void BM_Line_Encoding_On_Utf8(benchmark::State& state) {
  const auto lines = Lines(true);
  for (auto _ : state)
    for (const auto& line : lines)
      benchmark::DoNotOptimize(host::Line_Encoding(host::Text_Encoding::Utf8, line));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(lines.size()));
}

BENCHMARK(BM_Ascii_Fold_On_Ascii);
BENCHMARK(BM_Next_Letter_On_Ascii);
BENCHMARK(BM_Next_Letter_On_Utf8);
BENCHMARK(BM_Line_Encoding_On_Utf8);

}  // namespace

BENCHMARK_MAIN();
