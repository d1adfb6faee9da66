// Taglines picked by chance in the browser.
#pragma once

#include "zph/zph_state.h"

namespace zph {

// R: highlights a random line of the current file.
void Random_Tag(Zph& z);
// CTRL R: makes a random file current and highlights a random line of it.
void Random_File_Tag(Zph& z);
// T (from the current file) and ALT T (from random files): asks for a count,
// writes that many random taglines to the reply file and ends the run.
void Mult_Random(Zph& z, bool from_random_files);

}  // namespace zph
