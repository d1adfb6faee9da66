#include "zph/b1ff.h"

#include <iterator>
#include <string_view>

#include "host/ascii.h"

namespace zph {

namespace {

struct Substitution {
  std::string_view Pattern;
  std::string_view Replacement;
  int Count;
};

// Applied in this order, each to the text as the ones before it left it.
constexpr Substitution Rules[] = {
    {"OVER", "OVA", 1},      {"OVE", "UV", 1},        {"MOVE", "MOOV", 1},
    {"EA", "EE", 1},         {"IES", "YS", 1},        {"PLEASE", "PLEEZ!", 1},
    {"THANKS", "THANX!", 1}, {"ISE", "IZE", 1},       {"ENOUGH", "ENUFF", 1},
    {"ERROR", "ERA", 1},     {"DOES", "DUZ", 1},      {"FUCK", "FUCK !!1!", 1},
    {"ARE", "R", 1},         {"AIN", "ANE", 1},       {"BEFORE", "B4", 1},
    {"FOR", "4", 3},         {"OF ", "OV ", 3},       {"MY ", "MI ", 3},
    {"EX", "X", 3},          {"OC", "OK", 3},         {"WHEN", "WEN", 3},
    {"IC", "IK", 3},         {"IS", "IZ", 3},         {"FOUR", "FOAR", 3},
    {"FORE", "4", 1},        {"SEA", "C", 1},         {"SEE", "C", 1},
    {"TOO", "2", 1},         {"TO ", "2 ", 5},        {"ANY", "ANI", 1},
    {"TWO", "TO", 1},        {"ONE", "1", 1},         {"OULD ", "UD ", 1},
    {"IC ", "IK ", 1},       {"LE ", "EL ", 1},       {"EL ", "LE ", 1},
    {"BY", "BIE", 1},        {"BUY", "BY", 1},        {"EWE", "U", 1},
    {"YOUR", "YOU'RE", 1},   {"THERE", "THEIR", 1},   {"CAUSE", "CUZ", 1},
    {"AND", "&", 1},         {"OR", "ER", 1},         {"TION", "SHUN", 1},
    {"GOOD ", "C00L ", 1},   {"COOL", "K00L", 1},     {"SOME", "SUM", 1},
    {"YOU", "U", 1},         {"NN", "NNN", 1},        {"PH", "F", 1},
    {"OO", "00", 1},         {"EI", "IE", 1},         {" CH", " K", 1},
    {"ACK", "AK", 1},        {"ECT", "EKT", 1},       {"LOW", "LO", 1},
    {"ING ", "IN ", 1},      {"ERS ", "ERZ ", 1},     {"BE", "BEE", 1},
    {"CA", "K", 1},
};

static_assert(std::size(Rules) == 61);

// The patterns and marks are ASCII, which UTF-8 never holds inside a
// character of more bytes, so they are found byte by byte in either
// encoding; only the cut to the limit counts characters.
void Cut_To_Max(std::string& text, host::Text_Encoding encoding) {
  text.resize(host::Cut_To_Chars(text, encoding, B1FF_Max_Length).size());
}

// Replaces the first occurrence of `pattern`, if any.
void Replace_First(std::string& text, std::string_view pattern, std::string_view replacement,
                   host::Text_Encoding encoding) {
  std::size_t at = text.find(pattern);
  if (at == std::string::npos) return;
  text.replace(at, pattern.size(), replacement);
  Cut_To_Max(text, encoding);
}

// Inserts `addition` right after the first `mark`, if any.
void Insert_After_First(std::string& text, char mark, std::string_view addition,
                        host::Text_Encoding encoding) {
  std::size_t at = text.find(mark);
  if (at == std::string::npos) return;
  text.insert(at + 1, addition);
  Cut_To_Max(text, encoding);
}

// Replaces the first `letter` by `digit` when a draw of 0..99 exceeds 70;
// draws only when the letter occurs.
void Maybe_Leet(std::string& text, char letter, char digit, Random& random) {
  std::size_t at = text.find(letter);
  if (at == std::string::npos) return;
  if (random.Next(100) > 70) text[at] = digit;
}

}  // namespace

void B1FF_Translate(std::string& text, host::Text_Encoding encoding, Random& random) {
  Cut_To_Max(text, encoding);
  text = host::Upper_Ascii(text);
  Insert_After_First(text, '!', "!1!1!!", encoding);
  Insert_After_First(text, '?', "?!!", encoding);
  for (int i = 0; i < 3; ++i) Replace_First(text, "'", "\"", encoding);

  for (const Substitution& rule : Rules) {
    for (int i = 0; i < rule.Count; ++i) {
      Replace_First(text, rule.Pattern, rule.Replacement, encoding);
    }
  }

  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const char doubled[] = {letter, letter};
    Replace_First(text, std::string_view(doubled, 2), std::string_view(doubled, 1), encoding);
  }

  Maybe_Leet(text, 'E', '3', random);
  Maybe_Leet(text, 'S', '5', random);
}

}  // namespace zph
