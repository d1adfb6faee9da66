#include "zphdupe/outside_sort.h"

#include <algorithm>

#include "host/dos_path.h"

namespace zphdupe {

namespace {

// The candidates in the order they are tried.
struct Candidate {
  Sorter_Kind Kind;
  const char* Name;
};
constexpr Candidate Candidates[] = {
    {Sorter_Kind::Fsort, "fsort.exe"},
    {Sorter_Kind::Fsort, "fsort"},
    {Sorter_Kind::Dsort, "dsort.exe"},
    {Sorter_Kind::Dsort, "dsort"},
};

// A file name as an argument: one beginning with "-" gets "./" in front, so
// that no sort program takes it for an option.
std::string As_Argument(const std::string& file_name) {
  return !file_name.empty() && file_name[0] == '-' ? "./" + file_name : file_name;
}

std::string Sorter_Name(const Sorter& sorter) {
  return sorter.Kind == Sorter_Kind::Fsort ? "fsort" : "dsort";
}

}  // namespace

Sorter Find_Sorter() {
  for (const Candidate& c : Candidates) {
    std::vector<std::string> found = host::Find_Files(c.Name);
    std::sort(found.begin(), found.end());
    for (const std::string& name : found)
      if (host::Is_Executable_File("./" + name)) return {c.Kind, name};
  }
  return {};
}

host::Child_Command Sort_Command(const Sorter& sorter, const std::string& file_name) {
  host::Child_Command command;
  command.program = "./" + sorter.Program;  // never looked up in PATH
  if (sorter.Kind == Sorter_Kind::Fsort) {
    command.args = {"/c", As_Argument(file_name), Sorted_Copy_Name};
  } else {
    command.args = {As_Argument(file_name)};
    command.stdout_path = Sorted_Copy_Name;
  }
  return command;
}

void Remove_Sorted_Copies() { host::Erase_Matching(Sorted_Copy_Name); }

Sorted_Copy Run_Outside_Sort(host::Child_Runner& runner, const Sorter& sorter,
                             const std::string& file_name, size_t file_lines) {
  Sorted_Copy copy;
  Remove_Sorted_Copies();
  const std::string who = Sorter_Name(sorter) + " (" + sorter.Program + ")";
  host::Child_Result result = runner.Run(Sort_Command(sorter, file_name));
  if (!result.started) {
    copy.Problem = who + " could not be started to sort " + file_name;
    return copy;
  }
  if (result.signal != 0) {
    copy.Problem = who + " was ended by signal " + std::to_string(result.signal) +
                   " while sorting " + file_name;
    return copy;
  }
  if (result.exit_code != 0) {
    copy.Problem = who + " ended with exit code " + std::to_string(result.exit_code) +
                   " while sorting " + file_name;
    return copy;
  }
  std::vector<std::string> made = host::Find_Files(Sorted_Copy_Name);
  if (made.empty()) {
    copy.Problem = who + " made no sorted copy (" + Sorted_Copy_Name + ") of " + file_name;
    return copy;
  }
  copy.Lines = Read_Text_Lines("./" + made.front());
  if (copy.Lines.Count() != file_lines) {
    copy.Problem = std::string(Sorted_Copy_Name) + " made by " + who + " holds " +
                   std::to_string(copy.Lines.Count()) + " lines, but " + file_name + " holds " +
                   std::to_string(file_lines);
    copy.Lines = {};
    return copy;
  }
  copy.Ok = true;
  return copy;
}

}  // namespace zphdupe
