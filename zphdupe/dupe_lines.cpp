/*
 * Add ends a run whenever a line's letter key differs from the key of the line before it. End_Run
 * passes on the run's last line that is not empty, and Finish ends the final run.
 */
#include "zphdupe/dupe_lines.h"

#include "lib/letter_key.h"

namespace zphdupe {

void Survivors::Add(std::string_view line) {
  if (have_previous_ && lib::Compare_Letter_Keys(previous_, line, file_) != 0) End_Run();
  if (!line.empty()) {
    kept_.assign(line);
    have_kept_ = true;
  }
  previous_.assign(line);
  have_previous_ = true;
  ++lines_;
}

void Survivors::End_Run() {
  if (!have_kept_) return;
  out_(kept_);
  have_kept_ = false;
  ++passed_;
}

uint64_t Survivors::Finish() {
  End_Run();
  if (passed_ == 0 && lines_ > 0) {  // nothing but empty lines
    out_({});
    ++passed_;
  }
  return passed_;
}

}  // namespace zphdupe
