/*
 * Exercises Headless_Console through its script and its record. The tests cover key order and the
 * throw on an exhausted script, and plain bytes going through the decoder. They also cover the
 * tick arithmetic of reads, polls and delays, and the gating and read-clearing of the mouse. The
 * last ones check the text and attribute grids and the recording of sounds and screen updates.
 */
#include "host/headless_console.h"

#include <gtest/gtest.h>

namespace {

using host::Bios_Key;
using host::Headless_Console;

TEST(Headless_Console, KeysComeInOrderAndAnEmptyScriptThrows) {
  Headless_Console con;
  con.Push_Key(Bios_Key{'a', 0});
  con.Push_Key(Bios_Key{0, 72});
  con.Push_Text("b\r");
  EXPECT_TRUE(con.Key_Waiting());
  EXPECT_EQ(con.Read_Key(), (Bios_Key{'a', 0}));
  EXPECT_EQ(con.Read_Key(), (Bios_Key{0, 72}));
  EXPECT_EQ(con.Read_Key(), (Bios_Key{'b', 0}));
  EXPECT_EQ(con.Read_Key(), (Bios_Key{13, 0}));
  EXPECT_FALSE(con.Key_Waiting());
  // The queue is empty, so Read_Key throws instead of waiting.
  EXPECT_THROW(con.Read_Key(), host::No_More_Keys);
}

TEST(Headless_Console, PlainBytesGoThroughTheDecoder) {
  Headless_Console con;
  con.Push_Bytes("x\r");
  EXPECT_EQ(con.Read_Key(), (Bios_Key{'x', 0}));
  EXPECT_EQ(con.Read_Key().ch, 13);
  EXPECT_EQ(con.Keys_Left(), 0u);
}

TEST(Headless_Console, TimePassesOnlyWhenTold) {
  Headless_Console con;
  int ticks_seen = 0;
  con.On_Tick = [&] { ++ticks_seen; };
  EXPECT_EQ(con.Ticks(), 0u);

  con.Advance_Ticks(5);
  EXPECT_EQ(con.Ticks(), 5u);
  EXPECT_EQ(ticks_seen, 5);

  // A key read always waits at least one tick; a delayed key waits its ticks.
  con.Push_Key(Bios_Key{'a', 0});
  con.Push_Key(Bios_Key{'b', 0}, 10);
  con.Read_Key();
  // The 'a' key had no wait, yet its read costs one tick (5+1=6); 'b' then costs its 10 ticks
  // (16).
  EXPECT_EQ(ticks_seen, 6);
  con.Read_Key();
  EXPECT_EQ(ticks_seen, 16);
  EXPECT_EQ(con.Ticks(), 16u);

  // Polling for a delayed key is waiting too.
  con.Push_Key(Bios_Key{'c', 0}, 2);
  EXPECT_FALSE(con.Key_Waiting());
  // Each poll spends one tick of the wait of 2: false with 1 left, true at 0, which brings the
  // total to 18.
  EXPECT_TRUE(con.Key_Waiting());
  EXPECT_EQ(ticks_seen, 18);

  // A delay moves the clock (18.2 ticks a second) without the tick work.
  con.Delay(1000);
  // 1000 ms times 182 over 10000 truncates to 18 ticks, which go straight onto the clock.
  EXPECT_EQ(con.Ticks(), 18u + 18u);
  EXPECT_EQ(ticks_seen, 18);
  EXPECT_EQ(con.Delayed_Ms, 1000);
}

TEST(Headless_Console, EndlessPollingOfAnEmptyScriptThrows) {
  Headless_Console con;
  // Each empty poll raises the idle count until it passes the limit and throws.
  EXPECT_THROW(
      {
        for (;;) con.Key_Waiting();
      },
      host::No_More_Keys);
}

TEST(Headless_Console, MouseReportsOnlyWhenPresentAndEnabled) {
  Headless_Console con;
  // This is set while no mouse is present. The move from (0,0) is still stored and shows up later
  // as motion_x 16.
  con.Set_Mouse(16, 24, 1);
  con.Enable_Mouse(true);
  EXPECT_EQ(con.Mouse().buttons, 0) << "no mouse present";
  con.Set_Mouse_Present(true);
  con.Enable_Mouse(false);
  EXPECT_EQ(con.Mouse().x, 0) << "reporting off";

  con.Enable_Mouse(true);
  con.Add_Mouse_Releases(2);
  host::Mouse_Status m = con.Mouse();
  EXPECT_EQ(m.x, 16);
  EXPECT_EQ(m.y, 24);
  EXPECT_EQ(m.buttons, 1);
  EXPECT_EQ(m.releases, 2);
  EXPECT_EQ(m.motion_x, 16);
  m = con.Mouse();  // counters were cleared by the read
  EXPECT_EQ(m.releases, 0);
  EXPECT_EQ(m.motion_x, 0);
  // Buttons are a state rather than a counter, so the read leaves them as they were.
  EXPECT_EQ(m.buttons, 1);
}

TEST(Headless_Console, GridsShowCharactersAndAttributes) {
  Headless_Console con(2, 3);
  con.Video().Put(1, 0, host::Cell{'A', 0x1E});
  con.Video().Put(2, 1, host::Cell{0xCD, 0x8F});
  // Cells that were never written read back as a space with attribute 07, and byte 0xCD passes
  // through unchanged.
  EXPECT_EQ(con.Text_Rows(), (std::vector<std::string>{" A ", "  \xCD"}));
  EXPECT_EQ(con.Attr_Rows(), (std::vector<std::string>{"071E07", "07078F"}));
}

TEST(Headless_Console, RecordsSoundsAndUpdates) {
  Headless_Console con;
  con.Sound(880, 750);
  con.Push_Key(Bios_Key{'a', 0});
  con.Read_Key();
  EXPECT_EQ(con.Sounds, (std::vector<Headless_Console::Tone>{{880, 750}}));
  // Sound does not call Update, so the count is Read_Key's alone.
  EXPECT_EQ(con.Updates, 1) << "a key read shows the screen first";
}

}  // namespace
