#include "zph/draft.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testsupport/test_files.h"
#include "zph/reply.h"

using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

// The reply lines of each run of zph --edit.
using Runs = std::vector<std::vector<std::string>>;

// Runs of zph --edit on the draft, one after another, from the current
// folder (where DRAFTS.ZPH is kept); the draft afterwards.
std::string After_Runs(const std::string& draft, const Runs& runs) {
  for (const auto& lines : runs) {
    zph::Zph z;
    z.Draft_File = draft;
    for (const std::string& line : lines) {
      zph::Add_To_Draft(z, line);
      z.Multi_Mode = true;  // as Append_Tag leaves it
    }
  }
  return Path_Exists(draft) ? Read_File(draft) : "<none>";
}

TEST(Add_To_Draft, PutsTheRunsLinesInThePlaceOfThoseOfTheRunBefore) {
  struct Case {
    const char* what;
    std::string draft;  // "<none>": no file yet
    Runs runs;
    std::string edit_between;  // put in place of the draft before the last run
    std::string result;
  } cases[] = {
      {"an empty draft", "", {{"... a"}}, "", "... a\n"},
      {"no draft yet", "<none>", {{"... a"}}, "", "... a\n"},
      {"under the text", "Hello.\n", {{"... a"}}, "", "Hello.\n... a\n"},
      {"a last line without its end", "Hello.", {{"... a"}}, "", "Hello.\n... a\n"},
      {"several lines of one run", "Hello.\n", {{"... a", "... b"}}, "", "Hello.\n... a\n... b\n"},
      {"the run before replaced", "Hello.\n", {{"... a", "... b"}, {"... c"}}, "", "Hello.\n... c\n"},
      {"the draft is only the lines", "", {{"... a"}, {"... b"}}, "", "... b\n"},
      // MultiMail hands the draft over again without the last line end.
      {"the last line end lost", "Hello.\n", {{"... a"}, {"... b"}}, "Hello.\n... a", "Hello.\n... b\n"},
      // What is not exactly as written is the user's and stays.
      {"the tagline changed",
       "Hello.\n",
       {{"... a"}, {"... b"}},
       "Hello.\n... a!\n",
       "Hello.\n... a!\n... b\n"},
      {"text under it",
       "Hello.\n",
       {{"... a"}, {"... b"}},
       "Hello.\n... a\nP.S.\n",
       "Hello.\n... a\nP.S.\n... b\n"},
      {"joined to the line above",
       "Hello.\n",
       {{"... a"}, {"... b"}},
       "Hello.... a\n",
       "Hello.... a\n... b\n"},
      {"only one of two left", "Hi\n", {{"... a", "... b"}, {"... c"}}, "Hi\n... b\n", "Hi\n... b\n... c\n"},
      // A new message in a draft file used again (slrn's ~/.followup), whose
      // signature tagline is the line the run before put there.
      {"the same line as a signature",
       "",
       {{"... a"}, {"... b"}},
       "Hi\n-- \n... a\n",
       "Hi\n-- \n... a\n... b\n"},
      {"under a signature", "", {{"... a"}, {"... b"}}, "Hi\n-- \n... s\n... a\n", "Hi\n-- \n... s\n... b\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Temp_Dir dir(true);
    const std::string draft = dir / "draft";
    if (c.draft != "<none>") Write_File(draft, c.draft);
    After_Runs(draft, Runs(c.runs.begin(), c.runs.end() - 1));
    if (!c.edit_between.empty()) Write_File(draft, c.edit_between);
    EXPECT_EQ(After_Runs(draft, {c.runs.back()}), c.result);
  }
}

// MultiMail writes the message it hands over again to a new file of the
// same folder, without the last line end: the lines of the draft before are
// recognised there, and only there.
TEST(Add_To_Draft, ADraftHandedOverAgainUnderANewNameWithoutItsLastLineEnd) {
  struct Case {
    const char* what;
    std::string folder;  // of the second draft
    std::string second;  // the second draft as it comes
    std::string result;
  } cases[] = {
      {"without the last line end", "work", "Hello.\n... a", "Hello.\n... b\n"},
      {"with it: a new message", "work", "Hello.\n... a\n", "Hello.\n... a\n... b\n"},
      {"in another folder", "other", "Hello.\n... a", "Hello.\n... a\n... b\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Temp_Dir dir(true);
    mkdir((dir / "work").c_str(), 0755);
    mkdir((dir / "other").c_str(), 0755);
    Write_File(dir / "work/tmp1.txt", "Hello.\n");
    After_Runs(dir / "work/tmp1.txt", {{"... a"}});
    const std::string second = dir / (c.folder + "/tmp3.txt");
    Write_File(second, c.second);
    EXPECT_EQ(After_Runs(second, {{"... b"}}), c.result);
  }
}

// The draft is the user's: replaced in one step with its mode, through a
// link to it; what one draft got does not touch another's; the record
// keeps the last drafts only.
TEST(Add_To_Draft, KeepsTheDraftsModeFollowsALinkAndRemembersTheLastDrafts) {
  Temp_Dir dir(true);
  Temp_Dir drafts;
  const std::string real = drafts / "real", link = drafts / "link", other = drafts / "other";
  Write_File(real, "Text\n");
  chmod(real.c_str(), 0600);
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  Write_File(other, "Other\n");
  After_Runs(link, {{"... a"}});
  After_Runs(other, {{"... a"}});
  EXPECT_EQ(After_Runs(link, {{"... b"}}), "Text\n... b\n");
  EXPECT_EQ(Read_File(other), "Other\n... a\n");
  struct stat st {};
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(testing_support::Temp_Files_In(drafts.Path()), std::vector<std::string>{});

  std::vector<zph::Draft_Record> records = zph::Read_Draft_Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], (zph::Draft_Record{real, {"... b"}}));
  for (size_t i = 0; i < zph::Max_Draft_Records; ++i) {
    const std::string name = drafts / ("d" + std::to_string(i));
    After_Runs(name, {{"... x"}});
  }
  records = zph::Read_Draft_Records();
  ASSERT_EQ(records.size(), zph::Max_Draft_Records);
  EXPECT_EQ(records[0].Draft, drafts / ("d" + std::to_string(zph::Max_Draft_Records - 1)));
  // The oldest are forgotten: a run now adds under their lines.
  EXPECT_EQ(After_Runs(link, {{"... c"}}), "Text\n... b\n... c\n");
}

