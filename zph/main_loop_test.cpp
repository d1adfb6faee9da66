/*
 * Drives In_key2, Read_Command and the browse loop through the Browser fixture: each case builds a
 * fresh Browser with tagline files, starts it in the file list (Start) or on the taglines (Open),
 * feeds keys and checks the exit code, the files, the list positions and the screen. Snapshot
 * bundles all of these so that one equality shows a key changed nothing.
 */
#include "zph/main_loop.h"

#include <gtest/gtest.h>

#include "zph/browser_test_fixture.h"
#include "zph/commands.h"

using browser_test::Browser;
using browser_test::Numbered;
using testing_support::Dos_Lines;
using testing_support::Path_Exists;
using testing_support::Read_File;
namespace key = browser_test::key;

namespace {

// The tests expect "Hello there" as the current tagline after Open; Down selects "Second line",
// which is why a delete leaves the other two.
const std::vector<std::string> Tags = {"Hello there", "Second line", "third Line"};

// Everything a key could change: the screen, the positions, the files.
struct Snapshot {
  // The screen's text rows and attribute rows as the console holds them.
  std::vector<std::string> text, attrs;
  bool file_mode;
  int file_row, file_screen, tag_row, tag_screen;
  // The depth of the window stack, so a pop-up left open shows up.
  size_t windows;
  std::string tag_file;
  // Whether the reply file and zphout.1 exist.
  bool reply, split;
  // Defaulted memberwise comparison (C++20), so a new field is compared without further code.
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(Browser& b) {
  const zph::Tag_Store& s = b.z.Store;
  return {b.con.Text_Rows(), b.con.Attr_Rows(), s.File_Mode, s.File_Row, s.File_Screen, s.Tag_Row,
          s.Tag_Screen, b.z.Win.Stack.size(), Read_File(b.Path("A.TAG")), b.Has_Reply(),
          Path_Exists(b.Path("zphout.1"))};
}

struct Idle_Case {
  const char* name;
  host::Bios_Key key;
};

TEST(In_key2, KeysOutsideTheirModeDoNothing) {
  using namespace key;
  // Keys the test expects to do nothing while the file list is shown.
  const Idle_Case in_file_list[] = {
      {"R", Ch('r')},      {"T", Ch('T')},          {"S", Ch('s')},          {"E", Ch('e')},
      {"M", Ch('m')},      {"INS", Ins},            {"DEL", Del},            {"CTRL Y", Ctrl_Y},
      {"ESC", Esc},        {"TAB", Ch('\t')},       {"Q", Ch('q')},          {"F3", Ext(61)},
      {"SHIFT F1", Shift_F(1)}, {"SHIFT F2", Shift_F(2)}, {"SHIFT F3", Shift_F(3)},
      {"SHIFT F4", Shift_F(4)}, {"SHIFT F5", Shift_F(5)}, {"SHIFT F6", Shift_F(6)},
      {"SHIFT F7", Shift_F(7)}, {"SHIFT F8", Shift_F(8)}, {"C", Ch('c')}, {"ALT M", Alt_M},
  };
  // Keys the test expects to do nothing while the taglines are shown.
  const Idle_Case in_taglines[] = {
      {"CTRL S", Ctrl_S}, {"ESC", Esc}, {"TAB", Ch('\t')}, {"X", Ch('x')}, {"F3", Ext(61)},
  };
  for (bool file_list : {true, false}) {
    // A vector is built from either array because the two arrays differ in length, so a
    // conditional cannot choose between them directly.
    for (const Idle_Case& c : file_list ? std::vector<Idle_Case>(std::begin(in_file_list), std::end(in_file_list))
                                        : std::vector<Idle_Case>(std::begin(in_taglines), std::end(in_taglines))) {
      SCOPED_TRACE(std::string(c.name) + (file_list ? " in the file list" : " on the taglines"));
      Browser b;
      b.Tag_File("A.TAG", Tags);
      if (file_list) b.Start();
      else b.Open();
      Snapshot before = Take(b);
      // -1 is what Keys gives here, where no key ends the run; the quit tests expect 0.
      EXPECT_EQ(b.Keys({c.key}), -1);
      EXPECT_TRUE(Take(b) == before);
    }
  }
}

TEST(In_key2, EnterOnAFileOpensItWithoutAlsoOfferingItsFirstLine) {
  Browser b;
  b.Tag_File("A.TAG", Tags);
  b.Start();
  b.Keys({key::Enter});
  EXPECT_FALSE(b.z.Store.File_Mode);
  EXPECT_EQ(b.z.Win.Stack.size(), 2u);  // no confirm window on top
  EXPECT_FALSE(b.Has_Reply());
}

// The keys alternate between the two modes: ALT X and CTRL X in the file list, ALT Q and CTRL Q on
// the taglines, so each mode sees both families.
TEST(In_key2, QuitKeysEndWithCodeZeroAndLeaveTheReplyFileAsItIs) {
  using namespace key;
  const Idle_Case quits[] = {{"ALT X", Alt_X}, {"ALT Q", Alt_Q}, {"CTRL X", Ctrl_X}, {"CTRL Q", Ctrl_Q}};
  bool file_list = true;
  for (const Idle_Case& c : quits) {
    SCOPED_TRACE(c.name);
    Browser b;
    b.Tag_File("A.TAG", Tags);
    if (file_list) {
      b.Start();
      // A reply file already there shows that quitting from the file list leaves it as it was
      // rather than rewriting or emptying it.
      testing_support::Write_File(b.Path("XR.REP"), "old\r\n");
      EXPECT_EQ(b.Keys({c.key}), 0);
      EXPECT_EQ(b.Reply(), "old\r\n");
    } else {
      b.Open();
      // M saves "Hello there" as a multiple tag before Down moves on, so the reply holds one
      // quoted line and the quit keeps it.
      EXPECT_EQ(b.Keys({Ch('m'), Down, c.key}), 0);
      EXPECT_EQ(b.Reply(), "> Hello there\r\n");
    }
    file_list = !file_list;
  }
}

TEST(In_key2, WhileTheTerminalIsTooSmallOnlyTheQuitKeysActAndTheyEndTheRun) {
  using namespace key;
  // The keys the console hands on while the screen cannot be seen.
  Browser b;
  b.Tag_File("A.TAG", Tags);
  b.Open();
  // Open must have installed the console's hook, or the calls below would have nothing to call.
  ASSERT_TRUE(b.con.On_Key_While_Too_Small);
  Snapshot before = Take(b);
  for (host::Bios_Key k : {Down, Enter, Ch('c'), Alt_M, Del, Ctrl_Y, Ch('e'), Ins, Esc, F1, Ch('s')})
    b.con.On_Key_While_Too_Small(k);
  EXPECT_TRUE(Take(b) == before);
  // The hook queues none of the keys for later reading.
  EXPECT_EQ(b.con.Keys_Left(), 0u);
  const Idle_Case quits[] = {{"ALT X", Alt_X}, {"ALT Q", Alt_Q}, {"CTRL X", Ctrl_X}, {"CTRL Q", Ctrl_Q}};
  for (const Idle_Case& c : quits) {
    SCOPED_TRACE(c.name);
    // A fresh Browser for each key, since each run ends by throwing Program_End.
    Browser q;
    q.Tag_File("A.TAG", Tags);
    q.Open();
    try {
      q.con.On_Key_While_Too_Small(c.key);
      // Reached only if the hook returns instead of ending the run.
      ADD_FAILURE() << "the run goes on";
    } catch (const host::Program_End& end) {
      EXPECT_EQ(end.Code, 0);
    }
    // The console is restored exactly once on the way out.
    EXPECT_EQ(q.con.Restores, 1);
    EXPECT_FALSE(q.Has_Reply());
  }
}

// CTRL C, the terminal's break key, ends the run wherever zph waits, as the
// quit keys do: nothing is written, the files stay as they were.
TEST(Break_Key, CtrlCEndsTheRunWhereverZphWaits) {
  using namespace key;
  // Each case is the keys that bring zph to one place where it waits for input, before CTRL C is
  // typed.
  const struct {
    const char* where;
    std::vector<host::Bios_Key> before;
  } cases[] = {
      {"the file list", {}},
      {"the taglines", {Enter}},
      {"the confirm window", {Enter, Enter}},
      {"the line editor", {Enter, Ins, Ch('x')}},
      {"the delete question", {Enter, Del}},
      {"a help page", {F1}},
      {"the About screen", {F2}},
      {"the file choice of a move", {Enter, Alt_M, Down}},
      {"the number of random taglines", {Enter, Ch('t'), Ch('2')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Browser b;
    b.Tag_File("A.TAG", Tags);
    // A second file, so that the move has a file to offer.
    b.Tag_File("B.TAG", {"other"});
    testing_support::Write_File(b.Path("XR.REP"), "old\r\n");
    b.Start();
    std::vector<host::Bios_Key> keys = c.before;
    keys.push_back(Ctrl_C);
    keys.push_back(Enter);  // never read
    EXPECT_EQ(b.Keys(keys), 0);
    // The ENTER queued after CTRL C stays unread, which shows that the run ended at the break key.
    EXPECT_EQ(b.con.Keys_Left(), 1u);
    EXPECT_EQ(b.Reply(), "old\r\n");
    EXPECT_EQ(Read_File(b.Path("A.TAG")), Dos_Lines(Tags));
    EXPECT_EQ(Read_File(b.Path("B.TAG")), Dos_Lines({"other"}));
    EXPECT_EQ(b.con.Restores, 1);
  }
}

TEST(Read_Command, AKeyThatWakesTheBlankedScreenOnlyWakesIt) {
  Browser b;
  b.Tag_File("A.TAG", Tags);
  b.Open();
  // Marks the screen as blanked: Read_Command reads the Down but returns before dispatching it, so
  // the row stays 1.
  b.z.Saver_Active = true;
  b.Keys({key::Down});
  EXPECT_EQ(b.z.Store.Tag_Row, 1);
  b.z.Saver_Active = false;
  b.Keys({key::Down});
  EXPECT_EQ(b.z.Store.Tag_Row, 2);
}

TEST(Confirm_Delete, OnlyYDeletesAndTheScreenComesBackOtherwise) {
  struct Answer {
    host::Bios_Key key;
    bool deletes;
  };
  // Only Y and y delete; ENTER, N and ESC keep the file.
  const Answer answers[] = {{key::Ch('Y'), true}, {key::Ch('y'), true}, {key::Enter, false},
                            {key::Ch('n'), false}, {key::Esc, false}};
  for (const Answer& a : answers) {
    SCOPED_TRACE(std::string(1, char(a.key.Ch)));
    Browser b;
    b.Tag_File("A.TAG", Tags);
    b.Open({});
    // Selects "Second line", the one a confirmed delete removes.
    b.Keys({key::Down});
    auto text = b.con.Text_Rows();
    auto attrs = b.con.Attr_Rows();
    // Clears what the console has recorded, so the lookups below see only what the delete draws.
    b.con.Forget();
    EXPECT_EQ(b.Keys({key::Del, a.key}), -1);

    // The index of a recorded screen showing the question at column 26, row 12, negative if none
    // did.
    int i = b.con.Shown_At(26, 12, "Press Y to confirm Deletion");
    ASSERT_GE(i, 0);
    EXPECT_EQ(uint8_t(b.con.Seen[size_t(i)][10][24]), 0xC9);
    EXPECT_EQ(uint8_t(b.con.Seen[size_t(i)][14][54]), 0xBC);
    EXPECT_EQ(b.con.Seen_Attr(i, 24, 10), b.Slots(24, 25));
    EXPECT_EQ(b.con.Seen_Attr(i, 25, 12), b.Slots(24, 25));
    EXPECT_EQ(b.con.Seen_Attr(i, 26, 12), b.Slots(26, 27));
    // The question stays up for a 300 ms pause.
    EXPECT_EQ(b.con.Delayed_Ms, 300);
    EXPECT_EQ(b.z.Win.Stack.size(), 2u);
    if (a.deletes) {
      EXPECT_EQ(Read_File(b.Path("A.TAG")), Dos_Lines({"Hello there", "third Line"}));
    } else {
      EXPECT_EQ(Read_File(b.Path("A.TAG")), Dos_Lines(Tags));
      // Without a delete the screen comes back exactly as it was before DEL.
      EXPECT_EQ(b.con.Text_Rows(), text);
      EXPECT_EQ(b.con.Attr_Rows(), attrs);
    }
  }
}

TEST(Multiple_Tag_Saved, AddsTheLineAndShowsTheNoticeForAMoment) {
  Browser b;
  b.Tag_File("A.TAG", Tags);
  b.Open({});
  auto text = b.con.Text_Rows();
  b.con.Forget();
  // M appends the current tagline to the reply, quoted with "> ", and turns on Multi_Mode.
  b.Keys({key::Ch('m')});
  EXPECT_EQ(b.Reply(), "> Hello there\r\n");
  EXPECT_TRUE(b.z.Multi_Mode);
  int i = b.con.Shown_At(31, 12, "Multiple Tag Saved");
  ASSERT_GE(i, 0);
  EXPECT_EQ(uint8_t(b.con.Seen[size_t(i)][10][29]), 0xC9);
  EXPECT_EQ(uint8_t(b.con.Seen[size_t(i)][14][50]), 0xBC);
  EXPECT_EQ(b.con.Seen_Attr(i, 30, 12), b.Slots(24, 25));
  EXPECT_EQ(b.con.Seen_Attr(i, 31, 12), b.Slots(26, 27));
  EXPECT_EQ(b.con.Delayed_Ms, 300);
  // The notice is gone afterwards and the screen is back as it was.
  EXPECT_EQ(b.con.Text_Rows(), text);
}

TEST(In_key2, ShiftKeysOfferTheTransformedTextAndLeaveTheFileAlone) {
  struct Shift_Case {
    int n;
    const char* shown;  // nullptr: a text drawn by chance
  };
  // Only the deterministic transforms have an expected text: for instance 6 reverses "Hello there"
  // to "ereht olleH", 7 swaps each letter's case and 8 capitalises each word; 1, 2 and 5 produce
  // text that cannot be predicted.
  const Shift_Case cases[] = {{1, nullptr},         {2, nullptr},         {3, "HELLO THERE"},
                              {4, "hello there"},   {5, nullptr},         {6, "ereht olleH"},
                              {7, "hELLO THERE"},   {8, "Hello There"}};
  for (const Shift_Case& c : cases) {
    SCOPED_TRACE("SHIFT F" + std::to_string(c.n));
    Browser b;
    b.Tag_File("A.TAG", Tags);
    b.Open({});
    auto text = b.con.Text_Rows();
    b.con.Forget();
    // ESC declines the offered text, so the file and the reply must stay unchanged.
    b.Keys({key::Shift_F(c.n), key::Esc});
    int i = b.con.Shown_At(6, 11, "ENTER to accept");
    ASSERT_GE(i, 0);
    if (c.shown) {
      EXPECT_EQ(b.z.Work_Tag, c.shown);
      // Row 13 from column 2: the eleven characters of the text followed by a blank cell.
      EXPECT_EQ(b.con.Seen[size_t(i)][13].substr(2, 12), std::string(c.shown) + " ");
    }
    EXPECT_EQ(Read_File(b.Path("A.TAG")), Dos_Lines(Tags));
    // The current tagline is still the original, so the transform only changed Work_Tag.
    EXPECT_EQ(zph::Current_Tagline(b.z.Store), "Hello there");
    EXPECT_EQ(b.con.Text_Rows(), text);
    EXPECT_FALSE(b.Has_Reply());
  }
}

TEST(Browse_Loop, ThePointerIsBackAfterEveryCommandOnlyWithTheMouseOption) {
  using namespace key;
  // Ends with S, Down, Page Down and Enter, which opens B.TAG and leaves the file list, as checked
  // at the end.
  const std::vector<std::vector<host::Bios_Key>> commands = {
      {Down},  {Page_Down}, {Ctrl_End}, {Up},       {Page_Up}, {End},     {Home},
      {Ctrl_Home}, {Ch('m')}, {Del, Ch('n')}, {Enter, Esc}, {Shift_F(3), Esc},
      {Ch('s')}, {Down},     {Page_Down}, {Enter},
  };
  for (uint16_t mouse_on : {1, 0}) {
    SCOPED_TRACE(mouse_on ? "mouse option on" : "mouse option off");
    Browser b;
    b.z.Config.Mouse_On = mouse_on;
    // A mouse is present in both runs, so only the option decides whether the pointer is shown.
    b.con.Set_Mouse_Present(true);
    // A hundred lines give the paging keys pages to move through.
    b.Tag_File("A.TAG", Numbered(100));
    b.Tag_File("B.TAG", Tags);
    b.Open();
    for (size_t i = 0; i < commands.size(); ++i) {
      SCOPED_TRACE("command " + std::to_string(i));
      for (auto k : commands[i]) b.con.Push_Key(k);
      b.Keys({});
      EXPECT_EQ(b.z.Mouse.Pointer_Shown, mouse_on != 0);
    }
    EXPECT_EQ(b.z.Store.File_Mode, false);
  }
}

// No loop spins: with or without the mouse, a pass waits in the console
// until input comes, and only the wait for input lets time pass.
TEST(Browse_Loop, WaitsForInputInTheConsoleWithOrWithoutTheMouse) {
  for (bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "mouse" : "no mouse");
    Browser b;
    if (mouse) b.With_Mouse();
    b.Tag_File("A.TAG", Tags);
    b.Open({});
    long polls = b.con.Key_Polls;
    // Two Downs with a mouse move between them: the move gives no key, so the row goes from 1 to
    // 3.
    b.con.Push_Key(key::Down, 30);
    b.con.Push_Mouse(100, 100, 0, 30);  // a move
    b.con.Push_Key(key::Down, 30);
    b.Keys({});
    EXPECT_EQ(b.z.Store.Tag_Row, 3);
    // No delay was called, so time passed only in the console's wait for input.
    EXPECT_EQ(b.con.Delayed_Ms, 0);
    EXPECT_LE(b.con.Key_Polls - polls, 4) << "a poll per input at most";
  }
}

}  // namespace
