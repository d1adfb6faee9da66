#include "zph/reply.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "testsupport/in_child.h"
#include "testsupport/planted_links.h"
#include "zph/browser_test_fixture.h"

using browser_test::Browser;
using browser_test::Numbered;
using testing_support::Dos_Lines;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Write_File;
namespace key = browser_test::key;

namespace {

const std::vector<std::string> Tags = {"Hello", "Second line", "third Line"};

// The confirm window on a 25-line screen: rows 9 to 15, the prompt on 11,
// the text on 13.
constexpr int Prompt_Row = 11, Text_Row = 13;

TEST(Append_Tag, FirstLineOfARunReplacesTheOldFileLaterOnesAreAdded) {
  struct Case {
    const char* padding;
    const char* first_line;
  };
  for (const Case& c : {Case{">", "> Hello"}, Case{"", " Hello"}, Case{"Tag:", "Tag: Hello"}}) {
    Browser b;
    b.z.Config.Padding = c.padding;
    Write_File(b.Path("XR.REP"), "from an earlier run\r\n");
    zph::Append_Tag(b.z, "Hello", host::Text_Encoding::Ascii);
    EXPECT_TRUE(b.z.Multi_Mode);
    zph::Append_Tag(b.z, "World", host::Text_Encoding::Ascii);
    EXPECT_EQ(b.Reply(), std::string(c.first_line) + "\r\n" + c.padding + " World\r\n");
  }
}

ino_t Inode_Of(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_ino;
}

// The first write of a run puts a new XR.REP in the old one's place in one
// step; when it fails (here past a file size limit, as on a full disk) the
// old file stays whole. The later lines are added to the file in place.
TEST(Append_Tag, TheFirstWriteReplacesTheFileInOneStepLaterOnesAppend) {
  Browser b;
  Write_File(b.Path("XR.REP"), "from an earlier run\r\n");
  int ended = testing_support::In_Child([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{40, 40};
    setrlimit(RLIMIT_FSIZE, &limit);
    zph::Append_Tag(b.z, std::string(76, 'x'), host::Text_Encoding::Ascii);
  });
  EXPECT_EQ(ended, host::Disk_Write_Error);
  EXPECT_EQ(b.Reply(), "from an earlier run\r\n");
  EXPECT_EQ(testing_support::Temp_Files_In(b.dir.Path()), std::vector<std::string>{});

  zph::Append_Tag(b.z, "one", host::Text_Encoding::Ascii);
  const ino_t first = Inode_Of(b.Path("XR.REP"));
  zph::Append_Tag(b.z, "two", host::Text_Encoding::Ascii);
  EXPECT_EQ(Inode_Of(b.Path("XR.REP")), first);
  EXPECT_EQ(b.Reply(), "> one\r\n> two\r\n");
}

// XR.REP and the split files must be regular files that may be changed:
// a FIFO is error 5 at once (the alarm would end a wait), a read-only file
// is error 5 whether it is replaced or added to; neither changes.
// The reply line in the character set asked for: the file's bytes (with
// the padding in the tagline's set), UTF-8 or code page 437.
TEST(Reply_Line, InTheCharacterSetAskedFor) {
  using zph::Reply_Charset;
  const auto Ascii = host::Text_Encoding::Ascii, Cp437 = host::Text_Encoding::Cp437,
             Utf8 = host::Text_Encoding::Utf8;
  struct Case {
    Reply_Charset reply;
    std::string padding, text;
    host::Text_Encoding encoding;
    std::string line;
  };
  const Case cases[] = {
      {Reply_Charset::As_File, ">", "Caf\xC3\xA9", Utf8, "> Caf\xC3\xA9"},
      {Reply_Charset::As_File, ">", "Caf\x82", Cp437, "> Caf\x82"},
      {Reply_Charset::As_File, "\xAF", "Caf\xC3\xA9", Utf8, "\xC2\xBB Caf\xC3\xA9"},  // a 437 padding
      {Reply_Charset::As_File, "\xAF", "plain", Ascii, "\xAF plain"},
      {Reply_Charset::As_File, "\xC2\xBB", "Caf\x82", Cp437, "\xAF Caf\x82"},  // a UTF-8 padding
      {Reply_Charset::Utf8, ">", "Caf\x82", Cp437, "> Caf\xC3\xA9"},
      {Reply_Charset::Utf8, "\xAF", "Caf\xC3\xA9", Utf8, "\xC2\xBB Caf\xC3\xA9"},
      {Reply_Charset::Cp437, ">", "Caf\u00E9 \u20AC5", Utf8, "> Caf\x82 ?5"},
      {Reply_Charset::Cp437, "\xC2\xBB", "Caf\x82", Cp437, "\xAF Caf\x82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.line));
    Browser b;
    b.z.Reply_In = c.reply;
    b.z.Config.Padding = c.padding;
    EXPECT_EQ(zph::Reply_Line(b.z, c.text, c.encoding), c.line);
  }
  // For a terminal or a mail program: the locale's set, whatever the setting.
  Browser b;
  b.z.Reply_In = Reply_Charset::Cp437;
  EXPECT_EQ(zph::In_Locale_Charset(b.z, "Caf\x82", Cp437), "Caf\xC3\xA9");
  b.z.Config.Padding = "\xAF";
  EXPECT_EQ(zph::Reply_Line_In_Locale(b.z, "Caf\x82", Cp437), "\xC2\xBB Caf\xC3\xA9");
  b.z.Locale = Cp437;
  EXPECT_EQ(zph::In_Locale_Charset(b.z, "Caf\xC3\xA9 \xE2\x82\xAC", Utf8), "Caf\x82 ?");
}

TEST(Reply_File, AFifoOrAReadOnlyFileIsError5AndStays) {
  struct Case {
    const char* name;
    bool fifo;
    bool multi;  // after a first "M": appending
  } cases[] = {{"FIFO, first write", true, false}, {"FIFO, later write", true, true},
               {"read-only, first write", false, false}, {"read-only, later write", false, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Browser b;
    if (c.multi) zph::Append_Tag(b.z, "first", host::Text_Encoding::Ascii);
    if (c.fifo) {
      std::remove(b.Path("XR.REP").c_str());
      ASSERT_EQ(mkfifo(b.Path("XR.REP").c_str(), 0644), 0);
    } else {
      Write_File(b.Path("XR.REP"), "kept\r\n");
      chmod(b.Path("XR.REP").c_str(), 0444);
    }
    EXPECT_EQ(testing_support::In_Child([&] { zph::Append_Tag(b.z, "x", host::Text_Encoding::Ascii); }, 10), host::Access_Denied);
    if (!c.fifo) {
      EXPECT_EQ(b.Reply(), "kept\r\n");
    }
  }
  Browser b;
  b.Tag_File("A.TAG", Tags);
  ASSERT_EQ(mkfifo(b.Path("zphout.1").c_str(), 0644), 0);
  b.Start();
  EXPECT_EQ(testing_support::In_Child([&] { b.Keys({key::Ctrl_S}); }, 10), host::Access_Denied);
}

// Every file zph makes anew replaces a link planted under its name, in any
// letter case, and writes nothing through it: the file the link led to stays
// as it was, and nothing is made where it led.
TEST(Reply_File, FilesMadeAnewReplaceALinkUnderTheirName) {
  struct Made {
    const char* name;
    std::vector<host::Bios_Key> keys;  // in the file list; they end the run
    const char* starts;                // what the file begins with
  } made[] = {
      {"XR.REP", {key::Enter, key::Enter, key::Enter}, "> Hello\r\n"},  // ENTER on a tagline, ENTER to write
      {"XR.REP", {key::Enter, key::Ch('T'), key::Enter}, ">"},          // T: five random taglines
      {"zphout.1", {key::Ctrl_S}, "Line 1\r\n"},
      {"zphout.2", {key::Ctrl_S}, "Line 80\r\n"},
  };
  for (const Made& m : made) {
    for (const testing_support::Planting& p : testing_support::Plantings()) {
      SCOPED_TRACE(std::string(m.name) + ": " + p.What);
      Browser b;
      b.Tag_File("A.TAG", m.keys[0] == key::Ctrl_S ? Numbered(100) : Tags);
      testing_support::Outside_Folder outside;
      const std::string planted = b.Path(p.Spelled(m.name));
      outside.Plant(planted, p.Leads);
      b.Start();
      EXPECT_EQ(b.Keys(m.keys), 0);
      EXPECT_TRUE(outside.Untouched());
      ASSERT_TRUE(testing_support::Is_Plain_File(planted));
      EXPECT_EQ(Read_File(planted).rfind(m.starts, 0), 0u);
    }
  }
}

// "M" adds to the XR.REP that the run's first line made, and to nothing
// else: a link put under its name since is error 5, and neither the file it
// leads to nor the place where it leads nowhere is written.
TEST(Append_Tag, ALinkPutUnderTheReplyFileSinceIsNotWrittenThrough) {
  for (const testing_support::Planting& p : testing_support::Plantings()) {
    if (p.Capitals) continue;  // the name the first line made is the one used
    SCOPED_TRACE(p.What);
    Browser b;
    testing_support::Outside_Folder outside;
    zph::Append_Tag(b.z, "first", host::Text_Encoding::Ascii);
    outside.Plant(b.Path("XR.REP"), p.Leads);
    EXPECT_EQ(testing_support::Error_Code_Of([&] { zph::Append_Tag(b.z, "second", host::Text_Encoding::Ascii); }), host::Access_Denied);
    EXPECT_TRUE(outside.Untouched());
  }
}

TEST(Write_Tag, WindowShowsPromptAndTextAndEscWritesNothing) {
  Browser b;
  b.Tag_File("A.TAG", Tags);
  b.Open({});
  b.Keys({key::Down});
  auto text = b.con.Text_Rows();
  auto attrs = b.con.Attr_Rows();
  b.con.Forget();
  EXPECT_EQ(b.Keys({key::Enter, key::Esc}), -1);

  int i = b.con.Shown_At(6, Prompt_Row, "ENTER to accept, ESC to Reselect, E To Edit, M for Multiple Taglines");
  ASSERT_GE(i, 0);
  const auto& seen = b.con.Seen[size_t(i)];
  EXPECT_EQ(seen[Text_Row].substr(0, 15), "\xBA Second line  ");
  EXPECT_EQ(uint8_t(seen[9][0]), 0xC9);
  EXPECT_EQ(uint8_t(seen[15][79]), 0xBC);
  EXPECT_EQ(seen[8], text[8]);
  EXPECT_EQ(seen[16], text[16]);
  EXPECT_EQ(b.con.Seen_Attr(i, 0, 9), b.Slots(14, 15));
  EXPECT_EQ(b.con.Seen_Attr(i, 1, 12), b.Slots(14, 15));
  EXPECT_EQ(b.con.Seen_Attr(i, 2, 12), b.Slots(16, 17));
  EXPECT_EQ(b.con.Seen_Attr(i, 77, 12), b.Slots(16, 17));
  EXPECT_EQ(b.con.Seen_Attr(i, 78, 12), b.Slots(14, 15));
  EXPECT_EQ(b.con.Seen_Attr(i, 6, Prompt_Row), b.Slots(18, 17));
  EXPECT_EQ(b.con.Seen_Attr(i, 2, Text_Row), b.Slots(16, 17));

  // ESC: nothing written, the list as it was with the same line highlighted.
  EXPECT_FALSE(b.Has_Reply());
  EXPECT_EQ(b.con.Text_Rows(), text);
  EXPECT_EQ(b.con.Attr_Rows(), attrs);
  EXPECT_EQ(zph::Current_Tagline(b.z.Store), "Second line");
}

TEST(Write_Tag, EnterReplacesAnOldReplyFileAndEndsTheRun) {
  Browser b;
  b.Tag_File("A.TAG", Tags);
  Write_File(b.Path("XR.REP"), "old 1\r\nold 2\r\n");
  b.Open({});
  EXPECT_EQ(b.Keys({key::Down, key::Down, key::Enter, key::Enter}), 0);
  EXPECT_EQ(b.Reply(), "> third Line\r\n");
}

TEST(Write_Tag, MultipleTaglinesCollectInOrder) {
  {
    // M in the confirm window, then ENTER in the window of another line.
    Browser b;
    b.Tag_File("A.TAG", Tags);
    Write_File(b.Path("XR.REP"), "old\r\n");
    b.Open({});
    EXPECT_EQ(b.Keys({key::Enter, key::Ch('m')}), -1);
    EXPECT_EQ(b.z.Win.Stack.size(), 2u);  // back in the browser
    EXPECT_EQ(b.Reply(), "> Hello\r\n");
    EXPECT_EQ(b.Keys({key::Down, key::Enter, key::Enter}), 0);
    EXPECT_EQ(b.Reply(), "> Hello\r\n> Second line\r\n");
  }
  {
    // M twice in the browser, then ALT X: the two lines stay.
    Browser b;
    b.Tag_File("A.TAG", Tags);
    b.Open({});
    EXPECT_EQ(b.Keys({key::Ch('m'), key::Down, key::Ch('M'), key::Alt_X}), 0);
    EXPECT_EQ(b.Reply(), "> Hello\r\n> Second line\r\n");
  }
}

TEST(Write_Tag, EditChangesOnlyTheTextWritten) {
  {
    Browser b;
    b.Tag_File("A.TAG", Tags);
    b.Open({});
    // ENTER, E, the new text, ENTER in the editor, ENTER in the window.
    b.con.Push_Key(key::Enter);
    b.con.Push_Key(key::Ch('e'));
    EXPECT_EQ(b.Text("Edited text\r\r"), 0);
    EXPECT_EQ(b.Reply(), "> Edited text\r\n");
    EXPECT_EQ(Read_File(b.Path("A.TAG")), Dos_Lines(Tags));
  }
  {
    // ESC in the editor keeps the text; the window stays for ENTER.
    Browser b;
    b.Tag_File("A.TAG", Tags);
    b.Open({});
    EXPECT_EQ(b.Keys({key::Enter, key::Ch('E'), key::Ch('x'), key::Esc, key::Enter}), 0);
    EXPECT_EQ(b.Reply(), "> Hello\r\n");
  }
}

TEST(Write_Tag, AShiftedTaglineIsWrittenShifted) {
  Browser b;
  b.Tag_File("A.TAG", Tags);
  b.Open({key::Down});
  EXPECT_EQ(b.Keys({key::Down, key::Shift_F(3), key::Enter}), 0);
  EXPECT_EQ(b.Reply(), "> SECOND LINE\r\n");
  EXPECT_EQ(Read_File(b.Path("A.TAG")), Dos_Lines(Tags));
}

// A UTF-8 tagline styled, shown and edited as characters, written as UTF-8.
TEST(Write_Tag, AUtf8TaglineIsShownStyledAndEditedAsCharacters) {
  Browser b;
  b.Tag_File("A.TAG", {"d\xC3\xA9\xC3\xA7u \xE6\xBC\xA2"});
  b.Open({});
  // SHIFT F3, then E, keep the text, overwrite its fourth character, accept.
  for (auto k : {key::Shift_F(3), key::Ch('e'), key::Ext(77), key::Ext(77), key::Ext(77)}) b.con.Push_Key(k);
  b.con.Push_Bytes("\xC3\xA4\r");
  EXPECT_EQ(b.Keys({key::Enter}), 0);
  // One cell a character: the wide one as the stand-in (? in code page 437).
  EXPECT_TRUE(b.con.Was_Shown(2, Text_Row, "D\x90\x80U ?  "));
  EXPECT_TRUE(b.con.Was_Shown(2, Text_Row, "D\x90\x80\x84 ?  "));
  EXPECT_EQ(b.Reply(), "> D\xC3\x89\xC3\x87\xC3\xA4 \xE6\xBC\xA2\r\n");
}

TEST(Write_Tag, ALongTransformedTextStaysInsideTheWindow) {
  Browser b;
  b.Tag_File("A.TAG", Tags);
  b.Open({});
  auto before = b.con.Text_Rows();
  std::string long_text;
  for (int i = 0; i < 200; ++i) long_text.push_back(char('a' + i % 26));
  b.con.Push_Key(key::Enter);
  EXPECT_THROW(zph::Write_Tag(b.z, long_text, host::Text_Encoding::Cp437), host::Program_End);
  int i = b.con.Shown_At(6, Prompt_Row, "ENTER to accept");
  ASSERT_GE(i, 0);
  const auto& seen = b.con.Seen[size_t(i)];
  EXPECT_EQ(seen[Text_Row].substr(2, 76), long_text.substr(0, 76));
  EXPECT_EQ(seen[Text_Row + 1].substr(2, 76), long_text.substr(76, 76));
  for (int row : {Text_Row, Text_Row + 1}) {
    EXPECT_EQ(uint8_t(seen[size_t(row)][0]), 0xBA);
    EXPECT_EQ(uint8_t(seen[size_t(row)][79]), 0xBA);
  }
  EXPECT_EQ(uint8_t(seen[15][1]), 0xCD);
  EXPECT_EQ(seen[16], before[16]);
  // The whole text is written.
  EXPECT_EQ(b.Reply(), "> " + long_text + "\r\n");
}

TEST(Write_Tag, ThePromptPhrasesAreMouseButtons) {
  struct Click {
    int col;               // 0-based screen column on the prompt's row
    const char* outcome;  // "enter", "esc", "multi" or "none"
  };
  const Click clicks[] = {{6, "enter"}, {21, "enter"}, {22, "esc"},   {38, "esc"},  {50, "multi"},
                          {73, "multi"}, {5, "none"},  {74, "none"}};
  for (const Click& c : clicks) {
    SCOPED_TRACE("column " + std::to_string(c.col));
    Browser b;
    b.With_Mouse();
    b.Tag_File("A.TAG", Tags);
    b.Start();
    // ENTER opens the file, ENTER the confirm window; the click comes (its
    // press and release in one read); DOWN then moves the bar only when the
    // window is gone, and ESC closes a window that the click left open.
    b.con.Push_Key(key::Enter);
    b.con.Push_Key(key::Enter);
    b.Click(c.col, Prompt_Row);
    b.con.Push_Key(key::Down);
    b.con.Push_Key(key::Esc);
    int code = b.Keys({});
    std::string outcome = code == 0                     ? "enter"
                          : b.Has_Reply()               ? "multi"
                          : b.z.Store.Tag_Row == 2      ? "esc"
                                                        : "none";
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(b.z.Win.Stack.size(), code == 0 ? 3u : 2u);
    if (outcome == "enter" || outcome == "multi") {
      EXPECT_EQ(b.Reply(), "> Hello\r\n");
    }
  }
}

TEST(Write_Tag, TheEditPhraseOpensTheEditorOnTheText) {
  // Columns 39 and 49 are the edges of the E phrase (with its blank before).
  for (int col : {39, 49}) {
    SCOPED_TRACE("column " + std::to_string(col));
    Browser b;
    b.With_Mouse();
    b.Tag_File("A.TAG", Tags);
    b.Start();
    b.con.Push_Key(key::Enter);
    b.con.Push_Key(key::Enter);
    b.Click(col, Prompt_Row);
    b.con.Push_Text("New\r\r");
    EXPECT_EQ(b.Keys({}), 0);
    EXPECT_EQ(b.Reply(), "> New\r\n");
    EXPECT_EQ(Read_File(b.Path("A.TAG")), Dos_Lines(Tags));
  }
}

TEST(Write_Tag, AReplyFolderThatIsNotThereIsTheRunTimeError) {
  Browser b;
  b.Tag_File("A.TAG", Tags);
  b.z.Config.Out_Path = b.Path("missing") + "/";
  b.Open({});
  try {
    b.Keys({key::Enter, key::Enter});
    FAIL() << "no run-time error";
  } catch (const host::Run_Error& e) {
    EXPECT_EQ(e.Code(), 3);
  }
}

std::vector<std::string> Split_Lines(Browser& b, int n) {
  std::string bytes = Read_File(b.Path("zphout." + std::to_string(n)));
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(Split_Tag_File, CutsTheFileIntoFilesOfOneLessThanTheSplitCount) {
  Browser b;
  b.Tag_File("A.TAG", Numbered(200));
  b.Start();
  EXPECT_EQ(b.Keys({key::Ctrl_S}), 0);
  auto all = Numbered(200);
  EXPECT_EQ(Split_Lines(b, 1), std::vector<std::string>(all.begin(), all.begin() + 79));
  EXPECT_EQ(Split_Lines(b, 2), std::vector<std::string>(all.begin() + 79, all.begin() + 158));
  EXPECT_EQ(Split_Lines(b, 3), std::vector<std::string>(all.begin() + 158, all.end()));
  EXPECT_FALSE(Path_Exists(b.Path("zphout.4")));
}

TEST(Split_Tag_File, AnEmptyFileGivesOneEmptySplitFile) {
  Browser b;
  b.Tag_File("A.TAG", {});
  b.Start();
  EXPECT_EQ(b.Keys({key::Ctrl_S}), 0);
  EXPECT_EQ(Read_File(b.Path("zphout.1")), "");
  EXPECT_FALSE(Path_Exists(b.Path("zphout.2")));
}

TEST(Split_Tag_File, FilesEndWhereTheInputEndsWithNoEmptyFileAfterThem) {
  struct Case {
    int lines, split_count;
    std::vector<int> sizes;  // lines of zphout.1, zphout.2, ...
  };
  const Case cases[] = {
      {79, 80, {79}},        {80, 80, {79, 1}},    {158, 80, {79, 79}},
      {159, 80, {79, 79, 1}}, {3, 2, {1, 1, 1}},    {1, 255, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + " lines, split count " + std::to_string(c.split_count));
    Browser b;
    b.z.Config.Split_Count = uint8_t(c.split_count);
    b.Tag_File("A.TAG", Numbered(c.lines));
    b.Start();
    EXPECT_EQ(b.Keys({key::Ctrl_S}), 0);
    auto all = Numbered(c.lines);
    auto from = all.begin();
    for (size_t n = 1; n <= c.sizes.size(); ++n) {
      EXPECT_EQ(Split_Lines(b, int(n)), std::vector<std::string>(from, from + c.sizes[n - 1])) << n;
      from += c.sizes[n - 1];
    }
    EXPECT_FALSE(Path_Exists(b.Path("zphout." + std::to_string(c.sizes.size() + 1))));
  }
}

TEST(Split_Tag_File, LinesKeepTheirFirst255CharactersNotJustATaglinesWorth) {
  Browser b;
  const std::string long_line = std::string(200, 'a') + std::string(100, 'b');
  b.Tag_File("A.TAG", {"short", long_line, "after"});
  b.Start();
  EXPECT_EQ(b.Keys({key::Ctrl_S}), 0);
  EXPECT_EQ(Split_Lines(b, 1), (std::vector<std::string>{"short", long_line.substr(0, 255), "after"}));
}

TEST(Split_Tag_File, AUtf8LineIsCutAfterIts255thCharacter) {
  Browser b;
  std::string long_line;
  for (int i = 0; i < 300; ++i) long_line += "\xC3\xA9";
  b.Tag_File("A.TAG", {long_line});
  b.Start();
  EXPECT_EQ(b.Keys({key::Ctrl_S}), 0);
  EXPECT_EQ(Split_Lines(b, 1), (std::vector<std::string>{long_line.substr(0, 2 * 255)}));
}

TEST(Split_Tag_File, ASplitCountBelowTwoIsRefusedAndTheBrowserStays) {
  for (int count : {0, 1}) {
    SCOPED_TRACE(count);
    Browser b;
    b.z.Config.Split_Count = uint8_t(count);
    b.Tag_File("A.TAG", Numbered(5));
    b.Start();
    auto text = b.con.Text_Rows();
    auto attrs = b.con.Attr_Rows();
    b.con.Forget();
    EXPECT_EQ(b.Keys({key::Ctrl_S, key::Ch(' ')}), -1);
    EXPECT_FALSE(Path_Exists(b.Path("zphout.1")));
    int i = -1;
    for (size_t k = 0; k < b.con.Seen.size(); ++k)
      if (b.con.Seen[k][12].find("Split Count must be 2 or more") != std::string::npos) i = int(k);
    ASSERT_GE(i, 0);
    int col = int(b.con.Seen[size_t(i)][12].find("Split Count"));
    EXPECT_EQ(b.con.Seen_Attr(i, col, 12), b.Slots(26, 27));
    EXPECT_EQ(b.con.Seen_Attr(i, col - 2, 10), b.Slots(24, 25));
    EXPECT_EQ(b.con.Text_Rows(), text);
    EXPECT_EQ(b.con.Attr_Rows(), attrs);
    EXPECT_TRUE(b.z.Store.File_Mode);
  }
}

TEST(Split_Tag_File, NumbersGoOnPast999WithoutReusingNames) {
  Browser b;
  b.z.Config.Split_Count = 2;  // one line per file
  b.Tag_File("A.TAG", Numbered(1001));
  b.Start();
  EXPECT_EQ(b.Keys({key::Ctrl_S}), 0);
  for (int n : {1, 100, 999, 1000, 1001})
    EXPECT_EQ(Split_Lines(b, n), std::vector<std::string>{"Line " + std::to_string(n)}) << n;
  EXPECT_FALSE(Path_Exists(b.Path("zphout.1002")));
  // The next start removes them all, those past 999 too.
  zph::Remove_Split_Files(b.z);
  for (int n : {1, 999, 1000, 1001}) EXPECT_FALSE(Path_Exists(b.Path("zphout." + std::to_string(n)))) << n;
}

}  // namespace
