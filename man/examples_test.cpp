// The examples of the manual pages, each run as the page shows it, in a
// home folder of the test's own: what a page promises is what a user gets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/man_pages.h"
#include "testsupport/test_files.h"
#include "testsupport/tmux_session.h"

using testing_support::Dos_Lines;
using testing_support::Man_Example_With;
using testing_support::Read_File;
using testing_support::Run_Shell;
using testing_support::Temp_Dir;
using testing_support::Tmux_Session;
using testing_support::Write_File;

namespace {

const std::string Tagline = "A tagline a day keeps the boredom away.";

// A user's home folder. With `Zph_Folder`, ~/zph holds a ZPH.CFG as the
// pages set it up (no padding, the tagline folder tags\, the output folder
// .\, the current one) and ~/zph/tags one tagline file of one tagline.
struct Home {
  Temp_Dir dir;
  std::vector<std::string> Env() const { return {"HOME=" + dir.Path()}; }
  std::string operator/(const std::string& name) const { return dir / name; }
  void Zph_Folder() {
    std::filesystem::create_directories(dir / "zph/tags");
    std::vector<std::string> cfg = {"3.5+"};
    for (int i = 1; i <= 34; ++i) cfg.push_back("7");
    for (const char* line : {"2", "1", "1", "1", "80", "", "", "", "tags\\", ".\\"}) cfg.push_back(line);
    Write_File(dir / "zph/ZPH.CFG", Dos_Lines(cfg));
    Write_File(dir / "zph/tags/MINE.TAG", Dos_Lines({Tagline}));
  }
};

// zph(1): the line for ~/.bashrc prints a tagline above each prompt.
TEST(Zph_Page, ItsPromptExamplePrintsATagline) {
  Home home;
  home.Zph_Folder();
  const std::string prompt = Man_Example_With("zph.1", "MAIL PROGRAMS / The shell", "PROMPT_COMMAND=");
  ASSERT_EQ(prompt.rfind("PROMPT_COMMAND=", 0), 0u) << prompt;
  auto r = Run_Shell(prompt + "eval \"$PROMPT_COMMAND\"\n", home.dir.Path(),
                     {"HOME=" + home.dir.Path(), "ZPH_DIR=" + (home / "zph")});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, " " + Tagline + "\n");
}

// zph_cfg(1): a first configuration, typed into the menus as the page says,
// then zph R writes a tagline.
TEST(Zph_Cfg_Page, AFirstConfigurationThenZphRWritesATagline) {
  if (!Tmux_Session::Available()) GTEST_SKIP() << "tmux is not installed";
  Home home;
  Write_File(home / "first", Man_Example_With("zph_cfg.1", "EXAMPLES", "mkdir -p ~/zph/tags"));
  {
    Tmux_Session t;
    ASSERT_TRUE(
        t.Start_Script(home / "first", home.dir.Path(), 80, 24, "export HOME='" + home.dir.Path() + "';"));
    ASSERT_TRUE(t.Wait_For_Screen("ZPH Configuration Program Main Menu"));
    t.Keys("2");
    ASSERT_TRUE(t.Wait_For_Screen("Please Enter Path To Tagline Files"));
    t.Keys("'tags\\' Enter");
    t.Keys("'.\\' Enter");
    ASSERT_TRUE(t.Wait_For_Screen("ZPH Configuration Program Main Menu"));
    t.Keys("9");
    EXPECT_EQ(t.Exit_Code(), 0);
  }
  auto r = Run_Shell(Man_Example_With("zph_cfg.1", "EXAMPLES", "zph R && cat XR.REP"), home.dir.Path(),
                     home.Env());
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, " " + Tagline + "\r\n");
}

// zphdupe(1): the crontab line's command writes to its log the lines the
// page shows, for files of 120 and 80 lines with 3 and 4 dupes.
TEST(Zphdupe_Page, TheCrontabLineLogsTheLinesThePageShows) {
  Home home;
  std::filesystem::create_directories(home / "zph/tags");
  // Lines told apart by their letters alone (digits do not count).
  auto lines = [](const std::string& stem, int distinct, int dupes) {
    std::vector<std::string> out;
    for (int i = 0; i < distinct; ++i) out.push_back(stem + " " + char('a' + i / 26) + char('a' + i % 26));
    for (int i = 0; i < dupes; ++i) out.push_back(out[size_t(i)]);
    return out;
  };
  Write_File(home / "zph/tags/FUNNY.TAG", Dos_Lines(lines("Funny", 117, 3)));
  Write_File(home / "zph/tags/WORK.TAG", Dos_Lines(lines("Work", 76, 4)));
  // The command after the five time fields.
  std::string command = Man_Example_With("zphdupe.1", "EXAMPLES", "zphdupe >>");
  for (int field = 0; field < 5; ++field)
    command = command.substr(command.find_first_not_of(' ', command.find(' ')));
  auto r = Run_Shell(command, home.dir.Path(), home.Env());
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Read_File(home / "zph/zphdupe.log"),
            Man_Example_With("zphdupe.1", "DESCRIPTION", "FUNNY.TAG: 120 taglines"));
}

// zphfix(1): the configuration in ~/zph of the earlier layout is converted.
TEST(Zphfix_Page, ItsExampleConvertsTheConfigurationInTheZphFolder) {
  Home home;
  std::filesystem::create_directories(home / "zph");
  std::vector<std::string> old;  // 39 numbers, the padding, two reserved lines, two folders
  for (int i = 1; i <= 39; ++i) old.push_back(std::to_string(i % 16));
  for (const char* line : {"", "", "", "tags\\", ".\\"}) old.push_back(line);
  Write_File(home / "zph/ZPH.CFG", Dos_Lines(old));
  auto r = Run_Shell(Man_Example_With("zphfix.1", "EXAMPLES", "zphfix"), home.dir.Path(), home.Env());
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "\nModification Successful!\n\n");
  EXPECT_EQ(Read_File(home / "zph/ZPH.CFG").substr(0, 6), "3.5+\r\n");
}

// The README's way to read a page before installing (man -l, with the
// scripts' build folder standing for this build's) shows a page with the
// version in it.
TEST(Readme, ItsManualPageCommandShowsAPageWithTheVersion) {
  const std::string readme = Read_File(std::string(ZPH_SOURCE_DIR) + "/README.md");
  const std::string command = "`man -l ";
  const size_t at = readme.find(command);
  ASSERT_NE(at, std::string::npos);
  std::string page = readme.substr(at + command.size(), readme.find('`', at + 1) - at - command.size());
  const std::string build = std::filesystem::path(ZPH_BIN_DIR).parent_path().string();
  if (page.rfind("build/", 0) == 0) page = build + page.substr(5);
  else page = std::string(ZPH_SOURCE_DIR) + "/" + page;
  const std::string text = Read_File(page);
  EXPECT_EQ(text.find('@'), std::string::npos) << page << " holds a placeholder";
  EXPECT_NE(text.find(".TH ZPH 1"), std::string::npos) << page;
}

}  // namespace
