// The files of the suite: their bytes as they are (Input_File), DOS text
// files (lines end with CR LF, a bare LF ends a line too, a Ctrl-Z ends the
// file) read and written, and the operations on whole files. Every failure
// is the run-time error stop. Every system call on files is made here and in
// the rest of host/, each one that can be cut short by a signal through
// Retry_On_Interrupt (host/system_call.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/text_encoding.h"

namespace host {

// Which file, and that file as it was: equal stamps mean the same file, not
// changed in between as far as its size and times tell.
struct File_Stamp {
  uint64_t Device = 0, Inode = 0;
  int64_t Size = -1, Modified_Ns = 0, Changed_Ns = 0;
  bool operator==(const File_Stamp&) const = default;
};

// What a count of a whole file found out, for the file as it was then: its
// number of lines, and where each piece read began with the line ends before
// it. A later reader of the same file, unchanged, takes them instead of
// counting again, and goes straight to the piece where a line begins.
struct Line_Marks {
  File_Stamp Of;
  int64_t Lines = 0;
  struct Mark {
    int64_t Offset;
    int64_t Line_Ends_Before;
  };
  std::vector<Mark> Marks;
};

// A regular file opened for reading its bytes as they are; closed when the
// object goes. Anything else than a regular file (links are followed) is
// error 5 at once, without waiting on a FIFO or a device. Every failure is
// the run-time error stop.
class Input_File {
 public:
  explicit Input_File(std::string host_path);
  ~Input_File();
  Input_File(const Input_File&) = delete;
  Input_File& operator=(const Input_File&) = delete;

  // Reads up to `size` bytes into `buffer`, from where the last read ended;
  // 0 at the end of the file.
  size_t Read(char* buffer, size_t size);
  // Reads `size` bytes from byte `offset` of the file on (fewer only at the
  // end of the file, 0 past it), without moving where Read goes on. Several
  // threads may read one file this way at once.
  size_t Read_At(int64_t offset, char* buffer, size_t size) const;
  // Read goes on from byte `offset`.
  void Seek(int64_t offset);
  // The size of the file now (another program may still make it longer).
  int64_t Size() const;
  // The file as it is now.
  File_Stamp Stamp();
  // Closes the file; a failure is the run-time error stop.
  void Close();

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int fd_;
};

// A text file read line by line. A UTF-8 byte-order mark at the start of the
// file is no part of its first line.
class Dos_Text_Reader {
 public:
  // The bytes read at a time. Small enough that the few pages it takes are
  // soon touched ("zph R" starts a process for every message), large enough
  // that a big file takes few reads.
  static constexpr size_t Buffer_Size = 16384;

  // Opens the named file for reading (name looked up without regard to case).
  explicit Dos_Text_Reader(std::string_view dos_name);
  Dos_Text_Reader(const Dos_Text_Reader&) = delete;
  Dos_Text_Reader& operator=(const Dos_Text_Reader&) = delete;

  // True at the end of the file or at a Ctrl-Z.
  bool Eof();

  // Reads one line: keeps up to `limit` characters and skips the rest of the
  // line. The text stops at the line end (a CR before the LF is not kept).
  // At the end of the file the text is empty.
  std::string Read_Line(size_t limit = 255);

  // Skips up to `count` lines; stops early at the end of the file. From the
  // start of the file, with the marks of a Count_Lines over the whole file
  // (or taken from an earlier one), it reads only the part of the file where
  // the line it goes to begins.
  void Skip_Lines(int64_t count);

  // The number of lines from here to the end; a last line without a line
  // end counts. Leaves the reader at the end.
  int64_t Count_Lines();

  // The marks of the last Count_Lines over the whole file (or of those
  // taken); none when there was none.
  const Line_Marks& Marks() const { return marks_; }
  // Takes the marks of an earlier count when they are this file's, as it is
  // now: true when `marks.Lines` is the number of its lines.
  bool Take_Marks(const Line_Marks& marks);

  // A number field: skips every character of code 0 to 32 (line ends
  // included), takes the next token of up to 32 characters as a decimal
  // integer and skips the rest of its line. 0 at the end of the file; a
  // token that is no number is run-time error 106.
  int64_t Read_Number();

  // Back to the start of the file.
  void Rewind();

