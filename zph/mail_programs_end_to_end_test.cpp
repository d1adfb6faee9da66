// zph in the mail programs that Linux users run, end to end: mutt, NeoMutt
// and MultiMail as Debian installs them, each in a terminal of its own
// (tmux) with a home folder of the test's, set up with the one line the
// README gives. Messages leave through a sendmail stand-in that keeps each
// as a file (mutt, NeoMutt) or in MultiMail's reply packet, and the test
// reads the body there.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/test_files.h"
#include "testsupport/tmux_session.h"

using testing_support::Dos_Lines;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Tmux_Session;
using testing_support::Write_File;

namespace {

// Each wait ends as soon as its text shows; the limit is for a machine
// that is busy with other builds.
constexpr int Wait_Seconds = 20;

const std::string First = "... First pick.", Second = "... Second pick.";

// A message from Alice with a quote, text and a tagline of hers, in mbox
// form (a "From " line first, an empty line after it).
const std::string Alice_Mbox =
    "From alice@example.org Mon Jan  1 12:00:00 2024\n"
    "From: Alice <alice@example.org>\n"
    "To: Tester <tester@example.org>\n"
    "Subject: Lunch\n"
    "Date: Mon, 1 Jan 2024 12:00:00 +0000\n"
    "Message-ID: <lunch-1@example.org>\n"
    "\n"
    "Tester wrote:\n"
    "> ... Not this one, it is quoted.\n"
    "> Lunch?\n"
    "\n"
    "Yes, at noon.\n"
    "\n"
    "... A tagline worth keeping.\n"
    "\n";

bool Installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

void Executable(const std::string& path, const std::string& text) {
  Write_File(path, text);
  chmod(path.c_str(), 0755);
}

// The lines of a text (LF or CR LF).
std::vector<std::string> Lines_Of(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t lf = text.find('\n', at);
    if (lf == std::string::npos) lf = text.size();
    std::string line = text.substr(at, lf - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = lf + 1;
  }
  return lines;
}

// The body of a message: the lines after the first empty one, without the
// empty lines at its end.
std::vector<std::string> Body_Of(const std::string& message) {
  std::vector<std::string> lines = Lines_Of(message), body;
  auto blank = std::find(lines.begin(), lines.end(), "");
  if (blank != lines.end()) body.assign(blank + 1, lines.end());
  while (!body.empty() && body.back().empty()) body.pop_back();
  return body;
}

int Count(const std::vector<std::string>& lines, const std::string& line) {
  return int(std::count(lines.begin(), lines.end(), line));
}

// A home folder for the mail program: zph's configuration (found through
// ZPH_DIR) with the tagline file PICKS.TAG, the sendmail stand-in, and the
// user's editor ($VISUAL), which types a line at the top of the message as
// a user would (mutt drops a message left unchanged).
class Mail_Home : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Tmux_Session::Available()) GTEST_SKIP() << "tmux is not installed: scripts/setup.sh installs it";
    for (const char* d : {"bin", "tmp", "zph/tags", "Mail"}) std::filesystem::create_directories(home_ / d);
    std::vector<std::string> cfg = {"3.5+"};
    for (int i = 1; i <= 34; ++i) cfg.push_back(std::to_string(i % 16));
    for (auto v : {"0", "0", "0", "0", "80", "...", "", "", "tags\\", ""}) cfg.push_back(v);
    Write_File(home_ / "zph/ZPH.CFG", Dos_Lines(cfg));
    Write_File(home_ / "zph/tags/PICKS.TAG", Dos_Lines({"First pick.", "Second pick."}));
    Executable(home_ / "bin/fake-sendmail",
               "#!/bin/sh\n"
               "mkdir -p \"$HOME/outbox\"\n"
               "n=$(ls \"$HOME/outbox\" | wc -l)\n"
               "cat > \"$HOME/outbox/.part\" && mv \"$HOME/outbox/.part\" \"$HOME/outbox/$((n + 1)).eml\"\n");
    Executable(
        home_ / "bin/typist",
        "#!/bin/sh\n"
        "for file; do :; done\n"
        "{ echo 'Typed by the test.'; cat \"$file\"; } > \"$file.typed\" && cat \"$file.typed\" > \"$file\"\n"
        "rm -f \"$file.typed\"\n");
  }

  std::vector<std::string> Env() const {
    const passwd* pw = getpwuid(getuid());
    const std::string user = pw ? pw->pw_name : "root";
    return {"HOME=" + home_.Path(),
            "PATH=" + home_ / "bin" + ":" ZPH_BIN_DIR ":/usr/bin:/bin",
            "LANG=C.UTF-8",
            "USER=" + user,
            "LOGNAME=" + user,
            "SHELL=/bin/sh",
            "TMPDIR=" + home_ / "tmp",
            "ZPH_DIR=" + home_ / "zph",
            "VISUAL=" + home_ / "bin/typist"};
  }

  // Skips the test when the program is missing.
  void Need(const std::string& program) {
    if (!Installed(program)) GTEST_SKIP() << program << " is not installed: scripts/setup.sh installs it";
  }

  ::testing::AssertionResult Shows(const std::string& text) {
    if (tmux_.Wait_For_Screen(text, Wait_Seconds)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" did not show:\n" << tmux_.Screen();
  }

  // Waits until `done` holds, answering a question of the mail program
  // whenever it shows (`question`, answered with `answer`).
  ::testing::AssertionResult Until(const std::function<bool()>& done, const std::string& question = "",
                                   const std::string& answer = "") {
    auto asked = [&] { return !question.empty() && tmux_.Screen().find(question) != std::string::npos; };
    for (int i = 0; i < Wait_Seconds * 20; ++i) {
      if (done()) return ::testing::AssertionSuccess();
      if (asked()) {
        // Answered once, and the question gone before anything else.
        tmux_.Keys(answer);
        for (int j = 0; j < Wait_Seconds * 20 && asked(); ++j)
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ::testing::AssertionFailure() << "waited in vain; the screen:\n" << tmux_.Screen();
  }

  // Each step: a key typed (tmux key names; "" for none), then the text
  // waited for ("" for none).
  struct Step {
    std::string key, then;
  };
  void Walk(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (!step.key.empty()) tmux_.Keys(step.key);
      if (!step.then.empty()) {
        ASSERT_TRUE(Shows(step.then));
      }
    }
  }

  // In zph's screen: the `line`th tagline of PICKS.TAG with ENTER, or a
  // quit with ALT X (line 0). Each key waits for zph's frame, so that none
  // comes before zph reads the keyboard.
  void Pick(int line) {
    ASSERT_TRUE(Shows("PICKS.TAG"));
    if (line == 0) {
      tmux_.Keys("M-x");
      return;
    }
    tmux_.Keys("Enter");
    ASSERT_TRUE(Shows("Second pick."));
    for (int i = 1; i < line; ++i) tmux_.Keys("Down");
    tmux_.Keys("Enter");
    ASSERT_TRUE(Shows("ENTER to accept"));
    tmux_.Keys("Enter");
  }

  Temp_Dir home_;
  Tmux_Session tmux_;
};

// mutt and NeoMutt, set up alike.
class Mutt_Family : public Mail_Home, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    Mail_Home::SetUp();
    if (IsSkipped()) return;
    program_ = GetParam();
    Need(program_);
    if (IsSkipped()) return;
    Write_File(home_ / "Mail/inbox", "");
  }

  // ~/.muttrc with the editor or signature line to try. Nothing asks on the
  // way: the folders exist, no copy of a sent message is kept, no pause.
  bool Start(const std::string& line) {
    const std::string h = home_.Path();
    Write_File(home_ / ".muttrc",
               "set sendmail=\"" + h + "/bin/fake-sendmail\"\n" +
                   "set from=\"tester@example.org\"\nset realname=\"Tester\"\nset use_from=yes\n" +
                   "set folder=\"" + h + "/Mail\"\nset spoolfile=\"" + h + "/Mail/inbox\"\n" +
                   "set record=\"\"\nset postponed=\"" + h + "/Mail/postponed\"\n" +
                   "set send_charset=\"utf-8\"\nset sleep_time=0\nset move=no\n" + line + "\n");
    return tmux_.Start_Clean(program_ + " -n -F ~/.muttrc", home_.Path(), Env());
  }

  std::string Index() const { return program_ == "mutt" ? "-Mutt: " : "-NeoMutt: "; }

  // m, the address and the subject: the editor runs.
  void Compose() {
    ASSERT_TRUE(Shows(Index()));
    tmux_.Keys("m");
    ASSERT_TRUE(Shows("To:"));
    tmux_.Type("friend@example.org");
    tmux_.Keys("Enter");
    ASSERT_TRUE(Shows("Subject:"));
    tmux_.Type("Hello");
    tmux_.Keys("Enter");
  }

  // From the compose menu: sends, quits, and gives the body that left.
  std::vector<std::string> Send() {
    std::vector<std::string> body;
    EXPECT_TRUE(Shows("Compose  [Approx"));
    tmux_.Keys("y");
    const std::string sent = home_ / "outbox/1.eml";
    EXPECT_TRUE(Until([&] { return Path_Exists(sent); }));
    EXPECT_TRUE(Shows(Index()));
    tmux_.Keys("q");
    EXPECT_EQ(tmux_.Exit_Code(), 0);
    return Path_Exists(sent) ? Body_Of(Read_File(sent)) : body;
  }

  std::string program_;
};

