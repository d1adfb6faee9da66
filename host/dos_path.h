// DOS file names on a Linux file system.
//
// A backslash separates folders; a drive prefix such as "C:" maps to the
// folder named by ZPH_DRIVE_C (any letter works the same), or to the root of
// the file system. DOS names ignore letter case: where the exact name does
// not exist, each part of the path is matched without regard to case, so
// "TAGS\FUN.TAG" finds tags/fun.tag. A name that matches nothing keeps the
// spelling the program gave it, so new files are created as spelled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// Separators and the drive prefix only; no look-up on disk.
std::string To_Host_Path(std::string_view dos_name);

// The host path of a DOS name, each existing part found without regard to case.
std::string Resolve_Path(std::string_view dos_name);

// True when the two names are equal ignoring the case of the letters a-z.
bool Dos_Names_Equal(std::string_view a, std::string_view b);

// DOS wildcard match (* and ?), ignoring letter case.
bool Wildcard_Match(std::string_view pattern, std::string_view name);

// Directory search for ordinary files: `dos_pattern` is a folder prefix
// followed by a wildcard ("C:\TAGS\*.tag", "*.bw"). Finds regular files only,
// never folders, devices or hidden files (names beginning with a dot).
// Returns the names in the order the directory lists them; a folder that does
// not exist finds nothing.
std::vector<std::string> Find_Files(std::string_view dos_pattern);

// The same search for every name but a folder's: files, links (those that
// lead nowhere too), FIFOs and devices; hidden names are left out. A folder
// that does not exist or cannot be searched finds nothing.
std::vector<std::string> Find_Non_Folders(std::string_view dos_pattern);

// Erases every entry of a folder that matches `dos_pattern` (a folder prefix
// and a wildcard, as for Find_Files; letter case ignored), whatever it is but
// a folder: a link goes, not what it points to. Hidden names (a leading dot)
// are left alone. A folder that cannot be searched, or an entry that cannot
// be erased, is the run-time error stop.
void Erase_Matching(std::string_view dos_pattern);

// True when anything has that name: a file, a folder, a link (even one that
// leads nowhere).
bool Name_Exists(const std::string& host_path);

// The DOS error for a name that could not be found: 3 when a folder on the
// way does not exist, 2 otherwise.
int Missing_File_Error(const std::string& host_path);

// True when the host path names a link (one that leads nowhere too).
bool Is_Link(const std::string& host_path);

// Whether Make_Folders made the folder or found it there.
enum class Folder_Made { Made, Already_There };

// Makes the folder at the host path and each folder on the way to it that is
// missing, with the permission bits `mode` (less the umask); a folder, or a
// link to one, that is there is taken as it is. A failure is the run-time
// error stop, naming what stands in the way: error 5 for anything but a
// folder on the way or a folder the user may not write in.
Folder_Made Make_Folders(const std::string& host_path, unsigned mode);

// Why Make_Folders could not make the folder at the host path now, in words
// that name the part of the path in the way ("/home/me/notes is not a
// folder", "no permission to make folders in /srv"); empty when the folder
// is there or could be made. Makes nothing.
std::string Why_Folder_Cannot_Be_Made(const std::string& host_path);

}  // namespace host
