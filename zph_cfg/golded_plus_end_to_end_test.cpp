// zph_cfg's Golded hook in the real GoldED+, end to end: GoldED+ built from
// the peers' source snapshot (once, into build/peers/ of the source tree,
// which every build folder of the tree shares), set up from its own sample
// files with one echo area of *.MSG files, and zph_cfg's installer run on it
// in a terminal as a user runs it. Then a message is written in GoldED+, the
// key runs zph twice, and the stored message is read from its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/mail_home.h"
#include "testsupport/test_files.h"
#include "testsupport/tmux_session.h"

using testing_support::Mail_Home;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Tmux_Session;
using testing_support::Write_File;

namespace {

bool Runs(const std::string& shell_command) {
  return std::system((shell_command + " >/dev/null 2>&1").c_str()) == 0;
}

// The peers folder: $ZPH_PEERS, else shared/peers beside the source tree,
// else the workplace's. Empty when none holds the GoldED+ snapshot.
std::string Peers_Folder() {
  std::vector<std::string> places;
  if (const char* named = std::getenv("ZPH_PEERS"); named && *named) places.push_back(named);
  places.push_back(std::string(ZPH_SOURCE_DIR) + "/../shared/peers");
  places.push_back("/work/shared/peers");
  for (const std::string& place : places)
    if (Path_Exists(place + "/build-golded-plus.sh")) return place;
  return "";
}

// GoldED+'s program, built by the peers' script when it is not there yet
// (under a lock, so that test runs at the same time build it once, and
// niced, so that the tests running beside it keep their pace). Empty, with
// the reason in `why_not`, when it cannot be had.
std::string Built_Golded_Plus(std::string& why_not) {
  const std::string out = std::string(ZPH_SOURCE_DIR) + "/build/peers/golded-plus";
  if (Path_Exists(out + "/golded")) return out;
  const std::string peers = Peers_Folder();
  if (peers.empty()) {
    why_not = "no peers folder with GoldED+'s source (ZPH_PEERS, ../shared/peers, /work/shared/peers)";
    return "";
  }
  for (const char* tool : {"cmake", "c++", "make", "flock"})
    if (!Runs(std::string("command -v ") + tool)) {
      why_not = std::string(tool) + " is not installed: scripts/setup.sh installs what GoldED+ needs";
      return "";
    }
  if (!Path_Exists("/usr/include/ncurses.h")) {
    why_not = "libncurses-dev is not installed: scripts/setup.sh installs it";
    return "";
  }
  std::filesystem::create_directories(out);
  const std::string build =
      "flock '" + out + ".lock' nice -n 10 bash '" + peers + "/build-golded-plus.sh' '" + out + "'";
  if (!Runs(build) || !Path_Exists(out + "/golded")) {
    why_not = "the build failed; see " + out + "/build.log";
    ADD_FAILURE() << why_not;
    return "";
  }
  return out;
}

// The text of an Opus *.MSG file: the lines after its header of 190 bytes,
// up to the NUL that ends them, each ended by CR; the control lines
// (kludges, beginning with ^A) left out.
std::vector<std::string> Message_Lines(const std::string& file) {
  std::string text = file.size() > 190 ? file.substr(190) : "";
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t cr = std::min(text.find('\r', at), text.size());
    std::string line = text.substr(at, cr - at);
    if (line.empty() || line[0] != '\x01') lines.push_back(line);
    at = cr + 1;
  }
  return lines;
}

class Golded_Plus : public Mail_Home {
 protected:
  void SetUp() override {
    Mail_Home::SetUp();
    if (IsSkipped()) return;
    std::string why_not;
    golded_ = Built_Golded_Plus(why_not);
    if (golded_.empty()) GTEST_SKIP() << "GoldED+ not built: " << why_not;
    // zph's configuration saved with the output folder its own (the reply
    // file in ~/zph), and found by no look-up: the hook names its folder.
    std::string cfg = Read_File(home_ / "zph/ZPH.CFG");
    cfg.replace(cfg.rfind("\r\n", cfg.size() - 3) + 2, std::string::npos, ".\\\r\n");
    Write_File(home_ / "zph/ZPH.CFG", cfg);
    // GoldED+'s simple sample configuration and its key file, with the
    // user's name and one echo area of *.MSG files; and a golded.cfg beside
    // them, which GoldED+ does not read while golded.conf is there.
    std::filesystem::create_directories(home_ / "golded");
    std::filesystem::create_directories(home_ / "echo");
    std::string settings = Read_File(golded_ + "/cfgs/config/simple.cfg");
    const std::string sample_name = "USERNAME Your Name";
    ASSERT_NE(settings.find(sample_name), std::string::npos);
    settings.replace(settings.find(sample_name), sample_name.size(), "USERNAME Test User");
    settings += "AREADEF TESTECHO \"Echo of the test\" 0 Echo Opus " + home_ / "echo/" + " . (Loc)\n";
    Write_File(home_ / "golded/golded.conf", settings);
    Write_File(home_ / "golded/golded.cfg", settings);
    Write_File(home_ / "golded/goldkeys.cfg", Read_File(golded_ + "/cfgs/config/goldkeys.cfg"));
  }

  // The mail program's environment without ZPH_DIR: nothing finds zph's
  // configuration but the folder the hook names.
  std::vector<std::string> Env_Without_Zph_Dir() const {
    std::vector<std::string> env = Env();
    env.erase(std::remove_if(env.begin(), env.end(),
                             [](const std::string& e) { return e.rfind("ZPH_DIR=", 0) == 0; }),
              env.end());
    return env;
  }

