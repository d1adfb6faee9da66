/*
 * Runs Delete_Dupes end to end in a fresh temporary folder that is the current directory, then
 * checks the files left, the report numbers.rep, the outcome and the progress shown. Outside sorts
 * go through Recording_Runner: it records each Child_Command, and its Act writes the sorted copy
 * and returns the Child_Result. Make_Executable only puts a program in the folder for Find_Sorter
 * to choose. Progress is Plain_Progress writing into a string, Stop_At answering Stop_Asked by
 * count, or Screen_Progress on a Headless_Console whose rows are compared cell by cell.
 */
#include "zphdupe/zphdupe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "testsupport/headless_console.h"
#include "testsupport/recording_runner.h"
#include "testsupport/test_files.h"
#include "zphdupe/outside_sort.h"

using testing_support::Dos_Lines;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

using Lines = std::vector<std::string>;

// The names directly in `folder` as a set, so a test can compare the whole folder whatever the
// iterator's order, and can see any sorted copy or temporary file left over.
std::set<std::string> Folder_Entries(const std::string& folder) {
  std::set<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Find_Sorter goes by the name and the execute bits (a 0644 fsort is passed over), so this file
// alone makes the run choose an outside sort.
void Make_Executable(const std::string& path) {
  Write_File(path, "#!/bin/sh\nexit 0\n");
  chmod(path.c_str(), 0755);
}

// A child that started and exited with `code`; Signal keeps its default, and the killed case sets
// it afterwards.
host::Child_Result Ended(int code) {
  host::Child_Result r;
  r.Started = true;
  r.Exit_Code = code;
  return r;
}

// A run in a fresh tagline folder (the current directory) with a recording
// sort runner, a clock the test moves and the plain output captured.
struct Dupe_Run : ::testing::Test {
  Temp_Dir dir{true};
  testing_support::Recording_Runner runner;
  double now = 0;
  zphdupe::Seconds_Clock clock = [this] { return now; };
  std::string plain;

  // Clears `plain` first so that, in a test with two runs, only the last run's lines are seen; the
  // memory budget is Default_Memory().
  zphdupe::Dupe_Outcome Run() {
    plain.clear();
    zphdupe::Plain_Progress progress([this](std::string_view text) { plain += text; });
    return zphdupe::Delete_Dupes(runner, progress, clock);
  }
};

}  // namespace

