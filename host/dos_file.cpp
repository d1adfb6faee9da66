#include "host/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "host/dos_path.h"
#include "host/run_error.h"

namespace host {

namespace {

constexpr char Ctrl_Z = 0x1A;

[[noreturn]] void Raise_Open_Error(const std::string& action, const std::string& path) {
  int err = errno;
  int code = err == ENOENT ? Missing_File_Error(path) : Dos_Error_From_Errno(err, false);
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
int Open_Regular(const std::string& path, int flags, mode_t mode = 0) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) Raise_Not_Regular(path);
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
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

// Whole files are counted on every "zph R", so this runs over blocks of 64
// bytes that the compiler turns into vector compares, far faster than
// looking for each line end.
int64_t Count_Line_Ends(const char* p, const char* end) {
  int64_t n = 0;
  for (; end - p >= 64; p += 64) {
    uint8_t block = 0;
    for (int i = 0; i < 64; ++i) block = uint8_t(block + (p[i] == '\n'));
    n += block;
  }
  for (; p < end; ++p) n += *p == '\n';
  return n;
}

int Open_For_Reading(const std::string& host_path) {
  int fd = Open_Regular(host_path, O_RDONLY);
  if (fd < 0) Raise_Open_Error("cannot open for reading", host_path);
  return fd;
}

Input_File::~Input_File() { ::close(fd_); }

uint64_t Input_File::Size() const {
  struct stat st;
  if (fstat(fd_, &st) != 0) Raise_Errno("cannot read", name_, false);
  return uint64_t(st.st_size);
}

size_t Read_At(int fd, const std::string& name, uint64_t offset, char* into, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd, into + done, size - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Raise_Errno("cannot read", name, false);
    if (n == 0) break;
    done += size_t(n);
  }
  return done;
}

void Write_At(int fd, const std::string& name, uint64_t offset, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      Raise_Errno("cannot write", name, true);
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
    Raise_Errno("cannot write to", host_path, true);
}

// ---- reader ----

Dos_Text_Reader::Dos_Text_Reader(std::string_view dos_name)
    : name_(Resolve_Path(dos_name)) {
  fd_ = Open_For_Reading(name_);
}

Dos_Text_Reader::~Dos_Text_Reader() {
  if (fd_ >= 0) ::close(fd_);
}

bool Dos_Text_Reader::Fill() {
  if (at_end_) return false;
  ssize_t n;
  do {
    n = ::read(fd_, buf_, sizeof buf_);
  } while (n < 0 && errno == EINTR);
  if (n < 0) Raise_Errno("cannot read", name_, false);
  if (n == 0) {
    at_end_ = true;
    return false;
  }
  buf_offset_ = next_offset_;
  next_offset_ += n;
  pos_ = 0;
  len_ = size_t(n);
  if (const void* z = std::memchr(buf_, Ctrl_Z, len_)) {
    len_ = size_t(static_cast<const char*>(z) - buf_);
    at_end_ = true;  // nothing after the Ctrl-Z is ever read
  }
  return len_ > 0;
}

int Dos_Text_Reader::Peek() {
  if (pos_ < len_) return static_cast<unsigned char>(buf_[pos_]);
  if (!Fill()) return -1;
  return static_cast<unsigned char>(buf_[pos_]);
}

bool Dos_Text_Reader::Eof() { return Peek() < 0; }

void Dos_Text_Reader::Skip_Rest_Of_Line() {
  while (true) {
    if (pos_ >= len_ && !Fill()) return;
    const char* start = buf_ + pos_;
    const void* nl = std::memchr(start, '\n', len_ - pos_);
    if (nl) {
      pos_ += size_t(static_cast<const char*>(nl) - start) + 1;
      return;
    }
    pos_ = len_;
  }
}

std::string Dos_Text_Reader::Read_Line(size_t limit) {
  std::string line;
  while (line.size() < limit) {
    int c = Peek();
    if (c < 0 || c == '\n' || c == '\r') break;
    line += char(c);
    ++pos_;
  }
  Skip_Rest_Of_Line();
  return line;
}

void Dos_Text_Reader::Skip_Lines(int64_t count) {
  if (count > 0 && At_Start() && !marks_.empty()) {
    // The last buffer that begins before the count-th line end holds it.
    size_t m = 0;
    while (m + 1 < marks_.size() && marks_[m + 1].line_ends_before < count) ++m;
    if (marks_[m].offset > 0) {
      if (lseek(fd_, marks_[m].offset, SEEK_SET) < 0) Raise_Errno("cannot seek in", name_, false);
      next_offset_ = buf_offset_ = marks_[m].offset;
      pos_ = len_ = 0;
      count -= marks_[m].line_ends_before;
    }
  }
  while (count > 0 && (pos_ < len_ || Fill())) {
    const char* p = buf_ + pos_;
    const char* end = buf_ + len_;
    // A buffer that ends before the last line to skip is passed over whole;
    // only the line ends of the buffer where skipping stops are looked for
    // one by one.
    int64_t here = Count_Line_Ends(p, end);
    if (here < count) {
      count -= here;
      pos_ = len_;
      continue;
    }
    for (; count > 0; --count) p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p))) + 1;
    pos_ = size_t(p - buf_);
  }
}

