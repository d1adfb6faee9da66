#include "host/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "host/dos_path.h"
#include "host/run_error.h"

namespace host {

namespace {

std::string Folder_Of(const std::string& host_path) {
  size_t slash = host_path.rfind('/');
  return slash == std::string::npos ? "." : host_path.substr(0, slash + 1);
}

// Makes the rename itself durable: the folder's entry is forced to the disk.
// Not every file system can do that for a folder; the rename has happened
// either way, so a failure here is not an error.
void Sync_Folder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  ::close(fd);
}

mode_t Current_Umask() {
  mode_t m = umask(0);
  umask(m);
  return m;
}

}  // namespace

File_Replacement::File_Replacement(std::string_view dos_name) : target_(Resolve_Path(dos_name)) {
  std::string folder = Folder_Of(target_);
  // A name no other run uses, hidden (a leading dot) so that no directory
  // search of the suite ever lists it.
  std::string pattern = (folder == "." ? std::string() : folder) + ".zph-XXXXXX";
  int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR)
      Raise_Run_Error(Path_Not_Found, "cannot create a temporary file in " + folder);
    Raise_Errno("cannot create a temporary file in", folder, true);
  }
  temp_ = pattern;

  struct stat st;
  mode_t mode = stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~Current_Umask());
  if (fchmod(fd, mode) != 0) {
    int err = errno;
    ::close(fd);
    (void)unlink(temp_.c_str());
    errno = err;
    Raise_Errno("cannot set the mode of", temp_, true);
  }
  out_ = std::make_unique<Dos_Text_Writer>(fd, temp_);
}

File_Replacement::~File_Replacement() {
  out_.reset();
  if (!temp_.empty()) (void)unlink(temp_.c_str());
}

void File_Replacement::Commit() {
  out_->Close(/*sync=*/true);
  if (rename(temp_.c_str(), target_.c_str()) != 0) {
    int err = errno;
    Raise_Run_Error(Dos_Error_From_Errno(err, true), "cannot rename " + temp_ + " to " + target_);
  }
  temp_.clear();
  Sync_Folder(Folder_Of(target_));
}

}  // namespace host
