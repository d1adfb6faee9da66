// A DOS text file held whole in memory and cut into lines, for the dupe
// deleter, which sorts and rewrites files of any size.
//
// A line is every byte up to its line feed; a carriage return right before
// the line feed (or at the very end of the file) is the line end and not part
// of the line. A Ctrl-Z ends the file. A last line without a line end counts.
// Lines keep every byte, however long: nothing is cut.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/big_allocator.h"

namespace zphdupe {

struct Line_Span {
  uint64_t Start = 0;
  uint32_t Length = 0;
};

class Text_Lines {
 public:
  Text_Lines() = default;
  // Takes the first `size` bytes of `bytes` (the text of a file) and cuts
  // them into lines.
  Text_Lines(host::Big_Vector<char> bytes, size_t size);

  size_t Count() const { return spans_.size(); }
  std::string_view Line(size_t i) const {
    return {bytes_.data() + spans_[i].Start, spans_[i].Length};
  }

 private:
  host::Big_Vector<char> bytes_;
  host::Big_Vector<Line_Span> spans_;
};

// The lines of the file at `host_path`. Only a regular file is read (a FIFO
// or a device could block or never end); anything else, or a failed read, is
// the run-time error stop.
Text_Lines Read_Text_Lines(const std::string& host_path);

// The lines of a text held in memory (for small files and tests).
Text_Lines Text_Lines_Of(std::string_view text);

}  // namespace zphdupe
