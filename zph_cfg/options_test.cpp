#include "zph_cfg/options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "zph_cfg/cfg_test_fixture.h"
#include "zph_cfg/menus.h"

using cfg_test::Cfg_Run;
using cfg_test::Config_Lines;
using cfg_test::Picture;
using cfg_test::key::Ch;
using Grid = std::vector<std::string>;

namespace {

// The field is drawn white on black, as the options menu sets it.
void White_Fields(Cfg_Run& r) { zph_cfg::White_Fields(r.c); }

struct Entry_Case {
  const char* typed;
  bool ends;          // false: the field comes back
  int value;          // the setting afterwards
  const char* field;  // when it comes back: what the field shows
};

}  // namespace

TEST(Options_Menu, ShowsTheValuesBesideTheirLines) {
  Cfg_Run r;
  r.Start();
  r.c.Config.Saver_Delay = 12;
  r.c.Config.Clock_On = 1;
  r.c.Config.Multitasker_On = 7;
  r.c.Config.Split_Count = 80;
  r.c.Config.Mouse_On = 0;
  EXPECT_FALSE(r.Run(zph_cfg::Options_Menu, {}));
  const Grid expected = {
      "║         ╔═══════════════════════════════════════════════════════════╗        ║",
      "║         ║ Press 1 to Alter Screen Saver Delay = 12                  ║        ║",
      "║         ║ Press 2 to Toggle On-Screen Clock (Currently On)          ║        ║",
      "║         ║ Press 3 to Toggle Multitasker Support (Currently Off)     ║        ║",
      "║         ║ Press 4 to Alter Number of Taglines when Split = 80       ║        ║",
      "║         ║ Press 5 to Toggle Mouse Support (Currently Off)           ║        ║",
      "║         ║ Press 0 for Previous Menu.                                ║        ║",
      "║         ╚═══════════════════════════════════════════════════════════╝        ║",
  };
  const Grid screen = Picture(r.con.Video());
  EXPECT_EQ(Grid(screen.begin() + 7, screen.begin() + 15), expected);
  EXPECT_EQ(r.Text(28, 2, 27), "Change Various Options Menu");
  EXPECT_EQ(r.Attr(50, 8), 0x71);
  EXPECT_EQ(r.Attr(57, 9), 0x7F);
  EXPECT_EQ(r.Attr(61, 11), 0x71);
}

// One number field of the options menu: how it is edited, where it stands,
// its setting and the value that setting starts from.
namespace {

struct Number_Field {
  void (*edit)(zph_cfg::Cfg&);
  int col, row, width;
  uint8_t lib::Config_Record::*setting;
  int start;
};

void Check_Entries(const Number_Field& f, std::initializer_list<Entry_Case> cases) {
  for (const Entry_Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Cfg_Run r;
    r.Start();
    r.c.Config.*f.setting = uint8_t(f.start);
    White_Fields(r);
    EXPECT_EQ(r.Type(f.edit, c.typed), c.ends);
    EXPECT_EQ(r.con.Keys_Left(), 0u);
    EXPECT_EQ(r.c.Config.*f.setting, c.value);
    if (!c.ends) {
      const std::string field = c.field;
      const size_t width = size_t(f.width);
      EXPECT_EQ(r.Text(f.col, f.row, width), field + std::string(width - field.size(), ' '));
    }
  }
}

}  // namespace

TEST(Options_Menu, SaverDelayTakesZeroToThirty) {
  // The field comes back showing the value stored, in two cells.
  Check_Entries({zph_cfg::Edit_Saver_Delay, 50, 8, 3, &lib::Config_Record::Saver_Delay, 12},
                {{"30\r", true, 30, ""},   {"0\r", true, 0, ""},      {"31\r", false, 31, "31"},
                 {"31\r5\r", true, 5, ""}, {"99\r", false, 99, "99"}, {"ab\r", false, 0, "0"},
                 {"ab\r\r", true, 0, ""},  {"\r", true, 12, ""},      {"\x1b", true, 12, ""},
                 {"\b\r", false, 0, "0"},  {"-1\r", false, 255, "25"}});
}

