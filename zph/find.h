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
// (in UTF-8, a to z upper-cased) in z.Search_Word and offered again next
// time. Nothing found leaves the bar on the last entry; ESC leaves
// everything as it was.
void Find_Word(Zph& z);

// Whether `entry`, a text in `encoding`, holds `word` (UTF-8) regardless of
// case: of every letter in a UTF-8 entry, of a to z in a code page 437 one
// (where a word that code page 437 cannot write is never found).
bool Holds_Word(std::string_view word, std::string_view entry, host::Text_Encoding encoding);

}  // namespace zph
