#include "zph_cfg/install.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "testsupport/in_child.h"
#include "testsupport/planted_links.h"
#include "zph_cfg/install_test_fixture.h"
#include "zph_cfg/reader_files.h"

using cfg_test::Picture;
using install_test::Fixture;
using testing_support::In_Child;
using install_test::Install_Run;
using install_test::Tree;
using testing_support::Dos_Lines;
using Grid = std::vector<std::string>;
using Lines = std::vector<std::string>;

namespace {

// The file with the bytes from `position` (counted from 1) on replaced.
std::string Patched(std::string file, size_t position, const std::string& bytes) {
  file.replace(position - 1, bytes.size(), bytes);
  return file;
}

std::string Blanks(size_t n) { return std::string(n, ' '); }

}  // namespace

// ---- The menu ---------------------------------------------------------------

TEST(Install_Menu, ShowsTheSixReadersAndLeavesOnZero) {
  Install_Run r;
  // A key that is no choice only draws the menu again.
  EXPECT_TRUE(r.Install("x70"));
  EXPECT_EQ(r.con.Seen.size(), 3u);
  const Grid expected = {
      "║         ╔═══════════════════════════════════════════════════════════╗        ║",
      "║         ║ Press 1 To Install Into BLUE WAVE.                        ║        ║",
      "║         ║ Press 2 To Install Into Golded.                           ║        ║",
      "║         ║ Press 3 To Install Into Speed Reader.                     ║        ║",
      "║         ║ Press 4 To Install Into SLMR.                             ║        ║",
      "║         ║ Press 5 To Install Into Offline.                          ║        ║",
      "║         ║ Press 6 To Install Into PPoint.                           ║        ║",
      "║         ║ Press 0 For Main Menu.                                    ║        ║",
      "║         ╚═══════════════════════════════════════════════════════════╝        ║",
  };
  const Grid screen = Picture(r.con.Video());
  EXPECT_EQ(Grid(screen.begin() + 7, screen.begin() + 16), expected);
  EXPECT_EQ(r.Text(26, 2, 28), "Install ZPH Into OLMR's Menu");
  EXPECT_EQ(r.Attr(26, 2), 0x12);
  EXPECT_EQ(r.Attr(18, 9), 0x71);
}

TEST(Install_Menu, IsKeyFiveOfTheMainMenu) {
  Install_Run r;
  EXPECT_TRUE(r.Type(zph_cfg::Main_Menu, "500"));
  EXPECT_TRUE(r.Was_Shown("Install ZPH Into OLMR's Menu"));
}

// ---- Asking for a folder ----------------------------------------------------

