/*
 * Drives the colour code through the Cfg_Run fixture, which feeds keys and records the screen at
 * each key read in con.Seen. Run and Type report whether the called function returned before the
 * keys ran out. Scheme_Table and Slot_Names restate each slot's scheme values, label and range
 * apart from colors.cpp, and the tests compare the program's tables and screens against them. Each
 * case starts a fresh Cfg_Run and calls Start before touching c.Config, so records copied
 * afterwards hold everything Start loaded.
 */
#include "zph_cfg/colors.h"

#include <gtest/gtest.h>

#include "zph_cfg/cfg_test_fixture.h"

using cfg_test::Cfg_Run;
using cfg_test::Colours;
using cfg_test::Config_Lines;
using cfg_test::Picture;
using cfg_test::key::Ch;
using Grid = std::vector<std::string>;

namespace {

// The five schemes, one row a slot: 'Midday Blue', 'Sunset Red', 'Tundra',
// 'Sea Breeze', 'Greys'.
const int Scheme_Table[34][5] = {
    {15, 10, 15, 1, 8},   // 1 Top Window Border Forground
    {1, 4, 1, 3, 0},      // 2 Top Window Border Background
    {4, 10, 11, 8, 7},    // 3 Top Window Text Forground
    {1, 4, 1, 3, 0},      // 4 Top Window Text Background
    {15, 7, 15, 3, 0},    // 5 Heading Border Forground
    {3, 0, 1, 3, 0},      // 6 Heading Border Background
    {15, 6, 11, 15, 15},  // 7 Heading Text Forground
    {3, 0, 1, 3, 0},      // 8 Heading Text Background
    {15, 10, 15, 3, 8},   // 9 Selection Window Border Forground
    {1, 4, 1, 1, 0},      // 10 Selection Window Border Background
    {6, 4, 15, 3, 7},     // 11 Selection Window Text Forground
    {0, 0, 0, 1, 0},      // 12 Selection Window Text Background
    {14, 12, 14, 15, 15}, // 13 Selection Window Text Highlight
    {15, 10, 15, 1, 8},   // 14 Check Window Border Forground
    {1, 4, 1, 3, 0},      // 15 Check Window Border Background
    {6, 12, 11, 15, 15},  // 16 Check Window Text Forground
    {0, 0, 0, 3, 0},      // 17 Check Window Text Background
    {15, 15, 15, 8, 7},   // 18 Check Window Heading
    {15, 15, 15, 8, 8},   // 19 Help Window Border Forground
    {0, 0, 2, 7, 0},      // 20 Help Window Border Background
    {6, 6, 14, 0, 7},     // 21 Help Window Text Forground
    {0, 0, 2, 7, 0},      // 22 Help Window Text Background
    {15, 15, 14, 15, 15}, // 23 Help Window Heading
    {15, 15, 15, 15, 8},  // 24 Information Window Border Forground
    {0, 0, 4, 4, 0},      // 25 Information Window Border Background
    {6, 6, 14, 14, 7},    // 26 Information Window Text Forground
    {0, 0, 4, 4, 0},      // 27 Information Window Text Background
    {15, 15, 15, 15, 15}, // 28 Information Window Heading
    {7, 10, 10, 8, 8},    // 29 Find Window Border Forground
    {1, 4, 2, 7, 0},      // 30 Find Window Border Background
    {14, 12, 14, 8, 15},  // 31 Find Window Text Forground
    {0, 0, 0, 7, 0},      // 32 Find Window Text Background
    {1, 4, 10, 0, 8},     // 33 Find Previous Search Word
    {15, 15, 15, 15, 7},  // 34 Find Window Heading
};

// What each slot is called in the editor (without the blanks around it) and
// the highest colour it takes.
struct Slot_Name {
  // Compared against row 13 of the screen once Trim has removed the editor's padding.
  const char* label;
  // 7 for the background slots and 15 for the rest, matching what Slot_Limit derives from the
  // label.
  int limit;
};
// Index 0 is a placeholder so that a slot number indexes the array directly; limit + 1 is then the
// first value the slot refuses.
const Slot_Name Slot_Names[35] = {
    {"", 0},
    {"Top Window Border Forground Color", 15},
    {"Top Window Border Background Color", 7},
    {"Top Window Text Forground Color", 15},
    {"Top Window Text Background Color", 7},
    {"Heading Border Forground Color", 15},
    {"Heading Border Background Color", 7},
    {"Heading Text Forground Color", 15},
    {"Heading Text Background Color", 7},
    {"Selection Window Border Forground Color", 15},
    {"Selection Window Border Background Color", 7},
    {"Selection Window Text Forground Color", 15},
    {"Selection Window Text Background Color", 7},
    {"Selection Window Text Highlight Color", 15},
    {"Check Window Border Forground Color", 15},
    {"Check Window Border Background Color", 7},
    {"Check Window Text Forground Color", 15},
    {"Check Window Text Background Color", 7},
    {"Check Window Heading Color", 15},
    {"Help Window Border Forground Color", 15},
    {"Help Window Border Background Color", 7},
    {"Help Window Text Forground Color", 15},
    {"Help Window Text Background Color", 7},
    {"Help Window Heading Color", 15},
    {"Information Window Border Forground Color", 15},
    {"Information Window Border Background Color", 7},
    {"Information Window Text Forground Color", 15},
    {"Information Window Text Background Color", 7},
    {"Information Window Heading Color", 15},
    {"Find Window Border Forground Color", 15},
    {"Find Window Border Background Color", 7},
    {"Find Window Text Forground Color", 15},
    {"Find Window Text Background Color", 7},
    {"Find Previous Search Word Color", 15},
    {"Find Window Heading Color", 15},
};

// The editor's label of a slot, as the program holds it.
const char* Label_Of(int slot) {
  // Relies on each group's slots being consecutive from its first. For slot 30, the top window
  // gives i = 29, which is too large, while the find window gives i = 1, its border background
  // label. Slot 0, or one above 34, falls through to the empty string, which Slot_Limit treats as
  // a foreground label.
  for (const zph_cfg::Color_Group& g : zph_cfg::Color_Groups) {
    int i = slot - lib::Slots_Of(*g.Window)[0];
    if (i >= 0 && i < int(g.Labels.size())) return g.Labels[size_t(i)];
  }
  return "";
}

std::string Trim(const std::string& s) {
  // Strips blanks at both ends only, and an empty or all-blank string gives an empty one. The
  // length find_last_not_of - a + 1 keeps the last non-blank character; for "  ab " that is a = 2
  // and length 3 - 2 + 1 = 2.
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A ZPH.CFG whose colours are all 9 (a colour no scheme uses) and whose
// other fields are none of the defaults.
void Odd_Config(Cfg_Run& r) {
  // Since expected records are copied after Start loads this file, a scheme that touched any field
  // besides the colours would fail the record comparison.
  r.Config_File(Config_Lines(std::vector<int>(34, 9), {7, 0, 3, 0, 200}, "pad", "D:\\TAGS\\", "E:\\OUT"));
}

}  // namespace

TEST(Color_Menu, EachSchemeSetsExactlyItsSlotsThenTheDoneBoxTakesOneKey) {
  // A fresh run per scheme, with expected differing from the loaded record only in slots 1 to 34.
  // The comparison therefore catches a scheme that misses a slot or changes anything else.
  for (int scheme = 0; scheme < 5; ++scheme) {
    SCOPED_TRACE(zph_cfg::Color_Schemes[size_t(scheme)].Name);
    Cfg_Run r;
    Odd_Config(r);
    r.Start();
    lib::Config_Record expected = r.c.Config;
    for (int slot = 1; slot <= 34; ++slot)
      expected.Colors[size_t(slot)] = uint8_t(Scheme_Table[slot - 1][scheme]);

    // The scheme's key, then 0 for the box: the box takes it, so the menu
    // stays and waits for a key of its own.
    EXPECT_FALSE(r.Run(zph_cfg::Color_Menu, {Ch(char('1' + scheme)), Ch('0')}));
    EXPECT_EQ(r.c.Config, expected);
    // Two keys give two screens: Seen[0] shows the menu waiting for the scheme key, and Seen[1]
    // shows the done box waiting for 0.
    ASSERT_EQ(r.con.Seen.size(), 2u);
    const Grid& box = r.con.Seen[1];  // the screen when the box waited
    // The box's frame and text occupy columns 26 to 53 of rows 20 to 22.
    EXPECT_EQ(box[21].substr(26, 28), "\xBA  Procedure Executed OK.  \xBA");
    EXPECT_EQ(box[22].substr(26, 28), "\xBAPress any key to continue.\xBA");
    EXPECT_EQ(box[20].substr(26, 28), "\xC9" + std::string(26, '\xCD') + "\xBB");
    EXPECT_EQ(r.Text(35, 2, 10), "Color Menu");
    // The current screen, taken after the box closed, no longer shows the box text on row 21.
    EXPECT_EQ(r.Row(21).find("Procedure"), std::string::npos);  // the menu is drawn again
  }
}

TEST(Color_Menu, TheColourMenuAndItsChoices) {
  Cfg_Run r;
  r.Start();
  // With no keys, Run stops while the menu waits, so the screen shows the menu as first drawn.
  EXPECT_FALSE(r.Run(zph_cfg::Color_Menu, {}));
  const Grid expected = {
      "║         ╔═══════════════════════════════════════════════════════════╗        ║",
      "║         ║ Press 1 for ZPH 'Midday Blue'Colors.                      ║        ║",
      "║         ║ Press 2 for ZPH 'Sunset Red' Colors.                      ║        ║",
      "║         ║ Press 3 for ZPH 'Tundra' Colors.                          ║        ║",
      "║         ║ Press 4 for ZPH 'Sea Breeze' Colors.                      ║        ║",
      "║         ║ Press 5 for ZPH 'Greys' Colors.                           ║        ║",
      "║         ║ Press 8 to  Show Colors.                                  ║        ║",
      "║         ║ Press 9 to  Edit Colors.                                  ║        ║",
      "║         ║ Press 0 For Main Menu.                                    ║        ║",
      "║         ╚═══════════════════════════════════════════════════════════╝        ║",
  };
  const Grid screen = Picture(r.con.Video());
  // Rows 7 to 16 hold the menu's frame and its eight choices inside the screen frame's sides at
  // columns 0 and 79.
  EXPECT_EQ(Grid(screen.begin() + 7, screen.begin() + 17), expected);
  EXPECT_EQ(screen[2], "║                                  Color Menu                                  ║");
  EXPECT_EQ(r.Attr(35, 2), 0x12);
  for (int row = 8; row <= 15; ++row) {
    // Column 18 is where the key digit lands in each Press line, so it is checked apart from the
    // label text at columns 12 and 19, on rows 8 to 15.
    EXPECT_EQ(r.Attr(12, row), 0x7F);
    EXPECT_EQ(r.Attr(18, row), 0x71);
    EXPECT_EQ(r.Attr(19, row), 0x7F);
  }
}

TEST(Color_Menu, TheKeyThatEndsThePreviewIsNoChoice) {
  Cfg_Run r;
  r.Start();
  // Tundra is applied first, so a scheme set by the second key would show up in the record
  // comparison.
  zph_cfg::Apply_Scheme(r.c, zph_cfg::Color_Schemes[2]);
  const lib::Config_Record before = r.c.Config;
  // 1 would apply 'Midday Blue'; after the preview it only ends the preview.
  EXPECT_FALSE(r.Run(zph_cfg::Color_Menu, {Ch('8'), Ch('1')}));
  EXPECT_EQ(r.c.Config, before);
  EXPECT_EQ(r.Text(35, 2, 10), "Color Menu");
  // No recorded screen shows the done box, so neither key ran a scheme action.
  for (const Grid& seen : r.con.Seen) EXPECT_EQ(seen[21].find("Procedure"), std::string::npos);
}

TEST(Slot_Prompt, EntriesAsTheSlotTakesThem) {
  // Among the cases, -1 and 256 show the byte masking: they store 255 and 0 and are refused. Esc
  // after a refused 16 brings that 16 back, and it is refused again. A start of 20 with Esc is
  // refused the same way, since the field begins with the slot's own value.
  struct Case {
    const char* what;
    int slot;
    int start;
    const char* typed;
    bool ends;          // false: the prompt asks again
    int value;          // the slot afterwards
    const char* field;  // when it asks again: the text in the field
  } cases[] = {
      {"15 on a foreground slot", 1, 4, "15\r", true, 15, ""},
      {"16 on a foreground slot", 1, 4, "16\r", false, 16, "16"},
      {"7 on a background slot", 2, 1, "7\r", true, 7, ""},
      {"8 on a background slot", 2, 1, "8\r", false, 8, "8"},
      {"15 on a heading slot", 34, 1, "15\r", true, 15, ""},
      {"8 on the find border background", 30, 1, "8\r", false, 8, "8"},
      {"-1", 1, 4, "-1\r", false, 255, "-1"},
      {"256", 1, 4, "256\r", false, 0, "256"},
      {"a word counts as black", 1, 4, "red\r", true, 0, ""},
      {"an emptied field keeps the colour", 1, 9, "\b\r", true, 9, ""},
      {"Enter at once", 1, 9, "\r", true, 9, ""},
      {"Esc at once", 1, 9, "\x1b", true, 9, ""},
      {"Esc after a refused entry", 1, 4, "16\r\x1b", false, 16, "16"},
      {"an emptied field after a refused entry", 1, 4, "16\r\b\r", false, 16, ""},
      {"a good entry after a refused one", 1, 4, "16\r\x1b" "3\r", true, 3, ""},
      {"a colour read out of range, kept with Esc", 1, 20, "\x1b", false, 20, "20"},
      {"a colour read out of range, emptied", 2, 9, "\b\r", false, 9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cfg_Run r;
    r.Start();
    lib::Set_Fore(r.c.Win, 15);
    lib::Set_Back(r.c.Win, 0);
    // The start value goes straight into the slot, even above its range, as the out-of-range cases
    // need.
    r.c.Config.Colors[size_t(c.slot)] = uint8_t(c.start);
    lib::Config_Record expected = r.c.Config;
    expected.Colors[size_t(c.slot)] = uint8_t(c.value);
    // The label comes from the program's own groups, so the range tested is the one Slot_Limit
    // derives from it.
    auto prompt = [&](zph_cfg::Cfg& cfg) { zph_cfg::Slot_Prompt(cfg, c.slot, Label_Of(c.slot)); };
    bool ended = r.Type(prompt, c.typed);
    EXPECT_EQ(ended, c.ends);
    // Every typed key must be consumed; a prompt that ended early would leave keys unread.
    EXPECT_EQ(r.con.Keys_Left(), 0u);
    EXPECT_EQ(r.c.Config, expected);
    if (!c.ends) {
      std::string field = c.field;
      // The field is seven columns from column 37, so the expected text is padded with blanks to
      // compare the whole field.
      EXPECT_EQ(r.Text(37, 16, 7), field + std::string(7 - field.size(), ' '));
      EXPECT_EQ(r.Attr(37, 16), 0x0F);
    } else {
      // An ended prompt leaves the cursor hidden.
      EXPECT_FALSE(r.con.Video().Cursor_Visible());
    }
  }
}

TEST(Color_Editor, EachGroupAsksForItsSlotsInOrderUnderTheirLabels) {
  for (int group = 1; group <= 7; ++group) {
    SCOPED_TRACE(group);
    const zph_cfg::Color_Group& g = zph_cfg::Color_Groups[size_t(group - 1)];
    Cfg_Run r;
    r.Start();
    // All slots start at 0, so every prompt's field shows 0 at its first key.
    for (int slot = 1; slot <= 34; ++slot) r.c.Config.Colors[size_t(slot)] = 0;
    lib::Config_Record expected = r.c.Config;
    // For each slot of the group: one more than its highest colour, which
    // it refuses, then its place in the group, which it takes.
    std::string typed(1, char('0' + group));
    const int n = int(g.Labels.size());
    std::vector<size_t> first_key;  // the key read at which each slot's prompt starts
    for (int i = 0; i < n; ++i) {
      int slot = lib::Slots_Of(*g.Window)[size_t(i)];
      // With one recorded screen per key read, a slot's first key index in typed is also its index
      // into Seen.
      first_key.push_back(typed.size());
      // For the top window this types 1, then 16, 1, 8, 2, 16, 3, 8, 4, each followed by Enter.
      // Since i + 1 never exceeds 6, it fits even a background slot.
      typed += std::to_string(Slot_Names[slot].limit + 1) + "\r" + std::to_string(i + 1) + "\r";
      expected.Colors[size_t(slot)] = uint8_t(i + 1);
    }
    // Run returns false because the editor's menu still waits after the last key.
    EXPECT_FALSE(r.Type(zph_cfg::Color_Editor, typed));
    EXPECT_EQ(r.c.Config, expected);
    EXPECT_EQ(r.Text(28, 2, 25), "Change Window Colors Menu");  // the editor's menu again

    // The screen at the first key of each slot: the chart, the label alone
    // on row 13, the field showing the slot's colour in white on black.
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(g.Labels[size_t(i)]);
      const size_t at = first_key[size_t(i)];
      const Grid& seen = r.con.Seen[at];
      const std::string label = g.Labels[size_t(i)];
      // The label starts at Label_Col, and trimming columns 1 to 78 of row 13 leaves only the
      // unpadded name, which shows that the padding covered the previous label.
      EXPECT_EQ(seen[13].substr(size_t(g.Label_Col), label.size()), label);
      EXPECT_EQ(Trim(seen[13].substr(1, 78)), Slot_Names[lib::Slots_Of(*g.Window)[size_t(i)]].label);
      // Columns 35 and 45 are the box's sides, with a blank column on each side of the field
      // showing 0.
      EXPECT_EQ(seen[16].substr(35, 11), "\xBA 0       \xBA");
      EXPECT_EQ(r.con.Seen_Attr(int(at), 37, 16), 0x0F);
      EXPECT_EQ(r.con.Seen_Attr(int(at), g.Label_Col, 13), 0x1F);
      EXPECT_EQ(seen[2].substr(36, 7), "Colors.");
    }
  }
}

TEST(Color_Editor, KeyEightShowsThePreviewAndZeroLeaves) {
  Cfg_Run r;
  r.Start();
  // Key 8 opens the preview, x ends it, z is no editor choice, and 0 leaves. Run is true because
  // the editor returned.
  EXPECT_TRUE(r.Run(zph_cfg::Color_Editor, {Ch('8'), Ch('x'), Ch('z'), Ch('0')}));
  ASSERT_EQ(r.con.Seen.size(), 4u);
  EXPECT_EQ(r.con.Seen[1][11].substr(36, 9), "Find Text");  // the preview waits for its key
  EXPECT_EQ(r.con.Seen[2][2].substr(28, 25), "Change Window Colors Menu");
  // The colours after Start equal lib::Midday_Blue, and neither the preview nor a stray key
  // changes them.
  EXPECT_EQ(r.c.Config.Colors, lib::Midday_Blue);
  EXPECT_EQ(r.c.Win.Text_Attr, 0x0F);
}

TEST(Color_Chart, DrawnAsTheChartOfTheSixteenColours) {
  Cfg_Run r;
  r.Start();
  zph_cfg::Color_Chart(r.c);
  const Grid text = {
      "╔══════════════════════════════════════════════════════════════════════════════╗",
      "║         ╔═══════════════════════════════════════════════════════════╗        ║",
      "║         ║                         Colors.                           ║        ║",
      "║         ║                                                           ║        ║",
      "║         ║ 0 = Black         1 = Blue           2 = Green            ║        ║",
      "║         ║ 3 = Cyan          4 = Red            5 = Magenta          ║        ║",
      "║         ║ 6 = Brown         7 = Grey           8 = Dark Grey        ║        ║",
      "║         ║ 9 = Lt Blue       10= Lt Green       11= Lt Cyan          ║        ║",
      "║         ║ 12= Lt Red        13= Lt Magenta     14= Yellow           ║        ║",
      "║         ║ 15= White                                                 ║        ║",
      "║         ║                                                           ║        ║",
      "║         ╚═══════════════════════════════════════════════════════════╝        ║",
  };
  const Grid colours = {
      "................................................................................",
      "..........wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww.........",
      "..........wwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwww.........",
      "..........wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww.........",
      "..........wwkwwwwwwwwwwwwwwwwwkwwwwwwwwwwwwwwwwwwkwwwwwwwwwwwwwwwwwwwww.........",
      "..........wwkwwwwwwwwwwwwwwwwwkwwwwwwwwwwwwwwwwwwkwwwwwwwwwwwwwwwwwwwww.........",
      "..........wwkwwwwwwwwwwwwwwwwwkwwwwwwwwwwwwwwwwwwkwwwwwwwwwwwwwwwwwwwww.........",
      "..........wwkwwwwwwwwwwwwwwwwwkkwwwwwwwwwwwwwwwwwkkwwwwwwwwwwwwwwwwwwww.........",
      "..........wwkkwwwwwwwwwwwwwwwwkkwwwwwwwwwwwwwwwwwkkwwwwwwwwwwwwwwwwwwww.........",
      "..........wwkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww.........",
      "..........wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww.........",
      "..........wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww.........",
  };
  const Grid blue_row = {"║                                                                              ║",
                         "................................................................................"};
  Grid want_text = text, want_colours = colours;
  // The chart is drawn over the screen frame alone, so rows 12 to 23 remain the frame's empty
  // rows.
  for (int row = 12; row <= 23; ++row) {
    want_text.push_back(blue_row[0]);
    want_colours.push_back(blue_row[1]);
  }
  want_text.push_back("╚══════════════════════════════════════════════════════════════════════════════╝");
  want_colours.push_back(blue_row[1]);
  EXPECT_EQ(Picture(r.con.Video()), want_text);
  // Each cell's attribute is mapped through the legend. The chart's title and numbers get their
  // own letter; for example, 10 fills columns 30 and 31 of row 7.
  EXPECT_EQ(Colours(r.con.Video(), {{0x1F, '.'}, {0x7F, 'w'}, {0x71, 'k'}}), want_colours);
}

namespace {

// Colours under which every pair that the preview draws in gives its own
// attribute: the background slots take 0 to 13 one each, the others their
// slot number modulo 16. The legend names each pair by a letter.
std::map<uint8_t, char> Distinct_Colours(lib::Config_Record& config) {
  // Every slot first gets i % 16, and the next loop then overrides the background slots.
  for (int i = 1; i <= 34; ++i) config.Colors[size_t(i)] = uint8_t(i % 16);
  // These are the fourteen slots whose limit is 7 in Slot_Names.
  const int backgrounds[] = {2, 4, 6, 8, 10, 12, 15, 17, 20, 22, 25, 27, 30, 32};
  for (int k = 0; k < 14; ++k) config.Colors[size_t(backgrounds[k])] = uint8_t(k);
  // fore and back are slot numbers, one pair per colour use in the preview; for example, 13 on 12
  // is the highlight text on the selection window's text background.
  struct Pair {
    int fore, back;
    char letter;
  } pairs[] = {
      {1, 2, 'T'},   {3, 4, 't'},   {5, 6, 'H'},   {7, 8, 'h'},   {9, 10, 'S'},  {11, 12, 's'},  {13, 12, '!'},
      {19, 20, 'P'}, {21, 22, 'p'}, {23, 22, 'x'}, {24, 25, 'I'}, {26, 27, 'i'}, {28, 27, '*'},  {14, 15, 'C'},
      {16, 17, 'c'}, {18, 17, '+'}, {29, 30, 'F'}, {31, 32, 'f'}, {34, 32, '#'}, {33, 32, 'w'},
  };
  std::map<uint8_t, char> legend;
  for (const Pair& p : pairs) legend[lib::Attr(config, {p.fore, p.back})] = p.letter;
  // If two pairs gave the same attribute, the later letter would overwrite the earlier and the
  // count would fall below 20.
  EXPECT_EQ(legend.size(), 20u);
  return legend;
}

}  // namespace

TEST(Color_Preview, DrawsZphsWindowsInTheirSlots) {
  Cfg_Run r;
  r.Start();
  const std::map<uint8_t, char> legend = Distinct_Colours(r.c.Config);
  // Run returns false because the preview stays in Read_Key with no key to read.
  EXPECT_FALSE(r.Run(zph_cfg::Color_Preview, {}));  // stops at its key
  const Grid text = {
      "╔══════════════════════════════════════════════════════════════════════════════╗",
      "║                     ╔═══════════════════════════════════╗                    ║",
      "║      F1=Help        ║ Zephrin V3.46                     ║                    ║",
      "║                     ╚═══════════════════════════════════╝                    ║",
      "╚══════════════════════════════════════════════════════════════════════════════╝",
      "╔══════════════════════════════════════════════════════════════════════════════╗",
      "║ This is the text highlight color                                             ║",
      "║ This is the normal text color                                                ║",
      "║   ╔════════════════════════════════╗    ╔════════════════════════════════╗   ║",
      "║   ║           Help Menu            ║    ║         About ZPH V3.40        ║   ║",
      "║   ║ F1            ╔═══════════════════════════════════════╗              ║   ║",
      "║   ║ F2            ║               Find Text               ║d major re-   ║   ║",
      "║   ║               ║                                       ║and the first ║   ║",
      "║   ║               ║ Search                                ║              ║   ║",
      "║   ╚═══════════════╚═══════════════════════════════════════╝══════════════╝   ║",
      "╔══════════════════════════════════════════════════════════════════════════════╗",
      "║                                                                              ║",
      "║                   ENTER to accept, ESC to Reselect Tagline.                  ║",
      "║                                                                              ║",
      "║                                                                              ║",
      "║ Zephrin - The best for MUCH Less.                                            ║",
      "║                                                                              ║",
      "╚══════════════════════════════════════════════════════════════════════════════╝",
      "║ Press any key to continue.                                                   ║",
      "╚══════════════════════════════════════════════════════════════════════════════╝",
  };
  // Each letter marks the slot pair a cell was drawn in. For example, the '*' run on row 9 is the
  // information heading, the '+' run on row 17 the check heading, and the 'w' run on row 13 the
  // search word.
  const Grid colours = {
      "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
      "TtttttttttttttttttttttHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHttttttttttttttttttttT",
      "TtttttttttttttttttttttHhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhHttttttttttttttttttttT",
      "TtttttttttttttttttttttHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHttttttttttttttttttttT",
      "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
      "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
      "SS!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!ssssssssssssssssssssssssssssssssssssssssssssSS",
      "SSssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssSS",
      "SSssPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPssssIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIssSS",
      "SSssPPppppppppppxxxxxxxxxpppppppppppPPssssIIiiiiiiii***************iiiiiiiIIssSS",
      "SSssPPppppppppppppppFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFiiiiiiiiiiiiiIIssSS",
      "SSssPPppppppppppppppFFffffffffffffff#########ffffffffffffffFFiiiiiiiiiiiiiIIssSS",
      "SSssPPppppppppppppppFFfffffffffffffffffffffffffffffffffffffFFiiiiiiiiiiiiiIIssSS",
      "SSssPPppppppppppppppFFwwwwwwfffffffffffffffffffffffffffffffFFiiiiiiiiiiiiiIIssSS",
      "SSssPPPPPPPPPPPPPPPPFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFIIIIIIIIIIIIIIIssSS",
      "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC",
      "CCccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccCC",
      "CCcccccccccccccccccc+++++++++++++++++++++++++++++++++++++++++cccccccccccccccccCC",
      "CCccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccCC",
      "CCccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccCC",
      "CCccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccCC",
      "CCccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccCC",
      "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC",
      "SSssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssSS",
      "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
  };
  // The text shows the draw order: the find box cuts into the help and information boxes, and row
  // 23 keeps the selection window's last line below the check window.
  EXPECT_EQ(Picture(r.con.Video()), text);
  EXPECT_EQ(Colours(r.con.Video(), legend), colours);
  // While it waits, the cursor stands in the find window's field.
  EXPECT_TRUE(r.con.Video().Cursor_Visible());
  EXPECT_EQ(r.con.Video().Cursor_Col, 22);
  EXPECT_EQ(r.con.Video().Cursor_Row, 13);
}

TEST(Color_Preview, OneKeyEndsItWithTheCursorHiddenAndFieldsWhiteOnBlack) {
  Cfg_Run r;
  r.Start();
  // One key is enough and is consumed, and Run is true because the preview returned.
  EXPECT_TRUE(r.Run(zph_cfg::Color_Preview, {Ch('1')}));
  EXPECT_EQ(r.con.Keys_Left(), 0u);
  EXPECT_FALSE(r.con.Video().Cursor_Visible());
  EXPECT_EQ(r.c.Win.Text_Attr, 0x0F);
}

TEST(Color_Preview, GreysShowTheTopBarDarkGreyAndTheKeyHintGrey) {
  Cfg_Run r;
  r.Start();
  // Greys gives slots 1 to 4 the values 8, 0, 7, 0. The top bar's frame (a corner, and row 4) and
  // the F1=Help text on row 2 take those two pairs.
  zph_cfg::Apply_Scheme(r.c, zph_cfg::Color_Schemes[4]);
  r.Run(zph_cfg::Color_Preview, {});
  EXPECT_EQ(r.Attr(0, 0), 0x08);
  EXPECT_EQ(r.Attr(40, 4), 0x08);
  EXPECT_EQ(r.Text(7, 2, 7), "F1=Help");
  for (int col = 7; col < 14; ++col) EXPECT_EQ(r.Attr(col, 2), 0x07);
}