// A draft that may not be written stays as it was: run-time error 5.
TEST(Add_To_Draft, AReadOnlyDraftIsError5AndStays) {
  Temp_Dir dir(true);
  const std::string draft = dir / "draft";
  Write_File(draft, "Text\n");
  chmod(draft.c_str(), 0444);
  zph::Zph z;
  z.Draft_File = draft;
  EXPECT_EQ(testing_support::Error_Code_Of([&] { zph::Add_To_Draft(z, "... a"); }), 5);
  EXPECT_EQ(Read_File(draft), "Text\n");
  EXPECT_FALSE(Path_Exists(dir / zph::Draft_Record_File));
}

// Under zph --edit every reply goes to the draft, in the locale's
// character set, and XR.REP is not touched.
TEST(Write_Reply_Line, GoesToTheDraftUnderEdit) {
  Temp_Dir dir(true);
  zph::Zph z;
  z.Config.Padding = "...";
  z.Config.Out_Path = dir.Path() + "/";
  z.Draft_File = dir / "draft";
  Write_File(z.Draft_File, "Hi\n");
  zph::Append_Tag(z, "one", host::Text_Encoding::Ascii);
  zph::Append_Tag(z, "two", host::Text_Encoding::Ascii);
  EXPECT_EQ(Read_File(z.Draft_File), "Hi\n... one\n... two\n");
  EXPECT_FALSE(Path_Exists(dir / "XR.REP"));
}

}  // namespace
