#include "zphdupe/zphdupe.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "host/dos_path.h"
#include "host/fatal_signals.h"
#include "host/file_replacement.h"
#include "host/full_screen.h"
#include "host/process_env.h"
#include "host/program_entry.h"
#include "host/standard_io.h"
#include "host/text_encoding.h"
#include "lib/tagline_files.h"
#include "suite_version.h"
#include "zphdupe/dupe_report.h"
#include "zphdupe/memory_budget.h"
#include "zphdupe/outside_sort.h"
#include "zphdupe/own_sort.h"

namespace zphdupe {

namespace {

// Removes every sorted copy when it goes, however the run ends. (A run
// that ends as it should removes them itself, so that a failure to is told.)
struct Sorted_Copies_Go {
  Sorted_Copies_Go() = default;
  Sorted_Copies_Go(const Sorted_Copies_Go&) = delete;
  Sorted_Copies_Go& operator=(const Sorted_Copies_Go&) = delete;
  ~Sorted_Copies_Go() {
    try {
      Remove_Sorted_Copies();
    } catch (...) {
      // The run ends with what ended it.
    }
  }
};

}  // namespace

double Monotonic_Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<std::string> Build_File_List() {
  std::vector<std::string> names;
  for (const char* pattern : lib::Tagline_Patterns)
    for (std::string& name : host::Find_Files(pattern))
      if (name.find('\\') == std::string::npos) names.push_back(std::move(name));
  std::sort(names.begin(), names.end());
  return names;
}

int64_t Tags_Per_Second(int64_t lines_read, double seconds) {
  constexpr double Shortest = 0.001;
  return std::llround(double(lines_read) / std::max(seconds, Shortest));
}

namespace {

// How the sort of one file went: done, with the file's counts, or why the
// run ends there (Sort_End).
struct File_Sort {
  Sort_End End = Sort_End::Done;
  File_Counts Counts;
  std::string Problem;
};

// Sorts the files of a run, one after the other: by the sort program of the
// folder when there is one, else by the own sort.
class File_Sorter {
 public:
  File_Sorter(host::Child_Runner& runner, Progress& progress, uint64_t memory)
      : runner_(runner),
        progress_(progress),
        memory_(memory),
        sorter_(Find_Sorter()),
        key_(sorter_.Kind == Sorter_Kind::Own ? Digest_Key{} : Random_Digest_Key()) {
    if (sorter_.Kind != Sorter_Kind::Own) copy_on_signal_.emplace(Sorted_Copy_Name);
  }

  File_Sort Sort(const std::string& name) {
    if (sorter_.Kind == Sorter_Kind::Own) {
      const Own_Sort_Counts own = Sort_Own("./" + name, memory_, [&] { progress_.Deleting(); });
      return {Sort_End::Done, {own.Lines_Read, own.Lines_Written}, ""};
    }
    // CTRL C is read while the sort runs too.
    const Outside_Sort_Result sorted = Sort_Outside(
        runner_, sorter_, name, key_, [&] { return progress_.Stop_Asked(); }, [&] { progress_.Deleting(); });
    return {sorted.End, {int64_t(sorted.Lines_Read), int64_t(sorted.Lines_Written)}, sorted.Problem};
  }

 private:
  host::Child_Runner& runner_;
  Progress& progress_;
  uint64_t memory_;
  Sorter sorter_;
  // The key of this run's check of the sorted copies.
  Digest_Key key_;
  // Should a signal end the run, the sorted copy goes with it.
  std::optional<host::Removed_On_Signal> copy_on_signal_;
};

// What a run has done so far, counted, shown and reported file by file, and
// how it ends.
class Run_Tally {
 public:
  Run_Tally(Progress& progress, const Seconds_Clock& clock, const Description_List& descriptions,
            host::File_Replacement& report)
      : progress_(progress), clock_(clock), descriptions_(descriptions), report_(report), start_(clock()) {}

  void File_Done(const std::string& name, const File_Counts& file) {
    outcome_.Counts.Lines_Read += file.Lines_Read;
    outcome_.Counts.Lines_Written += file.Lines_Written;
    // The report first: should the progress fail to show (a standard
    // output that takes nothing), the report still names the file done.
    report_.Out().Write_Line(Report_File_Line(descriptions_, name, file.Lines_Read));
    progress_.File_Done(name, file, outcome_.Counts,
                        Tags_Per_Second(outcome_.Counts.Lines_Read, clock_() - start_));
  }

  // The run stops before the end, with `exit_code`; `why` names files.
  void Stop(int exit_code, std::string why) {
    outcome_.Exit_Code = exit_code;
    stopped_ = std::move(why);
  }

  // Puts the report in place: with the total after a whole run, without it
  // after a stop (what was done so far).
  Dupe_Outcome End() {
    if (stopped_.empty()) {
      report_.Out().Write_Line("");
      report_.Out().Write_Line(Report_Total_Line(descriptions_, outcome_.Counts.Lines_Written));
    }
    report_.Commit();
    Remove_Sorted_Copies();
    if (stopped_.empty()) progress_.Finish(outcome_.Counts);
    outcome_.Message = host::Printable_Text(stopped_);
    return outcome_;
  }

