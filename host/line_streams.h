// DOS text files read for what a whole-file pass needs rather than line by
// line: a search through runs of whole lines (Line_Runs), and a rewrite that
// copies the lines it does not change without ever holding a whole line
// (Line_Stream). The lines are those of host/dos_lines.h. Every failure is
// the run-time error stop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/dos_file.h"
#include "host/dos_lines.h"
#include "host/dos_text_writer.h"

namespace host {

// Reads a DOS text file once, from a chosen line to the end, a run of whole
// lines at a time: for a search that looks through the bytes of many lines
// at once and at single lines only where it finds something. Each run holds
// whole lines with their line ends (the file's last line may have none). A
// line longer than the buffer comes alone as its first part, and the rest of
// it is passed over, an empty run for each read. A Ctrl-Z ends the file; a
// byte-order mark at its start is no part of its first line.
class Line_Runs {
 public:
  // The bytes read at a time, and the most of a line that a run holds.
  static constexpr size_t Buffer_Size = 256 * 1024;

  // Opens the named file (name looked up without regard to case).
  explicit Line_Runs(std::string_view dos_name);

  // Passes over up to `count` lines; fewer at the end of the file.
  void Skip_Lines(int64_t count) { text_.Skip_Lines(count); }

  struct Run {
    std::string_view Bytes;  // good until the next call
    int64_t Lines = 0;       // how many lines they are
  };
  // The next run; false at the end of the file.
  bool Next(Run& run);

  // How far into the file the runs have got, in bytes.
  int64_t Offset() const { return text_.Offset(); }
  int64_t Size() { return file_.Size(); }

 private:
  // Passes over the text read of a line handed out in part; true when its
  // line end was among it.
  bool Pass_Long_Line();

  Input_File file_;
  Dos_Line_Scanner text_;
  bool in_long_line_ = false;  // the bytes up to the next line end belong to a line handed out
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
  bool Copy_Rest(Dos_Text_Writer& out);
  void Skip_Rest() { text_.Skip_Rest_Of_Line(); }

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
  // Reads the first line, in pieces, for its line end (and sees whether a
  // byte-order mark begins the file); the lines are then read from the
  // start as if it had not happened.
  std::string_view Scan_First_Line_End();

  Input_File file_;
  size_t head_limit_;
  Dos_Line_Scanner text_;
  bool first_ = true;
  std::string_view bom_;
  std::string_view line_end_;
};

}  // namespace host
