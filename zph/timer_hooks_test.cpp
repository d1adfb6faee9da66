#include "zph/timer_hooks.h"

#include <gtest/gtest.h>

#include <deque>

#include "host/cp437.h"
#include "zph/browser_test_fixture.h"

using browser_test::Browser;
using browser_test::Numbered;
namespace key = browser_test::key;

namespace {

std::string Clock_Text(Browser& b) { return b.Row(zph::Clock_Row).substr(zph::Clock_Col, 8); }

// A browser with the clock on, showing the time `now` holds.
struct Clocked : Browser {
  zph::Time_Of_Day now{9, 5, 7};
  explicit Clocked(int rows = 25) : Browser(rows) {
    z.Config.Clock_On = 1;
    z.Clock_Shown = true;
    z.Clock_Fore = 14;
    z.Clock_Back = 4;
    z.Clock_Time = [this] { return now; };
    Tag_File("A.TAG", Numbered(30));
  }
};

TEST(Clock, ShowsTheTimeInTheTopBandAboutThreeTimesASecond) {
  Clocked b;
  b.Open({});
  EXPECT_EQ(Clock_Text(b), "09:05:07");
  for (int col = 65; col < 73; ++col) EXPECT_EQ(b.Attr(col, 1), 14 + 4 * 16);
  EXPECT_EQ(b.Row(1).substr(60, 5), std::string(5, ' '));
  EXPECT_EQ(b.Row(1).substr(73, 5), std::string(5, ' '));
  // Tick by tick until the next drawing; then the one after comes six ticks later.
  b.now = {12, 0, 0};
  int ticks = 0;
  while (Clock_Text(b) != "12:00:00" && ticks < 10) {
    b.con.Advance_Ticks(1);
    ++ticks;
  }
  EXPECT_LE(ticks, 6);
  b.now = {23, 59, 58};
  b.con.Advance_Ticks(5);
  EXPECT_EQ(Clock_Text(b), "12:00:00") << "not before the sixth tick";
  b.con.Advance_Ticks(1);
  EXPECT_EQ(Clock_Text(b), "23:59:58");
}

TEST(Clock, StaysOffWithoutClockShown) {
  Clocked b;
  b.z.Clock_Shown = false;  // "C-" or Clock_On 0
  b.Open({});
  auto text = b.con.Text_Rows();
  b.con.Advance_Ticks(100);
  EXPECT_EQ(b.con.Text_Rows(), text);
}

// The console is asked to wake only for the work there is.
TEST(Timer_Tick, AsksForTheTicksItHasWorkAt) {
  Browser b;
  b.Tag_File("A.TAG", Numbered(3));
  b.Open({});
  const uint32_t now = b.con.Ticks();
  EXPECT_EQ(zph::Timer_Tick(b.z, now + 1), host::Console::No_Tick_Work) << "clock and saver off";
  b.z.Config.Saver_Delay = 2;
  zph::Restart_Idle_Count(b.z);  // at tick `now`
  EXPECT_EQ(zph::Timer_Tick(b.z, now + 10), now + 2 * 1092) << "the idle time runs out";
  b.z.Clock_Shown = true;
  b.z.Clock_Time = [] { return zph::Time_Of_Day{}; };
  EXPECT_EQ(zph::Timer_Tick(b.z, now + 20), now + 26) << "the clock's next drawing";
  b.z.Clock_Shown = false;
  zph::Blank_Screen(b.z);
  EXPECT_EQ(zph::Timer_Tick(b.z, now + 30), now + 31) << "the stars, every tick";
}

TEST(Saver, BlanksAfterTheDelayAndAKeyOnlyWakesTheScreen) {
  for (int rows : {24, 25, 50}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    Clocked b(rows);
    b.z.Config.Saver_Delay = 2;
    b.Open({});
    b.con.Advance_Ticks(1);
    auto text = b.con.Text_Rows();
    auto attrs = b.con.Attr_Rows();
    b.con.Advance_Ticks(2 * 1092 - 2);
    EXPECT_FALSE(b.z.Saver_Active);
    b.now = {9, 7, 0};
    b.con.Advance_Ticks(1);
    ASSERT_TRUE(b.z.Saver_Active);
    int stars = 0;
    for (const std::string& row : b.con.Text_Rows())
      for (char c : row) {
        if (c != ' ') ++stars;
        EXPECT_TRUE(c == ' ' || uint8_t(c) == 250) << int(uint8_t(c));
      }
    EXPECT_GT(stars, 0);
    EXPECT_LE(stars, zph::Star_Count);
    EXPECT_FALSE(b.con.Video().Cursor_Visible());
    b.con.Advance_Ticks(500);
    EXPECT_TRUE(b.z.Saver_Active);

    // The waking key does nothing else; the screen is back, the clock with
    // the time of now.
    b.Keys({key::Down});
    EXPECT_FALSE(b.z.Saver_Active);
    EXPECT_EQ(b.z.Store.Tag_Row, 1);
    text[1].replace(65, 8, "09:07:00");
    EXPECT_EQ(b.con.Text_Rows(), text);
    EXPECT_EQ(b.con.Attr_Rows(), attrs);
    b.Keys({key::Down});
    EXPECT_EQ(b.z.Store.Tag_Row, 2);
    // A key starts the idle time again.
    b.con.Advance_Ticks(2 * 1092 - 2);
    EXPECT_FALSE(b.z.Saver_Active);
  }
}

TEST(Saver, TheCursorOfAnEditFieldComesBack) {
  Browser b;
  b.z.Config.Saver_Delay = 1;
  b.Tag_File("A.TAG", Numbered(3));
  b.Open({});
  b.con.Push_Key(key::Ch('f'));              // Find: the cursor is in its field
  b.con.Push_Key(key::Ch('x'), 1092 + 50);   // wakes the blanked screen, and only that
  b.con.Push_Text("ine 3\r");
  int woken_col = -1, woken_row = -1;
  auto hook = b.con.On_Input;
  b.con.On_Input = [&](const host::Input_Note& n) {
    bool was_blank = b.z.Saver_Active;
    bool keep = hook(n);
    if (was_blank) {
      woken_col = b.con.Video().Cursor_Col;
      woken_row = b.con.Video().Cursor_Row;
    }
    return keep;
  };
  b.Keys({});
  EXPECT_EQ(woken_row, 13);  // the field's row, h + 1
  EXPECT_EQ(woken_col, 22);
  EXPECT_EQ(b.z.Search_Word, "INE 3");
  EXPECT_EQ(b.z.Store.Tag_Row, 3) << "found \"ine 3\", not \"xine 3\"";
}

TEST(Saver, MouseMotionWakesItAndTheHotCornerBlanksAtOnce) {
  Browser b;
  b.With_Mouse();
  b.z.Config.Saver_Delay = 30;
  b.Tag_File("A.TAG", Numbered(3));
  b.Open({});
  auto text = b.con.Text_Rows();
  // The pointer comes to the top-right cell and stays.
  b.con.Push_Mouse(79 * 8 + 3, 2, 0);
  b.con.Push_Key(key::Down, 5);
  b.Keys({});
  EXPECT_EQ(b.z.Store.Tag_Row, 1) << "the key only woke the screen";
  EXPECT_FALSE(b.z.Saver_Active);
  EXPECT_EQ(b.con.Text_Rows(), text);
  EXPECT_EQ(b.con.Mouse().X, 630) << "one cell to the left";
  // Motion wakes it too, and a press while it is blank does nothing else.
  zph::Blank_Screen(b.z);
  b.con.Push_Mouse(20 * 8, 8 * 8, 1);
  b.con.Push_Mouse(20 * 8, 8 * 8, 0, 2);
  b.Keys({});
  EXPECT_FALSE(b.z.Saver_Active);
  EXPECT_EQ(b.z.Store.Tag_Row, 1);
  EXPECT_EQ(b.con.Text_Rows(), text);
}

TEST(Saver, NoBlankKeepsTheScreen) {
  Browser b;
  b.z.Config.Saver_Delay = 2;
  zph::Parse_Command_Line(b.z, {"NOBLANK"});
  b.Tag_File("A.TAG", Numbered(3));
  b.Open({});
  b.con.Advance_Ticks(31 * 1092);
  EXPECT_FALSE(b.z.Saver_Active);
}

// Each star: blank -> small dot somewhere (20 in 80) -> bullet (5 in 80)
// -> sun (5 in 80) -> blank (10 in 80), four numbers drawn per star per
// step in that order, two more for a new place.
TEST(Star_Step, StarsLiveTheirCycleWithTheirChances) {
  host::Video_Memory video(25, 80);
  std::array<zph::Star, zph::Star_Count> stars{};
  std::deque<int32_t> numbers;
  std::vector<int32_t> ranges;
  auto random = [&](int32_t n) {
    ranges.push_back(n);
    if (numbers.empty()) return n - 1;  // the highest: nothing happens
    int32_t v = numbers.front();
    numbers.pop_front();
    return v;
  };
  struct Step {
    std::vector<int32_t> first_star;  // the numbers the first star draws
    uint8_t ch;                       // its character afterwards
  };
  const Step steps[] = {
      {{20, 0, 0, 0}, ' '},      // 20 is not below 20
      {{19, 3, 7, 79, 79, 79}, 250},
      {{0, 0, 5, 79}, 250},      // 5 is not below 5
      {{0, 0, 79, 4}, 249},
      {{0, 0, 79, 79}, 249},
      {{79, 79, 4, 79}, 15},
      {{19, 10, 79, 79}, 15},    // 10 is not below 10; a sun does not move
      {{79, 9, 79, 79}, ' '},
  };
  for (const Step& s : steps) {
    numbers.assign(s.first_star.begin(), s.first_star.end());
    ranges.clear();
    zph::Star_Step(stars, video, random);
    EXPECT_EQ(stars[0].Ch, s.ch);
    if (&s != &steps[0]) {
      EXPECT_EQ(stars[0].Row, 3);
      EXPECT_EQ(stars[0].Col, 7);
      EXPECT_EQ(video.Get(7, 3), (host::Cell{host::Cp437_To_Unicode(s.ch), 7}));
    }
    EXPECT_EQ(ranges.size(), size_t(4 * zph::Star_Count + (s.ch == 250 && s.first_star[0] == 19 ? 2 : 0)));
    for (int i = 1; i < zph::Star_Count; ++i) EXPECT_EQ(stars[size_t(i)].Ch, ' ');
  }
  EXPECT_EQ(std::vector<int32_t>(ranges.begin(), ranges.begin() + 4), (std::vector<int32_t>{80, 80, 80, 80}));
}

TEST(Star_Step, ANewPlaceIsAnywhereOnTheScreen) {
  host::Video_Memory video(50, 80);
  std::array<zph::Star, zph::Star_Count> stars{};
  std::vector<int32_t> ranges;
  std::deque<int32_t> numbers = {0, 49, 79};
  zph::Star_Step(stars, video, [&](int32_t n) {
    ranges.push_back(n);
    if (numbers.empty()) return n - 1;
    int32_t v = numbers.front();
    numbers.pop_front();
    return v;
  });
  EXPECT_EQ(ranges[1], 50);
  EXPECT_EQ(ranges[2], 80);
  EXPECT_EQ(video.Get(79, 49).Ch, U'\u00B7');  // the small dot, byte 250
}

}  // namespace
