// The examples of the manual pages, each run as the page shows it, in a
// home folder of the test's own: what a page promises is what a user gets.
// A table names the test that runs each example, here or beside the code.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/man_pages.h"
#include "testsupport/test_files.h"
#include "testsupport/tmux_session.h"

using testing_support::Dos_Lines;
using testing_support::Man_Example;
using testing_support::Man_Example_With;
using testing_support::Man_Examples;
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

// The source files of the tests that run the examples, from the top of the
// tree.
const char* const This_File = "man/examples_test.cpp";
const char* const Mail_Tests = "zph/mail_programs_end_to_end_test.cpp";
const char* const News_Tests = "zph/news_readers_end_to_end_test.cpp";

// Which test runs each example of the pages: the page, the heading the
// example stands under, a text that only that example holds there (the test
// finds the example by it, with Man_Example_With), and the test: its source
// file and its suite and name as the source spells them.
struct Example_Runner {
  const char* page;
  const char* section;
  const char* fragment;
  const char* source;
  const char* test;
};
const Example_Runner Runners[] = {
    {"zph.1", "MAIL PROGRAMS / mutt and NeoMutt", "set editor=", Mail_Tests,
     "Mutt_Family, TheTaglinePickedWithEnterIsTheLastLineOfTheBody"},
    {"zph.1", "MAIL PROGRAMS / mutt and NeoMutt", "set signature=", Mail_Tests,
     "Mutt_Family, ThePipedSignatureIsOneTagline"},
    {"zph.1", "MAIL PROGRAMS / mutt and NeoMutt", "macro index,pager", Mail_Tests,
     "Mutt_Family, TheTakeMacroKeepsTheDecodedTaglineAndPutsPipeDecodeBack"},
    {"zph.1", "MAIL PROGRAMS / MultiMail", "Editor:", Mail_Tests,
     "Multimail, EditingTheReplyAgainAndPickingAnotherLeavesOnlyThatOne"},
    {"zph.1", "MAIL PROGRAMS / slrn", "set editor_command", News_Tests,
     "Slrn, AFollowupEditedAgainIsPostedWithTheLastPickAsItsLastLine"},
    {"zph.1", "MAIL PROGRAMS / slrn", "set signature", News_Tests,
     "Slrn, TheHookedSignatureIsOneTaglineAndAFailureKeepsTheLast"},
    {"zph.1", "MAIL PROGRAMS / slrn", "register_hook", News_Tests,
     "Slrn, TheHookedSignatureIsOneTaglineAndAFailureKeepsTheLast"},
    {"zph.1", "MAIL PROGRAMS / tin", "editor_format=", News_Tests,
     "Tin, AFollowupEditedAgainIsPostedWithTheLastPickAsItsLastLine"},
    {"zph.1", "MAIL PROGRAMS / tin", "sigfile=", News_Tests, "Tin, TheSignatureCommandGivesOneTagline"},
    {"zph.1", "MAIL PROGRAMS / The shell", "PROMPT_COMMAND=", This_File,
     "Zph_Page, ItsPromptExamplePrintsATagline"},
    {"zph_cfg.1", "EXAMPLES", "zph_cfg", This_File,
     "Zph_Cfg_Page, TheFirstRunThenAFolderOfYourOwnFromWhichZphRWritesATagline"},
    {"zph_cfg.1", "EXAMPLES", "~/taglines/MINE.TAG", This_File,
     "Zph_Cfg_Page, TheFirstRunThenAFolderOfYourOwnFromWhichZphRWritesATagline"},
    {"zphdupe.1", "DESCRIPTION", "FUNNY.TAG: 120 taglines", This_File,
     "Zphdupe_Page, TheCrontabLineLogsTheLinesThePageShows"},
    {"zphdupe.1", "EXAMPLES", "zphdupe >>", This_File,
     "Zphdupe_Page, TheCrontabLineLogsTheLinesThePageShows"},
    {"zphfix.1", "EXAMPLES", "zphfix", This_File,
     "Zphfix_Page, ItsExampleConvertsTheConfigurationInTheZphFolder"},
};

// The manual pages of the source ("zph.1", ...).
std::vector<std::string> Pages() {
  std::vector<std::string> pages;
  for (const auto& e : std::filesystem::directory_iterator(std::string(ZPH_SOURCE_DIR) + "/man")) {
    const std::string name = e.path().filename().string();
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".1.in") == 0)
      pages.push_back(name.substr(0, name.size() - 3));
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

// Each example has one row of the table, each row one example, and the test
// a row names is in its source file and looks the example up there.
TEST(Manual_Pages, EveryExampleIsRunByTheTestTheTableNames) {
  const std::vector<std::string> pages = Pages();
  ASSERT_EQ(pages, (std::vector<std::string>{"zph.1", "zph_cfg.1", "zphdupe.1", "zphfix.1"}));
  std::vector<int> matched(std::size(Runners));
  for (const std::string& page : pages) {
    for (const Man_Example& example : Man_Examples(page)) {
      int rows = 0;
      for (size_t i = 0; i < std::size(Runners); ++i) {
        const Example_Runner& r = Runners[i];
        if (r.page != page || r.section != example.Section ||
            example.Text.find(r.fragment) == std::string::npos)
          continue;
        ++rows;
        ++matched[i];
      }
      EXPECT_EQ(rows, 1) << page << ", " << example.Section << ": "
                         << (rows == 0 ? "no test runs this example" : "more than one row names this example")
                         << ":\n"
                         << example.Text;
    }
  }
  for (size_t i = 0; i < std::size(Runners); ++i) {
    const Example_Runner& r = Runners[i];
    EXPECT_EQ(matched[i], 1) << r.page << ", " << r.section << ": \"" << r.fragment << "\" is in "
                             << matched[i] << " examples";
    const std::string source = Read_File(std::string(ZPH_SOURCE_DIR) + "/" + r.source);
    EXPECT_NE(source.find("(" + std::string(r.test) + ")"), std::string::npos) << r.source << ": " << r.test;
    EXPECT_NE(source.find("\"" + std::string(r.fragment) + "\""), std::string::npos)
        << r.source << " does not look up \"" << r.fragment << "\"";
  }
}

