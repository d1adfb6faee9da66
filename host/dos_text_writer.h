// A DOS text file written: its lines end with CR LF. Every failure is the
// run-time error stop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// Whether written contents are forced to the disk before they count as
// written (a replacement: as put in place).
enum class Durability {
  // The contents reach the disk before Close returns; a replacement
  // (host/file_replacement.h) forces them out before its rename, and the
  // rename before Commit returns: after a power loss the file is the old
  // one or the new one. For every file that is kept: tagline files,
  // ZPH.CFG, the mail readers' files, reports.
  Forced,
  // The system writes the contents out in its own time. A replacement's
  // rename is the same single step for everyone who reads the file, but a
  // power loss soon after may leave the old file, or on some file systems
  // an empty one.
  // Only for a hand-over file that is read at once and written anew on
  // every use (XR.REP): after a power loss its contents are worth nothing
  // (the reply it was for is lost as well, and the next run replaces it
  // before anyone reads it again), while forcing it out costs a wait for
  // the disk on every message. Likewise the split files, pieces of a
  // tagline file that itself stays as it was.
  Left_To_System,
};

// A file as the suite wrote it: the host path it was put under and which
// file it is there, so that a later write goes to that very file and never
// to whatever has been put under the name since (a link, another file).
struct Written_File {
  std::string Path;
  uint64_t Device = 0, Inode = 0;
};

class Dos_Text_Writer {
 public:
  // Adds to the end of the file the suite wrote, while its name still holds
  // that very file. A link or another file put under the name since, or a
  // file that may not be changed now (Check_Changeable), is error 5 and is
  // not written; no file under the name is error 2. The open never waits on
  // a FIFO or a device.
  explicit Dos_Text_Writer(const Written_File& file);
  // Takes over a file already open for writing; `host_path` names it in reports.
  Dos_Text_Writer(int fd, std::string host_path);
  ~Dos_Text_Writer();
  Dos_Text_Writer(const Dos_Text_Writer&) = delete;
  Dos_Text_Writer& operator=(const Dos_Text_Writer&) = delete;

  void Write(std::string_view text);
  // The text and CR LF.
  void Write_Line(std::string_view text);
  // Writes the bytes at `offset` in the file at once, past the buffer of
  // Write; several threads may write different places of the file this
  // way at the same time. A failure is the run-time error stop.
  void Write_At(uint64_t offset, std::string_view bytes);
  // Asks the system to start writing that stretch of the file to the disk
  // now, without waiting for it: a forced Close later has less to wait for.
  // Only advice; a failure shows at the Close.
  void Start_Writeback(uint64_t offset, uint64_t size);
  // Writes out what is buffered and closes; Forced, the data reach the disk
  // before it returns. A failure is the run-time error stop (101 for a full
  // disk).
  void Close(Durability durability = Durability::Left_To_System);

  const std::string& Name() const { return name_; }

 private:
  void Flush();

  std::string name_;
  int fd_ = -1;
  std::string pending_;
};

}  // namespace host
