// The files of the mail readers that the installers change: finding them in
// a folder the user typed, rewriting them with the old contents kept as a
// backup, and the lines of the batch files that run zph.
//
// A folder is the text the user typed, ending in its separator: a DOS path
// (C:\ZPH\, through the drive map) or a Linux path (/home/me/zph/). Names in
// it are found whatever their letter case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/file_replacement.h"
#include "zph_cfg/typed_folder.h"

namespace zph_cfg {

// True when `name` in `dir` is a plain file that can be opened for reading.
// A folder, a FIFO or a device of that name is no file of a mail reader.
bool Reader_File_There(const std::string& dir, std::string_view name);

// The name of `name` in `dir` as it is spelt there, found in any letter
// case; `name` itself when nothing in `dir` has it.
std::string Name_There(const std::string& dir, std::string_view name);

// The name of the backup of a file named `name`: the name without its
// extension, then ".bak", in capitals when the extension's letters are
// ("GOLDED.CFG" gets "GOLDED.BAK", "golded.conf" "golded.bak", "Goldkeys.cfg"
// "Goldkeys.bak").
std::string Backup_Name(std::string_view name);

// A new version of the reader's file `name` in `dir`, the old contents kept
// as `backup_name` beside it. A link under the reader's file's name is
// followed, and the file it leads to rewritten where it lives; the backup is
// made anew, in place of whatever stands under its name, a link included,
// with the permissions of the reader's file. The backup is copied when the update is made;
// the new contents are written to Out(). Nothing on disk changes before
// Commit: then the backup takes its place, and the new file the old one's,
// each in one step. An update that is not committed (an error, a full disk)
// leaves the reader's file and any older backup as they were.
//
// Several files that change together: Write_Out each (a full disk stops the
// run there, with nothing changed), then Commit each.
class Reader_File_Update {
 public:
  Reader_File_Update(const std::string& dir, std::string_view name, std::string_view backup_name);

  // The file as it is now (the host path), to be read for the new contents.
  const std::string& Old() const { return fresh_.Target(); }
  host::Dos_Text_Writer& Out() { return fresh_.Out(); }
  // Forces the backup and the new contents to the disk; nothing is put in
  // place yet. A failure is the run-time error stop.
  void Write_Out();
  // Write_Out (once is enough), then the backup and the new file in place.
  void Commit();

 private:
  host::File_Replacement backup_;
  host::File_Replacement fresh_;
};

// Bytes that take the place of the file's bytes from `position` on
// (positions counted from 1 at the first byte).
struct Byte_Patch {
  size_t Position;
  std::string Bytes;
};

// A text as a field of `size` bytes: its first characters, padded with
// blanks.
std::string Field(std::string_view text, size_t size);

// The bytes each patch covered in the old file (cut where the file ends).
using Covered_Bytes = std::vector<std::string>;

// Rewrites `base`.cfg in `dir` byte for byte with the patches in place,
// keeping the old file as `base`.bak. Bytes past the end of the file are not
// written: a short file stays as long as it was, an empty one empty.
// `before_commit` runs once the new contents are written whole and before
// anything is put in place (the batch file that the patched file names is
// written there). Returns what the patches covered.
Covered_Bytes Patch_Copy(const std::string& dir, std::string_view base, std::span<const Byte_Patch> patches,
                         const std::function<void(const Covered_Bytes&)>& before_commit = {});

// Calls `line` for each line of the DOS text file at the host path `path`
// (each kept to 255 characters, the rest of a longer line dropped), up to
// the end of the file or a Ctrl-Z.
void For_Each_Line(const std::string& path, const std::function<void(const std::string&)>& line);

// Calls `line` for each line of the file at the host path `path` as it is:
// its text, whole however long, and its line end ("\n", "\r\n", or nothing
// for a last line without one). A Ctrl-Z is text like any other byte.
void For_Each_Raw_Line(const std::string& path,
                       const std::function<void(std::string_view text, std::string_view end)>& line);

// The size in bytes of the reader's file `name` in `dir`.
int64_t Reader_File_Size(const std::string& dir, std::string_view name);

// The number of lines of the DOS text file at the host path `path`.
long Count_Lines(const std::string& path);

// The batch-file lines that make `dir` + `below` the current folder: the
// drive line ("C:") when the folder has a drive letter, then the cd line.
// The cd line takes the rest of the path without its last separator, keeps
// the separator of a drive's root ("cd\"), and puts a blank after "cd" where
// the path does not start with a backslash ("cd /home/me/zph", "cd ZPH").
std::vector<std::string> Change_Folder_Lines(const std::string& dir, std::string_view below = {});

// Writes the lines as the batch file `name` in `dir`, made anew: it replaces
// whatever stands under the name, a link included, and never writes through
// one.
void Write_Batch_File(const std::string& dir, std::string_view name, const std::vector<std::string>& lines);

// True when something of that name (a file, a folder, a link) is in `dir`.
bool Name_Taken(const std::string& dir, std::string_view name);

// Gives `from` in `dir` the name `to`; a file already named `to` is an
// error and stays as it was.
void Rename_Reader_File(const std::string& dir, std::string_view from, std::string_view to);

}  // namespace zph_cfg
