// The sort programs a user may put into the tagline folder in place of the
// dupe deleter's own sort: "fsort" (started with "/c", the tagline file's
// name and DUPES.001) or "dsort" (started with the tagline file's name, its
// standard output going to DUPES.001). Either writes the file's lines to
// DUPES.001 with lines of equal letter keys next to each other.
//
// They are started directly through a Child_Runner, never through a shell,
// and their output is only taken when it was made for the current file: any
// DUPES.001 is removed before the sort, and the sort must end with exit code
// 0 and leave a DUPES.001 holding as many lines as the tagline file.
#pragma once

#include <string>
#include <vector>

#include "host/child_process.h"
#include "zphdupe/tagline_text.h"

namespace zphdupe {

enum class Sorter_Kind { Own, Fsort, Dsort };

struct Sorter {
  Sorter_Kind Kind = Sorter_Kind::Own;
  std::string Program;  // the program file in the current folder ("FSORT.EXE")
};

// The name of the sorted copy that the sort programs write.
inline constexpr const char* Sorted_Copy_Name = "DUPES.001";

// The sort program of the current folder: an executable ordinary file named
// "fsort" or "dsort", with or without ".exe", in any letter case; fsort
// first. Without one, the own sort.
Sorter Find_Sorter();

// How the sort program is started for the tagline file `file_name`.
host::Child_Command Sort_Command(const Sorter& sorter, const std::string& file_name);

// Removes every DUPES.001 of the current folder (in any letter case; a link
// of that name is removed, not what it points to).
void Remove_Sorted_Copies();

// What an outside sort left for a file: its sorted lines, or why there are
// none (a message naming the file and what went wrong).
struct Sorted_Copy {
  bool Ok = false;
  Text_Lines Lines;
  std::string Problem;
};

// Runs the sort program on `file_name`, whose file holds `file_lines` lines,
// and reads its DUPES.001.
Sorted_Copy Run_Outside_Sort(host::Child_Runner& runner, const Sorter& sorter,
                             const std::string& file_name, size_t file_lines);

}  // namespace zphdupe