TEST_F(Dupe_Run, RewritesEveryTaglineFileSortedWithoutDupesAndReports) {
  Write_File("b.tag", Dos_Lines({"the CAT, sat!", "Zebra", "The cat sat."}));
  Write_File("A.BW", "x\nX.\n");  // bare line feeds come back as CR LF
  Write_File("c.olx", "");
  // '42' and the empty line both have an empty key, since the key is the letters alone: 2 lines
  // are read, 1 is left.
  Write_File("d.Mr", Dos_Lines({"42", ""}));
  // Not a tagline pattern, so its duplicates stay and it gets no report line.
  Write_File("notes.txt", Dos_Lines({"b", "a", "a"}));
  // Matches *.tag but is a folder, and Build_File_List keeps ordinary files only.
  std::filesystem::create_directory("folder.tag");
  // A backslash would make the name a path into the folder x: such a file
  // is left alone, and so is the file that path names.
  std::filesystem::create_directory("x");
  Write_File("x\\y.tag", Dos_Lines({"b", "a"}));
  // The two files get different lines, so reading through the wrong name would show in the checks
  // below.
  Write_File("x/y.tag", Dos_Lines({"d", "c"}));

  zphdupe::Dupe_Outcome outcome = Run();
  EXPECT_EQ(outcome.Exit_Code, 0);
  EXPECT_EQ(outcome.Message, "");
  EXPECT_TRUE(runner.Calls.empty()) << "no outside sort in the folder";

  EXPECT_EQ(Read_File("A.BW"), Dos_Lines({"X."}));
  EXPECT_EQ(Read_File("b.tag"), Dos_Lines({"The cat sat.", "Zebra"}));
  EXPECT_EQ(Read_File("c.olx"), "");
  EXPECT_EQ(Read_File("d.Mr"), Dos_Lines({"42"}));
  EXPECT_EQ(Read_File("notes.txt"), Dos_Lines({"b", "a", "a"}));
  EXPECT_EQ(Read_File("x\\y.tag"), Dos_Lines({"b", "a"}));
  EXPECT_EQ(Read_File("x/y.tag"), Dos_Lines({"d", "c"}));

  // Files in byte order of their names; each with the lines of its sorted
  // copy, the total with the lines written.
  EXPECT_EQ(Read_File("numbers.rep"), Dos_Lines({"ZPH Tagline Area Report",
                                                 "",
                                                 "A.BW ................. " "   2",
                                                 "b.tag ................ " "   3",
                                                 "c.olx ................ " "   0",
                                                 "d.Mr ................. " "   2",
                                                 "",
                                                 "Total Taglines .....      4"}));
  // For each file, deleted is read minus written (A.BW: 2 - 1 = 1). The totals are 2 + 3 + 0 + 2 =
  // 7 read and 1 + 2 + 0 + 1 = 4 left, so 3 deleted.
  EXPECT_EQ(plain,
            "A.BW: 2 taglines, 1 deleted, 1 left\n"
            "b.tag: 3 taglines, 1 deleted, 2 left\n"
            "c.olx: 0 taglines, 0 deleted, 0 left\n"
            "d.Mr: 2 taglines, 1 deleted, 1 left\n"
            "Total: 7 taglines, 3 deleted, 4 after deletion\n");
  EXPECT_EQ(outcome.Counts.Lines_Read, 7);
  EXPECT_EQ(outcome.Counts.Lines_Written, 4);
  // No temporary file is left behind.
  EXPECT_EQ(Folder_Entries("."), (std::set<std::string>{"A.BW", "b.tag", "c.olx", "d.Mr", "notes.txt",
                                                         "folder.tag", "x", "x\\y.tag", "numbers.rep"}));
}

TEST_F(Dupe_Run, ReportWithDescriptionList) {
  Write_File("b.tag", Dos_Lines({"one", "two", "One!"}));
  Write_File("a.bw", Dos_Lines({"x", "y"}));
  Write_File("c.tag", Dos_Lines({"z"}));
  const std::string long_description(48, 'D');
  // Name lines match without regard to case; c.tag has no entry.
  const std::string list = Dos_Lines({"B.TAG", "Funny ones", "nowhere.tag", "never used", "A.BW",
                                      long_description});
  // Read as pairs of lines, a file name and then its description; nowhere.tag names no file here.
  Write_File("SORT.LST", list);
  ASSERT_EQ(Run().Exit_Code, 0);
  EXPECT_EQ(Read_File("SORT.LST"), list);
  // With a list, the name part is padded with dots to 54 characters: 'Funny ones (b.tag) ' is 19
  // long and gets 35 dots, and ' (c.tag) ', with an empty description, gets 45. The 48-letter
  // description already runs past 54 and gets none. The total is 5 because 'one' and 'One!' share
  // ONE: 2 + 2 + 1.
  EXPECT_EQ(Read_File("numbers.rep"),
            Dos_Lines({"ZPH Tagline Area Report",
                       "",
                       long_description + " (a.bw)  " + "   2",  // too long for dots
                       "Funny ones (b.tag) " + std::string(35, '.') + " " + "   3",
                       " (c.tag) " + std::string(45, '.') + " " + "   1",
                       "",
                       "Total Taglines " + std::string(37, '.') + " " + "     5"}));
}