 private:
  Progress& progress_;
  const Seconds_Clock& clock_;
  const Description_List& descriptions_;
  host::File_Replacement& report_;
  double start_;
  Dupe_Outcome outcome_;
  std::string stopped_;  // why the run stopped before the end, naming files
};

std::string Stopped_By_User(size_t done, const std::vector<std::string>& files) {
  return "zphdupe: stopped by CTRL C after " + std::to_string(done) + " of " + std::to_string(files.size()) +
         " files; " + files[done] + " and the files after it are left as they were.";
}

// Sorts the files one after the other, until all are done or the run stops.
void Sort_Files(const std::vector<std::string>& files, File_Sorter& sorter, Progress& progress,
                Run_Tally& tally) {
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& name = files[i];
    if (progress.Stop_Asked()) return tally.Stop(Exit_Stopped, Stopped_By_User(i, files));
    progress.Sorting(i + 1, files.size(), name);
    const File_Sort sort = sorter.Sort(name);
    if (sort.End == Sort_End::Stopped) return tally.Stop(Exit_Stopped, Stopped_By_User(i, files));
    if (sort.End == Sort_End::Failed)
      return tally.Stop(Exit_Sort_Failed, "zphdupe: " + sort.Problem + "; " + name + " is left as it was.");
    tally.File_Done(name, sort.Counts);
  }
}

}  // namespace

Dupe_Outcome Delete_Dupes(host::Child_Runner& runner, Progress& progress, const Seconds_Clock& clock,
                          uint64_t memory) {
  // However the run ends, no sorted copy of an outside sort stays behind.
  const Sorted_Copies_Go copies_go;
  progress.Start();
  const std::vector<std::string> files = Build_File_List();
  const Description_List descriptions = Read_Description_List();
  // The report replaces the old one when the run ends; until then the old
  // one stays whole. It is made anew: a link under its name is replaced,
  // never written through.
  host::File_Replacement report(Report_Name, host::At_Link::Replace);
  report.Out().Write_Line(Report_Heading);
  report.Out().Write_Line("");
  progress.Show_Counters();
  Run_Tally tally(progress, clock, descriptions, report);
  File_Sorter sorter(runner, progress, memory);
  try {
    Sort_Files(files, sorter, progress, tally);
  } catch (...) {
    // A stop for an error on the way (the run-time error stop): the report
    // of what was done so far, as after CTRL C. Should that fail too, the
    // error that stopped the run is still the one told.
    try {
      report.Commit();
    } catch (...) {
    }
    throw;
  }
  return tally.End();
}

namespace {

// What "zphdupe --help" says.
constexpr host::Help_Line Help_Lines[] = {
    {"-m, --memory SIZE",
     "the most memory the sort takes (bytes, or K, M, G,\n"
     "T: 512M); a larger file is sorted in parts on disk"},
};

constexpr host::Program_Help Help = {
    "zphdupe",
    lib::Suite_Version,
    "zphdupe [-m SIZE | --memory=SIZE]",
    "Removes the duplicate taglines from every tagline file (*.bw, *.olx, *.tag,\n"
    "*.mr) of the current folder: each comes out sorted by the letters of its\n"
    "lines, with one line left of those whose letters are the same. Writes the\n"
    "report numbers.rep.",
    Help_Lines,
    "Without -m, ZPHDUPE_MEMORY sets the memory, else a quarter of the main memory.\n"
    "In a terminal it shows its progress (CTRL C stops it);\n"
    "otherwise it prints one line per file and the total. See zphdupe(1).",
    host::Other_Arguments::Own,
};

}  // namespace

int Main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return host::Run_Main(Help, args, [&] {
    const std::optional<std::string> memory = host::Env_Value(Memory_Variable);
    const Command_Line line = Read_Command_Line(args, memory ? memory->c_str() : nullptr);
    if (!line.Problem.empty()) {
      std::fprintf(stderr, "zphdupe: %s (zphdupe --help says what it takes)\n",
                   host::Printable_Text(line.Problem).c_str());
      return host::Usage_Error;
    }
    if (line.Help) {
      host::Write_Standard_Output(host::Help_Text(Help));
      return Exit_Done;
    }
    host::Process_Runner runner;
    Dupe_Outcome outcome;
    // A terminal too small for the screen gets the plain lines, as a file does.
    if (host::Terminal_Holds_Screens()) {
      {
        std::unique_ptr<host::Terminal_Console> console =
            host::Take_Full_Screen(host::Layout_Console_Rows(), "");
        Screen_Progress progress(*console);
        outcome = Delete_Dupes(runner, progress, Monotonic_Seconds, line.Memory);
      }
      // The full screen is gone with the console: what it showed last stays
      // on the normal screen as one line.
      host::Write_Standard_Output(Total_Summary(outcome.Counts) + "\n");
    } else {
      Plain_Progress progress;
      outcome = Delete_Dupes(runner, progress, Monotonic_Seconds, line.Memory);
    }
    if (!outcome.Message.empty()) {
      std::fprintf(stderr, "%s\n", outcome.Message.c_str());
    }
    return outcome.Exit_Code;
  });
}

}  // namespace zphdupe
