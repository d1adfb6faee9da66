// A DOS text file read line by line, as the DOS programs read text: each
// line's text up to its first CR or LF, cut to a limit, and number fields.
// The lines are those of host/dos_lines.h: a Ctrl-Z ends the file, and a
// UTF-8 byte-order mark at its start is no part of its first line. Every
// failure is the run-time error stop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos_file.h"
#include "host/dos_lines.h"
#include "host/text_encoding.h"

namespace host {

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
  void Rewind() { text_.Seek(0); }

  // The file's encoding, from the look at its start (Encoding_Of_Start);
  // where the reading stands does not change.
  Text_Encoding Encoding();

  // Closes the file; a failure is the run-time error stop.
  void Close() { file_.Close(); }

  const std::string& Name() const { return file_.Path(); }

 private:
  // The next byte of the text, not taken; -1 at its end.
  int Peek();

  Input_File file_;
  Dos_Line_Scanner text_;

  // Left by a Count_Lines over the whole file: where each block it read
  // began and how many line ends lie before it.
  Line_Marks marks_;
};

// The encoding of the named file (Dos_Text_Reader::Encoding).
Text_Encoding File_Encoding(std::string_view dos_name);

// The encoding of an open file, from the look at its start
// (Encoding_Of_Start).
Text_Encoding Start_Encoding(const Input_File& file);

}  // namespace host
