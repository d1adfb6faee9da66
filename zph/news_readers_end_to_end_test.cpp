// zph in the news readers slrn and tin as Debian installs them, end to end,
// set up with the lines zph(1) shows under MAIL PROGRAMS, taken from the
// page itself. Each runs in a terminal of its own (tmux) with a home folder
// of the test's and reads a local news spool of the test's (no server); an
// article leaves through an inews stand-in and a mail through a sendmail
// stand-in, each kept as a file where the test reads the body.
#include <gtest/gtest.h>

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
using testing_support::Write_Executable;
using testing_support::Write_File;
using testing_support::Write_Keeper;
using testing_support::Zph_Page_Setting;

namespace {

std::string Printed(const std::vector<std::string>& lines) { return ::testing::PrintToString(lines); }

// The home folder of a news reader: the group local.test in a spool under
// ~/news with Alice's article 1, subscribed; bin/fake-inews, which keeps
// each article it is given as ~/posted/N.art. The drafts of both readers
// begin with the headers, so the user's editor types its line at the top of
// the body instead, after the first empty line.
class News_Home : public Mail_Home {
 protected:
  void SetUp() override {
    Mail_Home::SetUp();
    if (IsSkipped()) return;
    std::filesystem::create_directories(home_ / "news/lib");
    std::filesystem::create_directories(home_ / "news/spool/local/test");
    std::filesystem::create_directories(home_ / "work");
    Write_File(home_ / "news/lib/active", "local.test 0000000001 0000000001 y\n");
    Write_File(home_ / "news/lib/active.times", "");
    Write_File(home_ / "news/lib/newsgroups", "local.test\tA group for tests\n");
    const std::string article =
        "Path: localhost!not-for-mail\n"
        "From: Alice <alice@example.org>\n"
        "Newsgroups: local.test\n"
        "Subject: Lunch\n"
        "Date: Mon, 1 Jan 2024 12:00:00 +0000\n"
        "Message-ID: <lunch-1@example.org>\n"
        "Lines: 7\n"
        "\n" +
        std::string(Alice_Body);
    Write_File(home_ / "news/spool/local/test/1", article);
    // The overview line: number, subject, from, date, message id,
    // references, bytes, lines.
    Write_File(
        home_ / "news/spool/local/test/.overview",
        "1\tLunch\tAlice <alice@example.org>\tMon, 1 Jan 2024 12:00:00 +0000\t<lunch-1@example.org>\t\t" +
            std::to_string(article.size()) + "\t7\n");
    Write_Keeper(home_ / "bin/fake-inews", "posted", "art");
    Write_Executable(
        home_ / "bin/typist",
        "#!/bin/sh\n"
        "for file; do :; done\n"
        "awk 'NR > 1 && !typed && $0 == \"\" { print; print \"Typed by the test.\"; typed = 1; next }"
        " { print }' \"$file\" > \"$file.typed\" && cat \"$file.typed\" > \"$file\"\n"
        "rm -f \"$file.typed\"\n");
  }

  // The body of the message kept as ~/`name` ("posted/1.art"), once it is
  // there.
  std::vector<std::string> Sent(const std::string& name) {
    const std::string path = home_ / name;
    EXPECT_TRUE(Until([&] { return Path_Exists(path); }));
    return Path_Exists(path) ? Body_Of(Read_File(path)) : std::vector<std::string>{};
  }

  // The signature at the end of a body: "-- " and one tagline of PICKS.TAG
  // after it, nothing more.
  static ::testing::AssertionResult Ends_In_One_Tagline_Signature(const std::vector<std::string>& body) {
    const size_t n = body.size();
    if (n < 2 || body[n - 2] != "-- " || (body[n - 1] != First && body[n - 1] != Second))
      return ::testing::AssertionFailure() << "no tagline signature at the end of " << Printed(body);
    if (Count(body, "-- ") != 1)
      return ::testing::AssertionFailure() << "two signatures in " << Printed(body);
    return ::testing::AssertionSuccess();
  }
};

// slrn --spool on the spool; ~/.slrnrc holds what points it there and
// posts and mails through the stand-ins, then the page's lines.
class Slrn : public News_Home {
 protected:
  void SetUp() override {
    News_Home::SetUp();
    if (IsSkipped()) return;
    Need("slrn");
    if (IsSkipped()) return;
    // Without a hostname or a ~/.jnewsrc slrn stops at once.
    Write_File(home_ / ".jnewsrc", "local.test: \n");
  }