// Even with no tagline file the report has its heading, both blank lines and a total of 0.
TEST_F(Dupe_Run, NoTaglineFilesGiveAnEmptyReport) {
  Write_File("readme.txt", "x\r\n");
  zphdupe::Dupe_Outcome outcome = Run();
  EXPECT_EQ(outcome.Exit_Code, 0);
  EXPECT_EQ(Read_File("numbers.rep"),
            Dos_Lines({"ZPH Tagline Area Report", "", "", "Total Taglines .....      0"}));
  EXPECT_EQ(plain, "Total: 0 taglines, 0 deleted, 0 after deletion\n");
}

TEST_F(Dupe_Run, AStaleSortedCopyIsNeverTaken) {
  Write_File("a.tag", Dos_Lines({"b", "a"}));
  Write_File("DUPES.001", Dos_Lines({"stale", "lines"}));
  ASSERT_EQ(Run().Exit_Code, 0);
  EXPECT_EQ(Read_File("a.tag"), Dos_Lines({"a", "b"}));
  EXPECT_FALSE(Path_Exists("DUPES.001")) << "removed at the end";

  // With an outside sort that writes nothing, an old copy in any letter
  // case must not pass for its output.
  Make_Executable("fsort");
  // A lower-case name, a different file from DUPES.001 on a case-sensitive file system. It must
  // neither pass for the sort's copy nor stay behind.
  Write_File("dupes.001", Dos_Lines({"stale", "lines"}));
  zphdupe::Dupe_Outcome outcome = Run();
  // No copy is written, so the run ends at a.tag, which keeps the order the first run gave it.
  EXPECT_EQ(outcome.Exit_Code, zphdupe::Exit_Sort_Failed);
  EXPECT_EQ(outcome.Message,
            "zphdupe: fsort (fsort) made no sorted copy (DUPES.001) of a.tag; a.tag is left as it was.");
  EXPECT_EQ(Read_File("a.tag"), Dos_Lines({"a", "b"}));
  EXPECT_FALSE(Path_Exists("dupes.001"));
}

TEST_F(Dupe_Run, AnOutsideSortThatFailsLeavesTheFileUntouched) {
  const std::string b_tag = Dos_Lines({"c", "b", "a"});
  struct Case {
    const char* what;
    host::Child_Result result;
    Lines copy;  // what the sort writes for b.tag
    std::string message;
  };
  // Left at its default, for the case of a child that could not be started.
  host::Child_Result not_started;
  host::Child_Result killed = Ended(-1);
  killed.Signal = 9;
  // 'writes too few lines' shows that the outside sort only orders the file, so its copy must hold
  // as many lines as the file. 'writes other lines' shows that an equal count is not enough; the
  // lines themselves must match.
  const Case cases[] = {
      {"ends with an error",
       Ended(3),
       {"a", "b", "c"},
       "fsort (FSORT.EXE) ended with exit code 3 while sorting b.tag"},
      {"writes too few lines",
       Ended(0),
       {"a", "b"},
       "DUPES.001 made by fsort (FSORT.EXE) holds 2 lines, but b.tag holds 3"},
      {"writes too many lines",
       Ended(0),
       {"a", "b", "c", "d"},
       "DUPES.001 made by fsort (FSORT.EXE) holds 4 lines, but b.tag holds 3"},
      {"writes other lines",
       Ended(0),
       {"a", "b", "b"},
       "DUPES.001 made by fsort (FSORT.EXE) does not hold the lines of b.tag"},
      {"is killed", killed, {"a", "b", "c"}, "fsort (FSORT.EXE) was ended by signal 9 while sorting b.tag"},
      {"cannot be started", not_started, {}, "fsort (FSORT.EXE) could not be started to sort b.tag"},
  };
  Make_Executable("FSORT.EXE");
  // In each case only b.tag's sort fails: a.tag before it is sorted and written, c.tag after it is
  // never reached, and the report lists a.tag without a total.
  for (const Case& c : cases) {
    Write_File("a.tag", Dos_Lines({"y", "x"}));
    Write_File("b.tag", b_tag);
    Write_File("c.tag", Dos_Lines({"q", "p"}));
    runner.Calls.clear();
    // FSORT.EXE is given '/c', the file and the copy's name, so Args[1] picks out b.tag and
    // Args[2] is where the copy goes. Any other file gets x and y, a valid copy of a.tag.
    runner.Act = [&c](const host::Child_Command& command) {
      const bool b = command.Args[1] == "b.tag";
      Write_File(command.Args[2], Dos_Lines(b ? c.copy : Lines{"x", "y"}));
      return b ? c.result : Ended(0);
    };
    zphdupe::Dupe_Outcome outcome = Run();
    EXPECT_EQ(outcome.Exit_Code, zphdupe::Exit_Sort_Failed) << c.what;
    EXPECT_EQ(outcome.Message, "zphdupe: " + c.message + "; b.tag is left as it was.") << c.what;
    EXPECT_EQ(Read_File("b.tag"), b_tag) << c.what;
    EXPECT_EQ(Read_File("a.tag"), Dos_Lines({"x", "y"})) << "the file before it is done";
    EXPECT_EQ(Read_File("c.tag"), Dos_Lines({"q", "p"})) << "the run stops";
    EXPECT_EQ(runner.Calls.size(), 2u);
    // The report holds what was done, without a total.
    EXPECT_EQ(Read_File("numbers.rep"),
              Dos_Lines({"ZPH Tagline Area Report", "", "a.tag ................ " "   2"}))
        << c.what;
    EXPECT_FALSE(Path_Exists("DUPES.001")) << c.what;
  }
}

