// zph in the mail programs that Linux users run, end to end: mutt, NeoMutt
// and MultiMail as Debian installs them, each in a terminal of its own
// (tmux) with a home folder of the test's, set up with the lines zph(1)
// shows under MAIL PROGRAMS, taken from the page itself. Messages leave
// through a sendmail stand-in that keeps each as a file (mutt, NeoMutt) or
// in MultiMail's reply packet, and the test reads the body there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/mail_home.h"
#include "testsupport/test_files.h"
#include "testsupport/tmux_session.h"

using testing_support::Alice_Body;
using testing_support::Body_Of;
using testing_support::Count;
using testing_support::Mail_Home;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Write_File;
using testing_support::Zph_Page_Setting;

namespace {

// A message from Alice with a quote, text and a tagline of hers, in mbox
// form (a "From " line first, an empty line after it).
const std::string Alice_Mbox =
    "From alice@example.org Mon Jan  1 12:00:00 2024\n"
    "From: Alice <alice@example.org>\n"
    "To: Tester <tester@example.org>\n"
    "Subject: Lunch\n"
    "Date: Mon, 1 Jan 2024 12:00:00 +0000\n"
    "Message-ID: <lunch-1@example.org>\n"
    "\n" +
    std::string(Alice_Body) + "\n";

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

  // ~/.muttrc with the settings to try (lines, each ended). Nothing asks on
  // the way: the folders exist, no copy of a sent message is kept, no pause.
  bool Start(const std::string& settings) {
    const std::string h = home_.Path();
    Write_File(home_ / ".muttrc",
               "set sendmail=\"" + h + "/bin/fake-sendmail\"\n" +
                   "set from=\"tester@example.org\"\nset realname=\"Tester\"\nset use_from=yes\n" +
                   "set folder=\"" + h + "/Mail\"\nset spoolfile=\"" + h + "/Mail/inbox\"\n" +
                   "set record=\"\"\nset postponed=\"" + h + "/Mail/postponed\"\n" +
                   "set send_charset=\"utf-8\"\nset sleep_time=0\nset move=no\n" + settings);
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

  // zph(1)'s line for the tagline chosen on the full screen.
  static std::string Editor_Setting() { return Zph_Page_Setting("mutt and NeoMutt", "set editor="); }

  std::string program_;
};

TEST_P(Mutt_Family, TheTaglinePickedWithEnterIsTheLastLineOfTheBody) {
  ASSERT_TRUE(Start(Editor_Setting()));
  ASSERT_NO_FATAL_FAILURE(Compose());
  ASSERT_NO_FATAL_FAILURE(Pick(1));
  EXPECT_EQ(Send(), (std::vector<std::string>{"Typed by the test.", First}));
}

TEST_P(Mutt_Family, LeavingZphWithAltXAddsNoTagline) {
  ASSERT_TRUE(Start(Editor_Setting()));
  ASSERT_NO_FATAL_FAILURE(Compose());
  ASSERT_NO_FATAL_FAILURE(Pick(0));
  EXPECT_EQ(Send(), std::vector<std::string>{"Typed by the test."});
}

TEST_P(Mutt_Family, EditingAgainAndPickingAnotherLeavesOnlyThatOne) {
  ASSERT_TRUE(Start(Editor_Setting()));
  ASSERT_NO_FATAL_FAILURE(Compose());
  ASSERT_NO_FATAL_FAILURE(Pick(1));
  ASSERT_TRUE(Shows("Compose  [Approx"));
  tmux_.Keys("e");
  ASSERT_NO_FATAL_FAILURE(Pick(2));
  EXPECT_EQ(Send(), (std::vector<std::string>{"Typed by the test.", "Typed by the test.", Second}));
}

TEST_P(Mutt_Family, ThePipedSignatureIsOneTagline) {
  ASSERT_TRUE(Start("set editor=\"" + home_ / "bin/typist" + "\"\n" +
                    Zph_Page_Setting("mutt and NeoMutt", "set signature=")));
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

// The page's macro on a message whose tagline the quoted-printable encoding
// breaks in two (a soft line break): only the decoded text holds it whole,
// and pipe_decode is as it was afterwards.
TEST_P(Mutt_Family, TheTakeMacroKeepsTheDecodedTaglineAndPutsPipeDecodeBack) {
  Write_File(home_ / "Mail/inbox",
             "From alice@example.org Mon Jan  1 12:00:00 2024\n"
             "From: Alice <alice@example.org>\n"
             "To: Tester <tester@example.org>\n"
             "Subject: Lunch\n"
             "Date: Mon, 1 Jan 2024 12:00:00 +0000\n"
             "Message-ID: <lunch-2@example.org>\n"
             "MIME-Version: 1.0\n"
             "Content-Type: text/plain; charset=utf-8\n"
             "Content-Transfer-Encoding: quoted-printable\n"
             "\n"
             "Yes, at noon.\n"
             "\n"
             "... A tagline that the encoding=\n"
             " breaks in two.\n"
             "\n");
  ASSERT_TRUE(Start(Zph_Page_Setting("mutt and NeoMutt", "macro index,pager")));
  ASSERT_TRUE(Shows("Lunch"));
  tmux_.Keys("M-t");
  ASSERT_TRUE(Shows("Press any key"));
  EXPECT_TRUE(Shows("Added to TAKEN.TAG: A tagline that the encoding breaks in two."));
  tmux_.Keys("Enter");
  ASSERT_TRUE(Shows(Index()));
  tmux_.Type(":set ?pipe_decode");
  tmux_.Keys("Enter");
  EXPECT_TRUE(Shows(program_ == "mutt" ? "pipe_decode is unset" : "pipe_decode=\"no\""));
  tmux_.Keys("q");
  EXPECT_EQ(tmux_.Exit_Code(), 0);
  EXPECT_EQ(Read_File(home_ / "zph/tags/TAKEN.TAG"), "A tagline that the encoding breaks in two.\r\n");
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
    // With Version the first run asks nothing; the reply stays 8-bit text.
    // zph(1)'s lines name zph as the editor and turn MultiMail's own
    // tagline window off.
    Write_File(
        home_ / ".mmailrc",
        "Version: 0.52\nUserName: Tester\nInetAddr: tester@example.org\nmmHomeDir: " + home_ / "mmail" +
            "\nUseQPMail: No\nUseColors: No\nBackFill: No\n" + Zph_Page_Setting("MultiMail", "Editor:"));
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
