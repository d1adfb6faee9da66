/*
 * Checks the scripted console from the outside. The tests cover the order in which pushed keys
 * come out, and time that moves only through reads, polls, Advance_Ticks and Delay. They also
 * cover when mouse reports are seen and how one read of several inputs is shared between
 * Wait_Input, Mouse and Read_Key. The rest check what On_Input can drop, how hand-overs show in
 * Modes and repaints, and the text and attribute grids. Each test builds its own console, and a
 * mouse report counts only after the test sets the mouse present and turns reporting on.
 */
#include "testsupport/headless_console.h"

#include <gtest/gtest.h>

namespace {

using host::Bios_Key;
using testing_support::Headless_Console;

TEST(Headless_Console, KeysComeInOrderAndAnEmptyScriptThrows) {
  Headless_Console con;
  con.Push_Key(Bios_Key{'a', 0});
  con.Push_Key(Bios_Key{0, 72});
  // Push_Text gives one key per character, so this adds 'b' and Enter (13). That makes four keys
  // in all, and the fifth read throws.
  con.Push_Text("b\r");
  EXPECT_TRUE(con.Key_Waiting());
  EXPECT_EQ(con.Read_Key(), (Bios_Key{'a', 0}));
  EXPECT_EQ(con.Read_Key(), (Bios_Key{0, 72}));
  EXPECT_EQ(con.Read_Key(), (Bios_Key{'b', 0}));
  EXPECT_EQ(con.Read_Key(), (Bios_Key{13, 0}));
  EXPECT_FALSE(con.Key_Waiting());
  EXPECT_THROW(con.Read_Key(), testing_support::No_More_Keys);
}

TEST(Headless_Console, PlainBytesGoThroughTheDecoder) {
  Headless_Console con;
  con.Push_Bytes("x\r");
  EXPECT_EQ(con.Read_Key(), (Bios_Key{'x', 0}));
  EXPECT_EQ(con.Read_Key().Ch, 13);
  EXPECT_EQ(con.Keys_Left(), 0u);
}

TEST(Headless_Console, TimePassesOnlyWhenTold) {
  Headless_Console con;
  int ticks_seen = 0;
  con.On_Tick = [&](uint32_t now) {
    ++ticks_seen;
    return now + 1;
  };
  EXPECT_EQ(con.Ticks(), 0u);

  con.Advance_Ticks(5);
  EXPECT_EQ(con.Ticks(), 5u);
  EXPECT_EQ(ticks_seen, 5);

  // A key read always waits at least one tick; a delayed key waits its ticks.
  con.Push_Key(Bios_Key{'a', 0});
  con.Push_Key(Bios_Key{'b', 0}, 10);
  // The first read lets its one tick pass, 5 to 6. The read of 'b' then lets its 10 ticks pass, 6
  // to 16, with no extra tick of its own.
  con.Read_Key();
  EXPECT_EQ(ticks_seen, 6);
  con.Read_Key();
  EXPECT_EQ(ticks_seen, 16);
  EXPECT_EQ(con.Ticks(), 16u);

  // Polling for a delayed key is waiting too.
  con.Push_Key(Bios_Key{'c', 0}, 2);
  // Together the two polls move the count from 16 to 18. The first returns false because 'c' is
  // not yet due.
  EXPECT_FALSE(con.Key_Waiting());
  EXPECT_TRUE(con.Key_Waiting());
  EXPECT_EQ(ticks_seen, 18);

  // A delay moves the clock (18.2 ticks a second) without the tick work.
  con.Delay(1000);
  // 1000 ms at 18.2 ticks a second is 18.2 ticks, and 18 are added. ticks_seen stays at 18 because
  // a delay does not run On_Tick.
  EXPECT_EQ(con.Ticks(), 18u + 18u);
  EXPECT_EQ(ticks_seen, 18);
  EXPECT_EQ(con.Delayed_Ms, 1000);
}

TEST(Headless_Console, EndlessPollingOfAnEmptyScriptThrows) {
  Headless_Console con;
  // The loop has no other way out, so the test passes only if polling an empty script ends in the
  // exception.
  EXPECT_THROW(
      {
        for (;;) con.Key_Waiting();
      },
      testing_support::No_More_Keys);
}

TEST(Headless_Console, MouseReportsOnlyWhenPresentAndEnabled) {
  Headless_Console con;
  // Neither without a mouse present nor with reporting off is a Set_Mouse report seen: no buttons,
  // at x 0.
  con.Set_Mouse(16, 24, 1);
  con.Set_Mouse_Reporting(host::Switch::On);
  EXPECT_EQ(con.Mouse().Buttons, 0) << "no mouse present";
  con.Set_Mouse_Present(true);
  con.Set_Mouse_Reporting(host::Switch::Off);
  con.Set_Mouse(16, 24, 1);
  EXPECT_EQ(con.Mouse().X, 0) << "reporting off";

  con.Set_Mouse_Reporting(host::Switch::On);
  // Each Mouse() call below shows one of these reports more. First comes the press, 16 pixels from
  // where the pointer stood. Then comes the release, counted in Releases, and then button 2.
  con.Set_Mouse(16, 24, 1);
  con.Set_Mouse(16, 24, 0);
  con.Set_Mouse(16, 24, 2);
  host::Mouse_Status m = con.Mouse();
  EXPECT_EQ(m.X, 16);
  EXPECT_EQ(m.Y, 24);
  EXPECT_EQ(m.Buttons, 1);
  EXPECT_EQ(m.Motion_X, 16);
  m = con.Mouse();
  EXPECT_EQ(m.Buttons, 0);
  EXPECT_EQ(m.Releases, 1);
  EXPECT_EQ(m.Motion_X, 0);
  m = con.Mouse();
  EXPECT_EQ(m.Buttons, 2);
  EXPECT_EQ(m.Releases, 0);
  // With no report left, the last state stays as it is.
  EXPECT_EQ(con.Mouse().Buttons, 2) << "a held button stays held";
}

// The script is a series of reads: keys and mouse reports arrive in order,
// a read at a time, when the program waits for input or polls for a key.
TEST(Headless_Console, WaitInputEndsOnAKeyOrAMouseReportAndTakesNothing) {
  Headless_Console con;
  con.Set_Mouse_Present(true);
  con.Set_Mouse_Reporting(host::Switch::On);
  // An SGR press and release at column 3, row 2 (1-based), due after 4 ticks. That is cell (2, 1),
  // whose pixels 16 and 8 are 8 times the cell numbers.
  con.Push_Bytes("\x1b[<0;3;2M\x1b[<0;3;2m", 4);  // a click at cell (2, 1), in one read
  con.Push_Key(Bios_Key{'a', 0});
  // Waiting ends on the arrival and reads nothing. The clock stands at 4, with none of the extra
  // tick that a Read_Key lets pass.
  con.Wait_Input();
  EXPECT_EQ(con.Ticks(), 4u);
  host::Mouse_Status m = con.Mouse();
  EXPECT_EQ(m.Buttons, 1) << "the press is seen although its release came with it";
  EXPECT_EQ(m.X, 16);
  EXPECT_EQ(m.Y, 8);
  EXPECT_EQ(con.Mouse().Buttons, 0);
  // The second wait brings in the key's read. After 'a' is read the script is empty, so a third
  // wait throws.
  con.Wait_Input();  // the key's read
  EXPECT_TRUE(con.Key_Waiting());
  EXPECT_EQ(con.Read_Key(), (Bios_Key{'a', 0}));
  EXPECT_THROW(con.Wait_Input(), testing_support::No_More_Keys);
}

TEST(Headless_Console, AKeyReadLeavesOlderClicksBehind) {
  Headless_Console con;
  con.Set_Mouse_Present(true);
  con.Set_Mouse_Reporting(host::Switch::On);
  // The click and the 'x' form one read. Taking the key leaves the mouse after both reports, so
  // Mouse() shows the release, not the press.
  con.Push_Bytes("\x1b[<0;3;2M\x1b[<0;3;2mx");
  EXPECT_EQ(con.Read_Key(), (Bios_Key{'x', 0}));
  host::Mouse_Status m = con.Mouse();
  EXPECT_EQ(m.Buttons, 0);
  EXPECT_EQ(m.Releases, 1);
  EXPECT_EQ(m.X, 16);
}

TEST(Headless_Console, TheInputHookMayDropKeysAndPresses) {
  Headless_Console con;
  con.Set_Mouse_Present(true);
  con.Set_Mouse_Reporting(host::Switch::On);
  std::vector<host::Input_Note> heard;
  // Drops the first and the third piece of input.
  con.On_Input = [&](const host::Input_Note& n) {
    heard.push_back(n);
    // The hook keeps a piece when it returns true. Only the second call returns true.
    return heard.size() == 2;
  };
  con.Push_Key(Bios_Key{'a', 0});
  con.Push_Key(Bios_Key{'b', 0});
  con.Push_Mouse(24, 0, 1);
  // 'a' is dropped, so the first key read is 'b'. By then the hook has heard both keys.
  EXPECT_EQ(con.Read_Key(), (Bios_Key{'b', 0}));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[0].Key && heard[1].Key);
  con.Wait_Input();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_FALSE(heard[2].Key);
  EXPECT_TRUE(heard[2].Moved);
  EXPECT_EQ(heard[2].Pressed, 1);
  // The dropped mouse report still moves the pointer to x 24, but its press does not count.
  host::Mouse_Status m = con.Mouse();
  EXPECT_EQ(m.X, 24) << "the pointer still moves";
  EXPECT_EQ(m.Buttons, 0) << "the press is dropped";
}