// zph(1): the line for ~/.bashrc prints a tagline above each prompt.
TEST(Zph_Page, ItsPromptExamplePrintsATagline) {
  Home home;
  home.Zph_Folder();
  const std::string prompt = Man_Example_With("zph.1", "MAIL PROGRAMS / The shell", "PROMPT_COMMAND=");
  ASSERT_EQ(prompt.rfind("PROMPT_COMMAND=", 0), 0u) << prompt;
  auto r = Run_Shell(prompt + "eval \"$PROMPT_COMMAND\"\n", home.dir.Path(),
                     {"HOME=" + home.dir.Path(), "ZPH_DIR=" + (home / "zph")});
  EXPECT_EQ(r.Exit_Code, 0) << r.Err;
  EXPECT_EQ(r.Out, " " + Tagline + "\n");
}

// zph_cfg(1): the first run in a fresh home folder, then a tagline folder
// of one's own typed into the menus as the page says; zph R then writes a
// tagline of it.
TEST(Zph_Cfg_Page, TheFirstRunThenAFolderOfYourOwnFromWhichZphRWritesATagline) {
  if (!Tmux_Session::Available()) GTEST_SKIP() << "tmux is not installed";
  Home home;
  Write_File(home / "first", Man_Example_With("zph_cfg.1", "EXAMPLES", "zph_cfg"));
  {
    Tmux_Session t;
    ASSERT_TRUE(t.Start_Script(home / "first", home.dir.Path(), 80, 24,
                               "export HOME='" + home.dir.Path() + "'; unset XDG_CONFIG_HOME;"));
    ASSERT_TRUE(t.Wait_For_Screen("ZPH Configuration Program Main Menu"));
    t.Keys("2");
    ASSERT_TRUE(t.Wait_For_Screen("Please Enter Path To Tagline Files"));
    t.Keys("'~/taglines' Enter");
    ASSERT_TRUE(t.Wait_For_Screen("A new folder: it is made when the configuration is saved."));
    t.Keys("Enter");
    ASSERT_TRUE(t.Wait_For_Screen("ZPH Configuration Program Main Menu"));
    t.Keys("9");
    EXPECT_EQ(t.Exit_Code(), 0);
  }
  EXPECT_TRUE(std::filesystem::is_directory(home / ".config/zph/taglines"));
  EXPECT_TRUE(std::filesystem::is_directory(home / "taglines"));
  auto r = Run_Shell(Man_Example_With("zph_cfg.1", "EXAMPLES", "~/taglines/MINE.TAG"), home.dir.Path(),
                     {"HOME=" + home.dir.Path(), "XDG_CONFIG_HOME="});
  EXPECT_EQ(r.Exit_Code, 0) << r.Err;
  EXPECT_EQ(r.Out, "... " + Tagline + "\r\n");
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
  EXPECT_EQ(r.Exit_Code, 0) << r.Err;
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
  EXPECT_EQ(r.Exit_Code, 0) << r.Err;
  EXPECT_EQ(r.Out, "\nModification Successful!\n\n");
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

// The README's sections on the mail programs show the lines zph(1) shows:
// under each heading of the page's MAIL PROGRAMS, the README's section of
// the same name has the same examples, in the same order.
TEST(Readme, ItsMailProgramSectionsShowTheLinesOfTheZphPage) {
  std::map<std::string, std::vector<std::string>> page, readme;
  const std::string prefix = "MAIL PROGRAMS / ";
  for (const Man_Example& e : Man_Examples("zph.1"))
    if (e.Section.rfind(prefix, 0) == 0) page[e.Section.substr(prefix.size())].push_back(e.Text);
  ASSERT_FALSE(page.empty());
  std::istringstream in(Read_File(std::string(ZPH_SOURCE_DIR) + "/README.md"));
  bool inside_part = false, inside_block = false;
  std::string heading;
  for (std::string line; std::getline(in, line);) {
    if (inside_block) {
      if (line.rfind("```", 0) == 0) inside_block = false;
      else readme[heading].back() += line + "\n";
    } else if (line.rfind("## ", 0) == 0) {
      inside_part = line == "## Hooking zph into a mail reader";
    } else if (line.rfind("### ", 0) == 0) {
      heading = line.substr(4);
    } else if (inside_part && line.rfind("```", 0) == 0) {
      inside_block = true;
      readme[heading].emplace_back();
    }
  }
  for (const auto& [section, examples] : page) EXPECT_EQ(readme[section], examples) << "README: " << section;
}

}  // namespace