TEST_P(Mutt_Family, TheTaglinePickedWithEnterIsTheLastLineOfTheBody) {
  ASSERT_TRUE(Start("set editor=\"zph --edit\""));
  ASSERT_NO_FATAL_FAILURE(Compose());
  ASSERT_NO_FATAL_FAILURE(Pick(1));
  EXPECT_EQ(Send(), (std::vector<std::string>{"Typed by the test.", First}));
}

TEST_P(Mutt_Family, LeavingZphWithAltXAddsNoTagline) {
  ASSERT_TRUE(Start("set editor=\"zph --edit\""));
  ASSERT_NO_FATAL_FAILURE(Compose());
  ASSERT_NO_FATAL_FAILURE(Pick(0));
  EXPECT_EQ(Send(), std::vector<std::string>{"Typed by the test."});
}

TEST_P(Mutt_Family, EditingAgainAndPickingAnotherLeavesOnlyThatOne) {
  ASSERT_TRUE(Start("set editor=\"zph --edit\""));
  ASSERT_NO_FATAL_FAILURE(Compose());
  ASSERT_NO_FATAL_FAILURE(Pick(1));
  ASSERT_TRUE(Shows("Compose  [Approx"));
  tmux_.Keys("e");
  ASSERT_NO_FATAL_FAILURE(Pick(2));
  EXPECT_EQ(Send(), (std::vector<std::string>{"Typed by the test.", "Typed by the test.", Second}));
}

