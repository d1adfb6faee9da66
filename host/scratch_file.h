// A temporary file for data that does not fit in memory (the dupe
// deleter's sorted runs), made in the folder of the file it serves so that
// a small temporary file system is never filled with it.
//
// The file never has a name in the folder: it is made unnamed (or, where
// the file system cannot do that, under a fresh hidden name that is removed
// at once). So it is always made anew, never through a link, no other
// program can open it, and it is gone with its last descriptor: however the
// program ends, a kill included, it leaves nothing behind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class Scratch_File {
 public:
  // Makes the file in the folder of the host path `beside` (which need not
  // exist). A failure is the run-time error stop.
  explicit Scratch_File(const std::string& beside);
  ~Scratch_File();
  Scratch_File(const Scratch_File&) = delete;
  Scratch_File& operator=(const Scratch_File&) = delete;

  // As host::Write_At and host::Read_At: several threads may use them at
  // once; a failure (a full disk, the file size limit) is the run-time
  // error stop.
  void Write_At(uint64_t offset, std::string_view bytes);
  size_t Read_At(uint64_t offset, char* into, size_t size) const;

  // How reports name the file: "a temporary file in <folder>".
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  int fd_ = -1;
};

}  // namespace host