  // zph_cfg's Golded installation, started in zph's folder, with Shift+F1,
  // which GoldED+'s sample binds in no mode.
  void Install() {
    Tmux_Session cfg;
    ASSERT_TRUE(cfg.Start_Clean("zph_cfg", home_ / "zph", Env_Without_Zph_Dir(), 80, 25));
    ASSERT_TRUE(cfg.Wait_For_Screen("ZPH Configuration Program Main Menu", Wait_Seconds));
    cfg.Keys("5 2");
    ASSERT_TRUE(cfg.Wait_For_Screen("Golded Installation Menu.", Wait_Seconds));
    cfg.Type(std::string(ZPH_BIN_DIR) + "/");
    cfg.Keys("Enter");
    cfg.Type(home_ / "golded/");
    cfg.Keys("Enter");
    ASSERT_TRUE(cfg.Wait_For_Screen("Please Press Function Key", Wait_Seconds)) << cfg.Screen();
    cfg.Keys("S-F1");
    ASSERT_TRUE(cfg.Wait_For_Screen("golded.conf gets IMPORTBEGIN", Wait_Seconds)) << cfg.Screen();
    cfg.Keys("Space");
    ASSERT_TRUE(cfg.Wait_For_Screen("Procedure Executed OK.", Wait_Seconds)) << cfg.Screen();
    cfg.Keys("Space 0 0");
    EXPECT_EQ(cfg.Exit_Code(), 0);
  }

  // The message as GoldED+'s editor shows it: the rows under the header's
  // rule, down to the tear line, without the blanks at their ends.
  std::vector<std::string> Editor_Text() {
    std::vector<std::string> rows = testing_support::Lines_Of(tmux_.Screen()), text;
    auto row = std::find_if(rows.begin(), rows.end(),
                            [](const std::string& r) { return r.rfind(" Subj :", 0) == 0; });
    for (row = row == rows.end() ? row : row + 2; row != rows.end() && row->rfind("--- ", 0) != 0; ++row)
      text.push_back(row->substr(0, row->find_last_not_of(' ') + 1));
    return text;
  }

  // The screen without its last row, where GoldED+'s clock ticks.
  std::string Screen_Without_Clock() {
    std::string screen = tmux_.Screen();
    while (!screen.empty() && screen.back() == '\n') screen.pop_back();
    return screen.substr(0, screen.rfind('\n'));
  }

  // The message files of the echo area, with their contents.
  std::vector<std::pair<std::string, std::string>> Messages() const {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& e : std::filesystem::directory_iterator(home_ / "echo"))
      if (e.path().extension() == ".msg") files.emplace_back(e.path().filename(), Read_File(e.path()));
    std::sort(files.begin(), files.end());
    return files;
  }

  std::string golded_;
};

// The key, pressed twice in a new message, puts each pick on a line of its
// own above the tear line, as zph writes it without the CR of its line end,
// an empty line under each and no cut lines; the user's text stays as typed.
// In the reader the key does nothing.
TEST_F(Golded_Plus, TheKeyPutsEachPickAboveTheTearLineAndDoesNothingInTheReader) {
  ASSERT_NO_FATAL_FAILURE(Install());
  ASSERT_TRUE(tmux_.Start_Clean(
      golded_ + "/golded", home_ / "golded",
      [&] {
        std::vector<std::string> env = Env_Without_Zph_Dir();
        env.push_back("GOLDED=" + home_ / "golded/");
        return env;
      }(),
      80, 25));
  // The area list, the empty area, a new message to All with a subject, and
  // GoldED+'s own editor.
  ASSERT_NO_FATAL_FAILURE(
      Walk({{"", "TESTECHO"}, {"Enter", "0 of 0"}, {"IC", "To   :"}, {"Enter", "Subj :"}}));
  tmux_.Type("Lunch");
  ASSERT_NO_FATAL_FAILURE(Walk({{"Enter", "Internal Editor"}, {"Enter", "--- GoldED+"}}));
  tmux_.Type("My own text.");
  ASSERT_TRUE(Shows("My own text."));
  const std::vector<std::string> typed = Editor_Text();
  ASSERT_NO_FATAL_FAILURE(Walk({{"S-F1", ""}}));
  ASSERT_NO_FATAL_FAILURE(Pick(1));
  ASSERT_TRUE(Shows(First));
  ASSERT_NO_FATAL_FAILURE(Walk({{"S-F1", ""}}));
  ASSERT_NO_FATAL_FAILURE(Pick(2));
  ASSERT_TRUE(Shows(Second));
  ASSERT_NO_FATAL_FAILURE(Walk({{"F2", "Save these"}, {"Enter", "Msg 1 of 1"}}));

  const auto saved = Messages();
  ASSERT_EQ(saved.size(), 1u);
  std::vector<std::string> lines = Message_Lines(saved[0].second);
  const auto tear =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("--- ", 0) == 0; });
  ASSERT_NE(tear, lines.end()) << testing::PrintToString(lines);
  ASSERT_GE(tear - lines.begin(), 5) << testing::PrintToString(lines);
  EXPECT_EQ(std::vector<std::string>(tear - 4, tear), (std::vector<std::string>{First, "", Second, ""}));
  // Above the picks, the message as it was in the editor before the key.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), tear - 4), typed);

  // In the reader, on the message just saved.
  const std::string screen = Screen_Without_Clock();
  tmux_.Keys("S-F1");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(Screen_Without_Clock(), screen);
  EXPECT_EQ(Messages(), saved);
}

}  // namespace