// Each name goes to the sort as an argument of its own, not through a shell. A name starting with
// a dash gets './' in front so it cannot be read as an option; the odd name starts with 'i' and
// goes as it is.
TEST_F(Dupe_Run, OutsideSortsAreStartedDirectlyAndTheirOrderIsTaken) {
  // Shell characters and a leading dash are only characters of a name.
  const std::string odd = "it's $(touch x); rm -rf * `y` >z.tag";
  const std::string dash = "-n.tag";
  const Lines file = {"b!", "A", "B", "a."};
  // The copy groups equal keys in an order of its own; of each group its
  // last line stays, whatever the file's order was.
  const Lines copy = {"A", "a.", "B", "b!"};
  struct Case {
    const char* program;
    host::Child_Command odd_command, dash_command;
  };
  // Each in a process group of its own, which the run can end.
  constexpr host::Child_Group Own = host::Child_Group::Own;
  // FSORT.EXE writes the copy its third argument names. dsort is given the file alone and its
  // output goes to DUPES.001, which is why Act writes to Stdout_Path when that is set.
  const Case cases[] = {
      {"FSORT.EXE",
       {"./FSORT.EXE", {"/c", odd, "DUPES.001"}, "", "", Own},
       {"./FSORT.EXE", {"/c", "./" + dash, "DUPES.001"}, "", "", Own}},
      {"dsort", {"./dsort", {odd}, "DUPES.001", "", Own}, {"./dsort", {"./" + dash}, "DUPES.001", "", Own}},
  };
  for (const Case& c : cases) {
    Temp_Dir folder(true);
    Make_Executable(c.program);
    Write_File(odd, Dos_Lines(file));
    Write_File(dash, Dos_Lines(file));
    runner.Calls.clear();
    runner.Act = [&copy](const host::Child_Command& command) {
      Write_File(command.Stdout_Path.empty() ? command.Args[2] : command.Stdout_Path, Dos_Lines(copy));
      return Ended(0);
    };
    ASSERT_EQ(Run().Exit_Code, 0) << c.program;
    // Files are taken in byte order of their names: '-' (45) comes before 'i' (105), so the dash
    // name is sorted first.
    EXPECT_EQ(runner.Calls, (std::vector<host::Child_Command>{c.dash_command, c.odd_command}));
    // 'b!' stays even though 'B' comes after it in the file, because the copy puts 'b!' last.
    EXPECT_EQ(Read_File(odd), Dos_Lines({"a.", "b!"}));
    EXPECT_EQ(Read_File(dash), Dos_Lines({"a.", "b!"}));
    // 'x' would exist had a shell read the odd name's $(touch x).
    EXPECT_FALSE(Path_Exists("x"));
  }
}

