// A browser on the headless console over a tagline folder in a temporary
// directory, shared by the tests of the browser, the command keys and the
// reply file.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/run_error.h"
#include "testsupport/headless_console.h"
#include "testsupport/test_files.h"
#include "testsupport/watched_console.h"
#include "zph/browser.h"
#include "zph/main_loop.h"
#include "zph/screen_common.h"
#include "zph/startup.h"
#include "zph/zph_state.h"

namespace browser_test {

using testing_support::Watched_Console;

// Extended keys by scan code.
namespace key {
inline host::Bios_Key Ext(uint8_t scan) { return host::Bios_Key{0, scan}; }
inline host::Bios_Key Ch(char c) { return host::Bios_Key{uint8_t(c), 0}; }
inline const host::Bios_Key Enter = Ch('\r'), Esc = Ch(27), Ctrl_S = Ch(19), Ctrl_Y = Ch(25), Ctrl_R = Ch(18),
                            Ctrl_X = Ch(24), Ctrl_Q = Ch(17), Ctrl_C = Ch(3);
inline const host::Bios_Key F1 = Ext(59), F2 = Ext(60), F10 = Ext(68), Home = Ext(71), Up = Ext(72),
                            Page_Up = Ext(73), End = Ext(79), Down = Ext(80), Page_Down = Ext(81),
                            Ins = Ext(82), Del = Ext(83), Ctrl_End = Ext(117), Ctrl_Home = Ext(119),
                            Alt_Q = Ext(16), Alt_T = Ext(20), Alt_X = Ext(45), Alt_C = Ext(46),
                            Alt_M = Ext(50);
inline host::Bios_Key Shift_F(int n) { return Ext(uint8_t(83 + n)); }
}  // namespace key

// "Line 1", "Line 2", ...
inline std::vector<std::string> Numbered(int n, const std::string& stem = "Line ") {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back(stem + std::to_string(i));
  return lines;
}

struct Browser {
  testing_support::Temp_Dir dir;
  Watched_Console con;
  zph::Zph z;

  explicit Browser(int rows = 25) : con(rows, 80) {
    // Every slot a different colour, so a slot mixed up shows.
    for (int i = 1; i <= lib::Color_Slots; ++i) z.Config.Colors[size_t(i)] = uint8_t(i % 16);
    z.Config.Split_Count = 80;
    z.Config.Padding = ">";
    z.Config.Tag_Path = dir.Path() + "/";
    z.Config.Out_Path = dir.Path() + "/";
    z.Screen_Rows = rows;
    z.Screen_Cols = 80;
    z.Store.Block_Size = 5 * rows - 35;
  }

  std::string Path(const std::string& name) const { return dir / name; }
  void Tag_File(const std::string& name, const std::vector<std::string>& lines) {
    testing_support::Write_File(Path(name), testing_support::Dos_Lines(lines));
  }
  std::string Reply() const { return testing_support::Read_File(Path("XR.REP")); }
  bool Has_Reply() const { return testing_support::Path_Exists(Path("XR.REP")); }

  // The screen up and the browser on the file list, as at the end of start-up.
  void Start() {
    zph::Start_Screen(z, con);
    zph::Start_Browser(z);
  }
  // Starts and opens the file with ENTER (the first file unless moved to).
  void Open(const std::vector<host::Bios_Key>& before = {}) {
    Start();
    Keys(before);
    Keys({key::Enter});
  }

  // Runs the browse loop over the keys; returns the exit code when a command
  // ended the run, -1 when the keys ran out.
  int Keys(const std::vector<host::Bios_Key>& keys) {
    for (auto k : keys) con.Push_Key(k);
    try {
      for (;;) zph::Browse_Pass(z);
    } catch (const testing_support::No_More_Keys&) {
      return -1;
    } catch (const host::Program_End& end) {
      return end.Code;
    }
  }
  // A click on the 0-based cell (col, row), its press and release arriving
  // in one read as the terminal reports them: buttons 1 left, 2 right,
  // 3 both.
  void Click(int col, int row, int buttons = 1, uint32_t after_ticks = 0) {
    auto report = [&](int button, bool press) {
      return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col + 1) + ";" + std::to_string(row + 1) +
             (press ? "M" : "m");
    };
    std::string bytes;
    if (buttons & 1) bytes += report(0, true);
    if (buttons & 2) bytes += report(2, true);
    if (buttons & 1) bytes += report(0, false);
    if (buttons & 2) bytes += report(2, false);
    con.Push_Bytes(bytes, after_ticks);
  }
  // The mouse option on and a mouse there.
  void With_Mouse() {
    z.Config.Mouse_On = 1;
    con.Set_Mouse_Present(true);
  }

  int Text(const std::string& typed) {
    con.Push_Text(typed);
    return Keys({});
  }

  std::string Row(int row) const { return con.Text_Row(row); }
  // Attribute of one cell.
  int Attr(int col, int row) { return con.Video().Get(col, row).Attr; }
  uint8_t Slots(int f, int b) const { return lib::Attr(z.Config, {f, b}); }

  // The list rows (screen rows 6..) that carry the bar colour at the bar's
  // left column.
  std::vector<int> Bar_Rows() {
    std::vector<int> rows;
    for (int j = 1; j <= z.Store.Page_Rows(); ++j)
      if (Attr(z.Store.Bar_Left, 5 + j) == Slots(13, 12)) rows.push_back(j);
    return rows;
  }

  // The highlight is on this block, page and row, on this tagline, and the
  // screen shows one bar, on that row.
  void Expect_Position(int32_t block, int page, int row, const std::string& tagline) {
    const zph::Tag_Store& s = z.Store;
    EXPECT_EQ(s.Block_No, block);
    EXPECT_EQ(s.Tag_Screen, page);
    EXPECT_EQ(s.Tag_Row, row);
    EXPECT_EQ(zph::Current_Tagline(s), tagline);
    EXPECT_EQ(Bar_Rows(), std::vector<int>{row});
  }
};

}  // namespace browser_test
