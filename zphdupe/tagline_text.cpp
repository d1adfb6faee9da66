#include "zphdupe/tagline_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "host/dos_path.h"
#include "host/run_error.h"

namespace zphdupe {

namespace {

constexpr char Ctrl_Z = 0x1A;

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

Text_Lines::Text_Lines(host::Big_Vector<char> bytes, size_t size) : bytes_(std::move(bytes)) {
  const char* text = bytes_.data();
  if (const void* z = std::memchr(text, Ctrl_Z, size)) size = size_t(static_cast<const char*>(z) - text);

  size_t count = 0;
  for (const char* p = text; const void* nl = std::memchr(p, '\n', size_t(text + size - p));
       p = static_cast<const char*>(nl) + 1)
    ++count;
  spans_.reserve(count + 1);

  size_t pos = 0;
  while (pos < size) {
    const void* nl = std::memchr(text + pos, '\n', size - pos);
    size_t end = nl ? size_t(static_cast<const char*>(nl) - text) : size;
    size_t next = nl ? end + 1 : size;
    if (end > pos && text[end - 1] == '\r') --end;
    if (end - pos > std::numeric_limits<uint32_t>::max() ||
        spans_.size() == std::numeric_limits<uint32_t>::max())
      throw std::runtime_error("a text file is too large to sort");
    spans_.push_back({pos, uint32_t(end - pos)});
    pos = next;
  }
}

Text_Lines Read_Text_Lines(const std::string& host_path) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
  Fd fd(::open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) {
    int err = errno;
    host::Raise_Run_Error(err == ENOENT ? host::Missing_File_Error(host_path)
                                        : host::Dos_Error_From_Errno(err, false),
                          "cannot open for reading " + host_path);
  }
  struct stat st;
  if (fstat(fd.Get(), &st) != 0) host::Raise_Errno("cannot read", host_path, false);
  if (!S_ISREG(st.st_mode))
    host::Raise_Run_Error(host::Access_Denied, "not an ordinary file: " + host_path);

  // The size found now is only a first guess: the file may grow meanwhile.
  host::Big_Vector<char> bytes(size_t(st.st_size) + 1);
  size_t size = 0;
  while (true) {
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    ssize_t n = ::read(fd.Get(), bytes.data() + size, bytes.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) host::Raise_Errno("cannot read", host_path, false);
    if (n == 0) break;
    size += size_t(n);
  }
  return Text_Lines(std::move(bytes), size);
}

Text_Lines Text_Lines_Of(std::string_view text) {
  host::Big_Vector<char> bytes(text.size() + 1);  // never empty: data() is a real address
  std::memcpy(bytes.data(), text.data(), text.size());
  return Text_Lines(std::move(bytes), text.size());
}

}  // namespace zphdupe
