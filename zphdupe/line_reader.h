// A DOS text file read a line at a time, for the dupe deleter, which keeps
// lines of any length whole and reads files of any size in little memory.
//
// A line is every byte up to its line feed; a carriage return right before
// the line feed (or at the very end of the file) is the line end and not part
// of the line. A Ctrl-Z ends the file. A last line without a line end counts.
// Lines keep every byte, however long: nothing is cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos_file.h"

namespace zphdupe {

class Line_Reader {
 public:
  // What is read at a time.
  static constexpr size_t Default_Buffer = size_t(64) << 10;

  // Opens the file at `host_path`. Only a regular file is read (a FIFO or a
  // device could block or never end); anything else, or a failed read, is
  // the run-time error stop. The buffer holds `buffer_bytes`, and grows for
  // a line longer than that.
  explicit Line_Reader(const std::string& host_path, size_t buffer_bytes = Default_Buffer);

  // The next line, without its line end, in `line`; it stays valid until
  // the next call. False after the last line.
  bool Next(std::string_view& line);

 private:
  // Reads more after the bytes not yet taken, moving them to the front of
  // the buffer (which grows when they fill it). False at the end of the file.
  bool Fill();

  host::Input_File file_;
  std::vector<char> buf_;
  size_t begin_ = 0, end_ = 0;  // the bytes read and not yet taken
  size_t searched_ = 0;         // up to here they hold no line feed
  bool at_end_ = false;         // the end of the file, or a Ctrl-Z, is read
};

}  // namespace zphdupe
