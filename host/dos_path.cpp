/*
 * Maps DOS file names and patterns onto host paths and searches, erases and makes folders under
 * DOS rules. To_Host_Path turns a drive letter into a root from the environment and backslashes
 * into slashes. Resolve_Path then finds, part by part, the existing entry whose name differs only
 * in case. Wildcard searches split a pattern into a resolved folder and a wildcard, list the
 * folder's visible names matching it, and filter them with stat or lstat. Make_Folders,
 * Why_Folder_Cannot_Be_Made and Missing_File_Error walk the folders leading to a path to make them
 * or to tell why a name could not be reached.
 */
#include "host/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/ascii.h"

#include "host/run_error.h"

namespace host {

namespace {

char Fold(char c) { return Upper_Ascii(c); }

// A directory search pattern: the host folder to search ("" for the current
// one, else ending in "/") and the wildcard.
struct Search {
  std::string Folder;
  std::string Wildcard;
};

// The folder keeps its "/" so that names can be appended to it; a pattern with no slash searches
// the current folder.
Search Split_Pattern(std::string_view dos_pattern) {
  std::string host = To_Host_Path(dos_pattern);
  size_t slash = host.rfind('/');
  if (slash == std::string::npos) return {"", host};
  return {Resolve_Path(host.substr(0, slash + 1)), host.substr(slash + 1)};
}

// The names in the search's folder that match its wildcard, hidden names
// (a leading dot) left out; false when the folder cannot be opened.
bool Matching_Names(const Search& search, std::vector<std::string>& names) {
  // Names are collected unsorted, in readdir's order.
  DIR* d = opendir(search.Folder.empty() ? "." : search.Folder.c_str());
  if (!d) return false;
  while (dirent* e = readdir(d)) {
    std::string_view name = e->d_name;
    if (!name.empty() && name[0] != '.' && Wildcard_Match(search.Wildcard, name)) names.emplace_back(name);
  }
  closedir(d);
  return true;
}

// The names of the search's folder that stand for anything but a folder (a
// link is not followed).
std::vector<std::string> Non_Folders(const Search& search, std::vector<std::string> names) {
  std::erase_if(names, [&](const std::string& name) {
    struct stat st;
    // lstat means a link to a folder is kept as a non-folder, and a name that vanished since the
    // listing is dropped.
    return lstat((search.Folder + name).c_str(), &st) != 0 || S_ISDIR(st.st_mode);
  });
  return names;
}

// The entry of `dir` whose name equals `name` ignoring case, or "".
std::string Find_In_Dir(const std::string& dir, const std::string& name) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = readdir(d)) {
    // Takes the first entry that matches, so with "a" and "A" both present which one is found
    // depends on readdir's order.
    if (Dos_Names_Equal(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

}  // namespace

bool Dos_Names_Equal(std::string_view a, std::string_view b) { return Equal_Ignoring_Case(a, b); }

// Folds case on both sides, '?' takes any one byte, and '*' any run. On a mismatch the last '*'
// takes one more byte and matching resumes after it. Example: "*.CFG" against "zph.cfg": the star
// grows until n is 3, then ".cfg" matches fold by fold.
bool Wildcard_Match(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string To_Host_Path(std::string_view dos_name) {
  std::string out;
  std::string_view rest = dos_name;
  // Only an ASCII letter and a colon make a drive. "c:\zph\x.cfg" with ZPH_DRIVE_C unset or empty
  // becomes "/zph/x.cfg".
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'a' && rest[0] <= 'z') || (rest[0] >= 'A' && rest[0] <= 'Z'))) {
    std::string var = "ZPH_DRIVE_";
    var += Fold(rest[0]);
    const char* root = std::getenv(var.c_str());
    out = (root && *root) ? root : "/";
    if (out.back() != '/') out += '/';
    rest.remove_prefix(2);
    while (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) rest.remove_prefix(1);
  }
  for (char c : rest) out += (c == '\\') ? '/' : c;
  return out;
}

std::string Resolve_Path(std::string_view dos_name) {
  std::string path = To_Host_Path(dos_name);
  // A path that exists as given, a dangling link included, is returned without listing any folder.
  if (path.empty() || Name_Exists(path)) return path;

  std::string out;
  size_t i = 0;
  if (path[0] == '/') {
    out = "/";
    i = 1;
  }
  bool searching = true;  // stops once a part is missing: nothing below it exists
  // Using <= runs one more step for a trailing slash or the last part. Empty parts add nothing,
  // but their slash is kept, so "a//b" stays "a//b".
  while (i <= path.size()) {
    size_t slash = path.find('/', i);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(i, slash - i);
    if (!part.empty()) {
      std::string candidate = out + part;
      // "." and ".." are never looked up by case, since they always exist in a folder.
      if (searching && part != "." && part != ".." && !Name_Exists(candidate)) {
        std::string match = Find_In_Dir(out, part);
        if (!match.empty()) {
          candidate = out + match;
        } else {
          searching = false;
        }
      }
      out = candidate;
    }
    if (slash < path.size()) out += '/';
    i = slash + 1;
  }
  return out;
}

std::vector<std::string> Find_Files(std::string_view dos_pattern) {
  const Search search = Split_Pattern(dos_pattern);
  std::vector<std::string> names, files;
  Matching_Names(search, names);
  for (std::string& name : names) {
    struct stat st;
    // Unlike Find_Non_Folders, stat follows links, so only names that are or lead to regular files
    // are returned.
    if (stat((search.Folder + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      files.push_back(std::move(name));
  }
  return files;
}

std::vector<std::string> Find_Non_Folders(std::string_view dos_pattern) {
  const Search search = Split_Pattern(dos_pattern);
  std::vector<std::string> names;
  Matching_Names(search, names);
  return Non_Folders(search, std::move(names));
}

void Erase_Matching(std::string_view dos_pattern) {
  const Search search = Split_Pattern(dos_pattern);
  std::vector<std::string> names;
  // Of the wildcard searches, only erasing treats a folder that cannot be opened as an error.
  if (!Matching_Names(search, names))
    Raise_Errno("cannot search", search.Folder.empty() ? "." : search.Folder, Io::Reading);
  for (const std::string& name : Non_Folders(search, std::move(names))) {
    const std::string path = search.Folder + name;
    // ENOENT is passed over: a name gone between the listing and the erase counts as erased.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) Raise_Errno("cannot erase", path, Io::Writing);
  }
}

bool Name_Exists(const std::string& host_path) {
  struct stat st;
  return lstat(host_path.c_str(), &st) == 0;
}

bool Is_Link(const std::string& host_path) {
  struct stat st;
  return lstat(host_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

namespace {

// The folders on the way to a host path, from the first to the path itself:
// "/a", "/a/b", "/a/b/c" ("a", "a/b" for a relative one).
std::vector<std::string> Folders_On_The_Way(const std::string& host_path) {
  std::vector<std::string> folders;
  for (size_t i = 1; i <= host_path.size(); ++i)
    if ((i == host_path.size() || host_path[i] == '/') && host_path[i - 1] != '/')
      folders.push_back(host_path.substr(0, i));
  return folders;
}

}  // namespace

Folder_Made Make_Folders(const std::string& host_path, unsigned mode) {
  Folder_Made made = Folder_Made::Already_There;
  for (const std::string& folder : Folders_On_The_Way(host_path)) {
    // The result is Made as soon as one folder on the way was created.
    if (mkdir(folder.c_str(), mode_t(mode)) == 0) {
      made = Folder_Made::Made;
      continue;
    }
    const int err = errno;
    struct stat st;
    if (err == EEXIST) {
      if (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
      Raise_Run_Error(Access_Denied,
                      "cannot make the folder " + host_path + ": " + folder + " is not a folder");
    }
    // Raise_Errno reads errno, so it is set back to mkdir's error first.
    errno = err;
    Raise_Errno("cannot make the folder", folder, Io::Writing);
  }
  return made;
}

std::string Why_Folder_Cannot_Be_Made(const std::string& host_path) {
  std::string deepest = !host_path.empty() && host_path[0] == '/' ? "/" : ".";
  for (const std::string& folder : Folders_On_The_Way(host_path)) {
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
      deepest = folder;
      continue;
    }
    if (errno != ENOENT) return folder + ": " + std::strerror(errno);
    // stat failed with ENOENT but lstat succeeded, so the name is a link whose target is missing.
    if (lstat(folder.c_str(), &st) == 0) return folder + " is a link that leads nowhere";
    // The first folder that is missing: the one before it must take it.
    if (access(deepest.c_str(), W_OK | X_OK) != 0)
      return errno == EROFS ? deepest + " is on a read-only file system"
                            : "no permission to make folders in " + deepest;
    // An empty reason means nothing found on the way keeps the folder from being made.
    return "";
  }
  return "";
}

int Missing_File_Error(const std::string& host_path) {
  size_t slash = host_path.rfind('/');
  // A bare name or one directly under "/" has no parent to be missing, so it is always
  // file-not-found.
  if (slash == std::string::npos || slash == 0) return File_Not_Found;
  struct stat st;
  std::string dir = host_path.substr(0, slash);
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Path_Not_Found;
  return File_Not_Found;
}

}  // namespace host
