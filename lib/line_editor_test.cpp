/*
 * Tests lib::Edit_Line by queuing keys in a headless console, running the editor over them, and
 * checking the returned text, the escaped flag, the keys left unread and what was drawn. Each test
 * pushes all of its keys before the call, since Edit_Line reads them one by one until Enter or
 * Esc. The fixture's console and windows are shared by every case of a test. Table-driven tests
 * loop over their cases under SCOPED_TRACE, so a failure names its case.
 */
#include "lib/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testsupport/headless_console.h"

namespace {

using host::Bios_Key;
using Keys = std::vector<Bios_Key>;

// A key with a character and no scan code, the way typed characters arrive; the extended keys
// below have Ch 0 and carry only a scan code.
Bios_Key Ch(char c) { return Bios_Key{uint8_t(c), 0}; }
// High is a byte above 127 with no Typed character, so the editor types it as its code page 437
// character, and a code page 437 text gives back the same byte.
constexpr Bios_Key Enter{13, 0}, Esc{27, 0}, Bs{8, 0}, Tab{9, 0}, Tilde{'~', 0}, High{0xE1, 0};
// Home, End and F1 have scan codes that the editor does not handle: as the first key they clear
// the text, later they change nothing.
constexpr Bios_Key Right{0, 77}, Left{0, 75}, Ins{0, 82}, Del{0, 83}, Home{0, 71}, End{0, 79},
    F1{0, 59};

// One key per byte of s, so it only fits single-byte characters.
Keys Text(const std::string& s) {
  Keys k;
  for (char c : s) k.push_back(Ch(c));
  return k;
}
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Edit_Case {
  const char* what;
  std::string initial;
  int max_len;
  Keys keys;
  std::string result;
  bool escaped;
};

// A 4-row, 20-column console; the windows are started on it once per test, not once per case.
struct Line_Editor : ::testing::Test {
  testing_support::Headless_Console con{4, 20};
  lib::Windows w = lib::Start_Windows(con);

