// Which lines of an outside sort's output stay. The sort has put lines with
// equal letter keys next to each other, in an order of its own; the deleter
// takes that order as it stands, a line at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/text_encoding.h"

namespace zphdupe {

// Of each run of neighbouring lines with equal keys, the last line that is
// not empty goes on; empty lines go, except that a file of nothing but
// empty lines keeps one. It holds the line it may pass on and the one
// before, nothing more. `file`: the encoding of the tagline file the lines
// are of, which says what a letter is.
class Survivors {
 public:
  using Line_Out = std::function<void(std::string_view)>;
  Survivors(host::Text_Encoding file, Line_Out out) : file_(file), out_(std::move(out)) {}

  void Add(std::string_view line);
  // After the last line: passes on what is left and returns the number of
  // lines passed on.
  uint64_t Finish();

 private:
  void End_Run();

  host::Text_Encoding file_;
  Line_Out out_;
  std::string previous_;  // the line before, for its key
  std::string kept_;      // the last line of the run that is not empty
  bool have_previous_ = false, have_kept_ = false;
  uint64_t lines_ = 0, passed_ = 0;
};

}  // namespace zphdupe