TEST_P(Mutt_Family, ThePipedSignatureIsOneTagline) {
  ASSERT_TRUE(Start("set editor=\"" + home_ / "bin/typist" + "\"\nset signature=\"zph --print|\""));
  ASSERT_NO_FATAL_FAILURE(Compose());
  const std::vector<std::string> body = Send();
  ASSERT_EQ(body.size(), 4u) << ::testing::PrintToString(body);
  EXPECT_EQ(body[2], "-- ");
  EXPECT_TRUE(body[3] == First || body[3] == Second) << body[3];
}

TEST_P(Mutt_Family, TakeFromThePipeAddsTheTaglineOnce) {
  Write_File(home_ / "Mail/inbox", Alice_Mbox);
  ASSERT_TRUE(Start(""));
  ASSERT_TRUE(Shows("Lunch"));
  for (const std::string said : {"Added to TAKEN.TAG: ", "Already in TAKEN.TAG: "}) {
    tmux_.Type("|");
    ASSERT_TRUE(Shows("Pipe to command:"));
    tmux_.Type("zph --take TAKEN.TAG");
    tmux_.Keys("Enter");
    ASSERT_TRUE(Shows("Press any key"));
    EXPECT_TRUE(Shows(said + "A tagline worth keeping."));
    tmux_.Keys("Enter");
    ASSERT_TRUE(Shows(Index()));
  }
  tmux_.Keys("q");
  EXPECT_EQ(tmux_.Exit_Code(), 0);
  EXPECT_EQ(Read_File(home_ / "zph/tags/TAKEN.TAG"), "A tagline worth keeping.\r\n");
}

INSTANTIATE_TEST_SUITE_P(Mail_Programs, Mutt_Family, ::testing::Values("mutt", "neomutt"),
                         [](const auto& info) { return std::string(info.param); });

// MultiMail with a SOUP packet of the test's: a reply to Alice's letter.
class Multimail : public Mail_Home {
 protected:
  void SetUp() override {
    Mail_Home::SetUp();
    if (IsSkipped()) return;
    for (const char* program : {"mm", "zip", "unzip"}) {
      Need(program);
      if (IsSkipped()) return;
    }
    std::filesystem::create_directories(home_ / "mmail/down");
    std::filesystem::create_directories(home_ / "mmail/up");
    // With Version the first run asks nothing; the tagline window of its
    // own is off, the reply stays 8-bit text.
    Write_File(
        home_ / ".mmailrc",
        "Version: 0.52\nUserName: Tester\nInetAddr: tester@example.org\nmmHomeDir: " + home_ / "mmail" +
            "\nEditor: zph --edit\nUseTaglines: No\nUseQPMail: No\nUseColors: No\n"
            "BackFill: No\n");
    // AREAS: file prefix, area name, and "mnm": mbox messages, no index, a
    // mail area.
    Temp_Dir packet;
    Write_File(packet / "AREAS", "0000001\tinbox\tmnm\n");
    Write_File(packet / "0000001.MSG", Alice_Mbox);
    ASSERT_EQ(std::system(("cd '" + packet.Path() + "' && zip -q -X '" + home_ / "mmail/down/test.zip" +
                           "' AREAS 0000001.MSG")
                              .c_str()),
              0);
  }