// The split size is taken only from 2 to 255; until then the setting stays
// as it was and the field comes back with the number entered (0 for a word).
TEST(Options_Menu, SplitSizeTakesTwoToTwoHundredFiftyFiveOnly) {
  Check_Entries({zph_cfg::Edit_Split_Count, 61, 11, 4, &lib::Config_Record::Split_Count, 80},
                {{"79\r", true, 79, ""},      {"2\r", true, 2, ""},          {"255\r", true, 255, ""},
                 {"300\r", false, 80, "300"}, {"300\r79\r", true, 79, ""},   {"256\r", false, 80, "256"},
                 {"999\r", false, 80, "999"}, {"1\r", false, 80, "1"},       {"0\r", false, 80, "0"},
                 {"-5\r", false, 80, "-5"},   {"ab\r", false, 80, "0"},      {"ab\r\r", false, 80, "0"},
                 {"ab\r40\r", true, 40, ""},  {"\b\r", false, 80, "0"},      {"\r", true, 80, ""},
                 {"\x1b", true, 80, ""},      {"300\r\x1b", false, 80, "300"}});
}

TEST(Options_Menu, ASplitSizeReadOutOfRangeMustBeChanged) {
  Cfg_Run r;
  r.Start();
  r.c.Config.Split_Count = 1;
  White_Fields(r);
  EXPECT_FALSE(r.Type(zph_cfg::Edit_Split_Count, "\x1b"));
  EXPECT_TRUE(r.Type(zph_cfg::Edit_Split_Count, "\x1b" "50\r"));
  EXPECT_EQ(r.c.Config.Split_Count, 50);
}

TEST(Options_Menu, TogglesTurnOneOffAndAnythingElseOn) {
  struct Case {
    char key;
    int col, row;
    int start;
    const char* typed;
    int value;
    const char* shown;
  } cases[] = {
      {'2', 57, 9, 1, "2", 0, "Off)"},  {'2', 57, 9, 1, "22", 1, "On) "},
      {'2', 57, 9, 7, "", 7, "Off)"},   {'2', 57, 9, 7, "2", 1, "On) "},
      {'3', 61, 10, 1, "3", 0, "Off)"}, {'3', 61, 10, 0, "3", 1, "On) "},
      {'3', 61, 10, 7, "3", 1, "On) "}, {'5', 55, 12, 1, "55", 1, "On) "},
      {'5', 55, 12, 0, "5", 1, "On) "}, {'5', 55, 12, 7, "5", 1, "On) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.key) + " from " + std::to_string(c.start) + " typed \"" + c.typed + "\"");
    Cfg_Run r;
    r.Start();
    lib::Config_Record& k = r.c.Config;
    k.Clock_On = k.Multitasker_On = 1;
    k.Mouse_On = 1;
    if (c.key == '2') k.Clock_On = uint8_t(c.start);
    if (c.key == '3') k.Multitasker_On = uint8_t(c.start);
    if (c.key == '5') k.Mouse_On = uint16_t(c.start);
    lib::Config_Record expected = k;
    if (c.key == '2') expected.Clock_On = uint8_t(c.value);
    if (c.key == '3') expected.Multitasker_On = uint8_t(c.value);
    if (c.key == '5') expected.Mouse_On = uint16_t(c.value);
    EXPECT_FALSE(r.Type(zph_cfg::Options_Menu, c.typed));
    EXPECT_EQ(k, expected);
    EXPECT_EQ(r.Text(c.col, c.row, 4), c.shown);
  }
}

TEST(Options_Menu, ZeroLeavesAndOtherKeysOnlyRedraw) {
  Cfg_Run r;
  r.Start();
  const lib::Config_Record before = r.c.Config;
  EXPECT_TRUE(r.Type(zph_cfg::Options_Menu, "x79\r0"));
  EXPECT_EQ(r.c.Config, before);
  EXPECT_EQ(r.c.Win.Text_Attr, 0x0F);
}