namespace {

// Progress that draws nothing and asks to stop at the given call of
// Stop_Asked (1 for the first).
class Stop_At final : public zphdupe::Progress {
 public:
  explicit Stop_At(int call) : call_(call) {}
  void Start() override {}
  void Show_Counters() override {}
  void Sorting(size_t, size_t, const std::string&) override {}
  void Deleting() override {}
  void File_Done(const std::string&, const zphdupe::File_Counts&, const zphdupe::Dupe_Counts&,
                 int64_t) override {}
  void Finish(const zphdupe::Dupe_Counts&) override {}
  // Counts every call: with call_ at 2, the first answer is false and every later one is true.
  bool Stop_Asked() override { return ++calls_ >= call_; }

 private:
  int call_, calls_ = 0;
};

}  // namespace

// The first Stop_Asked comes in Sort_Files before a.tag and says no. The next comes from the
// outside sort's stop check, so the stop lands while a.tag is sorted and the message says 0 of 2
// files.
TEST_F(Dupe_Run, AStopAskedWhileTheSortRunsEndsItThere) {
  Make_Executable("fsort");
  const std::string a_tag = Dos_Lines({"b", "a"}), b_tag = Dos_Lines({"d", "c"});
  Write_File("a.tag", a_tag);
  Write_File("b.tag", b_tag);
  // The sort writes half a copy and runs on until it is ended.
  runner.Act = [](const host::Child_Command& command) {
    Write_File(command.Args[2], "half\r\n");
    return Ended(0);
  };
  runner.Checks_While_Running = 100;
  Stop_At progress(2);  // not before the first file, but while it is sorted
  zphdupe::Dupe_Outcome outcome = zphdupe::Delete_Dupes(runner, progress, clock);
  // The stop ends the running child, and its half copy is gone, as the folder entries show.
  EXPECT_EQ(runner.Children_Ended, 1);
  EXPECT_EQ(outcome.Exit_Code, zphdupe::Exit_Stopped);
  EXPECT_EQ(
      outcome.Message,
      "zphdupe: stopped by CTRL C after 0 of 2 files; a.tag and the files after it are left as they were.");
  EXPECT_EQ(Read_File("a.tag"), a_tag);
  EXPECT_EQ(Read_File("b.tag"), b_tag);
  EXPECT_EQ(Read_File("numbers.rep"), Dos_Lines({"ZPH Tagline Area Report", ""}));
  EXPECT_EQ(Folder_Entries("."), (std::set<std::string>{"a.tag", "b.tag", "fsort", "numbers.rep"}));
}

// Names match without regard to case, with or without '.exe', but must be exactly fsort or dsort
// and executable. A 0644 fsort and a folder named fsort.exe are passed over, and fsort wins over
// dsort when both are there.
TEST(Find_Sorter, TakesAnExecutableFsortFirstThenDsort) {
  struct Case {
    std::vector<std::pair<std::string, int>> files;  // name, mode (0: a folder)
    zphdupe::Sorter want;
  };
  const Case cases[] = {
      {{}, {zphdupe::Sorter_Kind::Own, ""}},
      {{{"FSORT.EXE", 0755}}, {zphdupe::Sorter_Kind::Fsort, "FSORT.EXE"}},
      {{{"fsort", 0644}}, {zphdupe::Sorter_Kind::Own, ""}},
      {{{"Dsort", 0755}}, {zphdupe::Sorter_Kind::Dsort, "Dsort"}},
      {{{"dsort.exe", 0755}, {"fsort", 0755}}, {zphdupe::Sorter_Kind::Fsort, "fsort"}},
      {{{"fsort.exe", 0}, {"dsort", 0700}}, {zphdupe::Sorter_Kind::Dsort, "dsort"}},
      {{{"fsort.exe.bak", 0755}, {"my_dsort", 0755}}, {zphdupe::Sorter_Kind::Own, ""}},
  };
  for (const Case& c : cases) {
    Temp_Dir folder(true);
    for (auto& [name, mode] : c.files) {
      if (mode == 0) {
        std::filesystem::create_directory(name);
        chmod(name.c_str(), 0755);
      } else {
        Write_File(name, "#!/bin/sh\n");
        chmod(name.c_str(), mode_t(mode));
      }
    }
    zphdupe::Sorter got = zphdupe::Find_Sorter();
    EXPECT_EQ(got.Kind, c.want.Kind) << c.want.Program;
    EXPECT_EQ(got.Program, c.want.Program);
  }
}

