// A DOS text file read a whole line at a time, for the dupe deleter, which
// keeps lines of any length whole and reads files of any size in little
// memory: the lines of host/dos_lines.h, each without its line end, and
// every byte of them, however long. A byte-order mark at the start is kept as
// the first bytes of the first line: the lines of a tagline file are
// compared as bytes with those of its sorted copy, where that line may stand
// anywhere.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/dos_file.h"
#include "host/dos_lines.h"

namespace zphdupe {

class Line_Reader {
 public:
  // What is read at a time.
  static constexpr size_t Default_Buffer = size_t(64) << 10;

  // Opens the file at `host_path`. Only a regular file is read (a FIFO or a
  // device could block or never end); anything else, or a failed read, is
  // the run-time error stop. The buffer holds `buffer_bytes`, and grows for
  // a line longer than that.
  explicit Line_Reader(const std::string& host_path, size_t buffer_bytes = Default_Buffer)
      : file_(host_path), text_(file_, buffer_bytes, host::Start_Mark::Kept) {}

  // The next line, without its line end, in `line`; it stays valid until
  // the next call. False after the last line.
  bool Next(std::string_view& line) { return text_.Next_Line(line); }

 private:
  host::Input_File file_;
  host::Dos_Line_Scanner text_;
};

}  // namespace zphdupe
