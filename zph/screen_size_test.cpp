#include "zph/screen_size.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "zph/browser_test_fixture.h"

using browser_test::Browser;
using browser_test::Numbered;
namespace key = browser_test::key;

namespace {

// A tagline file of 300 lines and two more files.
void Tag_Files(Browser& b) {
  b.Tag_File("ALPHA.TAG", Numbered(300, "Tagline number "));
  b.Tag_File("BETA.TAG", {"beta"});
  b.Tag_File("GAMMA.TAG", {"gamma"});
}

// What the screen shows: its text, its colours and the cursor.
struct Screen_Look {
  std::vector<std::string> Text, Attrs;
  bool Cursor_Shown = false;
  int Cursor_Col = 0, Cursor_Row = 0;
  bool operator==(const Screen_Look&) const = default;
};

Screen_Look Look_At(Browser& b) {
  const host::Video_Memory& v = b.con.Video();
  Screen_Look look{b.con.Text_Rows(), b.con.Attr_Rows(), v.Cursor_Visible()};
  if (look.Cursor_Shown) {
    look.Cursor_Col = v.Cursor_Col;
    look.Cursor_Row = v.Cursor_Row;
  }
  return look;
}

struct Resize_Case {
  const char* what;
  // Brings the browser, once started, to the screen that waits when the
  // terminal takes its new size.
  std::function<void(Browser&)> go;
  std::function<void(Browser&)> set_up = [](Browser&) {};
};

// The keys, then the typed text.
std::function<void(Browser&)> Press(std::vector<host::Bios_Key> keys, std::string typed = "") {
  return [keys, typed](Browser& b) {
    for (auto k : keys) b.con.Push_Key(k);
    b.con.Push_Text(typed);
  };
}

// Whatever is open when the terminal takes another size, the screen is then
// the one a start at that size shows after the same keys: the list with the
// rows there are and the bar on its line, the pop-ups where that size puts
// them (the 24-row forms too), the line being typed and the cursor in it.
// The keys are chosen so that they lead to the same line at either size.
TEST(Fit_Screen, AnyScreenAtANewSizeIsTheScreenAStartAtThatSizeShows) {
  const std::vector<Resize_Case> cases = {
      {"the file list", Press({key::Down})},
      {"taglines", Press({key::Enter, key::Down, key::Down, key::Down})},
      {"a line past the first page of a small screen", Press({key::Enter, key::Ch('f')}, "number 150\r")},
      {"the last line", Press({key::Enter, key::Ctrl_End})},
      {"help, second page", Press({key::Enter, key::F1, key::Page_Down})},
      {"About", Press({key::F2})},
      {"the confirm window", Press({key::Enter, key::Down, key::Enter})},
      {"editing in the confirm window", Press({key::Enter, key::Down, key::Enter, key::Ch('e')}, "xy")},
      {"a word typed in the find window", Press({key::Enter, key::Ch('f')}, "abc")},
      {"a tagline typed in the add window", Press({key::Enter, key::Ins}, "new one")},
      {"the question before a delete", Press({key::Enter, key::Del})},
      {"the number of random taglines", Press({key::Enter, key::Ch('t')})},
      {"the file choice of a copy", Press({key::Enter, key::Down, key::Ch('c'), key::Down})},
      {"a notice", Press({key::Ctrl_S}), [](Browser& b) { b.z.Config.Split_Count = 1; }},
      {"the mouse menu", [](Browser& b) { b.Click(66, 3); }, [](Browser& b) { b.With_Mouse(); }},
  };
  const struct { int from, to; } sizes[] = {{40, 24}, {24, 50}, {30, 25}, {25, 60}};
  for (const Resize_Case& c : cases) {
    for (auto size : sizes) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(size.from) + " to " + std::to_string(size.to) +
                   " rows");
      Browser resized(size.from);
      Tag_Files(resized);
      c.set_up(resized);
      resized.Start();
      c.go(resized);
      resized.con.Push_Resize({80, size.to});
      resized.Keys({});

      Browser started(size.to);
      Tag_Files(started);
      c.set_up(started);
      started.Start();
      c.go(started);
      started.Keys({});

      EXPECT_EQ(resized.z.Screen_Rows, size.to);
      EXPECT_EQ(resized.z.Store.Block_Size, started.z.Store.Block_Size);
      EXPECT_EQ(Look_At(resized), Look_At(started));
      EXPECT_EQ(resized.z.Win.Stack.size(), started.z.Win.Stack.size());
    }
  }
}

