// The one way every program of the suite ends. A program's main hands its
// body to Run_Main, which turns each way out into its message and exit code:
//
// - an orderly end (host::Program_End): its code, nothing more said;
// - a failed file operation (host::Run_Error): "Runtime error N: ..." on
//   standard error and N as exit code;
// - anything unexpected (any other exception, a terminal that cannot be
//   read): one line "<program>: <what went wrong>" on standard error and
//   Unexpected_End as exit code, never an abort.
//
// Objects of the body (the terminal among them) are destroyed before the
// message is written, so the message lands on the user's normal screen. The
// file names in it are shown as printable text (host/text_encoding.h).
//
// SIGXFSZ and SIGPIPE are ignored from the start: a write past the file size
// limit or into a closed pipe then fails and ends as its run-time error. The
// signals that end a program are caught from the start, so that it leaves
// nothing behind (host/fatal_signals.h). A standard input, output or error
// that the program was started without is held by a stand-in that fails as
// the closed one would (Hold_Standard_Descriptors in host/standard_io.h).
//
// Before the body runs, Run_Main answers the two arguments every program
// takes, --help and --version, on standard output (the first of them that
// comes counts) and ends with 0: nothing is read or changed. A failed write
// of the answer (a full disk, a closed output) is the write error 101. A program that
// takes no other arguments has any other one refused the same way, before
// it runs, with Usage_Error.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The exit code of an end that no program meant (EX_SOFTWARE of sysexits).
constexpr int Unexpected_End = 70;
// The exit code of arguments a program does not take (EX_USAGE of sysexits;
// 2 would be taken for the run-time error "file not found").
constexpr int Usage_Error = 64;

// One line of what --help lists: an option or parameter and what it does
// (more lines of it apart by "\n").
struct Help_Line {
  std::string_view Item;
  std::string_view Meaning;
};

// Whether a program reads its arguments itself or takes none.
enum class Other_Arguments { Own, None };

// What a program says of itself on --help and --version.
struct Program_Help {
  std::string_view Name;  // as the user types it
  std::string_view Version;
  std::string_view Usage;            // after "Usage: " (a second form on a line "  or:  ...")
  std::string_view Summary;          // what the program does
  std::span<const Help_Line> Lines;  // its options and parameters; --help and --version follow
  std::string_view Notes;            // after the list (may be empty)
  Other_Arguments Others = Other_Arguments::Own;
};

// The text of --help: the usage, the summary, the lines in two columns and
// the notes.
std::string Help_Text(const Program_Help& help);

int Run_Main(std::string_view program, const std::function<int()>& body);
// The same, after --help, --version and the arguments a program does not
// take are answered.
int Run_Main(const Program_Help& help, const std::vector<std::string>& args,
             const std::function<int()>& body);

}  // namespace host