  // Starts slrn from a folder of its own and opens the group.
  void Start(const std::string& settings) {
    const std::string h = home_.Path();
    std::string rc;
    rc += "set server_object \"spool\"\nset post_object \"inews\"\n";
    rc += "set spool_inn_root \"" + h + "/news/lib\"\n";
    rc += "set spool_active_file \"active\"\nset spool_activetimes_file \"active.times\"\n";
    rc += "set spool_newsgroups_file \"newsgroups\"\n";
    rc += "set spool_root \"" + h + "/news/spool\"\nset spool_nov_root \"" + h + "/news/spool\"\n";
    rc += "set inews_program \"" + h + "/bin/fake-inews\"\n";
    rc += "set sendmail_command \"" + h + "/bin/fake-sendmail -oi -t\"\n";
    rc += "set hostname \"example.org\"\nset username \"tester\"\nset realname \"Tester\"\n";
    Write_File(home_ / ".slrnrc", rc + settings);
    ASSERT_TRUE(tmux_.Start_Clean("slrn --spool", home_ / "work", Env()));
    Walk({{"", "News Groups:"}, {"Space", "Group: local.test"}});
  }

  // r on Alice's article, the editor, y: the mail leaves.
  void Reply() {
    Walk({{"r", "want to reply?"}, {"y", "Mail the message? Yes, No, Edit"}, {"y", "Sending...done"}});
  }

  void Leave() {
    Walk({{"q", "News Groups:"}, {"q", "really want to quit?"}, {"y", ""}});
    EXPECT_EQ(tmux_.Exit_Code(), 0);
  }
};

TEST_F(Slrn, AFollowupEditedAgainIsPostedWithTheLastPickAsItsLastLine) {
  ASSERT_NO_FATAL_FAILURE(Start(Zph_Page_Setting("slrn", "set editor_command")));
  ASSERT_NO_FATAL_FAILURE(Walk({{"f", "want to followup?"}, {"y", ""}}));
  ASSERT_NO_FATAL_FAILURE(Pick(1));
  ASSERT_TRUE(Shows("Post the message? Yes, No, Edit, poStpone"));
  tmux_.Keys("e");
  ASSERT_NO_FATAL_FAILURE(Pick(2));
  ASSERT_NO_FATAL_FAILURE(Walk({{"", "Post the message? Yes, No, Edit, poStpone"}, {"y", "Posting...done"}}));
  std::vector<std::string> body = Sent("posted/1.art");
  // slrn doubles the "." that begins a line of what it hands the posting
  // program, as the news protocol's transfer does (a server takes it off).
  for (std::string& line : body)
    if (!line.empty() && line[0] == '.') line.erase(0, 1);
  ASSERT_FALSE(body.empty());
  EXPECT_EQ(body.back(), Second) << Printed(body);
  EXPECT_EQ(Count(body, First), 0) << Printed(body);
  EXPECT_EQ(Count(body, "Typed by the test."), 2) << Printed(body);
  ASSERT_NO_FATAL_FAILURE(Leave());
}

// The hook gives every mail a new tagline as its signature, and one that
// zph cannot give (no tagline file left) keeps the last.
TEST_F(Slrn, TheHookedSignatureIsOneTaglineAndAFailureKeepsTheLast) {
  Write_File(home_ / ".slrn-zph.sl", Zph_Page_Setting("slrn", "register_hook"));
  ASSERT_NO_FATAL_FAILURE(Start(Zph_Page_Setting("slrn", "set signature")));
  ASSERT_NO_FATAL_FAILURE(Reply());
  const std::vector<std::string> first = Sent("outbox/1.eml");
  EXPECT_TRUE(Ends_In_One_Tagline_Signature(first));
  std::filesystem::remove(home_ / "zph/tags/PICKS.TAG");
  ASSERT_NO_FATAL_FAILURE(Reply());
  const std::vector<std::string> second = Sent("outbox/2.eml");
  EXPECT_TRUE(Ends_In_One_Tagline_Signature(second));
  if (!first.empty() && !second.empty()) {
    EXPECT_EQ(second.back(), first.back());
  }
  ASSERT_NO_FATAL_FAILURE(Leave());
}

// tin on the spool, found through TIN_SPOOLDIR and TIN_LIBDIR; ~/.tin/tinrc
// holds what posts and mails through the stand-ins, then the page's line.
class Tin : public News_Home {
 protected:
  void SetUp() override {
    News_Home::SetUp();
    if (IsSkipped()) return;
    Need("tin");
    if (IsSkipped()) return;
    std::filesystem::create_directories(home_ / ".tin");
    // Without it tin says it cannot open it and waits 2 s at every start.
    Write_File(home_ / ".tin/active.mail", "");
    Write_File(home_ / ".newsrc", "local.test: \n");
  }