// The screen keeps working at its new size: the keys that follow act on it
// as on a screen started at that size, and a dialog left after a resize puts
// back the screen of the new size under it.
TEST(Fit_Screen, KeysAfterAResizeActOnTheNewLayout) {
  Browser b(40);
  Tag_Files(b);
  b.Start();
  b.con.Push_Key(key::Enter);
  b.con.Push_Key(key::Enter);  // the confirm window on line 1
  b.con.Push_Resize({80, 24});
  b.con.Push_Key(key::Esc);
  for (int i = 0; i < 20; ++i) b.con.Push_Key(key::Down);
  b.con.Push_Key(key::Page_Down);
  b.Keys({});
  // 17 rows a page: 20 rows down is line 21 (page 1, row 4); PAGE DOWN goes
  // to the first row of page 2, line 35.
  EXPECT_EQ(b.z.Store.Tag_Screen, 2);
  EXPECT_EQ(b.z.Store.Tag_Row, 1);
  EXPECT_EQ(zph::Current_Tagline(b.z.Store), "Tagline number 35");
  EXPECT_EQ(b.Bar_Rows(), std::vector<int>{1});
  EXPECT_EQ(uint8_t(b.Row(23)[0]), 0xC8);  // the list's frame closes on the last row
  EXPECT_EQ(b.z.Win.Stack.size(), 2u);     // the main window and the list's

  EXPECT_EQ(b.Keys({key::Enter, key::Enter}), 0);
  EXPECT_EQ(b.Reply(), "> Tagline number 35\r\n");
}

// The screen saver keeps the screen blank at the new size, and the key that
// wakes it shows the screen of the new size.
TEST(Fit_Screen, TheBlankedScreenStaysBlankAndWakesAtTheNewSize) {
  Browser b(40);
  Tag_Files(b);
  b.z.Config.Saver_Delay = 1;
  b.Start();
  b.con.Push_Key(key::Enter);
  b.Keys({});
  b.con.Advance_Ticks(20 * 60);  // past a minute: the stars come
  ASSERT_TRUE(b.z.Saver_Active);
  b.con.Push_Resize({80, 30});
  b.Keys({});
  EXPECT_TRUE(b.z.Saver_Active);
  EXPECT_EQ(b.con.Video().Rows(), 30);
  for (int r = 0; r < 30; ++r)
    EXPECT_EQ(b.Row(r).find_first_not_of(std::string(" \xFA\xF9\x0F", 4)), std::string::npos) << r;
  b.Keys({key::Ch('x')});  // only wakes it
  EXPECT_FALSE(b.z.Saver_Active);
  EXPECT_EQ(uint8_t(b.Row(29)[0]), 0xC8);
  EXPECT_EQ(b.Row(6).substr(2, 16), "Tagline number 1");
}

// /R25 keeps 25 rows whatever the terminal's size.
TEST(Fit_Screen, TwentyFiveRowsOnTheCommandLineStay) {
  Browser b(25);
  Tag_Files(b);
  b.z.Fixed_Rows = true;
  b.Start();
  b.con.Push_Resize({80, 40});
  b.Keys({});
  EXPECT_EQ(b.z.Screen_Rows, 25);
  EXPECT_EQ(b.con.Video().Rows(), 25);
}

}  // namespace