// 7 / 3 = 2.33 rounds to 2. At 0 seconds the millisecond floor gives 100 / 0.001 = 100000.
TEST(Tags_Per_Second, RoundsAndNeverDividesByZero) {
  EXPECT_EQ(zphdupe::Tags_Per_Second(100, 2.0), 50);
  EXPECT_EQ(zphdupe::Tags_Per_Second(7, 3.0), 2);
  EXPECT_EQ(zphdupe::Tags_Per_Second(0, 0.0), 0);
  EXPECT_EQ(zphdupe::Tags_Per_Second(100, 0.0), 100000);  // as if a millisecond had passed
}

// On a terminal of 24 rows the screen is the same without its row 5, the
// blank row under the heading; a terminal that takes the other size shows
// the screen of that size.
TEST(Progress_Screen, ShowsTheRunAsDrawn) {
  for (int rows : {25, 24}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    Temp_Dir dir(true);
    Write_File("a.tag", Dos_Lines({"x", "y", "X!"}));
    Write_File("a_long_file_name.tag", Dos_Lines({"p", "q"}));
    testing_support::Headless_Console console(rows, 80);
    zphdupe::Screen_Progress progress(console);
    testing_support::Recording_Runner runner;
    // The start, then the end of each file: 3 lines in a millisecond, then 5
    // lines in a second (the shorter rate blanks the longer one).
    std::vector<double> times = {10.0, 10.001, 11.0};
    size_t tick = 0;
    auto clock = [&] { return times.at(tick++); };
    // Total = 5 counts the lines read in both files. Deleted = 1 because 'x' and 'X!' share the
    // key X, which leaves 4. The long name is cut to its first 12 characters.
    ASSERT_EQ(zphdupe::Delete_Dupes(runner, progress, clock).Exit_Code, 0);

    // Frames as stand-ins: < > [ ] corners, ~ sides across, | sides down.
    const std::vector<std::string> drawn = {
        "<~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~>",
        "|                                                                              |",
        "|                         <~~~~~~~~~~~~~~~~~~~~~~~~~~~>                        |",
        "|                         | ZPH Tagline Dupe Deleter. |                        |",
        "|                         [~~~~~~~~~~~~~~~~~~~~~~~~~~~]                        |",
        "|                                                                              |",
        "|                                                                              |",
        "|                                                                              |",
        "|                                                                              |",
        "|                                                                              |",
        "|                         <~~~~~~~~~~~~~~~~~~~~~~~~~~~>                        |",
        "|                         |   a_long_file_ Deleting   |                        |",
        "|                         [~~~~~~~~~~~~~~~~~~~~~~~~~~~]                        |",
        "|                                                                              |",
        "|               File = 2/2         Total = 5          Deleted = 1              |",
        "|                                                                              |",
        "|               Total After Deletion = 4        Tags/Second = 5                |",
        "|                                                                              |",
        "|                                                                              |",
        "|                                                                              |",
        "|                                                                              |",
        "|                                                                              |",
        "|                                                                              |",
        "|                                                                              |",
        "[~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~]",
    };
    // The frame characters of `drawn` are swapped for the bytes the console holds; every other
    // character is compared as written.
    std::vector<std::string> text = drawn;
    for (std::string& row : text)
      for (char& ch : row) {
        switch (ch) {
          case '<': ch = char(0xC9); break;
          case '>': ch = char(0xBB); break;
          case '[': ch = char(0xC8); break;
          case ']': ch = char(0xBC); break;
          case '|': ch = char(0xBA); break;
          case '~': ch = char(0xCD); break;
          default: break;
        }
      }
    // White on blue, the two boxes white on green.
    std::vector<std::string> attrs(25);
    // Two hex digits per cell, 80 cells per row; the boxes span columns 26 to 54 in rows 2 to 4
    // and 10 to 12.
    for (int row = 0; row < 25; ++row)
      for (int col = 0; col < 80; ++col) {
        bool box = col >= 26 && col <= 54 && ((row >= 2 && row <= 4) || (row >= 10 && row <= 12));
        attrs[size_t(row)] += box ? "2F" : "1F";
      }
    auto expect_screen = [&](int shown_rows) {
      std::vector<std::string> want_text = text, want_attrs = attrs;
      if (shown_rows == 24) {
        want_text.erase(want_text.begin() + 5);
        want_attrs.erase(want_attrs.begin() + 5);
      }
      EXPECT_EQ(console.Text_Rows(), want_text);
      EXPECT_EQ(console.Attr_Rows(), want_attrs);
      EXPECT_FALSE(console.Video().Cursor_Visible());
    };
    expect_screen(rows);
    // Resizes to the other height: 24 rows become 40, which still shows the 25-row screen, and 25
    // become 24. Stop_Asked takes the resize in without asking to stop.
    console.Push_Resize({80, rows == 24 ? 40 : 24});
    EXPECT_FALSE(progress.Stop_Asked());
    expect_screen(rows == 24 ? 25 : 24);
  }
}

