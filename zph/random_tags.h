// Taglines picked by chance in the browser.
#pragma once

#include <string>

#include "zph/zph_state.h"

namespace zph {

// R: highlights a random line of the current file, one that holds more
// than blanks.
void Random_Tag(Zph& z);
// CTRL R: makes a random file current and highlights a random line of it,
// switching the browser to tagline mode: a file that holds a line with more
// than blanks, and such a line.
// Either says so in a small window when there is no such line, and the
// browser stays as it was.
void Random_File_Tag(Zph& z);
// T (from the current file) and ALT T (from random files): asks for a count,
// writes that many random taglines to the reply file and ends the run. Only
// eligible lines are written. Returns without writing when the dialog is
// cancelled, the count is 0, or there is no eligible line to draw (said in a
// small window).
enum class Pick_From { Current_File, Random_Files };
void Mult_Random(Zph& z, Pick_From from);

// A line the multiple random draw may write: more than blanks, not beginning
// with "!".
bool Eligible(const std::string& tagline);

// The multiple random draw first makes sure that an eligible line exists. A
// draw then lands on one with a chance of at least 1 in the number of lines
// it can reach, so it gives up only after this many draws per reachable line
// in a row have missed (which means the files changed under it).
constexpr int Misses_Per_Reachable_Line = 64;

}  // namespace zph