  // Uses the code page 437 overload with the field at column 2, row 1.
  std::string Edit(const Edit_Case& c, bool& escaped) {
    for (Bios_Key k : c.keys) con.Push_Key(k);
    return lib::Edit_Line(w, con, 2, 1, c.initial, c.max_len, escaped);
  }
};

TEST_F(Line_Editor, KeystrokesAndResults) {
  // Worked example, "three digits": '1' replaces the empty text, then '2' and '3' give "123" with
  // the cursor at 3, which Limit pulls back to 2. So '4' and then '5' each overwrite the third
  // digit, giving "125".
  const Edit_Case cases[] = {
      // The first key decides how the field is entered.
      {"typing replaces the pre-filled text", "abc", 10, {Ch('x'), Enter}, "x", false},
      {"right arrow keeps it, then overwrites", "abc", 10, {Right, Ch('x'), Enter}, "axc", false},
      {"ins keeps it and inserts", "abc", 10, {Ins, Ch('x'), Enter}, "xabc", false},
      {"backspace first clears", "abc", 10, {Bs, Enter}, "", false},
      {"left first clears", "abc", 10, {Left, Enter}, "", false},
      {"home first clears", "abc", 10, {Home, Enter}, "", false},
      {"del first clears", "abc", 10, {Del, Enter}, "", false},
      {"tab first clears", "abc", 10, {Tab, Ch('q'), Enter}, "q", false},
      {"the tilde is typed", "abc", 10, {Tilde, Enter}, "~", false},
      {"a code page 437 character is typed", "abc", 10, {High, Enter}, "\xE1", false},
      // Enter and Esc.
      {"enter first returns the text as it was", "abc  ", 10, {Enter}, "abc  ", false},
      {"enter later strips trailing blanks", "abc  ", 10, {Right, Enter}, "abc", false},
      {"leading blanks stay", "", 10, Text("  a  ") + Keys{Enter}, "  a", false},
      {"esc first", "abc", 10, {Esc}, "abc", true},
      {"esc after editing", "abc", 10, {Ch('x'), Ch('y'), Esc}, "abc", true},
      {"too long a text with enter first", "abcdef", 3, {Enter}, "abcdef", false},
      // The edit loop.
      {"tilde and upper half go in", "", 10, {Ch('x'), Tilde, High, Ch('y'), Enter}, "x~\xE1y", false},
      {"extended keys are ignored", "", 10, {Ch('x'), Home, End, F1, Tab, Ch('y'), Enter}, "xy", false},
      {"backspace deletes before the cursor", "abc", 10, {Right, Right, Bs, Enter}, "ac", false},
      {"backspace at the start changes nothing", "abc", 10, {Ins, Bs, Bs, Enter}, "abc", false},
      {"del deletes under the cursor", "abc", 10, {Right, Del, Enter}, "ac", false},
      {"del past the end changes nothing", "ab", 10, {Ch('x'), Del, Enter}, "x", false},
      {"left then overwrite", "abc", 10, {Right, Right, Left, Ch('x'), Enter}, "axc", false},
      {"ins toggles back to overwrite", "abc", 10, {Ins, Ins, Ch('x'), Enter}, "xbc", false},
      {"insert in the middle", "abc", 10, {Right, Ins, Ch('x'), Ch('y'), Enter}, "axybc", false},
      {"right pads with blanks to one short of the field", "ab", 4,
       {Right, Right, Right, Right, Right, Ch('z'), Enter}, "ab z", false},
      {"padding blanks are stripped", "ab", 10, {Right, Right, Right, Right, Enter}, "ab", false},
      // A full field.
      {"three digits: further digits replace the third", "", 3, Text("12345") + Keys{Enter}, "125", false},
      {"insert at a full field pushes the last off", "abc", 3, {Ins, Ch('x'), Enter}, "xab", false},
      {"one-cell field", "", 1, Text("abc") + Keys{Enter}, "c", false},
  };
  for (const Edit_Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The screen is reset to a fresh console's before each case, so one case's drawing cannot show
    // through in the next.
    testing_support::Headless_Console fresh{4, 20};
    con.Video() = fresh.Video();
    // Starts with the opposite of the expected flag, so the check proves that Edit_Line set it.
    bool escaped = !c.escaped;
    EXPECT_EQ(Edit(c, escaped), c.result);
    EXPECT_EQ(escaped, c.escaped);
    EXPECT_EQ(con.Keys_Left(), 0u) << "the call ends on its Enter or Esc";
    // Row 5 lies below the 4-row screen; that is where the hidden cursor is expected.
    EXPECT_EQ(con.Video().Cursor_Row, 5) << "cursor hidden on return";
  }
}

// Characters typed from a UTF-8 terminal, into texts of either encoding: a
// character is one cell and one cursor step however many bytes it takes.
TEST_F(Line_Editor, TextsKeepTheirEncoding) {
  // The third field is the character the terminal sent. Typed_Char uses it before Ch, so the euro
  // and the Han character count as typed even though Ch and Scan are both 0.
  const Bios_Key e_acute{0x82, 0, U'\u00E9'}, sharp_s{0xE1, 0, U'\u00DF'}, euro{0, 0, U'\u20AC'},
      han{0, 0, U'\u6F22'};
  struct Encoded_Case {
    const char* what;
    std::string initial;
    host::Text_Encoding encoding;
    int max_len;
    Keys keys;
    std::string result;
    std::u32string refused;
  };
  // In the refused-first-key case, the euro cannot be encoded in code page 437, so the field goes
  // back to "abc". Right then keeps the text, and 'x' overwrites the 'b'.
  const Encoded_Case cases[] = {
      {"UTF-8 takes every character", "", host::Text_Encoding::Utf8, 10, {e_acute, euro, han, Enter},
       "\xC3\xA9\xE2\x82\xAC\xE6\xBC\xA2", U""},
      {"the cursor steps over whole characters", "Caf\xC3\xA9!", host::Text_Encoding::Utf8, 10,
       {Right, Right, Right, Del, Enter}, "Caf!", U""},
      {"the field holds characters, not bytes", "", host::Text_Encoding::Utf8, 3,
       {e_acute, e_acute, e_acute, e_acute, Enter}, "\xC3\xA9\xC3\xA9\xC3\xA9", U""},
      {"stray bytes come back as they were", "ab\xE2\x80", host::Text_Encoding::Utf8, 10,
       {Ins, Ch('z'), Enter}, "zab\xE2\x80", U""},
      {"code page 437 takes its own and refuses the rest", "", host::Text_Encoding::Cp437, 10,
       {e_acute, euro, sharp_s, han, Enter}, "\x82\xE1", U"\u20AC\u6F22"},
      {"a refused first key keeps the text", "abc", host::Text_Encoding::Cp437, 10,
       {euro, Right, Ch('x'), Enter}, "axc", U"\u20AC"},
  };
  for (const Encoded_Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Bios_Key k : c.keys) con.Push_Key(k);
    std::u32string refused;
    bool escaped = true;
    // The callback gathers refused characters in the order they were typed.
    EXPECT_EQ(lib::Edit_Line(w, con, 0, 0, c.initial, c.encoding, c.max_len, escaped,
                             [&](char32_t ch) { refused += ch; }),
              c.result);
    EXPECT_EQ(refused, c.refused);
  }
  // A wide character shows as the stand-in, in one cell.
  con.Push_Key(Esc);
  bool escaped = false;
  lib::Edit_Line(w, con, 0, 0, "Caf\xC3\xA9\xE6\xBC\xA2|", host::Text_Encoding::Utf8, 8, escaped);
  // Eleven bytes: "Caf" (3), é (2), U+FFFD (3), '|' (1) and two padding blanks make up the eight
  // cells.
  EXPECT_EQ(con.Utf8_Row(0).substr(0, 11), "Caf\u00E9\uFFFD|  ");  // eight cells
}

