// The dupe deleter's own sort of one tagline file, in bounded memory.
//
// The file comes out sorted by letter key (packed_key.h; its lines read in
// the encoding its start says) with one line per key: the last one in the
// file that is not empty. Empty lines go, except
// that a file of nothing but empty lines keeps one. A UTF-8 byte-order mark
// at the start stays there, before the lines. The new file takes the old
// one's place in one step (host::File_Replacement).
//
// A file that fits the memory budget (its text and about 26 bytes a line)
// is sorted in memory, by all processors. A bigger one is read in chunks
// that fit; each is sorted the same way and written as a sorted run to a
// temporary file beside the tagline file (host::Scratch_File), and the runs
// are merged into the new file. The result is the same either way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zphdupe {

struct Own_Sort_Counts {
  int64_t Lines_Read = 0;
  int64_t Lines_Written = 0;
  int64_t Runs = 0;  // the sorted runs written to disk; 0 for a file sorted in memory
};

// Sorts the tagline file at `host_path` in about `budget` bytes of memory
// (a line longer than that is held whole all the same). `writing` is called
// once the sort is done and the new file is being written. File failures
// (a full disk for the runs too) are the run-time error stop, and the file
// is then left as it was.
Own_Sort_Counts Sort_Own(const std::string& host_path, uint64_t budget,
                         const std::function<void()>& writing = [] {});

}  // namespace zphdupe
