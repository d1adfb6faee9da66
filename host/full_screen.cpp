/*
 * Makes sure standard input and output are a terminal big enough for the screens, and opens a
 * Terminal_Console on it. Otherwise it prints a refusal and ends the run with No_Full_Screen;
 * Find_Terminal is the probe that every function here shares.
 */
#include "host/full_screen.h"

#include <unistd.h>

#include <cstdio>

#include "host/run_error.h"

namespace host {

bool Find_Terminal(Terminal_Size& size) {
  return isatty(STDIN_FILENO) && Read_Terminal_Size(STDOUT_FILENO, size);
}

bool Terminal_Holds_Screens() {
  Terminal_Size size;
  return Find_Terminal(size) && Check_Terminal_Size(size).empty();
}

int Layout_Console_Rows() {
  Terminal_Size size;
  // The && binds before ?:, so without a terminal the result is Layout_Rows, and with one the
  // smaller of its rows and Layout_Rows.
  return Find_Terminal(size) && size.Rows < Layout_Rows ? size.Rows : Layout_Rows;
}

std::unique_ptr<Terminal_Console> Take_Full_Screen(int rows, const std::string& no_terminal) {
  Terminal_Size size;
  std::string refusal = Find_Terminal(size) ? Check_Terminal_Size(size) : no_terminal;
  if (!refusal.empty()) {
    // Whatever is still buffered on stdout is written first, so it comes before the refusal.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", refusal.c_str());
    throw Program_End{No_Full_Screen};
  }
  return std::make_unique<Terminal_Console>(rows);
}

}  // namespace host
