#include "zphdupe/outside_sort.h"

#include <algorithm>

#include "host/dos_file.h"
#include "host/dos_path.h"
#include "host/dos_text_reader.h"
#include "host/file_replacement.h"
#include "zphdupe/dupe_lines.h"
#include "zphdupe/line_reader.h"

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
  command.Program = "./" + sorter.Program;  // never looked up in PATH
  command.Group = host::Child_Group::Own;
  if (sorter.Kind == Sorter_Kind::Fsort) {
    command.Args = {"/c", As_Argument(file_name), Sorted_Copy_Name};
  } else {
    command.Args = {As_Argument(file_name)};
    command.Stdout_Path = Sorted_Copy_Name;
  }
  return command;
}

void Remove_Sorted_Copies() { host::Erase_Matching(Sorted_Copy_Name); }

namespace {

// Why the sort program's run gave no usable output: its failure, naming
// `who` and the file; empty when it ended well.
std::string Run_Problem(const host::Child_Result& result, const std::string& who,
                        const std::string& file_name) {
  if (!result.Started) return who + " could not be started to sort " + file_name;
  if (result.Signal != 0)
    return who + " was ended by signal " + std::to_string(result.Signal) + " while sorting " + file_name;
  if (result.Exit_Code != 0)
    return who + " ended with exit code " + std::to_string(result.Exit_Code) + " while sorting " + file_name;
  return "";
}

// Reads the sorted copy `copy_name` of the file, writing the lines that stay
// to the file's replacement as it goes, which takes the old file's place
// only once the whole copy has proved to hold the lines that the file held
// (`file`).
Outside_Sort_Result Take_Sorted_Copy(const std::string& copy_name, const std::string& file_name,
                                     const Lines_Digest& file, host::Text_Encoding encoding,
                                     const std::string& who) {
  Outside_Sort_Result sorted;
  host::File_Replacement out("./" + file_name);
  Lines_Digest copy(file.Key());
  Survivors survivors(encoding, [&out](std::string_view line) { out.Out().Write_Line(line); });
  Line_Reader reader("./" + copy_name);
  for (std::string_view line; reader.Next(line);) {
    copy.Add(line);
    survivors.Add(line);
  }
  sorted.Lines_Written = survivors.Finish();
  sorted.Lines_Read = copy.Lines();
  const std::string made_by = std::string(Sorted_Copy_Name) + " made by " + who;
  if (copy.Lines() != file.Lines()) {
    sorted.Problem = made_by + " holds " + std::to_string(copy.Lines()) + " lines, but " + file_name +
                     " holds " + std::to_string(file.Lines());
  } else if (!copy.Same_Lines(file)) {
    sorted.Problem = made_by + " does not hold the lines of " + file_name;
  } else {
    out.Commit();
    sorted.End = Sort_End::Done;
  }
  return sorted;
}

}  // namespace

Outside_Sort_Result Sort_Outside(host::Child_Runner& runner, const Sorter& sorter,
                                 const std::string& file_name, const Digest_Key& key,
                                 const std::function<bool()>& stop_asked,
                                 const std::function<void()>& writing) {
  Outside_Sort_Result sorted;
  const std::string who = Sorter_Name(sorter) + " (" + sorter.Program + ")";
  // The lines as they are before the sort: it has the file's name, and
  // must not be able to change what its copy is held against.
  const Lines_Digest file = Digest_Of_File("./" + file_name, key);
  // What a letter is in the lines of the copy: the file's own encoding.
  const host::Text_Encoding encoding = host::Start_Encoding(host::Input_File("./" + file_name));
  Remove_Sorted_Copies();
  const host::Child_Result result = runner.Run(Sort_Command(sorter, file_name), [&] {
    return stop_asked() ? host::While_Waiting::End_Child : host::While_Waiting::Go_On;
  });
  if (result.Ended_By_Caller) {
    sorted.End = Sort_End::Stopped;
    return sorted;
  }
  sorted.Problem = Run_Problem(result, who, file_name);
  if (!sorted.Problem.empty()) return sorted;
  const std::vector<std::string> made = host::Find_Files(Sorted_Copy_Name);
  if (made.empty()) {
    sorted.Problem = who + " made no sorted copy (" + Sorted_Copy_Name + ") of " + file_name;
    return sorted;
  }
  writing();
  return Take_Sorted_Copy(made.front(), file_name, file, encoding, who);
}

}  // namespace zphdupe
