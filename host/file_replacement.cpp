#include "host/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "host/dos_path.h"
#include "host/run_error.h"

namespace host {

namespace {

constexpr std::string_view Temp_Prefix = ".zph-";
constexpr int Max_Link_Hops = 40;  // as the system allows in a path

// The folder part of a host path with its slash ("" for a bare name).
std::string Folder_Prefix(const std::string& host_path) {
  size_t slash = host_path.rfind('/');
  return slash == std::string::npos ? "" : host_path.substr(0, slash + 1);
}

std::string Folder_Name(const std::string& prefix) { return prefix.empty() ? "." : prefix; }

// Where a chain of links named `path` ends: the file to replace. A name
// that is no link (or does not exist) is that file itself.
std::string Follow_Links(std::string path) {
  for (int hop = 0; hop < Max_Link_Hops; ++hop) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string to(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = readlink(path.c_str(), to.data(), to.size());
    if (n < 0) Raise_Errno("cannot read the link", path, Io::Reading);
    if (size_t(n) >= to.size()) continue;  // the link changed meanwhile: read it again
    to.resize(size_t(n));
    path = to[0] == '/' ? to : Folder_Prefix(path) + to;
  }
  Raise_Run_Error(Path_Not_Found, "too many links: " + path);
}

// Makes the rename itself durable: the folder's entry is forced to the disk.
// Not every file system can do that for a folder; the rename has happened
// either way, so a failure here is not an error.
void Sync_Folder(const std::string& prefix) {
  int fd = ::open(Folder_Name(prefix).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  ::close(fd);
}

mode_t Current_Umask() {
  mode_t m = umask(0);
  umask(m);
  return m;
}

// Removes the temporary files in the folder that a killed run left: regular
// files of this user with the temporary name that nobody holds locked and
// that have not been written for an hour. A live replacement holds its lock
// from the moment the file exists until it is renamed, so it is never taken;
// the age covers the instant between creating the file and locking it.
void Remove_Stale_Temps(const std::string& prefix) {
  DIR* d = opendir(Folder_Name(prefix).c_str());
  if (!d) return;
  const time_t now = time(nullptr);
  auto left_over = [now](const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_uid == geteuid() && now - st.st_mtime >= File_Replacement::Stale_Seconds;
  };
  while (dirent* e = readdir(d)) {
    if (!Is_Temp_File_Name(e->d_name)) continue;
    std::string path = prefix + e->d_name;
    // Anything else than an old regular file of this user is not opened at all.
    struct stat st, now_named;
    if (lstat(path.c_str(), &st) != 0 || !left_over(st)) continue;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;  // swapped for a link meanwhile, or not readable: not ours to judge
    bool stale = fstat(fd, &st) == 0 && left_over(st) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                 // still the same file under that name, now that it is locked
                 lstat(path.c_str(), &now_named) == 0 && now_named.st_dev == st.st_dev &&
                 now_named.st_ino == st.st_ino;
    if (stale) (void)unlink(path.c_str());
    ::close(fd);
  }
  closedir(d);
}

}  // namespace

bool Is_Temp_File_Name(std::string_view name) {
  if (name.size() != Temp_Prefix.size() + 6 || name.substr(0, Temp_Prefix.size()) != Temp_Prefix)
    return false;
  for (char c : name.substr(Temp_Prefix.size())) {
    bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

File_Replacement::File_Replacement(std::string_view name, Durability durability, Name_Form form)
    : durability_(durability),
      target_(Follow_Links(form == Name_Form::Host ? std::string(name) : Resolve_Path(name))) {
  Check_Changeable(target_);
  const std::string prefix = Folder_Prefix(target_);
  Remove_Stale_Temps(prefix);

  // A name no other run uses, hidden (a leading dot) so that no directory
  // search of the suite ever lists it; made with O_EXCL, so never through a
  // link or into a file that is there.
  std::string pattern = prefix + std::string(Temp_Prefix) + "XXXXXX";
  int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR)
      Raise_Run_Error(Path_Not_Found, "cannot create a temporary file in " + Folder_Name(prefix));
    Raise_Errno("cannot create a temporary file in", Folder_Name(prefix), Io::Writing);
  }
  temp_ = pattern;
  on_signal_ = std::make_unique<Removed_On_Signal>(temp_);
  auto give_up = [&](const char* action) {
    int err = errno;
    ::close(fd);
    if (lock_fd_ >= 0) ::close(lock_fd_);
    (void)unlink(temp_.c_str());
    errno = err;
    Raise_Errno(action, temp_, Io::Writing);
  };
  // The lock lives on a second descriptor of the file, so that it lasts
  // until the rename, after the writer has closed its own.
  (void)flock(fd, LOCK_EX | LOCK_NB);
  lock_fd_ = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (lock_fd_ < 0) give_up("cannot lock");

  // The new file belongs to whoever had the old one, where that may be
  // changed (root editing a user's file), with the old one's permissions.
  struct stat st;
  mode_t mode = 0666 & ~Current_Umask();
  if (stat(target_.c_str(), &st) == 0) {
    if (fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Not allowed: the new file is this user's, as a new file would be.
    }
    mode = st.st_mode & 0777;
  }
  if (fchmod(fd, mode) != 0) give_up("cannot set the mode of");
  out_ = std::make_unique<Dos_Text_Writer>(fd, temp_);
}

File_Replacement::~File_Replacement() {
  out_.reset();
  if (!temp_.empty()) (void)unlink(temp_.c_str());
  on_signal_.reset();
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

void File_Replacement::Sync() { out_->Close(Durability::Forced); }

void File_Replacement::Commit() {
  if (durability_ == Durability::Forced) {
    Sync();
  } else {
    out_->Close();  // a full disk or a write error still stops here, the old file kept
  }
  if (rename(temp_.c_str(), target_.c_str()) != 0) {
    int err = errno;
    Raise_Run_Error(Dos_Error_From_Errno(err, Io::Writing), "cannot rename " + temp_ + " to " + target_);
  }
  temp_.clear();
  on_signal_.reset();
  if (durability_ == Durability::Forced) Sync_Folder(Folder_Prefix(target_));
  ::close(lock_fd_);
  lock_fd_ = -1;
}

}  // namespace host
