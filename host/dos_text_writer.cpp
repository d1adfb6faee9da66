/*
 * Writes a DOS text file, gathering text in a buffer that goes out once it holds 64 KiB or at
 * Close. The file constructor reopens a file by name and checks its device and inode, so writes
 * reach only the file written before; the other constructor takes over an open descriptor. Close
 * flushes, may fsync, then closes.
 */
#include "host/dos_text_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "host/dos_file.h"
#include "host/dos_path.h"
#include "host/run_error.h"
#include "host/system_call.h"

namespace host {

namespace {

// What is gathered before it is written out.
constexpr size_t Flush_Size = 65536;

}  // namespace

Dos_Text_Writer::Dos_Text_Writer(const Written_File& file) : name_(file.Path) {
  // The file may have been made read-only since it was written.
  Check_Changeable(name_);
  // Never through a link: a link under the name now is not the file written.
  fd_ = ::open(name_.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK makes a FIFO without a reader fail
  // with ENXIO instead of waiting.
  if (fd_ < 0) {
    int err = errno;
    if (err == ENOENT) Raise_Run_Error(Missing_File_Error(name_), "cannot append to " + name_);
    if (err == ELOOP || err == ENXIO) Raise_Run_Error(Access_Denied, "not the file written before: " + name_);
    Raise_Run_Error(Dos_Error_From_Errno(err, Io::Writing), "cannot append to " + name_);
  }
  struct stat st;
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || uint64_t(st.st_dev) != file.Device ||
      uint64_t(st.st_ino) != file.Inode) {
    ::close(fd_);
    fd_ = -1;
    Raise_Run_Error(Access_Denied, "not the file written before: " + name_);
  }
  // O_NONBLOCK was needed only for the open; clearing it lets later writes wait as usual.
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

Dos_Text_Writer::Dos_Text_Writer(int fd, std::string host_path) : name_(std::move(host_path)), fd_(fd) {}

// Closes without flushing: text still buffered is dropped.
Dos_Text_Writer::~Dos_Text_Writer() {
  if (fd_ >= 0) ::close(fd_);
}

void Dos_Text_Writer::Flush() {
  size_t done = 0;
  while (done < pending_.size()) {
    ssize_t n =
        Retry_On_Interrupt([&] { return ::write(fd_, pending_.data() + done, pending_.size() - done); });
    if (n <= 0) {
      // A write that takes no bytes is reported as a full disk.
      if (n == 0) errno = ENOSPC;
      // Emptied before the stop, so a later Close does not write the same bytes again.
      pending_.clear();
      Raise_Errno("cannot write", name_, Io::Writing);
    }
    done += size_t(n);
  }
  pending_.clear();
}

void Dos_Text_Writer::Write(std::string_view text) {
  pending_.append(text);
  if (pending_.size() >= Flush_Size) Flush();
}

void Dos_Text_Writer::Write_Line(std::string_view text) {
  pending_.append(text);
  pending_ += '\r';
  pending_ += '\n';
  if (pending_.size() >= Flush_Size) Flush();
}

void Dos_Text_Writer::Write_At(uint64_t offset, std::string_view bytes) {
  host::Write_At(fd_, name_, offset, bytes);
}

void Dos_Text_Writer::Start_Writeback(uint64_t offset, uint64_t size) {
  (void)sync_file_range(fd_, off_t(offset), off_t(size), SYNC_FILE_RANGE_WRITE);
}

void Dos_Text_Writer::Close(Durability durability) {
  if (fd_ < 0) return;
  Flush();
  if (durability == Durability::Forced && fsync(fd_) != 0) Raise_Errno("cannot write", name_, Io::Writing);
  int fd = fd_;
  // Cleared before the close, so a failing close does not leave the destructor to close it a
  // second time.
  fd_ = -1;
  if (::close(fd) != 0) Raise_Errno("cannot close", name_, Io::Writing);
}

}  // namespace host
