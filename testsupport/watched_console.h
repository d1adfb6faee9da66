// A headless console that keeps a look at the screen each time the program
// pauses or waits for a key or for input, so that a test can see a window
// that is only up for that moment.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "testsupport/headless_console.h"

namespace testing_support {

// The headless console, with a look at the screen each time the program
// pauses or waits for a key or for input, and a hook for the pauses.
class Watched_Console : public Headless_Console {
 public:
  using Headless_Console::Headless_Console;
  void Delay(int ms) override {
    Last_Delay_Ms = ms;
    Look();
    if (On_Delay) On_Delay();
    Headless_Console::Delay(ms);
  }
  host::Bios_Key Read_Key() override {
    if (Keys_Left() > 0) Look();
    return Headless_Console::Read_Key();
  }
  void Wait_Input() override {
    Look();
    Headless_Console::Wait_Input();
  }
  bool Key_Waiting() override {
    ++Key_Polls;
    return Headless_Console::Key_Waiting();
  }
  void Look() {
    Seen.push_back(Text_Rows());
    Seen_Attrs.push_back(Attr_Rows());
  }
  // The first screen seen at a pause or key read that held `text` on `row`
  // from column `col`, or -1.
  int Shown_At(int col, int row, const std::string& text) const {
    for (size_t i = 0; i < Seen.size(); ++i)
      if (Seen[i][size_t(row)].compare(size_t(col), text.size(), text) == 0) return int(i);
    return -1;
  }
  void Forget() {
    Seen.clear();
    Seen_Attrs.clear();
  }
  bool Was_Shown(int col, int row, const std::string& text) const { return Shown_At(col, row, text) >= 0; }
  // The attribute of a cell on screen i of Seen.
  int Seen_Attr(int i, int col, int row) const {
    return std::stoi(Seen_Attrs[size_t(i)][size_t(row)].substr(size_t(col) * 2, 2), nullptr, 16);
  }
  std::vector<std::vector<std::string>> Seen, Seen_Attrs;
  std::function<void()> On_Delay;
  long Key_Polls = 0;
  int Last_Delay_Ms = 0;  // the wait asked for by the latest Delay
};

}  // namespace testing_support