TEST(Ask_Dir, AsksUntilTheFileIsThereAndEndsTheFolderInItsSeparator) {
  const char* program[] = {"zph.exe", "zph"};
  struct Case {
    const char* what;
    std::string typed;
    std::optional<std::string> dir;  // nothing: the user gave up
    int asked;                       // how many times the field was shown
  };
  Install_Run r;
  r.Put("c/LINUX/zph", "our program, as built");
  r.Put("c/UPPER/ZPH.EXE", "our program");
  r.Put("c/FOLDER/zph.exe/x", "a folder of that name");
  r.Put("c/FIFO/x", "");
  ASSERT_EQ(mkfifo((r.dir / "c/FIFO/zph").c_str(), 0644), 0);
  const std::string linux_dir = r.dir / "c/LINUX";
  testing_support::Env_Var home("HOME", r.dir / "c");
  const Case cases[] = {
      {"typed with its backslash", "C:\\ZPH\\\r", "C:\\ZPH\\", 1},
      {"without: it gets one", "C:\\ZPH\r", "C:\\ZPH\\", 1},
      {"any letter case", "c:\\zph\r", "c:\\zph\\", 1},
      {"the program as built for Linux", "C:\\LINUX\r", "C:\\LINUX\\", 1},
      {"the name in capitals", "C:\\UPPER\r", "C:\\UPPER\\", 1},
      {"a Linux path gets a slash", linux_dir + "\r", linux_dir + "/", 1},
      {"a Linux path with its slash", linux_dir + "/\r", linux_dir + "/", 1},
      {"~/ for the home folder", "~/LINUX\r", linux_dir + "/", 1},
      {"~ alone is the home folder, which has no program", "~\r~/LINUX\r", linux_dir + "/", 2},
      {"a folder without the program", "C:\\\rC:\\ZPH\r", "C:\\ZPH\\", 2},
      {"a folder, not a file", "C:\\FOLDER\rC:\\ZPH\r", "C:\\ZPH\\", 2},
      {"a FIFO is no file and is not opened", "C:\\FIFO\r\x1b", std::nullopt, 2},
      {"Esc", "\x1b", std::nullopt, 1},
      {"Enter on the empty field", "\r", std::nullopt, 1},
      {"Esc after a wrong folder", "C:\\NONE\r\x1b", std::nullopt, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r.con.Forget();
    std::optional<std::string> dir = "not run";
    EXPECT_TRUE(r.Type([&](zph_cfg::Cfg& cfg) { dir = zph_cfg::Ask_Dir(cfg, 6, program); }, c.typed));
    EXPECT_EQ(dir, c.dir);
    // Each question starts with an empty field in its box.
    int asked = 0;
    for (const auto& screen : r.con.Seen) asked += screen[7].substr(15, 50) == Blanks(50) ? 1 : 0;
    EXPECT_EQ(asked, c.asked);
  }
  EXPECT_EQ(r.con.Video().Get(13, 6).Ch, U'\u2554');  // the double frame's corners
  EXPECT_EQ(r.con.Video().Get(67, 8).Ch, U'\u255D');
  EXPECT_EQ(r.Attr(13, 6), 0x1F);
  EXPECT_EQ(r.Attr(65, 7), 0x0F);
}

// ---- Blue Wave ----------------------------------------------------------------

TEST(Blue_Wave, PatchesTheTwoFieldsKeepsTheOldFileAndEmptiesThePadding) {
  Install_Run r;
  const std::string old = Fixture("bwave200.cfg");
  r.Put("c/BW/bwave200.cfg", old);
  r.Put("c/BW/BWAVE200.BAK", "an older backup");
  r.c.Config.Padding = "--";
  EXPECT_TRUE(r.Install("1C:\\ZPH\rC:\\BW\r 0"));
  std::string expected = Patched(old, 1242, "\x04");
  expected = Patched(expected, 1747, "C:\\ZPH\\zph.exe" + Blanks(25));
  EXPECT_EQ(r.Get("c/BW/bwave200.cfg"), expected);
  EXPECT_EQ(r.Get("c/BW/BWAVE200.BAK"), old);
  EXPECT_EQ(r.Files().size(), 7u) << "a temporary file left behind";  // c, c/BW, 2 files, c/ZPH, zph.exe, d
  EXPECT_EQ(r.c.Config.Padding, "");
  EXPECT_TRUE(r.Was_Shown("Blue Wave Installation Menu."));
  EXPECT_TRUE(r.Was_Shown("Procedure Executed OK."));
}

// Positions past the end of the file are not written; an empty file is
// copied as an empty file, with its backup, and no error.
TEST(Blue_Wave, AShortFileKeepsItsLength) {
  const std::string full = Fixture("bwave200.cfg"), short_file = Fixture("bwave200_short.cfg");
  const std::string field = "C:\\ZPH\\zph.exe" + Blanks(25);
  struct Case {
    const char* what;
    std::string old, expected;
  } cases[] = {
      {"1760 bytes: the field is cut at the end",
       short_file, Patched(Patched(short_file, 1242, "\x04"), 1747, field.substr(0, 14))},
      {"1746 bytes: only byte 1242", full.substr(0, 1746), Patched(full.substr(0, 1746), 1242, "\x04")},
      {"1242 bytes: the last byte", full.substr(0, 1242), Patched(full.substr(0, 1242), 1242, "\x04")},
      {"1000 bytes: as it was", full.substr(0, 1000), full.substr(0, 1000)},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Install_Run r;
    r.Put("c/BW/bwave200.cfg", c.old);
    EXPECT_TRUE(r.Install("1C:\\ZPH\rC:\\BW\r 0"));
    EXPECT_EQ(r.Get("c/BW/bwave200.cfg"), c.expected);
    EXPECT_EQ(r.Get("c/BW/bwave200.bak"), c.old);
    EXPECT_TRUE(r.Was_Shown("Procedure Executed OK."));
  }
}

// ---- Speed Reader ---------------------------------------------------------------

TEST(Speed_Reader, LinesNineteenAndTwentyNameTheProgramAndTheReply) {
  Install_Run r;
  const std::string old = Fixture("SET1.SR");
  r.Put("c/SR/SET1.SR", old);
  EXPECT_TRUE(r.Install("3C:\\ZPH\rC:\\SR\r 0"));
  Lines expected = {"; Speed Reader settings of our own, one a line"};
  for (int i = 2; i <= 18; ++i) expected.push_back("setting " + std::to_string(i) + " = value " + std::to_string(i * 3));
  expected.push_back("C:\\ZPH\\zph.exe");
  expected.push_back("XR.REP");
  for (int i = 21; i <= 25; ++i) expected.push_back("setting " + std::to_string(i) + " = value " + std::to_string(i * 3));
  EXPECT_EQ(r.Get("c/SR/SET1.SR"), Dos_Lines(expected));
  EXPECT_EQ(r.Get("c/SR/set1.bak"), old);
  EXPECT_TRUE(r.Was_Shown("Procedure Executed OK."));
}

TEST(Speed_Reader, LinesAreCopiedAsDosTextLines) {
  Install_Run r;
  Lines lines(21, "line");
  lines[2] = std::string(300, 'x');  // kept to 255 characters
  std::string old = Dos_Lines(lines);
  old.resize(old.size() - 2);  // the last line has no line end
  old += "\x1a" "after the end of the file";
  r.Put("c/SR/set1.sr", old);
  EXPECT_TRUE(r.Install("3C:\\ZPH\rC:\\SR\r 0"));
  Lines expected = lines;
  expected[2] = std::string(255, 'x');
  expected[18] = "C:\\ZPH\\zph.exe";
  expected[19] = "XR.REP";
  EXPECT_EQ(r.Get("c/SR/set1.sr"), Dos_Lines(expected));
  EXPECT_EQ(r.Get("c/SR/set1.bak"), old);
}

// ---- SLMR ---------------------------------------------------------------------

TEST(Slmr, TheEditorMovesAsideAndABatchFileTakesItsPlace) {
  Install_Run r;
  r.Put("d/SLMR/SLME.EXE", "the reader's editor");
  EXPECT_TRUE(r.Install("4C:\\ZPH\rD:\\SLMR\r 0"));
  EXPECT_EQ(r.Get("d/SLMR/slme.bat"), Dos_Lines({"D:\\SLMR\\Slmer.exe D:\\SLMR\\mr$work\\reply.msg", "C:",
                                                  "cd\\ZPH", "zph.exe", "D:", "cd\\SLMR\\mr$work",
                                                  "copy D:\\SLMR\\mr$work\\reply.msg + C:\\ZPH\\xr.rep"}));
  EXPECT_EQ(r.Get("d/SLMR/undo.bat"), Dos_Lines({"copy slmer.exe slme.exe", "del slmer.exe", "del slme.bat"}));
  EXPECT_EQ(r.Get("d/SLMR/slmer.exe"), "the reader's editor");
  EXPECT_FALSE(r.Has("d/SLMR/SLME.EXE"));
  EXPECT_TRUE(r.Was_Shown("Procedure Executed OK."));
}

// ---- Batch lines --------------------------------------------------------------

TEST(Batch_Lines, EveryFolderGetsWorkingLines) {
  struct Case {
    const char* dir;
    const char* below;
    Lines lines;
  } cases[] = {
      {"C:\\ZPH\\", "", {"C:", "cd\\ZPH"}},
      {"C:\\TOOLS\\ZPH\\", "", {"C:", "cd\\TOOLS\\ZPH"}},
      {"C:\\", "", {"C:", "cd\\"}},                    // a drive's root
      {"/home/me/zph/", "", {"cd /home/me/zph"}},      // no drive
      {"/", "", {"cd /"}},
      {"\\ZPH\\", "", {"cd\\ZPH"}},
      {"ZPH\\", "", {"cd ZPH"}},                       // below the current folder
      {"C:ZPH\\", "", {"C:", "cd ZPH"}},
      {"D:\\SLMR\\", "mr$work", {"D:", "cd\\SLMR\\mr$work"}},
      {"D:\\", "mr$work", {"D:", "cd\\mr$work"}},
      {"/srv/slmr/", "mr$work", {"cd /srv/slmr/mr$work"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    EXPECT_EQ(zph_cfg::Change_Folder_Lines(c.dir, c.below), c.lines);
  }
}

TEST(Batch_Lines, ARootAndALinuxPathInAnInstallation) {
  Install_Run r;
  r.Put("c/zph.exe", "our program in the root");
  r.Put("d/SLMR/slme.exe", "the reader's editor");
  const std::string slmr = r.dir / "d/SLMR/";
  EXPECT_TRUE(r.Install("4C:\\\r" + slmr + "\r 0"));
  EXPECT_EQ(r.Get("d/SLMR/slme.bat"),
            Dos_Lines({slmr + "Slmer.exe " + slmr + "mr$work\\reply.msg", "C:", "cd\\", "zph.exe",
                       "cd " + slmr + "mr$work", "copy " + slmr + "mr$work\\reply.msg + C:\\xr.rep"}));
}

// ---- Offline and PPoint -------------------------------------------------------------

TEST(Offline, TheFieldNamesSpellBatWhichRunsZph) {
  Install_Run r;
  const std::string old = Fixture("offline.cfg");
  r.Put("d/OFF/offline.cfg", old);
  EXPECT_TRUE(r.Install("5C:\\ZPH\rD:\\OFF\r 0"));
  EXPECT_EQ(r.Get("d/OFF/offline.cfg"), Patched(old, 261, "D:\\OFF\\spell.bat" + Blanks(8)));
  EXPECT_EQ(r.Get("d/OFF/offline.bak"), old);
  EXPECT_EQ(r.Get("d/OFF/spell.bat"),
            Dos_Lines({"C:", "cd\\ZPH", "zph.exe", "D:", "cd\\OFF", "copy msgtmp.xxx + C:\\ZPH\\xr.rep"}));
  EXPECT_TRUE(r.Was_Shown("Offline Installation Menu."));
}

TEST(PPoint, TheOldCommandRunsFromZphrunBatAndASecondRunFindsItsOwnBatchFile) {
  Install_Run r;
  const std::string old = Fixture("PPoint.cfg");
  r.Put("d/PP/PPOINT.CFG", old);
  const std::string patched = Patched(old, 302, "D:\\PP\\zphrun.bat" + Blanks(24));
  const Lines rest = {"C:", "cd\\ZPH", "zph.exe", "D:", "cd\\PP", "copy msgtmp.xxx + C:\\ZPH\\xr.rep"};
  auto batch = [&](const std::string& first) {
    Lines lines = {first};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return Dos_Lines(lines);
  };

  EXPECT_TRUE(r.Install("6C:\\ZPH\rD:\\PP\r 0"));
  EXPECT_EQ(r.Get("d/PP/PPOINT.CFG"), patched);
  EXPECT_EQ(r.Get("d/PP/PPoint.bak"), old);
  // The blank inside the old command stays.
  EXPECT_EQ(r.Get("d/PP/zphrun.bat"), batch("C:\\ED\\Q.EXE /N %1 %2"));

  EXPECT_TRUE(r.Install("6C:\\ZPH\rD:\\PP\r 0"));
  EXPECT_EQ(r.Get("d/PP/PPOINT.CFG"), patched);
  EXPECT_EQ(r.Get("d/PP/PPoint.bak"), patched);
  EXPECT_EQ(r.Get("d/PP/zphrun.bat"), batch("ed.exe %1 %2"));
}

// A file that ends with the field holds it whole and is installed into.
TEST(PPoint, AFileEndingWithTheFieldIsInstalledInto) {
  Install_Run r;
  const std::string old = Fixture("PPoint.cfg").substr(0, 341);
  r.Put("d/PP/ppoint.cfg", old);
  EXPECT_TRUE(r.Install("6C:\\ZPH\rD:\\PP\r 0"));
  EXPECT_EQ(r.Get("d/PP/ppoint.cfg"), Patched(old, 302, "D:\\PP\\zphrun.bat" + Blanks(24)));
  EXPECT_EQ(r.Get("d/PP/zphrun.bat").substr(0, 20), "C:\\ED\\Q.EXE /N %1 %2");
}

// A folder that makes the path fill all 40 bytes of the field: the second
// run still sees its own batch file there.
TEST(PPoint, APathFillingTheWholeFieldIsRecognisedTheSecondTime) {
  Install_Run r;
  const std::string folder = "D:\\PPOINT_READER_FOLDER_ABCDE\\";  // 30 bytes, 40 with zphrun.bat
  r.Put("d/PPOINT_READER_FOLDER_ABCDE/ppoint.cfg", Fixture("PPoint.cfg"));
  const std::string keys = "6C:\\ZPH\r" + folder + "\r 0";
  EXPECT_TRUE(r.Install(keys));
  EXPECT_TRUE(r.Install(keys));
  const std::string cfg = r.Get("d/PPOINT_READER_FOLDER_ABCDE/ppoint.cfg");
  EXPECT_EQ(cfg.substr(301, 41), folder + "zphrun.bat" + cfg[341]);
  EXPECT_EQ(testing_support::Read_File(r.dir / "d/PPOINT_READER_FOLDER_ABCDE/zphrun.bat").substr(0, 14),
            "ed.exe %1 %2\r\n");
}

// ---- Every installation -----------------------------------------------------------

namespace {

// Each installation with the folders it is given when it runs to its end.
struct Reader_Case {
  const char* name;
  char key;
  const char* reader_file;  // under the test's folder
  const char* fixture;      // none: a file of our own
  const char* reader_dir;   // as typed
  const char* backup;       // the backup of the reader's file, beside it
  std::vector<const char*> made;  // the files it makes anew beside it
};

const Reader_Case Readers[] = {
    {"Blue Wave", '1', "c/BW/bwave200.cfg", "bwave200.cfg", "C:\\BW", "bwave200.bak", {"bwave200.bak"}},
    {"Golded",
     '2',
     "c/GOLDED/Goldkeys.cfg",
     "Goldkeys.cfg",
     "C:\\GOLDED",
     "Goldkeys.bak",
     {"Goldkeys.bak", "Golded.bak"}},
    {"Speed Reader", '3', "c/SR/SET1.SR", "SET1.SR", "C:\\SR", "set1.bak", {"set1.bak"}},
    {"SLMR", '4', "d/SLMR/slme.exe", nullptr, "D:\\SLMR", nullptr, {"slme.bat", "undo.bat"}},
    {"Offline",
     '5',
     "d/OFF/offline.cfg",
     "offline.cfg",
     "D:\\OFF",
     "offline.bak",
     {"offline.bak", "spell.bat"}},
    {"PPoint", '6', "d/PP/PPoint.cfg", "PPoint.cfg", "D:\\PP", "PPoint.bak", {"PPoint.bak", "zphrun.bat"}},
};

void Put_Reader(Install_Run& r, const Reader_Case& reader) {
  r.Put(reader.reader_file, reader.fixture ? Fixture(reader.fixture) : "the reader's editor");
  if (reader.key == '2') r.Put("c/GOLDED/Golded.cfg", Fixture("Golded.cfg"));
}

// The keys of an installation that runs to its end, up to the Done box.
void Push_Installation(Install_Run& r, const Reader_Case& reader) {
  r.con.Push_Text(std::string(1, reader.key) + "C:\\ZPH\r" + reader.reader_dir + "\r");
  if (reader.key == '2') r.con.Push_Key(cfg_test::key::Ext(108));  // ALT F5
}

}  // namespace

// A file an installation makes anew (a backup, a batch file) replaces a link
// planted under its name, in any letter case, and writes nothing through it:
// the file it led to stays as it was, and nothing is made where it led.
TEST(Installers, FilesMadeAnewReplaceALinkUnderTheirName) {
  for (const Reader_Case& reader : Readers) {
    const std::string folder = std::filesystem::path(reader.reader_file).parent_path().string();
    for (const char* name : reader.made) {
      for (const testing_support::Planting& p : testing_support::Plantings()) {
        SCOPED_TRACE(std::string(reader.name) + ", " + name + ": " + p.What);
        Install_Run r;
        Put_Reader(r, reader);
        testing_support::Outside_Folder outside;
        const std::string planted = r.dir / (folder + "/" + p.Spelled(name));
        outside.Plant(planted, p.Leads);
        Push_Installation(r, reader);
        EXPECT_TRUE(r.Install(" 0"));
        EXPECT_TRUE(r.Was_Shown("Procedure Executed OK."));
        EXPECT_TRUE(outside.Untouched());
        EXPECT_TRUE(testing_support::Is_Plain_File(planted));
      }
    }
  }
}

TEST(Installers, GivingUpAtEitherPromptChangesNothing) {
  const std::string ways[] = {"\x1b", "\r", "C:\\NONE\r\x1b", "C:\\ZPH\r\x1b", "C:\\ZPH\r\r",
                              "C:\\ZPH\rC:\\NONE\r\x1b"};
  for (const Reader_Case& reader : Readers) {
    for (const std::string& way : ways) {
      SCOPED_TRACE(std::string(reader.name) + " after " + way);
      Install_Run r;
      Put_Reader(r, reader);
      r.c.Config.Padding = "--";
      const Tree before = r.Files();
      EXPECT_TRUE(r.Install(std::string(1, reader.key) + way + "0"));
      EXPECT_EQ(r.Files(), before);
      EXPECT_EQ(r.c.Config.Padding, "--");
      EXPECT_FALSE(r.Was_Shown("Procedure Executed OK."));
    }
  }
}

// Installations that cannot be done as asked say why in a box and change
// nothing: a SET1.SR without lines 19 and 20; an slmer.exe left by an
// earlier installation, which moving the editor would lose; a Golded folder
// without Golded.cfg, where the key file alone would be half an installation.
TEST(Installers, AnInstallationThatCannotBeDoneSaysWhyAndChangesNothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string typed;
    std::string message;
  } cases[] = {
      {"Speed Reader, 19 lines",
       {{"c/SR/SET1.SR", Dos_Lines(Lines(19, "setting"))}},
       "3C:\\ZPH\rC:\\SR\r",
       "SET1.SR has too few lines."},
      {"SLMR, installed before",
       {{"d/SLMR/slme.exe", "the reader's editor, put back"}, {"d/SLMR/SLMER.EXE", "the editor moved aside"}},
       "4C:\\ZPH\rD:\\SLMR\r",
       "slmer.exe already exists."},
      // The old command is read from bytes 302 to 340 and the field ends at
      // 341: a file that ends inside it has no whole command to keep.
      {"PPoint, 340 bytes",
       {{"d/PP/ppoint.cfg", Fixture("PPoint.cfg").substr(0, 340)}},
       "6C:\\ZPH\rD:\\PP\r",
       "ppoint.cfg is too short."},
      {"PPoint, empty", {{"d/PP/PPOINT.CFG", ""}}, "6C:\\ZPH\rD:\\PP\r", "ppoint.cfg is too short."},
      {"Golded, no Golded.cfg",
       {{"c/GOLDED/Goldkeys.cfg", Fixture("Goldkeys.cfg")}, {"c/GOLDED/Golded.bak", "an older backup"}},
       "2C:\\ZPH\rC:\\GOLDED\r",
       "Golded.cfg not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Install_Run r;
    for (const auto& [name, bytes] : c.files) r.Put(name, bytes);
    const Tree before = r.Files();
    EXPECT_TRUE(r.Install(c.typed + " 0"));
    EXPECT_TRUE(r.con.Was_Shown(27 + (26 - int(c.message.size())) / 2, 21, c.message));
    EXPECT_FALSE(r.Was_Shown("Procedure Executed OK."));
    EXPECT_FALSE(r.Was_Shown("Please Press Function Key"));
    EXPECT_EQ(r.Files(), before);
  }
}

// The folder that goes into a field of fixed size must fit it; one byte more
// is refused with a message, and the question comes again.
TEST(Installers, AFolderTooLongForItsFieldIsAskedForAgain) {
  const std::string bw = "ZPH_IS_HERE_IN_A_LONG_FOLDER", pp = "PPOINT_READER_FOLDER_ABCDE";
  struct Case {
    const char* what;
    std::string refused;  // the keys up to the folder one byte too long
    std::string message;
    int field_row;        // of the question asked again
    std::string good;     // the folder that just fits, and on to the end
    std::string file;     // the file with the field
    size_t position;
    std::string field;    // what it holds afterwards
  } cases[] = {
      // 32 bytes with the backslash, 39 with zph.exe.
      {"Blue Wave, the program", "1C:\\" + bw + "X\r", "Path longer than 32 chars.", 7,
       "C:\\" + bw + "\rC:\\BW\r", "c/BW/bwave200.cfg", 1747, "C:\\" + bw + "\\zph.exe"},
      // 15 bytes, 24 with spell.bat.
      {"Offline, spell.bat", "5C:\\ZPH\rD:\\OFFLINE_RDRX\r", "Path longer than 15 chars.", 12,
       "D:\\OFFLINE_RDR\r", "d/OFFLINE_RDR/offline.cfg", 261, "D:\\OFFLINE_RDR\\spell.bat"},
      // 30 bytes, 40 with zphrun.bat.
      {"PPoint, zphrun.bat", "6C:\\ZPH\rD:\\" + pp + "F\r", "Path longer than 30 chars.", 12,
       "D:\\" + pp + "\r", "d/" + pp + "/ppoint.cfg", 302, "D:\\" + pp + "\\zphrun.bat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Install_Run r;
    for (const std::string& folder : {bw, bw + "X"}) r.Put("c/" + folder + "/zph.exe", "our program");
    r.Put("c/BW/bwave200.cfg", Fixture("bwave200.cfg"));
    for (const char* folder : {"OFFLINE_RDR", "OFFLINE_RDRX"})
      r.Put(std::string("d/") + folder + "/offline.cfg", Fixture("offline.cfg"));
    for (const std::string& folder : {pp, pp + "F"}) r.Put("d/" + folder + "/ppoint.cfg", Fixture("PPoint.cfg"));
    // The refused folder, the message, a key: the question again, with an
    // empty field and the screen under the message as it was; then the
    // folder that fits.
    EXPECT_TRUE(r.Install(c.refused + " " + c.good + " 0"));
    int box = r.con.Shown_At(27, 21, c.message);
    ASSERT_GE(box, 0);
    const std::vector<std::string>& again = r.con.Seen[size_t(box + 1)];
    EXPECT_EQ(again[size_t(c.field_row)].substr(15, 50), Blanks(50));
    EXPECT_EQ(again[21].substr(26, 28), Blanks(28));
    EXPECT_EQ(r.con.Seen_Attr(box + 1, 26, 21), 0x1F);
    EXPECT_TRUE(r.Was_Shown("Procedure Executed OK."));
    EXPECT_EQ(r.Get(c.file).substr(c.position - 1, c.field.size()), c.field);
  }
}

// A folder is a name on disk: typed in a UTF-8 locale it is its UTF-8
// bytes, and those are what must fit the reader's field; in any other locale
// it is code page 437, as on DOS. The field shows the characters either way.
TEST(Installers, AFolderIsTypedInTheCharacterSetOfTheLocale) {
  using host::Text_Encoding;
  const std::string e_acute = "\xC3\xA9";
  std::string fourteen, fifteen;  // of them: with "C:\\" and the backslash, 32 and 34 bytes
  for (int i = 0; i < 14; ++i) fourteen += e_acute;
  fifteen = fourteen + e_acute;
  struct Case {
    const char* what;
    Text_Encoding locale;
    std::string typed;    // the bytes the terminal sends
    std::string shown;    // what the zph folder's field showed, in code page 437
    std::string message;  // the folder refused first, or ""
    std::string field;    // Blue Wave's program field afterwards
  } cases[] = {
      {"UTF-8", Text_Encoding::Utf8, "1C:\\Z" + e_acute + "\rC:\\BW\r 0", "C:\\Z\x82", "",
       "C:\\Z" + e_acute + "\\zph.exe" + Blanks(25)},
      {"code page 437", Text_Encoding::Cp437, "1C:\\Z" + e_acute + "\rC:\\BW\r 0", "C:\\Z\x82", "",
       "C:\\Z\x82\\zph.exe" + Blanks(26)},
      {"the bytes, not the characters, must fit", Text_Encoding::Utf8,
       "1C:\\" + fifteen + "\r C:\\" + fourteen + "\rC:\\BW\r 0", "C:\\" + std::string(15, '\x82'),
       "Path longer than 32 chars.", "C:\\" + fourteen + "\\zph.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Install_Run r;
    for (const std::string& folder : {"Z" + e_acute, std::string("Z\x82"), fourteen, fifteen})
      r.Put("c/" + folder + "/zph.exe", "our program");
    r.Put("c/BW/bwave200.cfg", Fixture("bwave200.cfg"));
    r.c.Locale = c.locale;
    r.con.Push_Bytes(c.typed);
    EXPECT_TRUE(r.Run(zph_cfg::Install_Menu, {}));
    EXPECT_TRUE(r.con.Was_Shown(15, 7, c.shown));
    EXPECT_EQ(r.Was_Shown("Path longer than"), !c.message.empty());
    EXPECT_TRUE(c.message.empty() || r.Was_Shown(c.message));
    EXPECT_TRUE(r.Was_Shown("Procedure Executed OK."));
    EXPECT_EQ(r.Get("c/BW/bwave200.cfg").substr(1746, 39), c.field);
  }
}

// A rewrite that fails half way (the disk full) leaves every file of the
// reader as it was, an older backup too, and no temporary file.
TEST(Installers, ARewriteFailingOnAFullDiskLeavesTheReaderFileWhole) {
  for (const Reader_Case& reader : Readers) {
    if (!reader.backup) continue;  // SLMR rewrites no file of the reader
    SCOPED_TRACE(reader.name);
    Install_Run r;
    Put_Reader(r, reader);
    r.Put(std::filesystem::path(reader.reader_file).parent_path().string() + "/" + reader.backup,
          "an older backup");
    const Tree before = r.Files();
    int ended = In_Child([&] {
      // No file may grow past 100 bytes (the least of the fixtures has 207);
      // the signal for it is ignored, so the write fails.
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{100, 100};
      setrlimit(RLIMIT_FSIZE, &limit);
      Push_Installation(r, reader);
      zph_cfg::Install_Menu(r.c);
    });
    EXPECT_EQ(ended, host::Disk_Write_Error);
    EXPECT_EQ(r.Files(), before);
  }
}