  // The file's encoding, from the look at its start (Encoding_Of_Start);
  // where the reading stands does not change.
  Text_Encoding Encoding();

  // Closes the file; a failure is the run-time error stop.
  void Close();

  const std::string& Name() const { return file_.Path(); }

 private:
  int Peek();
  // Reads the next buffer; false at the end of the file (or a Ctrl-Z). A
  // byte-order mark at the start of the file is passed over.
  bool Fill();
  void Skip_Rest_Of_Line();

  bool At_Start() const { return buf_offset_ == 0 && pos_ == 0; }

  Input_File file_;
  char buf_[Buffer_Size];
  size_t pos_ = 0, len_ = 0;
  int64_t buf_offset_ = 0;   // where in the file buf_ was read from
  int64_t next_offset_ = 0;  // where the next read starts
  bool at_end_ = false;      // read returned 0 or a Ctrl-Z was met

  // Left by a Count_Lines over the whole file: where each buffer it read
  // began and how many line ends lie before it.
  Line_Marks marks_;
};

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
  // Writes out what is buffered and closes; Forced, the data reach the disk
  // before it returns. A failure is the run-time error stop (101 for a full
  // disk).
  // Writes the bytes at `offset` in the file at once, past the buffer of
  // Write; several threads may write different places of the file this
  // way at the same time. A failure is the run-time error stop.
  void Write_At(uint64_t offset, std::string_view bytes);
  // Asks the system to start writing that stretch of the file to the disk
  // now, without waiting for it: a forced Close later has less to wait for.
  // Only advice; a failure shows at the Close.
  void Start_Writeback(uint64_t offset, uint64_t size);
  void Close(Durability durability = Durability::Left_To_System);

  const std::string& Name() const { return name_; }

 private:
  void Flush();

  std::string name_;
  int fd_ = -1;
  std::string pending_;
};

// True when the file can be opened for reading and the name is not empty.
// A FIFO or a device is never opened to find out: it counts as there (so
// that reading it is then error 5, not "not found").
bool Can_Open_For_Reading(std::string_view dos_name);

// The encoding of the named file (Dos_Text_Reader::Encoding).
Text_Encoding File_Encoding(std::string_view dos_name);

// The encoding of an open file, from the look at its start
// (Encoding_Of_Start).
Text_Encoding Start_Encoding(const Input_File& file);

// Deletes a file (a link: the link only); a FIFO or a device of that name is
// error 5 and stays. A failure is the run-time error stop.
void Erase_File(std::string_view dos_name);

// Puts `from` in the place of `to` in one step: `to` is either the old file
// or the new one, never missing. Failure is the run-time error stop.
void Replace_File(std::string_view from, std::string_view to);

// Gives the file at the host path `from` the name `to` (a host path) in one
// step, unless something has that name already: that is error 5, and both
// stay as they were. Any other failure is the run-time error stop too.
void Rename_Without_Replacing(const std::string& from, const std::string& to);

// The same, but a name already taken is no error: false, and both stay as
// they were.
bool Rename_If_Free(const std::string& from, const std::string& to);

// True when the host path names a regular file (a link: the file it leads
// to). Opens nothing, so a FIFO or a device is never waited on.
bool Is_Regular_File(const std::string& host_path);

// The number of line ends (LF) in the bytes [p, end).
int64_t Count_Line_Ends(const char* p, const char* end);

// Reads a DOS text file once, from a chosen line to the end, a run of whole
// lines at a time: for a search that looks through the bytes of many lines
// at once and at single lines only where it finds something. Each run holds
// whole lines with their line ends (the file's last line may have none). A
// line longer than the buffer comes alone as its first part, and the rest of
// it is passed over, an empty run for each read. A Ctrl-Z ends the file.
class Line_Runs {
 public:
  // The bytes read at a time, and the most of a line that a run holds.
  static constexpr size_t Buffer_Size = 256 * 1024;

  // Opens the named file (name looked up without regard to case).
  explicit Line_Runs(std::string_view dos_name);

  // Passes over up to `count` lines; fewer at the end of the file.
  void Skip_Lines(int64_t count);

  struct Run {
    std::string_view Bytes;  // good until the next call
    int64_t Lines = 0;       // how many lines they are
  };
  // The next run; false at the end of the file.
  bool Next(Run& run);

