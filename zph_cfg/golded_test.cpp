#include "zph_cfg/golded.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <sys/stat.h>

#include <csignal>
#include <functional>

#include "host/process_env.h"
#include "testsupport/in_child.h"
#include "zph_cfg/install_test_fixture.h"
#include "zph_cfg/reader_files.h"

using cfg_test::key::Ext;
using install_test::Fixture;
using testing_support::In_Child;
using install_test::Install_Run;
using install_test::Tree;
using testing_support::Dos_Lines;
using testing_support::Temp_Dir;
using testing_support::Write_File;
using Lines = std::vector<std::string>;

namespace {

namespace key {
const host::Bios_Key F1 = Ext(59), F2 = Ext(60), F5 = Ext(63), F11 = Ext(133), Shift_F1 = Ext(84), Shift_F3 = Ext(86),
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

// A settings file without a spell-check line gets it at the end, after a
// line end for a last line without one.
TEST(Golded, TheSpellCheckLineIsAddedAtTheEnd) {
  Golded_Run r;
  r.Put("c/GOLDED/golded.cfg", "username Test User\r\nno line end");
  std::filesystem::remove(r.dir / "c/GOLDED/Golded.cfg");
  EXPECT_TRUE(r.Install_With({key::F5}));
  EXPECT_EQ(r.Get("c/GOLDED/golded.cfg"), Dos_Lines({"username Test User", "no line end",
                                                     "editspellcheck c:\\command.com /c C:\\ZPH\\zph.exe"}));
}

// Without a settings file, or without a line that binds an editor command
// for the macro to follow, nothing is hooked: the installer says why, asks
// for no key and changes nothing.
TEST(Golded, NothingIsHookedWithoutTheSettingsFileOrAnEditorKey) {
  struct Case {
    const char* what;
    std::string keys;  // Goldkeys.cfg
    bool settings;     // Golded.cfg there
    const char* message;
  } cases[] = {
      {"no settings file", Fixture("Goldkeys.cfg"), false, "Golded.cfg not found."},
      {"EDIT only in a comment and a reader command",
       Dos_Lines({"; @F5 EDITspellcheck", "@X      READquit", "F2      READeditmsg"}), true,
       "Goldkeys.cfg: no EDIT key."},
      {"an empty key file", "", true, "Goldkeys.cfg: no EDIT key."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Golded_Run r;
    r.Put("c/GOLDED/Goldkeys.cfg", c.keys);
    if (!c.settings) std::filesystem::remove(r.dir / "c/GOLDED/Golded.cfg");
    const Tree before = r.Files();
    EXPECT_TRUE(r.Install_With({}, " 0"));
    EXPECT_TRUE(r.Was_Shown(c.message));
    EXPECT_FALSE(r.Was_Shown("Please Press Function Key"));
    EXPECT_FALSE(r.Was_Shown("Procedure Executed OK."));
    EXPECT_EQ(r.Files(), before);
  }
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

// Whether a key is bound in a key file written as GoldED+ on Linux reads it,
// and by which line: any line but a comment that names the key, by its name
// in any case or by its code. For a macro of every mode whatever the command;
// for a macro of the editor alone a binding of an editor command or a macro
// of every mode, which take the key in the editor too.
TEST(Golded_Keys, AKeyIsUsedWhereABindingTakesItInTheMacrosModes) {
  Temp_Dir dir;
  const std::string keys = dir / "goldkeys.cfg";
  Write_File(keys, Fixture("plus_goldkeys.cfg"));
  struct Case {
    const char* key;
    const char* line;  // the binding, nullptr for none
    bool in_editor;    // it takes the key in the editor
  } cases[] = {
      {"#F2", "    #F2 EDITundelete", true},              // after blanks
      {"F2", nullptr, false},                             // #F2 is Shift+F2
      {"@F7", "@f7 editgoeol", true},                     // any case
      {"F1 ", "F1\tEDITabort", true},                     // a tab between the words
      {"^F8", "^F8 EditDelLeft", true},                   // commands in mixed case
      {"F5", "F5              ReadMoveQuoteMsg", false},  // a key of the reader
      {"@F10", "@F10            AreaAskExit", false},     // a key of the area list
      {"@F3", nullptr, false},                            // only in a comment
      {"F6", nullptr, false},                             // in an indented comment
      {"#F1", "#F1             READreplymsg", false},
      {"#F10", nullptr, false},                              // not the line of #F1
      {"F9", "$4300           READquit", false},             // by its code
      {"F4", nullptr, false},                                // a key without a command binds nothing
      {"^F10", "^F10 macro READnewarea \"x\" ENTER", true},  // a macro of every mode
      {"#F6", "#F6 READmacro \"q\"", false},                 // a macro of the reader
      {"#F7", "#F7 EDITmacro EDITgoup", true},               // a macro of the editor
      {"F10", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(zph_cfg::Key_Binding(keys, c.key, zph_cfg::Binding_Reach::Every_Mode),
              c.line ? std::optional<std::string>(c.line) : std::nullopt);
    EXPECT_EQ(zph_cfg::Key_Binding(keys, c.key, zph_cfg::Binding_Reach::Editor),
              c.in_editor ? std::optional<std::string>(c.line) : std::nullopt);
  }
}

// The settings file that each Golded reads in its folder: the DOS Golded
// golded.cfg before golded.conf, in any case; GoldED+ on Linux golded.conf
// before golded.cfg, as spelt, as it looks for them, and another spelling
// only without those (GOLDED may name it). A folder or a FIFO of the name is
// no settings file.
TEST(Golded_Settings, TheFileIsTheOneThatGoldedReads) {
  struct Case {
    std::vector<std::string> files;  // "name", or "name/" for a folder, "name|" for a FIFO
    const char* dos;
    const char* linux;
  } cases[] = {
      {{"golded.conf"}, "golded.conf", "golded.conf"},
      {{"golded.cfg"}, "golded.cfg", "golded.cfg"},
      {{"golded.cfg", "golded.conf"}, "golded.cfg", "golded.conf"},
      {{"Golded.cfg", "golded.conf"}, "Golded.cfg", "golded.conf"},
      {{"GOLDED.CFG"}, "GOLDED.CFG", "GOLDED.CFG"},
      {{"golded.cfg", "GOLDED.CONF"}, "golded.cfg", "golded.cfg"},
      {{"GoldEd.Conf"}, "GoldEd.Conf", "GoldEd.Conf"},
      {{"golded.conf/", "golded.cfg"}, "golded.cfg", "golded.cfg"},
      {{"golded.conf|", "golded.cfg"}, "golded.cfg", "golded.cfg"},
      {{"goldkeys.cfg"}, "", ""},
  };
  for (const Case& c : cases) {
    Temp_Dir dir;
    std::string names;
    for (const std::string& f : c.files) {
      names += f + " ";
      const std::string path = dir / f.substr(0, f.find_first_of("/|"));
      if (f.back() == '/') {
        std::filesystem::create_directory(path);
      } else if (f.back() == '|') {
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      } else {
        Write_File(path, "Username Test User\n");
      }
    }
    SCOPED_TRACE(names);
    const std::string folder = dir.Path() + "/";
    EXPECT_EQ(zph_cfg::Settings_File(folder, zph_cfg::Golded_System::Dos), c.dos);
    EXPECT_EQ(zph_cfg::Settings_File(folder, zph_cfg::Golded_System::Linux), c.linux);
  }
}

TEST(Golded_Settings, ALineIsReadAsGoldedReadsIt) {
  struct Case {
    const char* line;
    const char* keyword;  // nullptr: no setting
    const char* value;
  } cases[] = {
      {"IMPORTBEGIN \"\"", "IMPORTBEGIN", "\"\""},
      {"  importbegin\t=== Cut ===   ", "IMPORTBEGIN", "=== Cut ==="},
      {"ImportEnd \"a ; b\" ; a comment", "IMPORTEND", "\"a ; b\""},
      {"EditSpellCheck,/usr/bin/zph\r", "EDITSPELLCHECK", "/usr/bin/zph"},
      {"IMPORTBEGIN", "IMPORTBEGIN", ""},
      {"; IMPORTBEGIN \"\"", nullptr, ""},
      {"// IMPORTBEGIN", nullptr, ""},
      {"", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::optional<zph_cfg::Setting_Line> setting = zph_cfg::Read_Setting(c.line);
    if (!c.keyword) {
      EXPECT_FALSE(setting);
      continue;
    }
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->Keyword, c.keyword);
    EXPECT_EQ(setting->Value, c.value);
  }
}

namespace {

namespace plus_key {
const host::Bios_Key Space = cfg_test::key::Ch(' '), Esc = cfg_test::key::Esc;
}

// GoldED+'s files in golded/ and zph in bin/, both Linux folders; the
// configuration being edited, saved in this folder, writes its reply file
// into out/ of it.
struct Plus_Run : Install_Run {
  Plus_Run() {
    Put("bin/zph", "our program");
    Put("golded/goldkeys.cfg", Fixture("plus_goldkeys.cfg"));
    Put("golded/golded.conf", Fixture("plus_golded.conf"));
    Folder("out");
    Config_File(cfg_test::Config_Lines(std::vector<int>(34, 7), {2, 1, 1, 1, 80}, "Pad", "TAGS\\", "OUT\\"));
    zph_cfg::Start_Up(c);
  }
  // Choice 2, the two folders, then the keys; true when the menu was left.
  bool Install_With(const std::vector<host::Bios_Key>& keys, const std::string& after = " 0") {
    con.Push_Text("2" + dir / "bin" + "\r" + dir / "golded" + "\r");
    for (auto k : keys) con.Push_Key(k);
    return Install(after);
  }
};

// A text file with LF line ends.
std::string Lf_Lines(const Lines& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// The first line of `file` that begins with `start` (without its line end).
std::string Line_From(const std::string& file, const std::string& start) {
  size_t at = file.compare(0, start.size(), start) == 0 ? 0 : file.find("\n" + start);
  if (at == std::string::npos) return "";
  at = file[at] == '\n' ? at + 1 : at;
  return file.substr(at, file.find_first_of("\r\n", at) - at);
}

// The macro line for `key` that imports `reply`.
std::string Plus_Macro(const std::string& key, const std::string& reply) {
  return key +
         "          EDITmacro EDITspellcheck EDITgobotmsg EDITgoup EDITgoup EDITimporttext ENTER ^Y \"|tr -d "
         "'\\r' < " +
         reply + "\" ENTER EDITgodown EDITgoeol ENTER";
}

}  // namespace

// With zph in a Linux folder: GoldED+ runs zph itself, told the folder of
// the configuration, and the macro, one of the editor alone, imports XR.REP
// from that configuration's output folder without its CR. F5, bound only in
// the reader, is free for it. The installer says that the settings drop the
// cut lines before it writes; the files keep their LF line ends, comments
// stay as they are, every spell-check setting in any case is replaced, and
// the backups are named in the case of the files they keep.
TEST(Golded_Linux, TheHookRunsZphAndImportsItsReplyFile) {
  Plus_Run r;
  EXPECT_TRUE(r.Install_With({key::F5, plus_key::Space}));
  const std::string here = host::Current_Folder();
  Lines keys = {"; Keys of our own for the installer tests, written as GoldED+ on Linux reads them.",
                ";   @F3     EDITspellcheck    (a comment: Alt F3 stays free)",
                "      ;  F6  EditGoUp         (an indented comment)",
                "F5              ReadMoveQuoteMsg",
                "@F10            AreaAskExit",
                "    #F2 EDITundelete",
                Plus_Macro("F5", here + "/out/XR.REP"),
                "@f7 editgoeol",
                "F1\tEDITabort",
                "^F8 EditDelLeft",
                "#F1             READreplymsg",
                "$4300           READquit",
                "F4",
                "^F10 macro READnewarea \"x\" ENTER",
                "#F6 READmacro \"q\"",
                "#F7 EDITmacro EDITgoup"};
  EXPECT_EQ(r.Get("golded/goldkeys.cfg"), Lf_Lines(keys));
  const std::string spell_check = "editspellcheck " + here + "/bin/zph --config-dir " + here;
  EXPECT_EQ(
      r.Get("golded/golded.conf"),
      Lf_Lines({"; Settings of our own for the installer tests, written as GoldED+ on Linux reads them.",
                "Username Test User", "# editspellcheck /usr/bin/aspell check @file",
                "; EditSpellCheck c:\\spell\\spell.exe", spell_check, spell_check,
                "EditSpellChecker /usr/bin/other", "Editor /usr/bin/vi", "IMPORTBEGIN \"\""}));
  EXPECT_EQ(r.Get("golded/goldkeys.bak"), Fixture("plus_goldkeys.cfg"));
  EXPECT_EQ(r.Get("golded/golded.bak"), Fixture("plus_golded.conf"));
  EXPECT_TRUE(r.Was_Shown("golded.conf gets IMPORTBEGIN \"\": no import gets cut lines."));
  EXPECT_TRUE(r.Was_Shown("ESC to Quit, or"));
  EXPECT_TRUE(r.Was_Shown("Procedure Executed OK."));
}

// The cut lines of the user's settings: IMPORTBEGIN (its default, or the
// user's line) and IMPORTEND become empty, and the installer says so first;
// settings that already import without them are left as they are and
// nothing is said. ESC at the notice changes nothing.
TEST(Golded_Linux, TheCutLinesGoAndTheInstallerSaysSoFirst) {
  struct Case {
    Lines settings;
    Lines after;  // the lines after the spell-check line
    bool notice;
  } cases[] = {
      {{}, {"IMPORTBEGIN \"\""}, true},
      {{"ImportBegin ==== @file ===="}, {"IMPORTBEGIN \"\""}, true},
      {{"IMPORTBEGIN \"\""}, {"IMPORTBEGIN \"\""}, false},
      {{"importbegin ''", "; IMPORTEND -- a comment"}, {"importbegin ''", "; IMPORTEND -- a comment"}, false},
      {{"IMPORTBEGIN \"\"", "IMPORTEND --- end ---"}, {"IMPORTBEGIN \"\"", "IMPORTEND \"\""}, true},
      {{"IMPORTEND \"\"", "IMPORTBEGIN"}, {"IMPORTEND \"\"", "IMPORTBEGIN"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.settings));
    Lines settings = {"editspellcheck /usr/bin/aspell -c @file"};
    settings.insert(settings.end(), c.settings.begin(), c.settings.end());
    Plus_Run r;
    r.Put("golded/golded.conf", Lf_Lines(settings));
    std::vector<host::Bios_Key> keys = {key::Alt_F5};
    if (c.notice) keys.push_back(plus_key::Space);
    EXPECT_TRUE(r.Install_With(keys));
    EXPECT_EQ(r.Was_Shown("ESC to Quit, or"), c.notice);
    const std::string here = host::Current_Folder();
    Lines want = {"editspellcheck " + here + "/bin/zph --config-dir " + here};
    want.insert(want.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(r.Get("golded/golded.conf"), Lf_Lines(want));
    EXPECT_TRUE(r.Was_Shown("Procedure Executed OK."));
  }

  Plus_Run r;
  const Tree before = r.Files();
  EXPECT_TRUE(r.Install_With({key::Alt_F5, plus_key::Esc}, "0"));
  EXPECT_TRUE(r.Was_Shown("ESC to Quit, or"));
  EXPECT_FALSE(r.Was_Shown("Procedure Executed OK."));
  EXPECT_EQ(r.Files(), before);
}

// The reply file is named by its plain absolute path, whatever way the
// output folder is written.
TEST(Golded_Linux, TheReplyFileIsNamedByItsPlainPath) {
  const std::pair<const char*, const char*> cases[] = {
      {".\\", "/XR.REP"}, {"out\\.\\", "/out/XR.REP"}, {"golded\\..\\out\\", "/out/XR.REP"}};
  for (auto [out_path, reply] : cases) {
    SCOPED_TRACE(out_path);
    Plus_Run r;
    r.Config_File(
        cfg_test::Config_Lines(std::vector<int>(34, 7), {2, 1, 1, 1, 80}, "Pad", "TAGS\\", out_path));
    zph_cfg::Start_Up(r.c);
    EXPECT_TRUE(r.Install_With({key::Alt_F5, plus_key::Space}));
    EXPECT_EQ(Line_From(r.Get("golded/goldkeys.cfg"), "@F5"),
              Plus_Macro("@F5", host::Current_Folder() + reply));
  }
}

// The hook is written only for a configuration that zph will read as it is
// edited here, with an output folder to write the reply file in, and into
// the key file that GoldED+ reads. Otherwise the installer says what to do,
// asks for no key and changes nothing.
TEST(Golded_Linux, NoHookForAConfigurationThatIsNotThere) {
  struct Case {
    const char* what;
    std::function<void(Plus_Run&)> make;
    const char* message;
  } cases[] = {
      {"no ZPH.CFG saved", [](Plus_Run& r) { std::filesystem::remove(r.dir / "ZPH.CFG"); },
       "Save ZPH.CFG first (9)."},
      {"the output folder changed, not saved", [](Plus_Run& r) { r.c.Config.Out_Path = ".\\"; },
       "Save ZPH.CFG first (9)."},
      {"a ZPH.CFG of the earlier layout",
       [](Plus_Run& r) {
         r.Put("ZPH.CFG", Dos_Lines({"3.4", "7"}));
       },
       "Save ZPH.CFG first (9)."},
      {"no output folder", [](Plus_Run& r) { std::filesystem::remove(r.dir / "out"); },
       "Set the output folder (2)."},
      {"a file in the output folder's place",
       [](Plus_Run& r) {
         std::filesystem::remove(r.dir / "out");
         r.Put("out", "a file");
       },
       "Set the output folder (2)."},
      {"goldkeys.cfg spelt otherwise",
       [](Plus_Run& r) {
         std::filesystem::rename(r.dir / "golded/goldkeys.cfg", r.dir / "golded/GoldKeys.cfg");
       },
       "goldkeys.cfg not found."},
      {"no settings file", [](Plus_Run& r) { std::filesystem::remove(r.dir / "golded/golded.conf"); },
       "golded.conf not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Plus_Run r;
    c.make(r);
    const Tree before = r.Files();
    EXPECT_TRUE(r.Install_With({}, " 0"));
    EXPECT_TRUE(r.con.Was_Shown(27 + (26 - int(std::string(c.message).size())) / 2, 21, c.message));
    EXPECT_FALSE(r.Was_Shown("Please Press Function Key"));
    EXPECT_FALSE(r.Was_Shown("Procedure Executed OK."));
    EXPECT_EQ(r.Files(), before);
  }
}

// Paths that GoldED+ would not pass on as they are: the shell's words are
// quoted where needed, and what neither quoting nor the macro's text can
// carry is refused.
TEST(Golded_Linux, PathsGoldedPlusCannotCarryAreRefused) {
  struct Case {
    const char* program;
    std::string folder;
    std::string reply;
    const char* spell_check;  // nullptr: refused
    std::string import = "";  // the file as the macro's command names it, when not `reply`
  } cases[] = {
      {"/opt/zph/zph", "", "/home/me/XR.REP", "editspellcheck /opt/zph/zph"},
      {"/opt/zph/zph", "/home/me/.config/zph", "/home/me/XR.REP",
       "editspellcheck /opt/zph/zph --config-dir /home/me/.config/zph"},
      {"/opt/my zph/zph", "/home/me/a;b", "/home/me/XR.REP",
       "editspellcheck \"/opt/my zph/zph\" --config-dir \"/home/me/a;b\""},
      {"/opt/zph/zph", "/home/me/caf\xc3\xa9", "/home/me/XR.REP",
       "editspellcheck /opt/zph/zph --config-dir \"/home/me/caf\xc3\xa9\""},
      {"/opt/$HOME/zph", "", "/home/me/XR.REP", nullptr},
      {"/opt/zph/zph", "/home/me/a\"b", "/home/me/XR.REP", nullptr},
      {"/opt/zph/zph", "/home/me/a`b`", "/home/me/XR.REP", nullptr},
      {"/opt/zph/zph", "/home/me/a\tb", "/home/me/XR.REP", nullptr},
      {"/opt/@FILE/zph", "", "/home/me/XR.REP", nullptr},  // GoldED+ would put its message file there
      {"/opt/zph/zph", std::string(200, 'd'), "/home/me/XR.REP", nullptr},
      {"/opt/zph/zph", "", "/home/my mail/XR.REP", "editspellcheck /opt/zph/zph", "'/home/my mail/XR.REP'"},
      {"/opt/zph/zph", "", "/home/*;$x/XR.REP", "editspellcheck /opt/zph/zph", "'/home/*;$x/XR.REP'"},
      {"/opt/zph/zph", "", "/home/it's/XR.REP", nullptr},
      {"/opt/zph/zph", "", "/home/%USER%/XR.REP", nullptr},  // GoldED+'s variables
      {"/opt/zph/zph", "", "/home/a\\b/XR.REP", nullptr},
      {"/opt/zph/zph", "", "/home/a\"b/XR.REP", nullptr},
      {"/opt/zph/zph", "", "/home/caf\xc3\xa9/XR.REP", nullptr},
      {"/opt/zph/zph", "", "home/XR.REP", nullptr},
      {"/opt/zph/zph", "", "/" + std::string(94, 'r') + "/XR.REP", "editspellcheck /opt/zph/zph"},
      {"/opt/zph/zph", "", "/" + std::string(95, 'r') + "/XR.REP", nullptr},  // one key too many
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + (" " + c.folder) + " " + c.reply);
    std::optional<zph_cfg::Golded_Hook> hook = zph_cfg::Linux_Hook(c.program, c.folder, c.reply);
    if (c.spell_check) {
      ASSERT_TRUE(hook);
      EXPECT_EQ(hook->Spell_Check, c.spell_check);
      EXPECT_EQ(hook->Macro, Plus_Macro("", c.import.empty() ? c.reply : c.import));
      EXPECT_EQ(hook->Imports, zph_cfg::Cut_Lines::None);
    } else {
      EXPECT_FALSE(hook) << hook->Spell_Check;
    }
  }
}

// The file the macro imports is the one zph writes: zph R, run as GoldED+
// runs the spell-check command (by the shell, in GoldED+'s own folder),
// writes the reply file, and the macro's import command, run by the shell
// as GoldED+ runs it, gives its line without the CR. Once with the
// configuration of zph_cfg's folder, which the hook names, once with the one
// the look-up finds from anywhere ($ZPH_DIR), which it leaves to the look-up.
TEST(Golded_Linux, TheMacroImportsTheFileThatZphWrites) {
  for (bool zph_dir : {false, true}) {
    SCOPED_TRACE(zph_dir ? "ZPH_DIR" : "the folder named");
    Plus_Run r;
    std::filesystem::remove(r.dir / "bin/zph");
    std::filesystem::create_symlink(std::string(ZPH_BIN_DIR) + "/zph", r.dir / "bin/zph");
    r.Put("tags/ONE.TAG", Dos_Lines({"the one tagline"}));
    if (zph_dir) r.c.Place.Fallback = host::Current_Folder();
    ASSERT_TRUE(r.Install_With({key::Alt_F5, plus_key::Space}));

    const std::string macro = Line_From(r.Get("golded/goldkeys.cfg"), "@F5");
    const size_t open = macro.find("\"|"), close = macro.find('"', open + 1);
    ASSERT_NE(close, std::string::npos) << macro;
    const std::string import = macro.substr(open + 2, close - open - 2);
    const std::string command = Line_From(r.Get("golded/golded.conf"), "editspellcheck ").substr(15);
    EXPECT_EQ(command.find("--config-dir") != std::string::npos, !zph_dir) << command;
    const std::string imported = r.dir / "imported";
    int ended = In_Child([&] {
      if (chdir((r.dir / "golded").c_str()) != 0) _exit(127);
      testing_support::Hide_User_Config();
      if (zph_dir) setenv("ZPH_DIR", r.dir.Path().c_str(), 1);
      const std::string both = command + " R && " + import + " > " + imported;
      execl("/bin/sh", "sh", "-c", both.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    });
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(r.Get("out/XR.REP"), "Pad the one tagline\r\n");
    EXPECT_EQ(testing_support::Read_File(imported), "Pad the one tagline\n");
  }
}

TEST(Backup_Name, TakesTheCaseOfTheFileItKeeps) {
  const std::pair<const char*, const char*> cases[] = {
      {"goldkeys.cfg", "goldkeys.bak"}, {"Goldkeys.cfg", "Goldkeys.bak"}, {"GOLDED.CFG", "GOLDED.BAK"},
      {"golded.conf", "golded.bak"},    {"GoldEd.Conf", "GoldEd.bak"},    {"golded.cfg2", "golded.bak"},
      {"GOLDED.CF2", "GOLDED.BAK"},     {"golded", "golded.bak"},         {"a.b.CFG", "a.b.BAK"},
  };
  for (auto [name, backup] : cases) EXPECT_EQ(zph_cfg::Backup_Name(name), backup) << name;
}
