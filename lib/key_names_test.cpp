/*
 * Checks Key_Name in both variants from three sides. The first is a hand-picked list of character
 * and scan codes with the expected zph and zph_cfg names. The second rebuilds the names of all 256
 * scan codes from keyboard rows and function-key families. The third sweeps every character code
 * to bound the name length. A last test queues presses on a headless console and checks that each
 * Read_Key_Name call takes exactly one press.
 */
#include "lib/key_names.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "testsupport/headless_console.h"

namespace {

using lib::Key_Variant;

// A plain character press: scan code 0, which Key_Name never consults for a non-zero character.
host::Bios_Key Ch(char c) { return host::Bios_Key{uint8_t(c), 0}; }
// An extended press: character code 0, so Key_Name looks up the scan code.
host::Bios_Key Ext(int scan) { return host::Bios_Key{0, uint8_t(scan)}; }

// One key and the name each variant must give it.
struct Name_Case {
  host::Bios_Key key;
  std::string zph;
  std::string zph_cfg;
};

TEST(Key_Names, BothVariants) {
  // The name of an extended key without an entry: a single NUL byte, which an empty string literal
  // could not hold.
  const std::string zero(1, '\0');
  const Name_Case cases[] = {
      // Letters: upper-cased in zph only.
      {Ch('a'), "A", "a"},
      {Ch('z'), "Z", "z"},
      {Ch('Y'), "Y", "Y"},
      {Ch('7'), "7", "7"},
      {Ch('?'), "?", "?"},
      {Ch('~'), "~", "~"},
      {host::Bios_Key{0xE1, 0}, "\xE1", "\xE1"},  // upper half: the character itself
      // The character table, odd spellings kept.
      {Ch(1), "CTRL A", "CTRL A"},
      {Ch(3), "CRTL C", "CRTL C"},
      {Ch(16), "CRTL P", "CRTL P"},
      {Ch(8), "BACKSPACE", "BACKSPACE"},
      {Ch(9), "TAB", "TAB"},
      {Ch(10), "CTRL ENTER", "CTRL ENTER"},
      {Ch(13), "ENTER", "ENTER"},
      {Ch(27), "ESC", "ESC"},
      {Ch(28), "CTRL \\", "CTRL \\"},
      {Ch(29), "CTRL ]", "CTRL ]"},
      {Ch(30), "CTRL 6", "CTRL 6"},
      {Ch(31), "CTRL -", "CTRL -"},
      {Ch(32), "SPACE", "SPACE"},
      {Ch(127), "CTRL BACKSPACE", "CTRL BACKSPACE"},
      // A character code wins over any scan code that came with it.
      {host::Bios_Key{'q', 16}, "Q", "q"},
      // The scan-code table, with the F1 family differing.
      {Ext(59), "F1", "F1 "},
      {Ext(84), "SHIFT F1", "SHIFT F1 "},
      {Ext(94), "CTRL F1", "CTRL F1 "},
      {Ext(104), "ALT F1", "ALT F1 "},
      {Ext(60), "F2", "F2"},
      {Ext(68), "F10", "F10"},
      {Ext(93), "SHIFT F10", "SHIFT F10"},
      {Ext(103), "CTRL F10", "CTRL F10"},
      {Ext(113), "ALT F10", "ALT F10"},
      {Ext(2), "ALT SPACE", "ALT SPACE"},
      {Ext(3), "CTRL 2", "CTRL 2"},
      {Ext(7), "SHIFT DEL", "SHIFT DEL"},
      {Ext(15), "SHIFT TAB", "SHIFT TAB"},
      {Ext(16), "ALT Q", "ALT Q"},
      {Ext(25), "ALT P", "ALT P"},
      {Ext(30), "ALT A", "ALT A"},
      {Ext(38), "ALT L", "ALT L"},
      {Ext(44), "ALT Z", "ALT Z"},
      {Ext(45), "ALT X", "ALT X"},
      {Ext(46), "ALT C", "ALT C"},
      {Ext(50), "ALT M", "ALT M"},
      {Ext(71), "HOME", "HOME"},
      {Ext(72), "UP ARROW", "UP ARROW"},
      {Ext(73), "PAGE UP", "PAGE UP"},
      {Ext(75), "LEFT ARROW", "LEFT ARROW"},
      {Ext(77), "RIGHT ARROW", "RIGHT ARROW"},
      {Ext(79), "END", "END"},
      {Ext(80), "DOWN ARROW", "DOWN ARROW"},
      {Ext(81), "PAGE DOWN", "PAGE DOWN"},
      {Ext(82), "INS", "INS"},
      {Ext(83), "DEL", "DEL"},
      {Ext(114), "CTRL PRTSCR", "CTRL PRTSCR"},
      {Ext(118), "CTRL PAGE DOWN", "CTRL PAGE DOWN"},
      {Ext(119), "CTRL HOME", "CTRL HOME"},
      {Ext(120), "ALT 1", "ALT 1"},
      {Ext(129), "ALT 0", "ALT 0"},
      {Ext(130), "ALT -", "ALT -"},
      {Ext(131), "ALT =", "ALT ="},
      {Ext(132), "CTRL PAGE UP", "CTRL PAGE UP"},
      {Ext(133), "F11", "F11"},
      {Ext(136), "SHIFT F12", "SHIFT F12"},
      {Ext(140), "ALT F12", "ALT F12"},
      // Extended keys without an entry: the one-character text of code 0.
      {Ext(0), zero, zero},
      {Ext(1), zero, zero},
      {Ext(14), zero, zero},
      {Ext(26), zero, zero},
      {Ext(43), zero, zero},
      {Ext(51), zero, zero},
      {Ext(58), zero, zero},
      {Ext(69), zero, zero},
      {Ext(70), zero, zero},
      {Ext(74), zero, zero},
      {Ext(76), zero, zero},
      {Ext(78), zero, zero},
      {Ext(141), zero, zero},
      {Ext(255), zero, zero},
  };
  // Each case is checked against both variants; the trace shows the character and scan code of a
  // failing case.
  for (const Name_Case& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.key.Ch) + "/" + std::to_string(c.key.Scan));
    EXPECT_EQ(lib::Key_Name(c.key, Key_Variant::Zph), c.zph);
    EXPECT_EQ(lib::Key_Name(c.key, Key_Variant::Zph_Cfg), c.zph_cfg);
  }
}

