// The size of the terminal: reading it, the sizes the programs draw in, and
// a terminal made smaller than the screen while a program runs. The screen's
// size is fixed when the program starts (its layout depends on it), so until
// the terminal is large enough again the console shows only a short notice
// asking for that size, and no key but the program's quit keys acts.
#pragma once

#include <string>

namespace host {

struct Terminal_Size {
  int Cols = 0;
  int Rows = 0;
};

// The size of the terminal on `fd`; false when `fd` is not a terminal or the
// size cannot be read.
bool Read_Terminal_Size(int fd, Terminal_Size& size);

// The smallest terminal the programs draw on.
constexpr int Min_Terminal_Cols = 80;
constexpr int Min_Terminal_Rows = 24;
// The rows that the fixed screens are laid out for (zph_cfg's and zphdupe's
// screens, zph's pop-up windows). On a terminal of Min_Terminal_Rows they are
// shown without one row that holds only blanks and frame sides.
constexpr int Layout_Rows = 25;
// The most rows the programs use; a taller terminal keeps its extra rows blank.
constexpr int Max_Screen_Rows = 60;

// Empty when the terminal is big enough; otherwise the message to print
// (naming the size needed and the size found) before ending without drawing.
std::string Check_Terminal_Size(Terminal_Size size);

// True when a terminal of `size` cannot show a screen of `rows` x `cols`, or
// is narrower than the programs' smallest width.
bool Too_Small_For(Terminal_Size size, int rows, int cols);

// The bytes that clear a terminal of `size` and show in its middle the
// notice asking for at least `rows` x `cols` (wrapped at blanks where the
// terminal is narrower than the notice, and cut where it is narrower than a
// word).
std::string Too_Small_Notice(Terminal_Size size, int rows, int cols);

}  // namespace host
