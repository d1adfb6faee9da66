// Lines of tagline files picked by chance (zph R, --print, R, T, CTRL R,
// ALT T): only lines that hold more than blanks are ever picked, so that a
// random pick never puts an empty tagline under a message, and a file
// without such a line counts as having no tagline at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/text_encoding.h"
#include "zph/random.h"
#include "zph/tag_store.h"

namespace zph {

// True when the line holds something besides blanks (spaces, tabs and the
// other white-space codes).
bool Worth_Picking(std::string_view line);

struct Picked_Line {
  int32_t Number = 0;  // 1-based; 0 when the file holds no line worth picking
  std::string Text;    // the line, cut to a tagline's length in characters
  host::Text_Encoding Encoding = host::Text_Encoding::Ascii;  // the line's
};

// Picks a line of the file `dos_name` among the lines worth picking, each
// of them with the same chance, the last line of the file included. The
// line is judged as it would be written, cut to a tagline's length.
Picked_Line Pick_Line_Of_File(Random& rng, const std::string& dos_name);

struct Picked_Tagline {
  int File_Row = 0;  // the entry of File_List the line comes from
  Picked_Line Line;   // Number 0: no file holds a line worth picking
};

// Picks a file of the file list among the files that hold a line worth
// picking (each of them with the same chance), then a line of it as
// Pick_Line_Of_File does. An empty file list is run-time error 2, as the
// file that was to be opened has no name.
Picked_Tagline Pick_From_Random_File(Random& rng, const Tag_Store& s, const std::string& tag_path);

}  // namespace zph
