#include "host/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <set>
#include <utility>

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

// True the first time in a run that a file is made anew in the folder.
// Files made anew come by the thousand (a split), each in its own
// replacement; looking through the folder for each of them would cost the
// square of their number, so only the first one does. A kept file is
// changed one at a time and looks through its folder every time.
bool First_New_File_In(const std::string& prefix) {
  static std::set<std::pair<dev_t, ino_t>> seen;
  struct stat folder;
  return stat(Folder_Name(prefix).c_str(), &folder) != 0 ||
         seen.insert({folder.st_dev, folder.st_ino}).second;
}

// A file made anew may take the place of a link or of a regular file that
// may be changed; anything else under its name (a folder, a FIFO, a device,
// a read-only file) is error 5, as for a file that is kept.
void Check_Replaceable(const std::string& host_path) {
  struct stat st;
  if (lstat(host_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return;
  Check_Changeable(host_path);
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

File_Replacement::File_Replacement(std::string_view name, At_Link at_link, Durability durability,
                                   Name_Form form)
    : durability_(durability) {
  target_ = form == Name_Form::Host ? std::string(name) : Resolve_Path(name);
  if (at_link == At_Link::Follow) {
    target_ = Follow_Links(target_);
    Check_Changeable(target_);
  } else {
    Check_Replaceable(target_);
  }
  const std::string prefix = Folder_Prefix(target_);
  if (at_link == At_Link::Follow || First_New_File_In(prefix)) Remove_Stale_Temps(prefix);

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
  out_ = std::make_unique<Dos_Text_Writer>(fd, temp_);
  // The lock lives on a second descriptor of the file, so that it lasts
  // until the rename, after the writer has closed its own.
  (void)flock(fd, LOCK_EX | LOCK_NB);
  lock_fd_ = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (lock_fd_ < 0) Give_Up("cannot lock");
  // The rename keeps the file, so this is the file that will stand under
  // the name.
  struct stat st;
  if (fstat(lock_fd_, &st) != 0) Give_Up("cannot read");
  written_ = {target_, uint64_t(st.st_dev), uint64_t(st.st_ino)};

  // A kept file's new version belongs to whoever had the old one, where
  // that may be changed (root editing a user's file), with the old one's
  // permissions; a file made anew is this user's, with the usual ones.
  if (at_link == At_Link::Follow && stat(target_.c_str(), &st) == 0) {
    if (!Copy_Permissions(target_)) Give_Up("cannot set the mode of");
  } else if (fchmod(lock_fd_, 0666 & ~Current_Umask()) != 0) {
    Give_Up("cannot set the mode of");
  }
}

bool File_Replacement::Copy_Permissions(const std::string& host_path) {
  struct stat st;
  if (stat(host_path.c_str(), &st) != 0) return false;
  if (fchown(lock_fd_, st.st_uid, st.st_gid) != 0) {
    // Not allowed: the new file is this user's, as a new file would be.
  }
  return fchmod(lock_fd_, st.st_mode & 0777) == 0;
}

void File_Replacement::Take_Permissions_Of(const std::string& host_path) {
  if (!Copy_Permissions(host_path))
    Raise_Errno("cannot give the mode of " + host_path + " to", temp_, Io::Writing);
}

void File_Replacement::Give_Up(const char* action) {
  int err = errno;
  out_.reset();
  ::close(lock_fd_);
  lock_fd_ = -1;
  (void)unlink(temp_.c_str());
  on_signal_.reset();
  std::string temp = std::move(temp_);
  temp_.clear();
  errno = err;
  Raise_Errno(action, temp, Io::Writing);
}

File_Replacement::~File_Replacement() {
  out_.reset();
  if (!temp_.empty()) (void)unlink(temp_.c_str());
  on_signal_.reset();
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

void File_Replacement::Sync() { out_->Close(Durability::Forced); }

void File_Replacement::Commit() { Put_In_Place(If_Taken::Replace); }

bool File_Replacement::Commit_Without_Replacing() { return Put_In_Place(If_Taken::Keep); }

bool File_Replacement::Put_In_Place(If_Taken if_taken) {
  if (durability_ == Durability::Forced) {
    Sync();
  } else {
    out_->Close();  // a full disk or a write error still stops here, the old file kept
  }
  if (if_taken == If_Taken::Keep) {
    if (!Rename_If_Free(temp_, target_)) {
      (void)unlink(temp_.c_str());
      temp_.clear();
      on_signal_.reset();
      ::close(lock_fd_);
      lock_fd_ = -1;
      return false;
    }
  } else if (rename(temp_.c_str(), target_.c_str()) != 0) {
    int err = errno;
    Raise_Run_Error(Dos_Error_From_Errno(err, Io::Writing), "cannot rename " + temp_ + " to " + target_);
  }
  temp_.clear();
  on_signal_.reset();
  if (durability_ == Durability::Forced) Sync_Folder(Folder_Prefix(target_));
  ::close(lock_fd_);
  lock_fd_ = -1;
  return true;
}

}  // namespace host
