// The one way the suite replaces a file: the new contents go to a temporary
// file beside it, are forced to the disk, and the temporary file is renamed
// over the old one in one step. At every moment the file is either the old
// one or the new one, whole; a replacement that is not committed (an error,
// an exception on the way) leaves the old file as it was and no temporary
// file behind.
//
//   host::File_Replacement cfg("ZPH.CFG");
//   cfg.Out().Write_Line("3.5+");
//   ...
//   cfg.Commit();
//
// What the user points it at is checked before anything is written:
// - a name that is a link (or a chain of links) stands, for a file the user
//   keeps, for the file it points to: that file is replaced, in its own
//   folder, and the link stays; a file the suite makes anew replaces the
//   link itself (At_Link);
// - an existing file must be a regular file that may be changed
//   (host::Check_Changeable): a FIFO, a device, a read-only file or one this
//   user cannot write is error 5 and stays as it is;
// - the temporary file is made exclusively under a hidden name no other run
//   uses (".zph-" and six random characters), never through a link, with its
//   mode set on the open file. It stays locked while it is in use, so two
//   runs never share one; a signal that ends the program removes it
//   (host/fatal_signals.h), and one left by a killed run (unlocked and an
//   hour old) is removed by the next replacement in that folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/dos_file.h"
#include "host/dos_text_writer.h"
#include "host/fatal_signals.h"

namespace host {

// How a file is named: a DOS name of the suite's files (backslashes, drive
// letters, any letter case), or a host path as another program gives it,
// taken as it stands.
enum class Name_Form { Dos, Host };

// What a link standing under the name of the file to replace means.
enum class At_Link {
  // The file is one the user keeps (a tagline file, ZPH.CFG, a mail
  // reader's own file): a link is the user's way of keeping it elsewhere, so
  // the file it leads to is replaced where it lives, and the link stays.
  Follow,
  // The file is made anew (a backup, a batch file, a split file, XR.REP):
  // whatever stands under the name, a link included (one that leads nowhere
  // too), is replaced by the new file, and nothing is written through a
  // link. The new file takes neither owner nor permissions from what stood
  // there.
  Replace,
};

class File_Replacement {
 public:
  // Prepares a new version of the file `name` (which need not exist yet):
  // checks it and creates the temporary file in its folder. Failures are
  // the run-time error stop.
  explicit File_Replacement(std::string_view name, At_Link at_link = At_Link::Follow,
                            Durability durability = Durability::Forced, Name_Form form = Name_Form::Dos);
  ~File_Replacement();
  File_Replacement(const File_Replacement&) = delete;
  File_Replacement& operator=(const File_Replacement&) = delete;

  // Where the new contents are written (DOS text lines: Write_Line ends each
  // with CR LF).
  Dos_Text_Writer& Out() { return *out_; }

  // Forces the new contents to the disk without putting them in place yet;
  // nothing more can be written afterwards. Commit does it when it was not
  // done. A failure is the run-time error stop, the old file kept.
  void Sync();

  // Forces the new contents to the disk (Durability::Forced; otherwise only
  // writes them out to the system) and puts them in the file's place. The
  // new file keeps the permission bits of the old one (a new file gets the
  // usual ones). A failure is the run-time error stop, the old file kept.
  void Commit();

  // Commit for a file made for the first time, which never takes the place
  // of anything: the new file goes under its name only while nothing has
  // that name (a file, a folder, a link, even one that leads nowhere). When
  // something has, that stays as it was, the new file is dropped, and the
  // answer is false. Either way nothing is written through a link.
  bool Commit_Without_Replacing();

  // Gives the new file the permission bits (and, where this user may, the
  // owner) of the file at the host path `host_path`: a backup is as private
  // as the file it copies. A failure is the run-time error stop.
  void Take_Permissions_Of(const std::string& host_path);

  // The host path of the file that is replaced (where a link led to).
  const std::string& Target() const { return target_; }
  // The new file, once committed: where it is and which file it is.
  const Written_File& Written() const { return written_; }
  // The host path of the temporary file (for tests).
  const std::string& Temp_Path() const { return temp_; }

  // The age after which an unlocked temporary file counts as left over.
  static constexpr int Stale_Seconds = 3600;

 private:
  // The owner and permission bits of the file at `host_path` on the new
  // file; false (errno set) when they cannot be read or set.
  bool Copy_Permissions(const std::string& host_path);
  // Removes the temporary file and raises the run-time error for errno.
  [[noreturn]] void Give_Up(const char* action);
  // What a commit does with a name that is taken.
  enum class If_Taken { Replace, Keep };
  // Forces the contents out and renames the temporary file to the target;
  // false when `if_taken` is Keep and the name was taken (the temporary file
  // is removed then).
  bool Put_In_Place(If_Taken if_taken);

  Durability durability_;
  std::string target_;
  Written_File written_;
  std::string temp_;  // empty once renamed
  int lock_fd_ = -1;  // holds the temporary file's lock until it is renamed
  std::unique_ptr<Dos_Text_Writer> out_;
  std::unique_ptr<Removed_On_Signal> on_signal_;  // the temporary file, until renamed
};

// True when `name` (a bare file name) has the form of the suite's temporary
// files.
bool Is_Temp_File_Name(std::string_view name);

}  // namespace host
