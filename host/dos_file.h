// DOS text files: lines end with CR LF (a bare LF ends a line too), a Ctrl-Z
// ends the file, and every failure is the run-time error stop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Dos_Text_Reader {
 public:
  // The bytes read at a time. Small enough that the few pages it takes are
  // soon touched ("zph R" starts a process for every message), large enough
  // that a big file takes few reads.
  static constexpr size_t Buffer_Size = 16384;

  // Opens the named file for reading (name looked up without regard to case).
  explicit Dos_Text_Reader(std::string_view dos_name);
  ~Dos_Text_Reader();
  Dos_Text_Reader(const Dos_Text_Reader&) = delete;
  Dos_Text_Reader& operator=(const Dos_Text_Reader&) = delete;

  // True at the end of the file or at a Ctrl-Z.
  bool Eof();

  // Reads one line: keeps up to `limit` characters and skips the rest of the
  // line. The text stops at the line end (a CR before the LF is not kept).
  // At the end of the file the text is empty.
  std::string Read_Line(size_t limit = 255);

  // Skips up to `count` lines; stops early at the end of the file. From the
  // start of the file, after a Count_Lines over the whole file, it reads
  // only the part of the file where the line it goes to begins.
  void Skip_Lines(int64_t count);

  // The number of lines from here to the end; a last line without a line
  // end counts. Leaves the reader at the end.
  int64_t Count_Lines();

  // A number field: skips every character of code 0 to 32 (line ends
  // included), takes the next token of up to 32 characters as a decimal
  // integer and skips the rest of its line. 0 at the end of the file; a
  // token that is no number is run-time error 106.
  int64_t Read_Number();

  // Back to the start of the file.
  void Rewind();

  // Closes the file; a failure is the run-time error stop.
  void Close();

  const std::string& Name() const { return name_; }

 private:
  int Peek();
  bool Fill();
  void Skip_Rest_Of_Line();

  bool At_Start() const { return buf_offset_ == 0 && pos_ == 0; }

  std::string name_;  // host path, for reports
  int fd_ = -1;
  char buf_[Buffer_Size];
  size_t pos_ = 0, len_ = 0;
  int64_t buf_offset_ = 0;   // where in the file buf_ was read from
  int64_t next_offset_ = 0;  // where the next read starts
  bool at_end_ = false;      // read returned 0 or a Ctrl-Z was met

  // Left by a Count_Lines over the whole file: where each buffer it read
  // began and how many line ends lie before it.
  struct Buffer_Mark {
    int64_t offset;
    int64_t line_ends_before;
  };
  std::vector<Buffer_Mark> marks_;
};

class Dos_Text_Writer {
 public:
  enum class Mode { Create, Append };
  // Create makes the file anew (an existing one is emptied); Append adds to an
  // existing file and fails with error 2 when there is none. An existing file
  // that is no regular file or may not be changed (Check_Changeable) is
  // error 5, and the open never waits on a FIFO or a device.
  Dos_Text_Writer(std::string_view dos_name, Mode mode);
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
  // now, without waiting for it: a Close(sync) later has less to wait for.
  // Only advice; a failure shows at the Close.
  void Start_Writeback(uint64_t offset, uint64_t size);
  // Writes out what is buffered and closes; with `sync`, the data reach the
  // disk before it returns. A failure is the run-time error stop (101 for a
  // full disk).
  void Close(bool sync = false);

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

// Deletes a file (a link: the link only); a FIFO or a device of that name is
// error 5 and stays. A failure is the run-time error stop.
void Erase_File(std::string_view dos_name);

// Puts `from` in the place of `to` in one step: `to` is either the old file
// or the new one, never missing. Failure is the run-time error stop.
void Replace_File(std::string_view from, std::string_view to);

// The number of line ends (LF) in the bytes [p, end).
int64_t Count_Line_Ends(const char* p, const char* end);

// Reads up to `size` bytes of the open file `fd` from `offset` on into
// `into`; fewer only at the end of the file. Several threads may read one
// file this way at once. A failure is the run-time error stop, naming `name`.
size_t Read_At(int fd, const std::string& name, uint64_t offset, char* into, size_t size);

// Writes all the bytes at `offset` of the open file `fd`, as Read_At reads.
// A failure (a full disk, the file size limit) is the run-time error stop.
void Write_At(int fd, const std::string& name, uint64_t offset, std::string_view bytes);

// Opens the host path (a regular file, through links) for reading or raises
// the run-time error; anything else than a regular file is error 5 at once,
// without waiting on a FIFO or a device.
int Open_For_Reading(const std::string& host_path);

// A host file opened with Open_For_Reading, closed when the object goes: for
// code that reads the bytes as they are rather than as DOS text lines.
class Input_File {
 public:
  explicit Input_File(const std::string& host_path)
      : name_(host_path), fd_(Open_For_Reading(host_path)) {}
  ~Input_File();
  Input_File(const Input_File&) = delete;
  Input_File& operator=(const Input_File&) = delete;
  int Fd() const { return fd_; }
  // The size of the file now (it may still grow or shrink).
  uint64_t Size() const;
  // As host::Read_At.
  size_t Read_At(uint64_t offset, char* into, size_t size) const {
    return host::Read_At(fd_, name_, offset, into, size);
  }

 private:
  std::string name_;
  int fd_;
};

// Raises error 5 unless the file at the host path, when there is one, is a
// regular file that may be changed: its mode has a write bit (none at all is
// the DOS read-only attribute, which holds for every user, root too) and this
// user may write it. A name that does not exist passes.
void Check_Changeable(const std::string& host_path);

}  // namespace host
