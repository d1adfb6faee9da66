// The files of the suite as bytes: a file read as it is (Input_File), reads
// and writes at given places, and the operations on whole files. Every
// failure is the run-time error stop. Every system call on files is made
// here and in the rest of host/, each one that can be cut short by a signal
// through Retry_On_Interrupt (host/system_call.h). DOS text files are read
// by host/dos_text_reader.h and host/line_streams.h (their lines as
// host/dos_lines.h finds them) and written by host/dos_text_writer.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// Which file, and that file as it was: equal stamps mean the same file, not
// changed in between as far as its size and times tell.
struct File_Stamp {
  uint64_t Device = 0, Inode = 0;
  int64_t Size = -1, Modified_Ns = 0, Changed_Ns = 0;
  bool operator==(const File_Stamp&) const = default;
};

// A regular file opened for reading its bytes as they are; closed when the
// object goes. Anything else than a regular file (links are followed) is
// error 5 at once, without waiting on a FIFO or a device. Every failure is
// the run-time error stop.
class Input_File {
 public:
  explicit Input_File(std::string host_path);
  ~Input_File();
  Input_File(const Input_File&) = delete;
  Input_File& operator=(const Input_File&) = delete;

  // Reads up to `size` bytes into `buffer`, from where the last read ended;
  // 0 at the end of the file.
  size_t Read(char* buffer, size_t size);
  // Reads `size` bytes from byte `offset` of the file on (fewer only at the
  // end of the file, 0 past it), without moving where Read goes on. Several
  // threads may read one file this way at once.
  size_t Read_At(int64_t offset, char* buffer, size_t size) const;
  // The size of the file now (another program may still make it longer).
  int64_t Size() const;
  // The file as it is now.
  File_Stamp Stamp();
  // Closes the file; a failure is the run-time error stop.
  void Close();

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int fd_;
};

// True when the file can be opened for reading and the name is not empty.
// A FIFO or a device is never opened to find out: it counts as there (so
// that reading it is then error 5, not "not found").
bool Can_Open_For_Reading(std::string_view dos_name);

// Deletes a file (a link: the link only); a FIFO or a device of that name is
// error 5 and stays. A failure is the run-time error stop.
void Erase_File(std::string_view dos_name);

// Puts `from` in the place of `to` in one step: `to` is either the old file
// or the new one, never missing. Failure is the run-time error stop.
void Replace_File(std::string_view from, std::string_view to);

// Gives the file at the host path `from` the name `to` (a host path) in one
// step, unless something has that name already: that is error 5, and both
// stay as they were. Any other failure is the run-time error stop too.
void Rename_Without_Replacing(const std::string& from, const std::string& to);

// The same, but a name already taken is no error: false, and both stay as
// they were.
bool Rename_If_Free(const std::string& from, const std::string& to);

// True when the host path names a regular file (a link: the file it leads
// to). Opens nothing, so a FIFO or a device is never waited on.
bool Is_Regular_File(const std::string& host_path);

// For the host's own file classes: reads up to `size` bytes of the open file
// `fd` from `offset` on into `into`; fewer only at the end of the file.
// Several threads may read one file this way at once. A failure is the
// run-time error stop, naming `name`.
size_t Read_At(int fd, const std::string& name, uint64_t offset, char* into, size_t size);

// Writes all the bytes at `offset` of the open file `fd`, as Read_At reads.
// A failure (a full disk, the file size limit) is the run-time error stop.
void Write_At(int fd, const std::string& name, uint64_t offset, std::string_view bytes);

// Raises error 5 unless the file at the host path, when there is one, is a
// regular file that may be changed: its mode has a write bit (none at all is
// the DOS read-only attribute, which holds for every user, root too) and this
// user may write it. A name that does not exist passes.
void Check_Changeable(const std::string& host_path);

}  // namespace host
