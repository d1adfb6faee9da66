// The sort programs a user may put into the tagline folder in place of the
// dupe deleter's own sort: "fsort" (started with "/c", the tagline file's
// name and DUPES.001) or "dsort" (started with the tagline file's name, its
// standard output going to DUPES.001). Either writes the file's lines to
// DUPES.001 with lines of equal letter keys next to each other.
//
// They are started directly through a Child_Runner, never through a shell,
// and their output is only taken when it was made for the current file: any
// DUPES.001 is removed before the sort, and the sort must end with exit code
// 0 and leave a DUPES.001 holding the lines of the tagline file, no other.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/child_process.h"
#include "zphdupe/line_digest.h"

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

// How the sort program is started for the tagline file `file_name`: in a
// process group of its own, which the deleter ends when it stops.
host::Child_Command Sort_Command(const Sorter& sorter, const std::string& file_name);

// Removes every DUPES.001 of the current folder (in any letter case; a link
// of that name is removed, not what it points to).
void Remove_Sorted_Copies();

// How an outside sort of one file went: done, with the file's counts;
// stopped because the caller asked, while the sort ran; or failed, with a
// message naming the file and what went wrong. Anything but Done leaves the
// file as it was.
enum class Sort_End { Done, Stopped, Failed };
struct Outside_Sort_Result {
  Sort_End End = Sort_End::Failed;
  uint64_t Lines_Read = 0;     // the lines of the sorted copy
  uint64_t Lines_Written = 0;  // the lines put back into the file
  std::string Problem;
};

// Sorts the tagline file `file_name` of the current folder with the sort
// program and puts the lines that stay into its place in one step
// (`writing` is called when the file is being written). The sorted copy
// must hold exactly the lines of the file as it was before the sort, each
// as often (line_digest.h, with `key`); anything else fails, and so does a
// sort that fails or leaves no copy. While the sort runs, `stop_asked` is
// asked now and then; when it says so, the sort's whole process group is
// ended. Only a line the sort keeps and the one before it are held in
// memory at a time. Failures of the files themselves are the run-time
// error stop.
Outside_Sort_Result Sort_Outside(host::Child_Runner& runner, const Sorter& sorter,
                                 const std::string& file_name, const Digest_Key& key,
                                 const std::function<bool()>& stop_asked,
                                 const std::function<void()>& writing);

}  // namespace zphdupe
