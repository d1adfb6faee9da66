// The screen following the terminal's size: whenever the terminal takes a
// new size of at least 80 x 24, the screen is laid out for it as a start at
// that size would lay it out, and drawn anew with whatever is open on it.
#pragma once

#include "host/terminal_size.h"
#include "zph/zph_state.h"

namespace zph {

// Lays the screen out for a terminal of `size`: its rows (up to 60), the
// list's pages and blocks for them with the bars on the file name and the
// tagline they were on, the browser and every pop-up open drawn anew, the
// clock, and the stars again when the screen saver had the screen blanked.
// Nothing changes when the rows stay the same.
void Fit_Screen(Zph& z, host::Terminal_Size size);

}  // namespace zph
