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
// nothing behind (host/fatal_signals.h).
#pragma once

#include <functional>
#include <string_view>

namespace host {

// The exit code of an end that no program meant (EX_SOFTWARE of sysexits).
constexpr int Unexpected_End = 70;

int Run_Main(std::string_view program, const std::function<int()>& body);

}  // namespace host
