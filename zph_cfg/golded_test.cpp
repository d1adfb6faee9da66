#include "zph_cfg/golded.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "testsupport/in_child.h"
#include "zph_cfg/install_test_fixture.h"

using cfg_test::key::Ext;
using install_test::Fixture;
using testing_support::In_Child;
using install_test::Install_Run;
using install_test::Tree;
using testing_support::Dos_Lines;
using Lines = std::vector<std::string>;

namespace {

namespace key {
const host::Bios_Key F1 = Ext(59), F5 = Ext(63), F11 = Ext(133), Shift_F1 = Ext(84), Shift_F3 = Ext(86),
                     Shift_F4 = Ext(87), Alt_F5 = Ext(108), Ctrl_F10 = Ext(103), Alt_F12 = Ext(140);
}

// The fixture's Goldkeys.cfg with the macro line after its first binding of
// an editor command (the comment line before it holds EDIT too).
Lines Keys_With_Macro(const std::string& macro) {
  return {"; Key bindings of our own for the installer tests.",
          "; @F5    EDITspellcheck   (a comment: Alt F5 stays free)",
          "@F3     READmsgreply",
          "#F3     EDITdelline",
          macro,
          "^F2     EDITundo",
          "#F10    EDITblockcopy",
          "F7      READquit"};
}

std::string Macro(const std::string& key) {
  return key + "          macro EDITspellcheck EDITgobotmsg EDITgoup EDITgoup EDITimporttext "
               "\"C:\\ZPH\\xr.rep\" ENTER EDITgodown  EDITgoeol ENTER";
}

// Golded's files in C:\GOLDED\ and the installation started up to the key.
struct Golded_Run : Install_Run {
  Golded_Run() {
    Put("c/GOLDED/Goldkeys.cfg", Fixture("Goldkeys.cfg"));
    Put("c/GOLDED/Golded.cfg", Fixture("Golded.cfg"));
  }
  // Choice 2, the two folders, then the keys; true when the menu was left.
  bool Install_With(const std::vector<host::Bios_Key>& keys, const std::string& after = " 0") {
    con.Push_Text("2C:\\ZPH\rC:\\GOLDED\r");
    for (auto k : keys) con.Push_Key(k);
    return Install(after);
  }
};

}  // namespace

TEST(Golded_Key_Name, TheFortyFunctionKeysAndNoOther) {
  const std::pair<const char*, const char*> keys[] = {
      {"F1 ", "F1 "},        {"F2", "F2"},         {"F9", "F9"},         {"F10", "F10"},
      {"SHIFT F1 ", "#F1"},  {"SHIFT F2", "#F2"},  {"SHIFT F10", "#F10"}, {"ALT F1 ", "@F1"},
      {"ALT F5", "@F5"},     {"ALT F10", "@F10"},  {"CTRL F1 ", "^F1"},  {"CTRL F7", "^F7"},
      {"CTRL F10", "^F10"},
  };
  for (auto [name, golded] : keys) EXPECT_EQ(zph_cfg::Golded_Key_Name(name), golded) << name;
  int accepted = 0;
  for (const char* family : {"", "SHIFT ", "ALT ", "CTRL "})
    for (int n = 1; n <= 12; ++n)
      for (const char* end : {"", " "}) accepted += zph_cfg::Golded_Key_Name(family + ("F" + std::to_string(n)) + end) ? 1 : 0;
  EXPECT_EQ(accepted, 40);
  for (const char* other : {"F1", "SHIFT F1", "F11", "SHIFT F12", "ALT F11", "CTRL F12", "F10 ", "a", "F", "ESC",
                            "ENTER", "ALT X", ""})
    EXPECT_EQ(zph_cfg::Golded_Key_Name(other), std::nullopt) << other;
}

// The example of the installation: Alt+F5, after a letter and F11 that are
// ignored; the macro after the first binding of an EDIT command that is no
// comment, both spell-check lines replaced, both files kept as backups.
TEST(Golded, AltF5RunsZphThroughTheSpellCheckCommand) {
  Golded_Run r;
  EXPECT_TRUE(r.Install_With({cfg_test::key::Ch('a'), key::F11, key::Alt_F5}));
  EXPECT_EQ(r.Get("c/GOLDED/Goldkeys.cfg"), Dos_Lines(Keys_With_Macro(Macro("@F5"))));
  EXPECT_EQ(r.Get("c/GOLDED/Golded.cfg"),
            Dos_Lines({"; Settings of our own for the installer tests.", "username Test User",
                       "editspellcheck c:\\command.com /c C:\\ZPH\\zph.exe", "; the editor and its EDIT keys",
                       "editor c:\\ed\\ed.exe", "editspellcheck c:\\command.com /c C:\\ZPH\\zph.exe",
                       "editautosave 1"}));
  EXPECT_EQ(r.Get("c/GOLDED/Goldkeys.bak"), Fixture("Goldkeys.cfg"));
  EXPECT_EQ(r.Get("c/GOLDED/Golded.bak"), Fixture("Golded.cfg"));
  EXPECT_TRUE(r.Was_Shown("Golded Installation Menu."));
  EXPECT_TRUE(r.Was_Shown("Please Press Function Key You Wish To Call ZPH With."));
  EXPECT_TRUE(r.con.Was_Shown(35, 18, "Using @F5"));
  EXPECT_TRUE(r.Was_Shown("Procedure Executed OK."));
}