  std::string Packet() const { return home_ / "mmail/up/test.rep"; }
  std::string Packet_Bytes() const { return Path_Exists(Packet()) ? Read_File(Packet()) : ""; }

  // After the editor, until the reply packet is written anew. MultiMail asks
  // whether to drop a letter whose file changed within the same second (Yes
  // chosen): the answer is no.
  void Keep_Letter(const std::string& before) {
    ASSERT_TRUE(Until([&] { return Packet_Bytes() != before && !Packet_Bytes().empty(); },
                      "Cancel this letter?", "n"));
  }

  // R on the letter, the area and the subject as they come: the editor runs.
  void Reply() {
    Walk({{"", "Type: SOUP"},
          {"Enter", "Unread in inbox"},
          {"Enter", "Subj: Lunch"},
          {"R", "Reply goes to area:"},
          {"Enter", "Addr: alice@example.org"},
          {"Enter", ""}});
  }

  // Back to the letters written, E on the reply: the editor runs.
  void Edit_Again() {
    Walk({{"q", "Unread in inbox"},
          {"q", "Type: SOUP"},
          {"Up", ""},
          {"Enter", "Letters written by you"},
          {"Enter", "REPLY in: inbox"},
          {"E", "Reply goes to area:"},
          {"Enter", "Addr: alice@example.org"},
          {"Enter", ""}});
  }

  void Leave(const char* from) {
    Walk({{"q", from}, {"q", "Type: SOUP"}, {"q", ""}});
    EXPECT_EQ(tmux_.Exit_Code(), 0);
  }

  // The body of the one reply in the packet: REPLIES names its file, which
  // holds its length (4 bytes, high byte first) and the message.
  std::vector<std::string> Reply_Body() {
    Temp_Dir out;
    if (std::system(("cd '" + out.Path() + "' && unzip -q '" + Packet() + "'").c_str()) != 0)
      return {"<no packet>"};
    const std::string prefix = Read_File(out / "REPLIES").substr(0, 8);
    std::string message;
    for (const auto& e : std::filesystem::directory_iterator(out.Path()))
      if (e.path().filename().string().size() == 12 &&
          std::equal(prefix.begin(), prefix.end(), e.path().filename().string().begin(),
                     [](char a, char b) { return std::toupper(a) == std::toupper(b); }))
        message = Read_File(e.path());
    if (message.size() < 4) return {"<no reply>"};
    const size_t size = size_t(uint8_t(message[0])) << 24 | size_t(uint8_t(message[1])) << 16 |
                        size_t(uint8_t(message[2])) << 8 | size_t(uint8_t(message[3]));
    return Body_Of(message.substr(4, size));
  }
};

TEST_F(Multimail, EditingTheReplyAgainAndPickingAnotherLeavesOnlyThatOne) {
  ASSERT_TRUE(tmux_.Start_Clean("mm ~/mmail/down/test.zip", home_.Path(), Env()));
  ASSERT_NO_FATAL_FAILURE(Reply());
  ASSERT_NO_FATAL_FAILURE(Pick(1));
  ASSERT_NO_FATAL_FAILURE(Keep_Letter(""));
  const std::vector<std::string> first = Reply_Body();
  EXPECT_EQ(first.back(), First) << ::testing::PrintToString(first);
  const std::string before = Packet_Bytes();
  ASSERT_NO_FATAL_FAILURE(Edit_Again());
  ASSERT_NO_FATAL_FAILURE(Pick(2));
  ASSERT_NO_FATAL_FAILURE(Keep_Letter(before));
  ASSERT_NO_FATAL_FAILURE(Leave("Letters written by you"));
  const std::vector<std::string> body = Reply_Body();
  EXPECT_EQ(body.back(), Second) << ::testing::PrintToString(body);
  EXPECT_EQ(Count(body, First), 0) << ::testing::PrintToString(body);
  EXPECT_EQ(Count(body, "> ... A tagline worth keeping."), 1) << ::testing::PrintToString(body);
}

TEST_F(Multimail, LeavingZphWithAltXAddsNoTagline) {
  ASSERT_TRUE(tmux_.Start_Clean("mm ~/mmail/down/test.zip", home_.Path(), Env()));
  ASSERT_NO_FATAL_FAILURE(Reply());
  ASSERT_NO_FATAL_FAILURE(Pick(0));
  ASSERT_NO_FATAL_FAILURE(Keep_Letter(""));
  ASSERT_NO_FATAL_FAILURE(Leave("Unread in inbox"));
  const std::vector<std::string> body = Reply_Body();
  ASSERT_FALSE(body.empty());
  EXPECT_EQ(body.front(), "Typed by the test.");
  EXPECT_EQ(Count(body, First) + Count(body, Second), 0) << ::testing::PrintToString(body);
}

}  // namespace
