// How much memory the dupe deleter's own sort may take. A file whose lines
// and their sort do not fit in it is sorted in runs that do, on disk beside
// the file, and the runs are merged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zphdupe {

// The environment variable that sets the budget; the command line wins.
inline constexpr const char* Memory_Variable = "ZPHDUPE_MEMORY";
inline constexpr uint64_t Least_Memory = uint64_t(64) << 10;

// A size as a user types it: a whole number of bytes, or of K, M, G or T
// (powers of 1024, either case), as "512M" or "2g". Nothing for anything
// else.
std::optional<uint64_t> Parse_Memory_Size(std::string_view text);

// Without a setting: a quarter of the main memory, but no more than half of
// what the process may map (ulimit -v or -d) besides its workers' stacks,
// since the program and the system's allocator take room there too.
uint64_t Default_Memory();

// What the command line asks for.
struct Command_Line {
  uint64_t Memory = 0;
  bool Help = false;
  std::string Problem;  // what is wrong with the command line; empty when nothing
};

// Reads the arguments (after the program name): "-m SIZE", "--memory=SIZE"
// or "--memory SIZE", "-h" or "--help". `variable` is the value of
// Memory_Variable (null when it is not set).
Command_Line Read_Command_Line(const std::vector<std::string>& args, const char* variable);

}  // namespace zphdupe
