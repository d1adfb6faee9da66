// Finding text in the current tagline file or in the file list.
#pragma once

#include "zph/zph_state.h"

namespace zph {

// F: asks for a text and puts the bar on the next entry that holds it.
void Find_Word(Zph& z);

}  // namespace zph
