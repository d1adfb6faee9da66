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

Dupe_Outcome Delete_Dupes(host::Child_Runner& runner, Progress& progress, const Seconds_Clock& clock,
                          uint64_t memory) {
  // However the run ends, no sorted copy of an outside sort stays behind.
  const Sorted_Copies_Go copies_go;
  Dupe_Outcome outcome;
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

  const double start = clock();
  const Sorter sorter = Find_Sorter();
  // The key of this run's check of the sorted copies.
  const Digest_Key key = sorter.Kind == Sorter_Kind::Own ? Digest_Key{} : Random_Digest_Key();
  // Should a signal end the run, the sorted copy goes with it.
  std::optional<host::Removed_On_Signal> copy_on_signal;
  if (sorter.Kind != Sorter_Kind::Own) copy_on_signal.emplace(Sorted_Copy_Name);
  std::string stopped;  // why the run stopped before the end, naming files
  try {
    for (size_t i = 0; i < files.size() && stopped.empty(); ++i) {
      const std::string& name = files[i];
      auto stop_by_user = [&] {
        outcome.Exit_Code = Exit_Stopped;
        stopped = "zphdupe: stopped by CTRL C after " + std::to_string(i) + " of " +
                  std::to_string(files.size()) + " files; " + name +
                  " and the files after it are left as they were.";
      };
      if (progress.Stop_Asked()) {
        stop_by_user();
        break;
      }
      progress.Sorting(i + 1, files.size(), name);
      File_Counts file;
      if (sorter.Kind == Sorter_Kind::Own) {
        const Own_Sort_Counts own = Sort_Own("./" + name, memory, [&] { progress.Deleting(); });
        file.Lines_Read = own.Lines_Read;
        file.Lines_Written = own.Lines_Written;
      } else {
        // CTRL C is read while the sort runs too.
        const Outside_Sort_Result sorted = Sort_Outside(
            runner, sorter, name, key, [&] { return progress.Stop_Asked(); }, [&] { progress.Deleting(); });
        if (sorted.End == Sort_End::Stopped) {
          stop_by_user();
          break;
        }
        if (sorted.End == Sort_End::Failed) {
          outcome.Exit_Code = Exit_Sort_Failed;
          stopped = "zphdupe: " + sorted.Problem + "; " + name + " is left as it was.";
          break;
        }
        file.Lines_Read = int64_t(sorted.Lines_Read);
        file.Lines_Written = int64_t(sorted.Lines_Written);
      }
      outcome.Counts.Lines_Read += file.Lines_Read;
      outcome.Counts.Lines_Written += file.Lines_Written;

      // The report first: should the progress fail to show (a standard
      // output that takes nothing), the report still names the file done.
      report.Out().Write_Line(Report_File_Line(descriptions, name, file.Lines_Read));
      progress.File_Done(name, file, outcome.Counts,
                         Tags_Per_Second(outcome.Counts.Lines_Read, clock() - start));
    }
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

  if (!stopped.empty()) {
    report.Commit();  // what was done so far, without the total
    Remove_Sorted_Copies();
    outcome.Message = host::Printable_Text(stopped);
    return outcome;
  }
  report.Out().Write_Line("");
  report.Out().Write_Line(Report_Total_Line(descriptions, outcome.Counts.Lines_Written));
  report.Commit();
  Remove_Sorted_Copies();
  progress.Finish(outcome.Counts);
  return outcome;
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
