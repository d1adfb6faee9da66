#include "host/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "host/dos_path.h"
#include "host/run_error.h"
#include "host/system_call.h"

namespace host {

namespace {

[[noreturn]] void Raise_Open_Error(const std::string& action, const std::string& path) {
  int err = errno;
  int code = err == ENOENT ? Missing_File_Error(path) : Dos_Error_From_Errno(err, Io::Reading);
  Raise_Run_Error(code, action + " " + path);
}

[[noreturn]] void Raise_Not_Regular(const std::string& path) {
  Raise_Run_Error(Access_Denied, "not a regular file: " + path);
}

// Opens `path` with `flags` without ever blocking on a FIFO or a device: a
// name that is not a regular file is refused before it is opened, and once
// more on the open file (it may have been swapped in between), which is
// opened without waiting and only then set back to blocking reads and writes.
// -1 with errno set when the open itself fails.
int Open_Regular(const std::string& path, int flags) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) Raise_Not_Regular(path);
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENXIO) Raise_Not_Regular(path);  // a FIFO with nobody reading it
    return -1;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Raise_Not_Regular(path);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

size_t Read_At(int fd, const std::string& name, uint64_t offset, char* into, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = Retry_On_Interrupt([&] { return ::pread(fd, into + done, size - done, off_t(offset + done)); });
    if (n < 0) Raise_Errno("cannot read", name, Io::Reading);
    if (n == 0) break;
    done += size_t(n);
  }
  return done;
}

void Write_At(int fd, const std::string& name, uint64_t offset, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = Retry_On_Interrupt(
        [&] { return ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(offset + done)); });
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      Raise_Errno("cannot write", name, Io::Writing);
    }
    done += size_t(n);
  }
}

void Check_Changeable(const std::string& host_path) {
  struct stat st;
  if (stat(host_path.c_str(), &st) != 0) return;  // a new file: the folder decides
  if (!S_ISREG(st.st_mode)) Raise_Not_Regular(host_path);
  // No write bit at all is how a read-only file looks here. It holds for
  // every user: root may write anything, so the system's answer alone would
  // not do.
  if ((st.st_mode & 0222) == 0) Raise_Run_Error(Access_Denied, "the file is read-only: " + host_path);
  if (faccessat(AT_FDCWD, host_path.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
    Raise_Errno("cannot write to", host_path, Io::Writing);
}

// ---- input ----

Input_File::Input_File(std::string host_path) : path_(std::move(host_path)) {
  fd_ = Open_Regular(path_, O_RDONLY);
  if (fd_ < 0) Raise_Open_Error("cannot open for reading", path_);
}

Input_File::~Input_File() {
  if (fd_ >= 0) ::close(fd_);
}

size_t Input_File::Read(char* buffer, size_t size) {
  ssize_t n = Retry_On_Interrupt([&] { return ::read(fd_, buffer, size); });
  if (n < 0) Raise_Errno("cannot read", path_, Io::Reading);
  return size_t(n);
}

size_t Input_File::Read_At(int64_t offset, char* buffer, size_t size) const {
  return host::Read_At(fd_, path_, uint64_t(offset), buffer, size);
}

int64_t Input_File::Size() const {
  struct stat st;
  if (fstat(fd_, &st) != 0) Raise_Errno("cannot read", path_, Io::Reading);
  return int64_t(st.st_size);
}

File_Stamp Input_File::Stamp() {
  struct stat st;
  if (fstat(fd_, &st) != 0) Raise_Errno("cannot read", path_, Io::Reading);
  auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
  return {uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

void Input_File::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Raise_Errno("cannot close", path_, Io::Reading);
}

// ---- whole files ----

bool Can_Open_For_Reading(std::string_view dos_name) {
  if (dos_name.empty()) return false;
  std::string path = Resolve_Path(dos_name);
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  // A FIFO or a device is never opened here (that could wait for ever); it
  // counts as there, so that reading it is the access-denied stop rather
  // than "not found".
  if (!S_ISREG(st.st_mode)) return true;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

void Erase_File(std::string_view dos_name) {
  std::string path = Resolve_Path(dos_name);
  // Only files are erased: a FIFO or device of that name is not ours to
  // remove. A link goes, not what it points to.
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    Raise_Not_Regular(path);
  if (unlink(path.c_str()) != 0) {
    int err = errno;
    Raise_Run_Error(err == ENOENT ? Missing_File_Error(path) : Dos_Error_From_Errno(err, Io::Writing),
                    "cannot erase " + path);
  }
}

bool Is_Regular_File(const std::string& host_path) {
  struct stat st;
  return stat(host_path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Rename_If_Free(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  int err = errno;
  if (err == EINVAL || err == ENOSYS) {
    // A file system that cannot refuse to replace in the same step: look first.
    struct stat st;
    if (lstat(to.c_str(), &st) != 0) {
      if (rename(from.c_str(), to.c_str()) == 0) return true;
      err = errno;
    } else {
      err = EEXIST;
    }
  }
  if (err == EEXIST) return false;
  Raise_Run_Error(err == ENOENT ? Missing_File_Error(from) : Dos_Error_From_Errno(err, Io::Writing),
                  "cannot rename " + from + " to " + to);
}

void Rename_Without_Replacing(const std::string& from, const std::string& to) {
  if (!Rename_If_Free(from, to))
    Raise_Run_Error(Access_Denied, "cannot rename " + from + " to " + to + ": the name is taken");
}

void Replace_File(std::string_view from, std::string_view to) {
  std::string src = Resolve_Path(from);
  std::string dst = Resolve_Path(to);
  if (rename(src.c_str(), dst.c_str()) != 0) {
    int err = errno;
    Raise_Run_Error(err == ENOENT ? Missing_File_Error(src) : Dos_Error_From_Errno(err, Io::Writing),
                    "cannot rename " + src + " to " + dst);
  }
}

}  // namespace host