// The whole scan-code table, built from the keyboard rows and the function
// key families rather than written out name by name, over all 256 codes.
TEST(Key_Names, EveryScanCode) {
  // Scan codes whose names follow no row or family pattern, written out by hand; the loops below
  // fill in the rest.
  std::map<int, std::string> table = {
      {2, "ALT SPACE"},    {3, "CTRL 2"},      {4, "CTRL INS"},         {5, "SHIFT INS"},
      {6, "CTRL DEL"},     {7, "SHIFT DEL"},   {15, "SHIFT TAB"},       {71, "HOME"},
      {72, "UP ARROW"},    {73, "PAGE UP"},    {75, "LEFT ARROW"},      {77, "RIGHT ARROW"},
      {79, "END"},         {80, "DOWN ARROW"}, {81, "PAGE DOWN"},       {82, "INS"},
      {83, "DEL"},         {114, "CTRL PRTSCR"}, {115, "CTRL LEFT"},    {116, "CTRL RIGHT"},
      {117, "CTRL END"},   {118, "CTRL PAGE DOWN"}, {119, "CTRL HOME"}, {130, "ALT -"},
      {131, "ALT ="},      {132, "CTRL PAGE UP"},
  };
  // Gives consecutive scan codes from first one name each. For example, row(16, "ALT ",
  // "QWERTYUIOP") fills 16 with ALT Q through 25 with ALT P.
  auto row = [&](int first, const std::string& prefix, const std::string& keys) {
    for (size_t i = 0; i < keys.size(); ++i) table[first + int(i)] = prefix + keys[i];
  };
  row(16, "ALT ", "QWERTYUIOP");
  row(30, "ALT ", "ASDFGHJKL");
  row(44, "ALT ", "ZXCVBNM");
  row(120, "ALT ", "1234567890");
  const char* const families[] = {"", "SHIFT ", "CTRL ", "ALT "};
  // F1 to F10 sit at 59 to 68 without a modifier, and at 74 + 10f onward for the others: SHIFT at
  // 84, CTRL at 94, ALT at 104. F11 and F12 come in pairs from 133, so f = 2 puts CTRL F11 at 137
  // and CTRL F12 at 138.
  for (int f = 0; f < 4; ++f) {
    for (int n = 1; n <= 10; ++n) table[(f == 0 ? 59 : 74 + 10 * f) + n - 1] = families[f] + ("F" + std::to_string(n));
    table[133 + f * 2] = families[f] + std::string("F11");
    table[134 + f * 2] = families[f] + std::string("F12");
  }
  // The F1 of each family: the only names that zph_cfg ends with a blank.
  const std::set<int> blank_in_cfg = {59, 84, 94, 104};

  // A code absent from the table must give the single NUL in both variants. zph_cfg differs from
  // zph only by the blank on the four F1 codes.
  for (int scan = 0; scan < 256; ++scan) {
    SCOPED_TRACE("scan code " + std::to_string(scan));
    auto it = table.find(scan);
    const std::string zph = it == table.end() ? std::string(1, '\0') : it->second;
    const std::string cfg = blank_in_cfg.count(scan) ? zph + " " : zph;
    EXPECT_EQ(lib::Key_Name(Ext(scan), Key_Variant::Zph), zph);
    EXPECT_EQ(lib::Key_Name(Ext(scan), Key_Variant::Zph_Cfg), cfg);
  }
}

// Pairs every character code with scan 0 and with a scan equal to itself, in both variants. Only
// character 0 reaches the scan table here, and then always with scan 0; the test above covers the
// full scan range.
TEST(Key_Names, EveryNameIsShortAndNeverEmpty) {
  for (int variant = 0; variant < 2; ++variant)
    for (int ch = 0; ch < 256; ++ch)
      for (int scan : {0, ch}) {
        std::string n = lib::Key_Name(host::Bios_Key{uint8_t(ch == 0 ? 0 : ch), uint8_t(scan)},
                                      variant ? Key_Variant::Zph_Cfg : Key_Variant::Zph);
        EXPECT_GE(n.size(), 1u);
        EXPECT_LE(n.size(), 14u);  // "CTRL PAGE DOWN", "CTRL BACKSPACE"
      }
}

// Pushes three presses and reads them back with one call each, switching variant between calls.
TEST(Key_Names, ReadsOneKeyPressAtATime) {
  testing_support::Headless_Console con;
  con.Push_Key(Ext(76));  // no entry: must not leave its scan code behind
  con.Push_Key(Ext(81));
  con.Push_Key(Ch('x'));
  // The unnamed extended key comes back as the one-NUL name and uses up its whole press, so the
  // next read sees PAGE DOWN.
  EXPECT_EQ(lib::Read_Key_Name(con, Key_Variant::Zph), std::string(1, '\0'));
  EXPECT_EQ(lib::Read_Key_Name(con, Key_Variant::Zph), "PAGE DOWN");
  // zph_cfg leaves the letter in lower case.
  EXPECT_EQ(lib::Read_Key_Name(con, Key_Variant::Zph_Cfg), "x");
  // The three reads took exactly the three presses.
  EXPECT_EQ(con.Keys_Left(), 0u);
}

}  // namespace
