// The run-time error stop: a failing file operation ends the program at once
// with "Runtime error N" and exit code N, N being the DOS error number.
#pragma once

#include <stdexcept>
#include <string>

namespace host {

// DOS error numbers that the file layer reports.
enum Dos_Error : int {
  File_Not_Found = 2,
  Path_Not_Found = 3,
  Access_Denied = 5,
  Disk_Read_Error = 100,
  Disk_Write_Error = 101,
  Invalid_Number = 106,
};

// Thrown by the file layer; each program's main turns it into the report and
// the exit code. Destructors on the way (the terminal among them) still run.
class Run_Error : public std::runtime_error {
 public:
  Run_Error(int code, const std::string& what_failed)
      : std::runtime_error(what_failed), code_(code) {}
  int Code() const { return code_; }
  // "Runtime error 2: cannot open ... (file not found)", as printable text
  // (host/text_encoding.h: a file name's control characters replaced).
  std::string Report() const;

 private:
  int code_;
};

[[noreturn]] void Raise_Run_Error(int code, const std::string& what_failed);

// What a failed file operation was doing: it picks the write error 101 or
// the read error 100 for a failure the host names no better.
enum class Io { Reading, Writing };

// The DOS error number for a host errno.
int Dos_Error_From_Errno(int err, Io io);

// Raise the run-time error for the current errno: "<action> <file>".
[[noreturn]] void Raise_Errno(const std::string& action, const std::string& file, Io io);

// The plain words for a DOS error number.
const char* Dos_Error_Text(int code);

// Thrown by a program's orderly end (Exit_Program and the like) so that the
// stack unwinds and main returns the code.
struct Program_End {
  int Code;
};

}  // namespace host
