// zphdupe: removes duplicate taglines from every tagline file of the current
// folder. Each file comes out sorted by its lines' letter keys (the letters
// alone, upper-cased), with one line left of every run of lines whose keys
// are equal, and the report "numbers.rep" tells how many lines each file had
// and how many are left in all.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/child_process.h"
#include "zphdupe/memory_budget.h"
#include "zphdupe/progress.h"

namespace zphdupe {

// Exit codes.
constexpr int Exit_Done = 0;
constexpr int Exit_Sort_Failed = 1;   // an outside sort gave no usable sorted copy
constexpr int Exit_Stopped = 130;     // CTRL C in the full screen, as a shell reports it

// How a run ended: its exit code, what to tell the user (printable text,
// host/text_encoding.h; empty after a normal end), and the counts of the
// files done.
struct Dupe_Outcome {
  int Exit_Code = Exit_Done;
  std::string Message;
  Dupe_Counts Counts;
};

// Seconds on a clock that only goes forward (never set back, no midnight).
using Seconds_Clock = std::function<double()>;
double Monotonic_Seconds();

// The tagline files of the current folder ("*.bw", "*.olx", "*.tag", "*.mr",
// ordinary files only) in ascending byte order of their names. Names with a
// backslash are left out: the file layer would read them as folder paths.
std::vector<std::string> Build_File_List();

// Lines read per second, rounded; a run that took no measurable time counts
// as having taken a millisecond.
int64_t Tags_Per_Second(int64_t lines_read, double seconds);

// One run over the current folder; the own sort takes about `memory`
// bytes (memory_budget.h). The progress is asked whether to stop between
// files and while an outside sort runs (which it then ends). File failures
// are the run-time error stop (host::Run_Error); the file being worked on is
// then left as it was, and the report tells the files done before it.
// However the run ends, no DUPES.001 is left.
Dupe_Outcome Delete_Dupes(host::Child_Runner& runner, Progress& progress, const Seconds_Clock& clock,
                          uint64_t memory = Default_Memory());

// The program: the full screen when standard input and output are a
// terminal of at least 80 x 24, plain lines otherwise. Its arguments set the
// memory budget (memory_budget.h).
int Main(int argc, char** argv);

}  // namespace zphdupe
