// The sorted runs of a tagline file too big for the memory budget, and
// their merge. The runs lie one after the other in a temporary file, in the
// order of the file's chunks; each holds the lines that stay of its chunk,
// in key order, one line per key, each ended by a line feed (a line may hold
// carriage returns of its own, so nothing else ends it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/scratch_file.h"
#include "host/text_encoding.h"
#include "zphdupe/byte_sink.h"

namespace zphdupe {

struct Run {
  uint64_t Offset = 0;
  uint64_t Bytes = 0;
};

struct Run_File {
  std::unique_ptr<host::Scratch_File> File;
  std::vector<Run> Runs;
};

inline constexpr std::string_view Run_Line_End = "\n";

// Merges the runs into `out`: their lines in key order, one line per key,
// each followed by `line_end`. Of equal keys the line of the latest run
// stays, as of a file's equal keys its last line does. Each run is read
// through a buffer of its own; all of them and `out`'s take about `budget`
// bytes: when the runs are too many for that, groups of neighbouring runs
// are merged first into new runs (in a new temporary file beside `beside`,
// a host path), as often as it takes. `encoding`: the tagline file's, by
// which its lines' keys are read (packed_key.h). Returns the lines given to
// `out`.
uint64_t Merge_Runs(Run_File runs, uint64_t budget, const std::string& beside, Out_Buffer& out,
                    std::string_view line_end, host::Text_Encoding encoding);

// The size of `out`'s buffer for Merge_Runs of `runs` runs in `budget` bytes.
size_t Merge_Buffer_Bytes(uint64_t budget, size_t runs);

}  // namespace zphdupe
