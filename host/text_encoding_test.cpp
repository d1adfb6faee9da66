#include "host/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "host/process_env.h"

namespace host {
namespace {

constexpr Text_Encoding Ascii = Text_Encoding::Ascii, Cp437 = Text_Encoding::Cp437,
                        Utf8 = Text_Encoding::Utf8;

std::string Named(Text_Encoding e) { return e == Ascii ? "Ascii" : e == Cp437 ? "Cp437" : "Utf8"; }

TEST(Encoding_Of_Start, ValidUtf8WithAByteOver127OrABomIsUtf8) {
  const std::string big_ascii(Encoding_Look_Size - 1, 'a');
  struct Start_Case {
    std::string start;
    Text_Encoding want;
  };
  const Start_Case cases[] = {
      {"", Ascii},
      {"plain text\r\nmore\r\n", Ascii},
      {"Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D\r\n", Utf8},
      {"\xEF\xBB\xBFplain after a byte-order mark", Utf8},
      {"\xEF\xBB\xBF"
       "Caf\x82",
       Utf8},  // the mark decides; the line is checked on its own
      {"Caf\x82 \x8E\r\n", Cp437},
      {"Caf\xC3\xA9 and then Caf\x82", Cp437},  // one invalid byte makes the file 437
      {"\xC0\xAF", Cp437},                      // an overlong form
      {"\xED\xA0\x80", Cp437},                  // a surrogate
      {"\xF4\x90\x80\x80", Cp437},              // past U+10FFFF
      {"ok\x1A\x82\x82", Ascii},                // nothing after a Ctrl-Z counts
      {"end cut in a character \xE2\x80", Utf8},
      {big_ascii + "\xC3\xA9" + "\x82\x82", Utf8},  // what follows the look is not looked at
  };
  for (const Start_Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.start.substr(0, 40)));
    EXPECT_EQ(Named(Encoding_Of_Start(c.start)), Named(c.want));
  }
}

TEST(Line_Encoding, LinesAfterTheLookAreCheckedOneByOne) {
  struct Line_Case {
    Text_Encoding file;
    std::string line;
    Text_Encoding want;
  };
  const Line_Case cases[] = {
      {Utf8, "Caf\xC3\xA9", Utf8},   {Utf8, "plain", Utf8},
      {Utf8, "Caf\x82", Cp437},      {Utf8, "cut at the end \xE2\x80", Utf8},
      {Cp437, "Caf\xC3\xA9", Cp437}, {Cp437, "plain", Cp437},
      {Ascii, "plain", Ascii},       {Ascii, "Caf\xC3\xA9", Utf8},
      {Ascii, "Caf\x82", Cp437},
  };
  for (const Line_Case& c : cases) {
    SCOPED_TRACE(Named(c.file) + " " + testing::PrintToString(c.line));
    EXPECT_EQ(Named(Line_Encoding(c.file, c.line)), Named(c.want));
  }
}

TEST(Encoding_For_Writing, TheFilesOwnElseTheLinesElseTheLocales) {
  EXPECT_EQ(Encoding_For_Writing(Utf8, Cp437, Cp437), Utf8);
  EXPECT_EQ(Encoding_For_Writing(Cp437, Ascii, Utf8), Cp437);
  EXPECT_EQ(Encoding_For_Writing(Ascii, Utf8, Cp437), Utf8);
  EXPECT_EQ(Encoding_For_Writing(Ascii, Cp437, Utf8), Cp437);
  EXPECT_EQ(Encoding_For_Writing(Ascii, Ascii, Utf8), Utf8);
  EXPECT_EQ(Encoding_For_Writing(Ascii, Ascii, Cp437), Cp437);
}

// A line, the cells that show it (one a character) and where it is cut.
TEST(Screen_Char, LinesAndTheirCellsAndCuts) {
  struct Cell_Case {
    const char* what;
    std::string line;
    Text_Encoding encoding;
    std::u32string cells;
    size_t cut_at_2;  // the bytes of the first two characters
    size_t within_4;  // the bytes of the whole characters that 4 bytes hold
  };
  const Cell_Case cases[] = {
      {"UTF-8 accent", "Caf\xC3\xA9", Utf8, U"Caf\u00E9", 2, 3},
      {"the same bytes in 437", "Caf\xC3\xA9", Cp437, U"Caf\u251C\u2310", 2, 4},
      {"437 accent", "\x82t\x82", Cp437, U"\u00E9t\u00E9", 2, 3},
      {"a 4-byte character", "\xF0\x9F\x98\x80!", Utf8, U"\uFFFD!", 5, 4},
      {"a 4-byte letter", "\xF0\x90\x90\xA8x", Utf8, U"\U00010428x", 5, 4},
      {"a combining mark", "e\xCC\x81x", Utf8, U"e\uFFFDx", 3, 4},
      {"wide characters", "\xE6\xBC\xA2\xE5\xAD\x97", Utf8, U"\uFFFD\uFFFD", 6, 3},
      {"a byte-order mark inside a line", "\xEF\xBB\xBFx", Utf8, U"\uFFFDx", 4, 4},
      {"sharp s",
       "Stra\xC3\x9F"
       "e",
       Utf8, U"Stra\u00DFe", 2, 4},
      {"control codes as the PC drew them", "a\tb\x7F", Utf8, U"a\u25CBb\u2302", 2, 4},
      {"a C1 control", "\xC2\x85x", Utf8, U"\uFFFDx", 3, 3},
      {"a stray byte shows as its 437 character", "ab\xE2\x80", Utf8, U"ab\u0393\u00C7", 2, 4},
  };
  for (const Cell_Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::u32string cells;
    for (char32_t ch : Decode_Text(c.line, c.encoding)) cells += Screen_Char(ch);
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(Count_Chars(c.line, c.encoding), c.cells.size());
    EXPECT_EQ(Cut_To_Chars(c.line, c.encoding, 2).size(), c.cut_at_2);
    EXPECT_EQ(Cut_To_Chars(c.line, c.encoding, 99), c.line);
    EXPECT_EQ(Cut_To_Bytes(c.line, c.encoding, 4).size(), c.within_4);
    EXPECT_EQ(Cut_To_Bytes(c.line, c.encoding, 99), c.line);
    // Every byte comes back as it was.
    EXPECT_EQ(Encode_Text(Decode_Text(c.line, c.encoding), c.encoding), c.line);
  }
}

