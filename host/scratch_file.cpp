#include "host/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "host/dos_file.h"
#include "host/run_error.h"

namespace host {

Scratch_File::Scratch_File(const std::string& beside) {
  const size_t slash = beside.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : beside.substr(0, slash + 1);
  const bool root = folder == "/";
  name_ = "a temporary file in " + (root || slash == std::string::npos ? folder : folder.substr(0, slash));
  fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without unnamed files: a fresh name of the suite's
    // temporary form (so that a later run tidies it away should a kill come
    // in the instant it has), made exclusively and removed at once.
    std::string pattern = (slash == std::string::npos ? "" : folder) + ".zph-XXXXXX";
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ >= 0) (void)unlink(pattern.c_str());
  }
  if (fd_ < 0) {
    if (errno == ENOENT || errno == ENOTDIR) Raise_Run_Error(Path_Not_Found, "cannot create " + name_);
    Raise_Errno("cannot create", name_, Io::Writing);
  }
}

Scratch_File::~Scratch_File() {
  if (fd_ >= 0) ::close(fd_);
}

void Scratch_File::Write_At(uint64_t offset, std::string_view bytes) {
  host::Write_At(fd_, name_, offset, bytes);
}

size_t Scratch_File::Read_At(uint64_t offset, char* into, size_t size) const {
  return host::Read_At(fd_, name_, offset, into, size);
}

}  // namespace host