  // A tinrc of its own (with a version line, so that tin shows no welcome
  // page; without a full address tin refuses to post), then tin from a
  // folder of its own, on Alice's article.
  void Start(const std::string& settings) {
    const std::string h = home_.Path();
    std::string rc = "# tin configuration file V1.3.18\n";
    rc += "mailer_format=" + h + "/bin/fake-sendmail -oi -t < %F\n";
    rc += "inews_prog=" + h + "/bin/fake-inews\n";
    rc += "mail_address=Tester <tester@example.org>\nmm_network_charset=UTF-8\n";
    Write_File(home_ / ".tin/tinrc", rc + settings);
    std::vector<std::string> env = Env();
    env.push_back("TIN_SPOOLDIR=" + home_ / "news/spool");
    env.push_back("TIN_NOVROOTDIR=" + home_ / "news/spool");
    env.push_back("TIN_LIBDIR=" + home_ / "news/lib");
    ASSERT_TRUE(tmux_.Start_Clean("tin", home_ / "work", env));
    Walk({{"", "Group Selection"}, {"Enter", "local.test ("}, {"Enter", "Last response"}});
  }

  void Leave() {
    Walk({{"q", "local.test ("}, {"q", "Group Selection"}, {"q", "really want to quit?"}, {"y", ""}});
    EXPECT_EQ(tmux_.Exit_Code(), 0) << tmux_.Screen();
  }
};

// tin decides whether the editor changed the draft by its time in whole
// seconds: a draft done within a second counts as unchanged, and the menu
// after it then has postpone chosen, so the key is typed, never ENTER.
TEST_F(Tin, AFollowupEditedAgainIsPostedWithTheLastPickAsItsLastLine) {
  ASSERT_NO_FATAL_FAILURE(Start(Zph_Page_Setting("tin", "editor_format=")));
  tmux_.Keys("f");
  ASSERT_NO_FATAL_FAILURE(Pick(1));
  ASSERT_TRUE(Shows("M=menu, p=post, o=postpone"));
  tmux_.Keys("e");
  ASSERT_NO_FATAL_FAILURE(Pick(2));
  ASSERT_NO_FATAL_FAILURE(Walk({{"", "M=menu, p=post, o=postpone"}, {"p", "Article posted"}}));
  const std::vector<std::string> body = Sent("posted/1.art");
  ASSERT_FALSE(body.empty());
  EXPECT_EQ(body.back(), Second) << Printed(body);
  EXPECT_EQ(Count(body, First), 0) << Printed(body);
  EXPECT_EQ(Count(body, "Typed by the test."), 2) << Printed(body);
  // Keys typed while tin shows that it posted are lost.
  ASSERT_TRUE(Until([&] { return tmux_.Screen().find("Article posted") == std::string::npos; }));
  ASSERT_NO_FATAL_FAILURE(Leave());
}

TEST_F(Tin, TheSignatureCommandGivesOneTagline) {
  ASSERT_NO_FATAL_FAILURE(Start(Zph_Page_Setting("tin", "sigfile=")));
  tmux_.Keys("r");
  ASSERT_TRUE(
      Until([&] { return tmux_.Screen().find("s=send") != std::string::npos; }, "abort mailing? (Y/n)", "n"));
  tmux_.Keys("s");
  EXPECT_TRUE(Ends_In_One_Tagline_Signature(Sent("outbox/1.eml")));
  ASSERT_NO_FATAL_FAILURE(Leave());
}

}  // namespace
