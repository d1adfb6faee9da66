/*
 * Builds the run-time error report and maps host errno values to DOS error numbers for
 * Raise_Errno, which throws Run_Error.
 */
#include "host/run_error.h"

#include <cerrno>

#include "host/text_encoding.h"

namespace host {

const char* Dos_Error_Text(int code) {
  switch (code) {
    case File_Not_Found: return "file not found";
    case Path_Not_Found: return "path not found";
    case Access_Denied: return "access denied";
    case Disk_Read_Error: return "disk read error";
    case Disk_Write_Error: return "disk write error";
    case Invalid_Number: return "invalid numeric format";
    // A number without words of its own, such as 4, reads "I/O error".
    default: return "I/O error";
  }
}

std::string Run_Error::Report() const {
  // The file names in it come from outside.
  return "Runtime error " + std::to_string(code_) + ": " + Printable_Text(what()) + " (" +
         Dos_Error_Text(code_) + ")";
}

void Raise_Run_Error(int code, const std::string& what_failed) {
  throw Run_Error(code, what_failed);
}

int Dos_Error_From_Errno(int err, Io io) {
  switch (err) {
    case ENOENT: return File_Not_Found;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return Path_Not_Found;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST: return Access_Denied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Disk_Write_Error;
    // A failure no case names goes by direction: EIO while writing is 101, while reading 100.
    default: return io == Io::Writing ? Disk_Write_Error : Disk_Read_Error;
  }
}

void Raise_Errno(const std::string& action, const std::string& file, Io io) {
  // errno is copied before the strings are built, since the calls that build them may set it.
  int err = errno;
  Raise_Run_Error(Dos_Error_From_Errno(err, io), action + " " + file);
}

}  // namespace host