int64_t Dos_Text_Reader::Count_Lines() {
  const bool whole_file = At_Start();
  marks_.clear();
  int64_t lines = 0;
  bool open_line = false;  // bytes seen since the last line end
  while (pos_ < len_ || Fill()) {
    if (whole_file) marks_.push_back({buf_offset_, lines});
    lines += Count_Line_Ends(buf_ + pos_, buf_ + len_);
    open_line = buf_[len_ - 1] != '\n';
    pos_ = len_;
  }
  return lines + (open_line ? 1 : 0);
}

int64_t Dos_Text_Reader::Read_Number() {
  int c;
  while ((c = Peek()) >= 0 && c <= 32) ++pos_;
  if (c < 0) return 0;
  std::string token;
  while ((c = Peek()) > 32 && token.size() < 32) {
    token += char(c);
    ++pos_;
  }
  Skip_Rest_Of_Line();

  size_t i = 0;
  bool negative = false;
  if (token[0] == '+' || token[0] == '-') {
    negative = token[0] == '-';
    i = 1;
  }
  if (i == token.size())
    Raise_Run_Error(Invalid_Number, "not a number: \"" + token + "\" in " + name_);
  int64_t value = 0;
  for (; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9' || value > 0x7fffffffLL)
      Raise_Run_Error(Invalid_Number, "not a number: \"" + token + "\" in " + name_);
    value = value * 10 + (token[i] - '0');
  }
  if (value > 0x7fffffffLL)
    Raise_Run_Error(Invalid_Number, "number out of range: \"" + token + "\" in " + name_);
  return negative ? -value : value;
}

void Dos_Text_Reader::Rewind() {
  if (lseek(fd_, 0, SEEK_SET) < 0) Raise_Errno("cannot seek in", name_, false);
  pos_ = len_ = 0;
  buf_offset_ = next_offset_ = 0;
  at_end_ = false;
}

void Dos_Text_Reader::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Raise_Errno("cannot close", name_, false);
}

// ---- writer ----

Dos_Text_Writer::Dos_Text_Writer(std::string_view dos_name, Mode mode)
    : name_(Resolve_Path(dos_name)) {
  // A file that is there is changed only when it is a regular file that
  // may be changed (never a FIFO or a device, never a read-only file).
  Check_Changeable(name_);
  int flags = O_WRONLY | (mode == Mode::Create ? O_CREAT | O_TRUNC : O_APPEND);
  fd_ = Open_Regular(name_, flags, 0666);
  if (fd_ < 0) {
    int err = errno;
    int code = err == ENOENT ? Missing_File_Error(name_) : Dos_Error_From_Errno(err, true);
    if (mode == Mode::Create && err == ENOENT) code = Path_Not_Found;
    Raise_Run_Error(code, std::string(mode == Mode::Create ? "cannot create " : "cannot append to ") + name_);
  }
}

Dos_Text_Writer::Dos_Text_Writer(int fd, std::string host_path)
    : name_(std::move(host_path)), fd_(fd) {}

Dos_Text_Writer::~Dos_Text_Writer() {
  if (fd_ >= 0) ::close(fd_);
}

void Dos_Text_Writer::Flush() {
  size_t done = 0;
  while (done < pending_.size()) {
    ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      pending_.clear();
      Raise_Errno("cannot write", name_, true);
    }
    done += size_t(n);
  }
  pending_.clear();
}

void Dos_Text_Writer::Write(std::string_view text) {
  pending_.append(text);
  if (pending_.size() >= 65536) Flush();
}

void Dos_Text_Writer::Write_Line(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void Dos_Text_Writer::Write_At(uint64_t offset, std::string_view bytes) {
  host::Write_At(fd_, name_, offset, bytes);
}

void Dos_Text_Writer::Start_Writeback(uint64_t offset, uint64_t size) {
  (void)sync_file_range(fd_, off_t(offset), off_t(size), SYNC_FILE_RANGE_WRITE);
}

void Dos_Text_Writer::Close(bool sync) {
  if (fd_ < 0) return;
  Flush();
  if (sync && fsync(fd_) != 0) Raise_Errno("cannot write", name_, true);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Raise_Errno("cannot close", name_, true);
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
    Raise_Run_Error(err == ENOENT ? Missing_File_Error(path) : Dos_Error_From_Errno(err, true),
                    "cannot erase " + path);
  }
}

void Replace_File(std::string_view from, std::string_view to) {
  std::string src = Resolve_Path(from);
  std::string dst = Resolve_Path(to);
  if (rename(src.c_str(), dst.c_str()) != 0) {
    int err = errno;
    Raise_Run_Error(err == ENOENT ? Missing_File_Error(src) : Dos_Error_From_Errno(err, true),
                    "cannot rename " + src + " to " + dst);
  }
}

}  // namespace host
