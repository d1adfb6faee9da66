/*
 * Tests size clamping and the mouse services against a headless console. The mouse cases cover
 * readings with no mouse or before Mouse_Reset, showing and hiding the pointer, and the
 * pixel-to-cell and exact-button rules of Mouse_In.
 */
#include "zph/screen_services.h"

#include <gtest/gtest.h>

#include "testsupport/headless_console.h"

namespace {

TEST(Screen_Size, RowsFollowTheTerminalUpToSixty) {
  const std::pair<int, int> cases[] = {{25, 25}, {50, 50}, {43, 43}, {24, 24}, {60, 60},
                                       {61, 60}, {200, 60}, {0, 25}, {-1, 25}, {1, 1}};
  // Each pair is terminal lines and the expected rows; the failing input is printed with the
  // failure.
  for (auto [lines, rows] : cases) EXPECT_EQ(zph::Choose_Screen_Rows(lines), rows) << lines;
  EXPECT_EQ(zph::Choose_Screen_Cols(), 80);
}

TEST(Mouse_Services, WithoutAMouseEverythingReportsCellOneOneAndNoButtons) {
  testing_support::Headless_Console con;
  con.Set_Mouse(100, 40, 1);  // whatever the pointer does, nothing is there to see it
  zph::Mouse_Services mouse;
  zph::Mouse_Reset(mouse, con);
  EXPECT_EQ(mouse.Mouse_Buttons, 0);
  // Without a mouse, Mouse_Reset must leave the console's mouse reporting off.
  EXPECT_FALSE(con.Mouse_Enabled());

  zph::Mouse_Show(mouse);
  EXPECT_FALSE(mouse.Pointer_Shown);
  zph::Mouse_Reading r = zph::Mouse_State(mouse, con);
  EXPECT_EQ(r.X, 0);
  EXPECT_EQ(r.Y, 0);
  EXPECT_EQ(r.Buttons, 0);
  // The whole 80 x 25 area matches with mask 0 only because the reading is all zero; every nonzero
  // mask then fails.
  EXPECT_TRUE(zph::Mouse_In(mouse, con, 1, 1, 80, 25, 0));
  for (int b : {1, 2, 3}) EXPECT_FALSE(zph::Mouse_In(mouse, con, 1, 1, 80, 25, b)) << b;
}

TEST(Mouse_Services, MouseBeforeResetIsNotSeen) {
  testing_support::Headless_Console con;
  con.Set_Mouse_Present(true);
  con.Set_Mouse_Reporting(host::Switch::On);
  con.Set_Mouse(100, 40, 1);
  zph::Mouse_Services mouse;  // Mouse_Reset not called: no buttons known
  // A default Mouse_Services has 0 buttons, so Mouse_State never asks the console and the pointer
  // at pixel (100, 40) is not seen.
  EXPECT_TRUE(zph::Mouse_In(mouse, con, 1, 1, 1, 1, 0));
}

TEST(Mouse_Services, ResetShowHideAndState) {
  testing_support::Headless_Console con;
  con.Set_Mouse_Present(true);
  zph::Mouse_Services mouse;
  zph::Mouse_Reset(mouse, con);
  EXPECT_EQ(mouse.Mouse_Buttons, 3);
  EXPECT_TRUE(con.Mouse_Enabled());
  zph::Mouse_Show(mouse);
  EXPECT_TRUE(mouse.Pointer_Shown);
  zph::Mouse_Hide(mouse);
  EXPECT_FALSE(mouse.Pointer_Shown);

  // Raw pixels pass through unchanged; 639, 199 is the last pixel of cell (80, 25).
  con.Set_Mouse(639, 199, 2);
  zph::Mouse_Reading r = zph::Mouse_State(mouse, con);
  EXPECT_EQ(r.X, 639);
  EXPECT_EQ(r.Y, 199);
  EXPECT_EQ(r.Buttons, 2);

  // Mouse reporting switched off: cell (1, 1), no buttons.
  con.Set_Mouse_Reporting(host::Switch::Off);
  EXPECT_TRUE(zph::Mouse_In(mouse, con, 1, 1, 1, 1, 0));
}

TEST(Mouse_Services, MouseInCountsCellsFromOneAndMatchesButtonsExactly) {
  struct Case {
    int x, y, buttons;
    int left, top, right, bottom, want_buttons;
    bool in;
  };
  // Each case gives a pixel position and the buttons held, then the area, the wanted mask and the
  // expected result.
  const Case cases[] = {
      {639, 199, 0, 80, 25, 80, 25, 0, true},   // the last pixel of cell (80, 25)
      {640, 199, 0, 80, 25, 80, 25, 0, false},  // cell 81
      {0, 0, 0, 1, 1, 1, 1, 0, true},
      {7, 7, 1, 1, 1, 1, 1, 1, true},
      {8, 7, 1, 1, 1, 1, 1, 1, false},          // cell (2, 1)
      {80, 16, 1, 10, 3, 20, 3, 1, true},       // cell (11, 3)
      {80, 16, 3, 10, 3, 20, 3, 1, false},      // both buttons is not "left"
      {80, 16, 1, 10, 3, 20, 3, 3, false},
      {80, 16, 3, 10, 3, 20, 3, 3, true},
      {80, 16, 0, 10, 3, 20, 3, 0, true},
      {80, 16, 2, 10, 4, 20, 5, 2, false},      // row 3 is above the area
  };
  for (const Case& c : cases) {
    // A reading built by hand tests the overload that takes no console.
    zph::Mouse_Reading r;
    r.X = uint16_t(c.x);
    r.Y = uint16_t(c.y);
    r.Buttons = uint16_t(c.buttons);
    EXPECT_EQ(zph::Mouse_In(r, c.left, c.top, c.right, c.bottom, c.want_buttons), c.in)
        << c.x << "," << c.y << " buttons " << c.buttons;
  }
}

}  // namespace