TEST(Printable_Text, WhatATerminalWouldActOnShowsAsOnTheScreen) {
  struct Case {
    std::string text, printable;
  };
  const Case cases[] = {
      {"plain.tag", "plain.tag"},
      // UTF-8 stays as it is, wide characters and combining marks too.
      {"caf\xC3\xA9 e\xCC\x81 \xE6\x97\xA5.tag", "caf\xC3\xA9 e\xCC\x81 \xE6\x97\xA5.tag"},
      {"x\x1b[2J\x1b]0;PWNED\x07.tag", "x\u2190[2J\u2190]0;PWNED\u2022.tag"},  // escape sequences
      {"two\nlines\r.tag", "two\u25D9lines\u266A.tag"},                        // line ends
      {"del\x7F", "del\u2302"},
      {"csi\xC2\x9BJ", "csi\uFFFDJ"},        // a C1 control in UTF-8
      {"raw\x9BJ\xFF", "raw\u00A2J\u00A0"},  // bytes that are no UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(Printable_Text(c.text), c.printable) << c.text;
}

TEST(Recode, AsciiStaysAndTheRestBecomesItsFormOrAQuestionMark) {
  struct Recode_Case {
    std::string text;
    Text_Encoding from, to;
    std::string want;
    bool whole;  // every character has a form in `to`
  };
  const Recode_Case cases[] = {
      {"Caf\x82 \xE1", Cp437, Utf8, "Caf\xC3\xA9 \xC3\x9F", true},
      {"Caf\xC3\xA9 \xC3\x9F", Utf8, Cp437, "Caf\x82 \xE1", true},
      {"\xCE\xB2"
       "eta",
       Utf8, Cp437,
       "\xE1"
       "eta",
       true},  // Greek beta as the sharp s
      {"\xE2\x82\xAC"
       "5 \xE6\xBC\xA2",
       Utf8, Cp437, "?5 ?", false},
      {"\xE2\x98\xBA", Utf8, Cp437, "?", false},               // no control code for a smiley
      {"ab\xE2\x80", Utf8, Utf8, "ab\xCE\x93\xC3\x87", true},  // stray bytes become valid UTF-8
      {"plain", Utf8, Cp437, "plain", true},
      {"Caf\x82", Cp437, Ascii, "Caf\x82", true},
  };
  for (const Recode_Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text) + " to " + Named(c.to));
    EXPECT_EQ(Recode(c.text, c.from, c.to), c.want);
    EXPECT_EQ(Can_Recode(c.text, c.from, c.to), c.whole);
  }
}

TEST(Fold_Text, OneCaseForFindingAWord) {
  EXPECT_EQ(Fold_Text("Caf\xC3\xA9 cr\xC3\xA8me", Utf8), Fold_Text("CAF\xC3\x89 CR\xC3\x88ME", Utf8));
  EXPECT_EQ(Fold_Text("caf\xC3\xA9", Utf8), "CAF\xC3\x89");
  EXPECT_EQ(Fold_Text("caf\x82 \x90", Cp437), "CAF\x82 \x90");  // 437 folds a-z only
  EXPECT_EQ(Fold_Text("a\x82", Utf8), "A\x82");                 // a stray byte stays
}

TEST(Locale_Encoding, TheCodesetOfTheLocaleNameSaysUtf8) {
  for (const char* name : {"C.UTF-8", "en_US.utf8", "de_DE.UTF-8@euro", "C.utf-8"})
    EXPECT_EQ(Encoding_Of_Locale(name), Utf8) << name;
  for (const char* name : {"C", "POSIX", "en_US", "de_DE.ISO-8859-15@euro", "ru_RU.KOI8-R", ""})
    EXPECT_EQ(Encoding_Of_Locale(name), Cp437) << name;
}

}  // namespace
}  // namespace host
