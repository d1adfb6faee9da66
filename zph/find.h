// Finding text in the current tagline file or in the file list.
#pragma once

#include <string>
#include <string_view>

#include "zph/zph_state.h"

namespace zph {

constexpr size_t Search_Word_Length = 50;

// F: asks for a text and puts the bar on the next entry that holds it,
// regardless of the case of a to z: in tagline mode through the rest of the
// file block by block, in file-list mode through the names. The text is kept
// (upper-cased) in z.Search_Word and offered again next time. Nothing found
// leaves the bar on the last entry; ESC leaves everything as it was.
void Find_Word(Zph& z);

}  // namespace zph