// F1 keeps its blank in the macro line; Shift+F1 is free although #F10 is
// bound, since a line for #F10 does not bind #F1.
TEST(Golded, TheMacroLineBeginsWithGoldedsNameOfTheKey) {
  struct Case {
    host::Bios_Key key;
    std::string golded;
  } cases[] = {{key::F1, "F1 "}, {key::Shift_F1, "#F1"}, {key::F5, "F5"}, {key::Ctrl_F10, "^F10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golded);
    Golded_Run r;
    EXPECT_TRUE(r.Install_With({c.key}));
    EXPECT_EQ(r.Get("c/GOLDED/Goldkeys.cfg"), Dos_Lines(Keys_With_Macro(Macro(c.golded))));
  }
  EXPECT_EQ(Macro("F1 ").substr(0, 18), "F1" + std::string(11, ' ') + "macro");
}

TEST(Golded, AKeyAlreadyBoundGetsTheBoxAndAnotherKey) {
  Golded_Run r;
  // Shift+F3 is bound to an EDIT command. Alt+F12, no key of the table,
  // closes the box; then Shift+F4, which is free.
  EXPECT_TRUE(r.Install_With({key::Shift_F3, key::Alt_F12, key::Shift_F4}));
  int box = r.con.Shown_At(30, 21, "Key is already used.");
  ASSERT_GE(box, 0);
  EXPECT_EQ(r.con.Seen[size_t(box)][22].substr(27, 26), "Press any key to continue.");
  EXPECT_EQ(r.con.Seen_Attr(box, 30, 21), 0x71);
  // At the next key the screen under the box is back.
  EXPECT_EQ(r.con.Seen[size_t(box + 1)][21].substr(26, 28), std::string(28, ' '));
  EXPECT_EQ(r.con.Seen_Attr(box + 1, 30, 21), 0x1F);
  EXPECT_EQ(r.Get("c/GOLDED/Goldkeys.cfg"), Dos_Lines(Keys_With_Macro(Macro("#F4"))));
}

TEST(Golded, TheSameKeyASecondTimeIsAlreadyUsed) {
  Golded_Run r;
  EXPECT_TRUE(r.Install_With({key::Alt_F5}));
  const Tree installed = r.Files();
  r.con.Forget();
  EXPECT_TRUE(r.Install_With({key::Alt_F5, cfg_test::key::Esc}, "x\x1b" "0"));
  EXPECT_TRUE(r.Was_Shown("Key is already used."));
  EXPECT_EQ(r.Files(), installed);
}

TEST(Golded, EscAtTheKeyChangesNothing) {
  Golded_Run r;
  const Tree before = r.Files();
  EXPECT_TRUE(r.Install_With({cfg_test::key::Ch('x'), cfg_test::key::Esc}, "0"));
  EXPECT_EQ(r.Files(), before);
  EXPECT_FALSE(r.Was_Shown("Procedure Executed OK."));
}

// Files that have no place for the lines: the spell-check line goes at the
// end; without a binding of an EDIT command no macro line is written.
TEST(Golded, FilesWithoutTheLinesLookedFor) {
  Golded_Run r;
  const std::string keys = Dos_Lines({"; EDIT commands", "@X      READquit"});
  r.Put("c/GOLDED/GOLDKEYS.CFG", keys);
  std::filesystem::remove(r.dir / "c/GOLDED/Goldkeys.cfg");
  r.Put("c/GOLDED/golded.cfg", "username Test User\r\nno line end");
  std::filesystem::remove(r.dir / "c/GOLDED/Golded.cfg");
  EXPECT_TRUE(r.Install_With({key::F5}));
  EXPECT_EQ(r.Get("c/GOLDED/GOLDKEYS.CFG"), keys);
  EXPECT_EQ(r.Get("c/GOLDED/golded.cfg"), Dos_Lines({"username Test User", "no line end",
                                                     "editspellcheck c:\\command.com /c C:\\ZPH\\zph.exe"}));
}

// The key file fits on the disk and the settings file does not: neither
// changes, since nothing is put in place before both are written out.
TEST(Golded, ASettingsFileTooBigForTheDiskLeavesTheKeyFileAlone) {
  Golded_Run r;
  r.Put("c/GOLDED/Golded.cfg", Dos_Lines(Lines(300, "; a long settings file")));
  const Tree before = r.Files();
  int ended = In_Child([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    r.Install_With({key::Alt_F5});
  });
  EXPECT_EQ(ended, host::Disk_Write_Error);
  EXPECT_EQ(r.Files(), before);
}
