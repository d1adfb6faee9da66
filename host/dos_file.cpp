#include "host/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "host/dos_path.h"
#include "host/run_error.h"
#include "host/system_call.h"

namespace host {

namespace {

constexpr char Ctrl_Z = 0x1A;
// The bytes a line stream reads at a time.
constexpr size_t Piece_Size = 65536;
constexpr std::string_view Cr_Lf = "\r\n", Bare_Lf = "\n";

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

namespace {

// Passes over up to `count` line ends in the bytes [p, end), taking them off
// `count`, and returns where it stopped: just after the last line end passed
// (`end` when there were fewer). Bytes that end before the last line end to
// pass are counted whole; only where the pass stops are the line ends looked
// for one by one.
const char* Pass_Line_Ends(const char* p, const char* end, int64_t& count) {
  const int64_t here = Count_Line_Ends(p, end);
  if (here < count) {
    count -= here;
    return end;
  }
  for (; count > 0; --count) p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p))) + 1;
  return p;
}

}  // namespace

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

// ---- raw input ----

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

void Input_File::Seek(int64_t offset) {
  if (lseek(fd_, off_t(offset), SEEK_SET) < 0) Raise_Errno("cannot seek in", path_, Io::Reading);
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

// ---- reader ----

Dos_Text_Reader::Dos_Text_Reader(std::string_view dos_name) : file_(Resolve_Path(dos_name)) {}

bool Dos_Text_Reader::Fill() {
  if (at_end_) return false;
  size_t n = file_.Read(buf_, sizeof buf_);
  if (n == 0) {
    at_end_ = true;
    return false;
  }
  buf_offset_ = next_offset_;
  next_offset_ += int64_t(n);
  pos_ = 0;
  len_ = n;
  if (buf_offset_ == 0 && std::string_view(buf_, len_).substr(0, Utf8_Bom.size()) == Utf8_Bom)
    pos_ = Utf8_Bom.size();
  if (const void* z = std::memchr(buf_ + pos_, Ctrl_Z, len_ - pos_)) {
    len_ = size_t(static_cast<const char*>(z) - buf_);
    at_end_ = true;  // nothing after the Ctrl-Z is ever read
  }
  return pos_ < len_ || Fill();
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
  const std::vector<Line_Marks::Mark>& marks = marks_.Marks;
  if (count > 0 && At_Start() && !marks.empty()) {
    // The last buffer that begins before the count-th line end holds it.
    size_t m = 0;
    while (m + 1 < marks.size() && marks[m + 1].Line_Ends_Before < count) ++m;
    if (marks[m].Offset > 0) {
      file_.Seek(marks[m].Offset);
      next_offset_ = buf_offset_ = marks[m].Offset;
      pos_ = len_ = 0;
      count -= marks[m].Line_Ends_Before;
    }
  }
  while (count > 0 && (pos_ < len_ || Fill()))
    pos_ = size_t(Pass_Line_Ends(buf_ + pos_, buf_ + len_, count) - buf_);
}

int64_t Dos_Text_Reader::Count_Lines() {
  const bool whole_file = At_Start();
  marks_ = {};
  // The file as it is before it is read: a change while it is counted makes
  // the marks another file's.
  if (whole_file) marks_.Of = file_.Stamp();
  int64_t lines = 0;
  bool open_line = false;  // bytes seen since the last line end
  while (pos_ < len_ || Fill()) {
    if (whole_file) marks_.Marks.push_back({buf_offset_, lines});
    lines += Count_Line_Ends(buf_ + pos_, buf_ + len_);
    open_line = buf_[len_ - 1] != '\n';
    pos_ = len_;
  }
  lines += open_line ? 1 : 0;
  if (whole_file) marks_.Lines = lines;
  return lines;
}

bool Dos_Text_Reader::Take_Marks(const Line_Marks& marks) {
  if (marks.Of.Size < 0 || !(marks.Of == file_.Stamp())) return false;
  marks_ = marks;
  return true;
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
    Raise_Run_Error(Invalid_Number, "not a number: \"" + token + "\" in " + Name());
  int64_t value = 0;
  for (; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9' || value > 0x7fffffffLL)
      Raise_Run_Error(Invalid_Number, "not a number: \"" + token + "\" in " + Name());
    value = value * 10 + (token[i] - '0');
  }
  if (value > 0x7fffffffLL)
    Raise_Run_Error(Invalid_Number, "number out of range: \"" + token + "\" in " + Name());
  return negative ? -value : value;
}

void Dos_Text_Reader::Rewind() {
  file_.Seek(0);
  pos_ = len_ = 0;
  buf_offset_ = next_offset_ = 0;
  at_end_ = false;
}

void Dos_Text_Reader::Close() { file_.Close(); }

Text_Encoding Dos_Text_Reader::Encoding() { return Start_Encoding(file_); }

Text_Encoding Start_Encoding(const Input_File& file) {
  std::string start(Encoding_Look_Size, '\0');
  start.resize(file.Read_At(0, start.data(), start.size()));
  return Encoding_Of_Start(start);
}

Text_Encoding File_Encoding(std::string_view dos_name) { return Dos_Text_Reader(dos_name).Encoding(); }

// ---- runs of lines ----

Line_Runs::Line_Runs(std::string_view dos_name) : file_(Resolve_Path(dos_name)), buf_(Buffer_Size) {}

bool Line_Runs::Fill() {
  if (at_end_) return false;
  std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
  front_offset_ += int64_t(begin_);
  end_ -= begin_;
  begin_ = 0;
  const size_t n = file_.Read(buf_.data() + end_, buf_.size() - end_);
  if (n == 0) at_end_ = true;
  if (const void* z = std::memchr(buf_.data() + end_, Ctrl_Z, n)) {
    at_end_ = true;  // nothing after the Ctrl-Z is ever read
    end_ = size_t(static_cast<const char*>(z) - buf_.data());
    return true;
  }
  end_ += n;
  return n > 0;
}

void Line_Runs::Skip_Lines(int64_t count) {
  while (count > 0 && (begin_ < end_ || Fill()))
    begin_ = size_t(Pass_Line_Ends(buf_.data() + begin_, buf_.data() + end_, count) - buf_.data());
}

bool Line_Runs::Next(Run& run) {
  for (;;) {
    char* p = buf_.data() + begin_;
    const size_t n = end_ - begin_;
    if (in_long_line_) {
      const void* nl = std::memchr(p, '\n', n);
      begin_ = nl ? size_t(static_cast<const char*>(nl) - buf_.data()) + 1 : end_;
      in_long_line_ = !nl;
      if (!in_long_line_) continue;
      // An empty run for each read passed over, so that the caller keeps
      // its say however long the line.
      if (!Fill()) return false;
      run = {};
      return true;
    }
    if (const void* last = memrchr(p, '\n', n)) {
      const size_t length = size_t(static_cast<const char*>(last) - p) + 1;
      run = {std::string_view(p, length), Count_Line_Ends(p, p + length)};
      begin_ += length;
      return true;
    }
    if (n > 0 && (at_end_ || n == buf_.size())) {
      // The file's last line without a line end, or the first part of a
      // line longer than the buffer.
      run = {std::string_view(p, n), 1};
      begin_ = end_;
      in_long_line_ = !at_end_;
      return true;
    }
    if (!Fill() && begin_ == end_) return false;
  }
}

// ---- line stream ----

Line_Stream::Line_Stream(std::string_view dos_name, size_t head_limit)
    : file_(Resolve_Path(dos_name)), head_limit_(head_limit), buf_(Piece_Size),
      line_end_(Scan_First_Line_End()) {}

bool Line_Stream::Next(std::string& head) {
  if (!first_ && At_End()) return false;
  first_ = false;
  head.clear();
  while (head.size() < head_limit_ && (Available() || Fill())) {
    char c = buf_[pos_];
    if (c == '\r' || c == '\n') break;
    head += c;
    ++pos_;
  }
  return true;
}

void Line_Stream::Copy_Tail(Dos_Text_Writer& out) {
  if (!at_z_) return;
  out.Write(std::string_view(buf_.data() + z_pos_, z_len_ - z_pos_));
  while (size_t n = file_.Read(buf_.data(), buf_.size())) out.Write(std::string_view(buf_.data(), n));
}

bool Line_Stream::Take_Rest(Dos_Text_Writer* out) {
  bool ended = false;
  while (!ended && (Available() || Fill())) {
    const char* p = buf_.data() + pos_;
    size_t n = len_ - pos_;
    const void* nl = std::memchr(p, '\n', n);
    if (nl) {
      n = size_t(static_cast<const char*>(nl) - p) + 1;
      ended = true;
    }
    if (out) out->Write(std::string_view(p, n));
    pos_ += n;
  }
  return ended;
}

std::string_view Line_Stream::Scan_First_Line_End() {
  char before = 0;  // the byte in front of the piece
  for (int64_t at = 0;;) {
    const size_t n = file_.Read_At(at, buf_.data(), buf_.size());
    if (n == 0) return Cr_Lf;
    const char* p = buf_.data();
    if (at == 0 && std::string_view(p, n).substr(0, Utf8_Bom.size()) == Utf8_Bom) bom_ = Utf8_Bom;
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', n));
    const char* z = static_cast<const char*>(std::memchr(p, Ctrl_Z, nl ? size_t(nl - p) : n));
    if (z) return Cr_Lf;
    if (nl) return (nl > p ? nl[-1] : before) == '\r' ? Cr_Lf : Bare_Lf;
    before = p[n - 1];
    at += int64_t(n);
  }
}

bool Line_Stream::Fill() {
  if (at_end_) return false;
  pos_ = 0;
  len_ = file_.Read(buf_.data(), buf_.size());
  if (len_ == 0) {
    at_end_ = true;
    return false;
  }
  if (!past_bom_) {
    past_bom_ = true;
    pos_ = bom_.size();
  }
  if (const void* z = std::memchr(buf_.data() + pos_, Ctrl_Z, len_ - pos_)) {
    at_end_ = at_z_ = true;
    z_pos_ = size_t(static_cast<const char*>(z) - buf_.data());
    z_len_ = len_;
    len_ = z_pos_;
  }
  return pos_ < len_ || Fill();
}

// ---- writer ----

Dos_Text_Writer::Dos_Text_Writer(const Written_File& file) : name_(file.Path) {
  // The file may have been made read-only since it was written.
  Check_Changeable(name_);
  // Never through a link: a link under the name now is not the file written.
  fd_ = ::open(name_.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

Dos_Text_Writer::Dos_Text_Writer(int fd, std::string host_path)
    : name_(std::move(host_path)), fd_(fd) {}

Dos_Text_Writer::~Dos_Text_Writer() {
  if (fd_ >= 0) ::close(fd_);
}

void Dos_Text_Writer::Flush() {
  size_t done = 0;
  while (done < pending_.size()) {
    ssize_t n =
        Retry_On_Interrupt([&] { return ::write(fd_, pending_.data() + done, pending_.size() - done); });
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      pending_.clear();
      Raise_Errno("cannot write", name_, Io::Writing);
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

void Dos_Text_Writer::Close(Durability durability) {
  if (fd_ < 0) return;
  Flush();
  if (durability == Durability::Forced && fsync(fd_) != 0) Raise_Errno("cannot write", name_, Io::Writing);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Raise_Errno("cannot close", name_, Io::Writing);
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