TEST(Progress_Screen, CtrlCStopsBetweenFiles) {
  Temp_Dir dir(true);
  Write_File("a.tag", Dos_Lines({"b", "a"}));
  Write_File("b.tag", Dos_Lines({"d", "c"}));
  testing_support::Headless_Console console(25, 80);
  // Key 3 is CTRL C. The 'x' before it is passed over, so the first Stop_Asked, before a.tag,
  // already stops.
  console.Push_Key({'x', 0});  // other keys are passed over
  console.Push_Key({3, 0});
  zphdupe::Screen_Progress progress(console);
  testing_support::Recording_Runner runner;
  zphdupe::Dupe_Outcome outcome = zphdupe::Delete_Dupes(runner, progress, [] { return 0.0; });
  EXPECT_EQ(outcome.Exit_Code, zphdupe::Exit_Stopped);
  EXPECT_EQ(outcome.Message,
            "zphdupe: stopped by CTRL C after 0 of 2 files; a.tag and the files after it are left as "
            "they were.");
  EXPECT_EQ(Read_File("a.tag"), Dos_Lines({"b", "a"}));
  EXPECT_EQ(Read_File("b.tag"), Dos_Lines({"d", "c"}));
  EXPECT_EQ(Read_File("numbers.rep"), Dos_Lines({"ZPH Tagline Area Report", ""}));

  // Typed while the terminal is too small to show the screen, it counts too.
  testing_support::Headless_Console small(25, 80);
  zphdupe::Screen_Progress hidden(small);
  // Screen_Progress sets the console's handler for keys typed while the screen cannot be shown.
  ASSERT_TRUE(small.On_Key_While_Too_Small);
  small.On_Key_While_Too_Small({'q', 0});
  // 'q' leaves Stop_Asked false; key 3 then turns it true.
  EXPECT_FALSE(hidden.Stop_Asked());
  small.On_Key_While_Too_Small({3, 0});
  EXPECT_TRUE(hidden.Stop_Asked());
}