TEST(Padding_Menu, EnterTakesTheTextEscKeepsTheOld) {
  struct Case {
    const char* typed;
    const char* padding;
  } cases[] = {
      {"\x1b", "pad"},        {"-->\x1b", "pad"},      {"\r", "pad"},
      {"-->\r", "-->"},       {"\b\r", ""},            {"x  \r", "x"},
      {"  x\r", "  x"},       {"abcdefghijkl\r", "abcdefghil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Cfg_Run r;
    r.Start();
    r.c.Config.Padding = "pad";
    EXPECT_TRUE(r.Type(zph_cfg::Padding_Menu, c.typed));
    EXPECT_EQ(r.c.Config.Padding, c.padding);
  }
}

TEST(Padding_Menu, TheScreen) {
  Cfg_Run r;
  r.Start();
  r.c.Config.Padding = "pad";
  EXPECT_FALSE(r.Run(zph_cfg::Padding_Menu, {}));
  const Grid screen = Picture(r.con.Video());
  EXPECT_EQ(screen[2], "║                            Padding Character Menu                            ║");
  EXPECT_EQ(screen[5], "║                        Please Enter Padding Character                        ║");
  EXPECT_EQ(Grid(screen.begin() + 6, screen.begin() + 9),
            (Grid{"║                                ╔════════════╗                                ║",
                  "║                                ║ pad        ║                                ║",
                  "║                                ╚════════════╝                                ║"}));
  EXPECT_TRUE(r.con.Video().Cursor_Visible());
}

TEST(Path_Menu, EachPathEndsInABackslashWithinFiftyCharacters) {
  const std::string fifty = "C:\\" + std::string(47, 'A');
  const std::string forty_nine = "C:\\" + std::string(46, 'A');
  struct Case {
    const char* what;
    std::string start;
    std::string typed;  // into the tagline folder's field; Enter in the other
    std::string tag_path;
  } cases[] = {
      {"a path without a backslash", "D:\\OLD\\", "C:\\TAGS\r", "C:\\TAGS\\"},
      {"a path with one", "D:\\OLD\\", "C:\\TAGS\\\r", "C:\\TAGS\\"},
      {"an emptied field keeps the old path", "D:\\OLD\\", "\b\r", "D:\\OLD\\"},
      {"Esc keeps the old path", "D:\\OLD\\", "C:\\X\x1b", "D:\\OLD\\"},
      {"Esc on an old path without a backslash", "D:\\OLD", "\x1b", "D:\\OLD\\"},
      {"Enter at once", "D:\\OLD", "\r", "D:\\OLD\\"},
      {"fifty characters kept with Enter", fifty, "\r", fifty},
      {"forty-nine characters kept with Enter", forty_nine, "\r", forty_nine + "\\"},
      {"an empty path kept with an emptied field", "", "\b\r", "\\"},
      {"an empty path kept with Enter", "", "\r", "\\"},
      {"forty characters typed", "x", std::string(42, 'b') + "\r", std::string(40, 'b') + "\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cfg_Run r;
    r.Start();
    r.c.Config.Tag_Path = c.start;
    r.c.Config.Out_Path = "E:\\OUT\\";
    EXPECT_TRUE(r.Type(zph_cfg::Path_Menu, c.typed + "\r"));
    EXPECT_EQ(r.c.Config.Tag_Path, c.tag_path);
    EXPECT_EQ(r.c.Config.Out_Path, "E:\\OUT\\");
  }
}

TEST(Path_Menu, TheOutputFolderFollowsTheSameRules) {
  Cfg_Run r;
  r.Start();
  r.c.Config.Tag_Path = "T\\";
  r.c.Config.Out_Path = "E:\\OUT";
  // The tagline folder emptied: it is kept and shown again; then the output
  // folder is asked for below it.
  EXPECT_FALSE(r.Type(zph_cfg::Path_Menu, "\b\r"));
  const Grid screen = Picture(r.con.Video());
  EXPECT_EQ(screen[2], "║                               Path Editing Menu.                             ║");
  EXPECT_EQ(Grid(screen.begin() + 5, screen.begin() + 14),
            (Grid{"║                            Please Enter Path To Tagline Files                ║",
                  "║            ╔═════════════════════════════════════════════════════╗           ║",
                  "║            ║ T\\                                                  ║           ║",
                  "║            ╚═════════════════════════════════════════════════════╝           ║",
                  "║                                                                              ║",
                  "║                            Please Enter Path To Put Output File              ║",
                  "║            ╔═════════════════════════════════════════════════════╗           ║",
                  "║            ║ E:\\OUT                                              ║           ║",
                  "║            ╚═════════════════════════════════════════════════════╝           ║"}));
  EXPECT_EQ(r.Attr(15, 7), 0x0F);  // the kept path written back in white on black
  EXPECT_EQ(r.Attr(65, 12), 0x0F);
  EXPECT_TRUE(r.Type(zph_cfg::Path_Menu, "\rD:\\OUTPUT\r"));
  EXPECT_EQ(r.c.Config.Tag_Path, "T\\");
  EXPECT_EQ(r.c.Config.Out_Path, "D:\\OUTPUT\\");
}

// The folders are names on disk. In a UTF-8 locale they are typed, shown and
// saved as UTF-8, within the 50 bytes of their line in ZPH.CFG, and a
// character never half kept; in any other locale as code page 437, as on
// DOS.
TEST(Path_Menu, FoldersAreInTheCharacterSetOfTheLocale) {
  using host::Text_Encoding;
  const std::string jose = "/home/jos\xC3\xA9/tags", jose_437 = "/home/jos\x82/tags";
  std::string e_acutes;  // 23 of them: "C:\" and they take 49 bytes
  for (int i = 0; i < 23; ++i) e_acutes += "\xC3\xA9";
  struct Case {
    const char* what;
    Text_Encoding locale;
    std::string start;  // the tagline folder in ZPH.CFG
    std::string typed;  // the bytes the terminal sends, before the Enter
    std::string saved;  // the tagline folder's line when saved
    std::string shown;  // the field as last drawn, as UTF-8
  } cases[] = {
      {"\u00E9 typed in a UTF-8 locale", Text_Encoding::Utf8, "T\\", jose, jose + "/",
       "/home/jos\u00E9/tags "},
      {"a UTF-8 folder kept with Enter", Text_Encoding::Utf8, jose + "\\", "", jose + "\\",
       "/home/jos\u00E9/tags\\ "},
      {"a code page 437 folder kept in a UTF-8 locale", Text_Encoding::Utf8, jose_437 + "\\", "",
       jose_437 + "\\", "/home/jos\u00E9/tags\\ "},
      {"\u00E9 typed in a C locale is its 437 byte", Text_Encoding::Cp437, "T\\", jose, jose_437 + "/",
       "/home/jos\u00E9/tags "},
      {"a UTF-8 folder kept in a C locale shows its bytes", Text_Encoding::Cp437, jose + "\\", "",
       jose + "\\", "/home/jos\u251C\u2310/tags\\ "},
      {"a 24th \u00E9 would pass 50 bytes", Text_Encoding::Utf8, "T\\", "C:\\" + e_acutes + "\xC3\xA9",
       "C:\\" + e_acutes + "\\", "C:\\" + e_acutes + " "},
      {"a character past 50 bytes, none after it", Text_Encoding::Utf8, "T\\",
       "C:\\" + e_acutes + "xy\xC3\xA9", "C:\\" + e_acutes + "x", "C:\\" + e_acutes + "x "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cfg_Run r;
    const std::vector<std::string> lines =
        Config_Lines(std::vector<int>(34, 7), {2, 1, 1, 1, 80}, "", c.start, "O\\");
    r.Config_File(lines);
    r.Start();
    r.c.Locale = c.locale;
    r.con.Push_Bytes(c.typed);
    EXPECT_TRUE(r.Type(zph_cfg::Path_Menu, "\r\r"));
    EXPECT_EQ(r.Utf8_Text(15, 7, int(host::Count_Chars(c.shown, Text_Encoding::Utf8))), c.shown);
    lib::Save_Config(r.c.Config);
    std::vector<std::string> saved = lines;
    saved[43] = c.saved;
    EXPECT_EQ(testing_support::Read_File(r.dir / "ZPH.CFG"), testing_support::Dos_Lines(saved));
  }
}

// Folders typed the Linux way: "~" is the home folder, the folder ends in a
// slash, and one that is not there is made when the configuration is saved
// (the folders on the way too); one that cannot be made is refused with the
// reason, the field coming back. DOS folders are taken as they always were,
// never looked for.
TEST(Path_Menu, FoldersTypedTheLinuxWayEndInASlashAndAreMadeOnSaving) {
  Cfg_Run r;
  const std::string d = r.dir.Path();
  for (const char* folder : {"home", "abs", "there"}) std::filesystem::create_directories(r.dir / folder);
  testing_support::Write_File(r.dir / "afile", "x");
  testing_support::Env_Var home("HOME", d + "/home");
  r.Start();
  struct Case {
    const char* what;
    std::string typed;
    std::string saved;  // the tagline folder's line
    std::string made;   // the folder the save makes; "" none
  } cases[] = {
      {"~/t", "~/t", d + "/home/t/", d + "/home/t"},
      {"~/u/", "~/u/", d + "/home/u/", d + "/home/u"},
      {"~/t again, made by now", "~/t", d + "/home/t/", ""},
      {"~ alone", "~", d + "/home/", ""},
      {"an absolute folder not there", d + "/abs/t", d + "/abs/t/", d + "/abs/t"},
      {"a folder that is there", d + "/there", d + "/there/", ""},
      {"in another letter case", d + "/THERE/", d + "/THERE/", ""},
      {"with the folders on the way", d + "/abs/deep/er/t", d + "/abs/deep/er/t/", d + "/abs/deep/er/t"},
      {"relative, from the configuration's folder", "sub/t", "sub/t/", d + "/sub/t"},
      {"a DOS folder", "tags\\", "tags\\", ""},
      {"a DOS folder with a drive", "c:\\zph\\", "c:\\zph\\", ""},
      {"a DOS folder without its backslash", "TAGS", "TAGS\\", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r.c.Config.Tag_Path = "T\\";
    r.c.Config.Out_Path = "O\\";
    r.c.New_Tag_Folder.clear();
    r.c.Made_Folders.clear();
    EXPECT_TRUE(r.Type(zph_cfg::Path_Menu, c.typed + "\r\r"));
    EXPECT_EQ(r.c.Config.Tag_Path, c.saved);
    EXPECT_EQ(r.c.Config.Out_Path, "O\\");
    EXPECT_EQ(r.c.New_Tag_Folder, c.made);
    EXPECT_EQ(r.Row(9).find("A new folder: it is made when the configuration is saved.") != std::string::npos,
              !c.made.empty());
    zph_cfg::Make_New_Folders(r.c);
    EXPECT_EQ(r.c.Made_Folders,
              c.made.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.made});
    EXPECT_TRUE(c.made.empty() || std::filesystem::is_directory(c.made));
  }
  EXPECT_FALSE(testing_support::Path_Exists(r.dir / "tags"));
  EXPECT_FALSE(testing_support::Path_Exists("/zph"));
}

TEST(Path_Menu, AFolderThatCannotBeMadeIsRefusedAndTheFieldComesBack) {
  Cfg_Run r;
  const std::string d = r.dir.Path();
  testing_support::Write_File(r.dir / "afile", "x");
  // A home folder whose name leaves "~/" and 38 more characters no room.
  const std::string long_home = d + "/" + std::string(50 - d.size() - 1, 'h');
  testing_support::Env_Var home("HOME", long_home);
  r.Start();
  r.c.Config.Tag_Path = "T\\";
  r.c.Config.Out_Path = "O\\";
  struct Case {
    std::string typed;
    std::string first, second;  // the two rows of the refusal
  } cases[] = {
      {d + "/afile/t", "Cannot make the folder " + d + "/afile/t/", d + "/afile is not a folder."},
      {d + "/afile", "Cannot make the folder " + d + "/afile/", d + "/afile is not a folder."},
      {"~/" + std::string(38, 'x'), long_home + "/" + std::string(38, 'x') + "/",
       "Path longer than 50 chars."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_FALSE(r.Type(zph_cfg::Path_Menu, c.typed + "\r"));
    // Centred within the 76 columns inside the frame, cut to them.
    auto centred = [](const std::string& text) {
      return text.size() >= 76 ? text.substr(0, 76) : std::string((76 - text.size()) / 2, ' ') + text;
    };
    EXPECT_EQ(r.Text(2, 16, 76).substr(0, centred(c.first).size()), centred(c.first));
    EXPECT_EQ(r.Text(2, 17, 76).substr(0, centred(c.second).size()), centred(c.second));
    EXPECT_EQ(r.Text(15, 7, c.typed.size()), c.typed);  // the field again, with what was typed
    // Esc keeps the old folder, and the refusal goes.
    EXPECT_TRUE(r.Type(zph_cfg::Path_Menu, "\x1b\r"));
    EXPECT_EQ(r.c.Config.Tag_Path, "T\\");
    EXPECT_EQ(r.c.New_Tag_Folder, "");
    EXPECT_EQ(r.Text(2, 16, 76), std::string(76, ' '));
  }
  EXPECT_EQ(testing_support::Read_File(r.dir / "afile"), "x");
}
