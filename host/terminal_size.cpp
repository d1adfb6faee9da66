/*
 * Reads the terminal's size with an ioctl, checks it against the programs' smallest size and
 * against a given screen size, and, for a terminal that is too small, builds the escape bytes that
 * clear it and centre a wrapped notice. Too_Small_For and Too_Small_Notice both raise the asked
 * columns to the minimum through Needed_Cols, so the check and the notice it leads to name the
 * same width.
 */
#include "host/terminal_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace host {

namespace {

// Asked columns below the minimum count as the minimum: a 40-column screen still needs 80.
int Needed_Cols(int cols) { return std::max(cols, Min_Terminal_Cols); }

// The words of `text` in lines of at most `width` characters.
std::vector<std::string> Wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    // A word longer than the width is cut to it, so no line can exceed the width: at width 6,
    // "enlarge" becomes "enlarg" and its last letter is lost.
    std::string word = text.substr(at, end - at).substr(0, size_t(width));
    // The test on an empty line keeps an overlong first word from pushing an empty line.
    if (!line.empty() && line.size() + 1 + word.size() > size_t(width)) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

bool Read_Terminal_Size(int fd, Terminal_Size& size) {
  if (!isatty(fd)) return false;
  winsize ws{};
  // A reported width or height of zero counts as unreadable, so success never yields a zero size;
  // on failure `size` is left as it was.
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
  size.Cols = ws.ws_col;
  size.Rows = ws.ws_row;
  return true;
}

std::string Check_Terminal_Size(Terminal_Size size) {
  if (size.Cols >= Min_Terminal_Cols && size.Rows >= Min_Terminal_Rows) return "";
  return "The terminal is too small: it needs at least " + std::to_string(Min_Terminal_Cols) +
         " columns by " + std::to_string(Min_Terminal_Rows) + " rows, and this one has " +
         std::to_string(size.Cols) + " columns by " + std::to_string(size.Rows) + " rows.";
}

bool Too_Small_For(Terminal_Size size, int rows, int cols) {
  return size.Cols < Needed_Cols(cols) || size.Rows < rows;
}

std::string Too_Small_Notice(Terminal_Size size, int rows, int cols) {
  const std::string text = "Please enlarge the terminal to at least " + std::to_string(Needed_Cols(cols)) +
                           " columns by " + std::to_string(rows) + " rows.";
  // At least 1, so Wrap never gets a zero width even when the column count is 0.
  const int width = std::max(size.Cols, 1);
  const std::vector<std::string> lines = Wrap(text, width);
  // Default colours, cursor hidden, the terminal cleared.
  std::string out = "\x1b[0m\x1b[?25l\x1b[2J";
  // Rows above the block: 3 lines on 24 rows give (24 - 3) / 2 = 10, so the first line goes on
  // terminal row 11.
  const int top = std::max(0, (size.Rows - int(lines.size())) / 2);
  // Lines past the last row are dropped: a 6x4 terminal shows only the first four wrapped lines.
  for (int i = 0; i < int(lines.size()) && top + i < std::max(size.Rows, 1); ++i) {
    const std::string& line = lines[size_t(i)];
    // A 25-character line on 30 columns gets (30 - 25) / 2 = 2 blanks before it, so it starts at
    // column 3; the move below is 1-based.
    const int left = std::max(0, (width - int(line.size())) / 2);
    out += "\x1b[" + std::to_string(top + i + 1) + ";" + std::to_string(left + 1) + "H" + line;
  }
  return out;
}

}  // namespace host