  // How far into the file the runs have got, in bytes.
  int64_t Offset() const { return front_offset_ + int64_t(begin_); }
  int64_t Size() { return file_.Size(); }

 private:
  // Keeps what is not taken yet, moved to the front, and reads more behind
  // it; false when nothing more came.
  bool Fill();

  Input_File file_;
  std::vector<char> buf_;
  size_t begin_ = 0, end_ = 0;  // the bytes not taken yet
  int64_t front_offset_ = 0;    // where in the file buf_ begins
  bool at_end_ = false;         // the end of the file or a Ctrl-Z was read
  bool in_long_line_ = false;   // the bytes up to the next line end belong to a line handed out
};

// Reads a text file line by line without ever holding a whole line, for a
// rewrite that copies the lines it does not change: each line shows its
// head (the first bytes of its text, enough to compare it with a tagline),
// and the rest of it is then copied or skipped in pieces, so memory stays
// the same whatever the length of the lines. A Ctrl-Z ends the lines; it and
// whatever follows it are the tail. As with every DOS text read, the first
// line is read before the end is tested, so a file of zero bytes gives one
// empty line.
class Line_Stream {
 public:
  // Opens the named file (name looked up without regard to case);
  // `head_limit`: how many bytes of each line's text the head keeps.
  Line_Stream(std::string_view dos_name, size_t head_limit);

  // Starts the next line: `head` gets its text (up to the line end, a CR or
  // an LF) cut to the head limit. False once the lines are done. The rest of
  // the line must be taken with Copy_Rest or Skip_Rest before the next one.
  bool Next(std::string& head);

  // Writes the rest of the line, its line end included, to `out`. True when
  // the line ended with an LF (only the last line can end without one).
  bool Copy_Rest(Dos_Text_Writer& out) { return Take_Rest(&out); }
  void Skip_Rest() { Take_Rest(nullptr); }

  // Writes the Ctrl-Z that ended the lines and every byte after it (nothing
  // without one).
  void Copy_Tail(Dos_Text_Writer& out);

  // The line end of the file's first line: a bare LF when it ends in one,
  // else CR LF (also when it has none: an empty file, a single line without
  // line end, a first line ended by a Ctrl-Z).
  std::string_view Line_End() const { return line_end_; }

  // The UTF-8 byte-order mark that begins the file, which is no part of its
  // first line (empty when there is none): a rewrite puts it first again.
  std::string_view Byte_Order_Mark() const { return bom_; }

  // Closes the file; a failure is the run-time error stop.
  void Close() { file_.Close(); }

 private:
  bool Available() const { return pos_ < len_; }
  bool At_End() { return !Available() && !Fill(); }
  bool Take_Rest(Dos_Text_Writer* out);
  // Reads the next piece of the lines; they stop at a Ctrl-Z.
  bool Fill();
  // Looks ahead, in pieces, for the end of the first line (and sees whether
  // a byte-order mark begins the file); the lines are then read from the
  // start as if it had not happened.
  std::string_view Scan_First_Line_End();

  Input_File file_;
  size_t head_limit_;
  std::vector<char> buf_;
  size_t pos_ = 0, len_ = 0;
  bool first_ = true;
  bool at_end_ = false;
  bool at_z_ = false;
  size_t z_pos_ = 0, z_len_ = 0;  // where the Ctrl-Z is in the buffer, and the bytes read
  std::string_view bom_;
  bool past_bom_ = false;  // the first piece has been read
  std::string_view line_end_;
};

// For the host's own file classes: reads up to `size` bytes of the open file
// `fd` from `offset` on into `into`; fewer only at the end of the file.
// Several threads may read one file this way at once. A failure is the
// run-time error stop, naming `name`.
size_t Read_At(int fd, const std::string& name, uint64_t offset, char* into, size_t size);

// Writes all the bytes at `offset` of the open file `fd`, as Read_At reads.
// A failure (a full disk, the file size limit) is the run-time error stop.
void Write_At(int fd, const std::string& name, uint64_t offset, std::string_view bytes);

// Raises error 5 unless the file at the host path, when there is one, is a
// regular file that may be changed: its mode has a write bit (none at all is
// the DOS read-only attribute, which holds for every user, root too) and this
// user may write it. A name that does not exist passes.
void Check_Changeable(const std::string& host_path);

}  // namespace host