TEST(Headless_Console, AHandOverShowsInTheModesAndRepaintsAfterwards) {
  Headless_Console con;
  con.Set_Mouse_Present(true);
  con.Set_Mouse_Reporting(host::Switch::On);
  con.Update();
  EXPECT_EQ(con.Modes(), (Headless_Console::Terminal_Modes{true, true, true}));
  con.Set_Mouse(8, 8, 1);
  // Button 1 is down when the terminal is handed over.
  con.Suspend();
  EXPECT_EQ(con.Modes(), (Headless_Console::Terminal_Modes{false, false, false}));
  con.Resume();
  EXPECT_EQ(con.Modes(), (Headless_Console::Terminal_Modes{true, true, true}));
  EXPECT_EQ(con.Mouse().Buttons, 0) << "a release missed meanwhile is assumed";
  con.Update();
  // Two full repaints: the first Update and the first one after Resume.
  EXPECT_EQ(con.Full_Repaints, 2);
  // Restore leaves the modes as Suspend does.
  con.Restore();
  EXPECT_EQ(con.Modes(), (Headless_Console::Terminal_Modes{false, false, false}));
}

TEST(Headless_Console, GridsShowCharactersAndAttributes) {
  Headless_Console con(2, 3);
  // Put takes the column first, then the row: (1, 0) is the middle cell of the top row.
  con.Video().Put(1, 0, host::Cell{'A', 0x1E});
  con.Video().Put(2, 1, host::Cell{U'\u2550', 0x8F});
  con.Video().Put(0, 1, host::Cell{U'\u20AC', 0x07});
  // Code page 437 bytes, "?" for a character it lacks; or the characters.
  EXPECT_EQ(con.Text_Rows(), (std::vector<std::string>{" A ", "? \xCD"}));
  EXPECT_EQ(con.Utf8_Row(1), "\u20AC \u2550");
  // Cells never written carry attribute 07.
  EXPECT_EQ(con.Attr_Rows(), (std::vector<std::string>{"071E07", "07078F"}));
}

TEST(Headless_Console, RecordsSoundsAndUpdates) {
  Headless_Console con;
  con.Sound(880, 750);
  con.Push_Key(Bios_Key{'a', 0});
  con.Read_Key();
  EXPECT_EQ(con.Sounds, (std::vector<Headless_Console::Tone>{{880, 750}}));
  // The one Update counted was made by the key read itself.
  EXPECT_EQ(con.Updates, 1) << "a key read shows the screen first";
}

}  // namespace
