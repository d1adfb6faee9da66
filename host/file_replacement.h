// The one way the suite replaces a file: the new contents go to a temporary
// file beside it, are forced to the disk, and the temporary file is renamed
// over the old one in one step. At every moment the file is either the old
// one or the new one, whole; a replacement that is not committed (an error,
// an exception on the way) leaves the old file as it was and no temporary
// file behind.
//
//   host::File_Replacement cfg("zph.cfg");
//   cfg.Out().Write_Line("3.5+");
//   ...
//   cfg.Commit();
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/dos_file.h"

namespace host {

class File_Replacement {
 public:
  // Prepares a new version of the file named `dos_name` (which need not
  // exist yet): creates the temporary file in the same folder. Failures are
  // the run-time error stop.
  explicit File_Replacement(std::string_view dos_name);
  ~File_Replacement();
  File_Replacement(const File_Replacement&) = delete;
  File_Replacement& operator=(const File_Replacement&) = delete;

  // Where the new contents are written (DOS text lines: Write_Line ends each
  // with CR LF).
  Dos_Text_Writer& Out() { return *out_; }

  // Forces the new contents to the disk and puts them in the file's place.
  // The new file keeps the permission bits of the old one (a new file gets
  // the usual ones). A failure is the run-time error stop, the old file kept.
  void Commit();

  // The host path of the file that is replaced.
  const std::string& Target() const { return target_; }
  // The host path of the temporary file (for tests).
  const std::string& Temp_Path() const { return temp_; }

 private:
  std::string target_;
  std::string temp_;  // empty once renamed
  std::unique_ptr<Dos_Text_Writer> out_;
};

}  // namespace host