// A field of a file of fixed layout: the text never takes more bytes than
// the field, and no character is half kept; the cells limit it as before.
TEST_F(Line_Editor, AByteLimitRefusesWhatWouldNotFit) {
  const Bios_Key e_acute{0x82, 0, U'\u00E9'}, euro{0, 0, U'\u20AC'};
  struct Bytes_Case {
    const char* what;
    std::string initial;
    host::Text_Encoding encoding;
    Keys keys;
    // Worked example, first case: 'a' (1 byte) and two é (5 bytes) fit. A third é would make 7
    // bytes and 'b' would make 6, both over 5 and over the byte count before the key, so
    // Limit_Bytes undoes both.
    std::string result;  // a field of 10 cells and 5 bytes
  };
  const auto utf8 = host::Text_Encoding::Utf8;
  // In "overwriting with a longer character", é replacing 'b' would turn 5 bytes into 6, so the
  // key is undone. In "a text over the limit may shrink", 6 bytes drop to 4, which is allowed
  // because the count does not grow.
  const Bytes_Case cases[] = {
      {"a character that would pass the limit is not typed",
       "",
       utf8,
       {Ch('a'), e_acute, e_acute, e_acute, Ch('b'), Enter},
       "a\xC3\xA9\xC3\xA9"},
      {"a smaller one still fits",
       "",
       utf8,
       {Ch('a'), Ch('b'), euro, euro, Ch('c'), Enter},
       "ab\xE2\x82\xAC"},
      {"overwriting with a longer character", "abcde", utf8, {Right, e_acute, Enter}, "abcde"},
      {"room made first", "vwxyz", utf8, {Right, Del, e_acute, Enter}, "v\xC3\xA9yz"},
      {"inserting at a full text", "abcde", utf8, {Ins, Ch('x'), Enter}, "abcde"},
      {"trailing blanks take no room", "vwxy   ", utf8, {Right, e_acute, Enter}, "v\xC3\xA9xy"},
      {"a stray byte is one byte",
       "\xE9\xE9\xE9\xE9",
       utf8,
       {Right, Right, Right, Right, Ch('x'), Enter},
       "\xE9\xE9\xE9\xE9x"},
      {"a text over the limit may shrink",
       "\xC3\xA9\xC3\xA9\xC3\xA9",
       utf8,
       {Right, Del, Enter},
       "\xC3\xA9\xC3\xA9"},
      {"code page 437 counts a byte a character", "", host::Text_Encoding::Cp437,
       Text("abcd") + Keys{e_acute, Ch('f'), Enter}, "abcd\x82"},
  };
  for (const Bytes_Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Bios_Key k : c.keys) con.Push_Key(k);
    bool escaped = true;
    // The 10 is the field's cell count and the 5 is its byte limit.
    EXPECT_EQ(lib::Edit_Line(w, con, 0, 0, c.initial, c.encoding, 10, 5, escaped), c.result);
    EXPECT_FALSE(escaped);
    EXPECT_EQ(con.Keys_Left(), 0u);
  }
}

TEST_F(Line_Editor, DrawsTheFieldInTextAttrAndFollowsTheCursor) {
  lib::Fill_Box(w, 0, 0, 19, 3, '.', 0x07);
  // Back colour 1 and fore colour 14 make the Text_Attr 1Eh that the field is drawn in, against
  // the 07h dots around it.
  lib::Set_Back(w, 1);
  lib::Set_Fore(w, 14);
  std::vector<std::pair<int, int>> cursor;  // where the cursor was while each key was awaited
  // Records the cursor each time the console ticks while waiting for a key, one entry per key
  // read.
  con.On_Tick = [&](uint32_t now) {
    cursor.emplace_back(con.Video().Cursor_Col, con.Video().Cursor_Row);
    return now + 1;
  };
  for (Bios_Key k : {Ins, Right, Ch('Z'), Left, Enter}) con.Push_Key(k);
  bool escaped = true;
  EXPECT_EQ(lib::Edit_Line(w, con, 2, 1, "hello", 8, escaped), "hZello");
  EXPECT_FALSE(escaped);

  // The field as last drawn (before the Enter): padded to 8 cells in 1Eh.
  EXPECT_EQ(con.Text_Row(1), "..hZello  ..........");
  // Two hex digits per cell: two cells of 07, the eight field cells in 1E, then ten cells of 07.
  EXPECT_EQ(con.Attr_Rows()[1], "0707" + std::string("1E1E1E1E1E1E1E1E") + "07070707070707070707");
  EXPECT_EQ(con.Text_Row(0), std::string(20, '.'));
  EXPECT_EQ(con.Text_Row(2), std::string(20, '.'));
  // Traced: Ins and then Right are awaited at column 2, the text start. Right moves the cursor to
  // 1, so column 3. 'Z' is inserted there and the cursor moves to column 4. Left brings it back to
  // column 3 for the Enter.
  EXPECT_EQ(cursor, (std::vector<std::pair<int, int>>{{2, 1}, {2, 1}, {3, 1}, {4, 1}, {3, 1}}));
  EXPECT_EQ(con.Video().Cursor_Row, 5);
}

TEST_F(Line_Editor, TextLongerThanTheFieldIsShownCut) {
  lib::Fill_Box(w, 0, 0, 19, 3, '.', 0x07);
  con.Push_Key(Esc);
  bool escaped = false;
  // Esc returns the pre-filled text unchanged, even though only four of its characters were shown.
  EXPECT_EQ(lib::Edit_Line(w, con, 0, 0, "abcdefgh", 4, escaped), "abcdefgh");
  EXPECT_TRUE(escaped);
  EXPECT_EQ(con.Text_Row(0), "abcd................");
}

TEST_F(Line_Editor, AFieldEndingAtTheRightEdgeLeavesTheCursorOnTheNextRow) {
  // Writing the field's last cell at the edge of the bounds moves the write
  // position to the next row; the cursor follows that row.
  std::vector<std::pair<int, int>> cursor;
  con.On_Tick = [&](uint32_t now) {
    cursor.emplace_back(con.Video().Cursor_Col, con.Video().Cursor_Row);
    return now + 1;
  };
  con.Push_Key(Ch('a'));
  con.Push_Key(Enter);
  bool escaped = true;
  // The field fills columns 15 to 19 of a 20-column screen. Writing column 19 moves the write
  // position to row 2, and Draw puts the cursor on the row the write ended on.
  EXPECT_EQ(lib::Edit_Line(w, con, 15, 1, "", 5, escaped), "a");
  EXPECT_EQ(cursor, (std::vector<std::pair<int, int>>{{15, 2}, {16, 2}}));
}

TEST_F(Line_Editor, RunningOutOfKeysThrowsInsteadOfWaiting) {
  con.Push_Key(Ch('a'));
  bool escaped = false;
  // The headless console throws when it has no key left, so an editor still waiting for Enter ends
  // the test instead of hanging it.
  EXPECT_THROW(lib::Edit_Line(w, con, 0, 0, "", 5, escaped), testing_support::No_More_Keys);
}

}  // namespace
