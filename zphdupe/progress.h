// What the dupe deleter shows while it works: the progress screen in a
// terminal, or one plain line per file and the total when its output goes to
// a file or a pipe.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "host/console.h"
#include "host/standard_io.h"
#include "lib/windows.h"

namespace zphdupe {

// The counts of a whole run.
struct Dupe_Counts {
  int64_t Lines_Read = 0;     // all lines of all sorted copies
  int64_t Lines_Written = 0;  // all lines written back to tagline files
  int64_t Deleted() const { return Lines_Read - Lines_Written; }
};

// One file's counts.
struct File_Counts {
  int64_t Lines_Read = 0;
  int64_t Lines_Written = 0;
};

class Progress {
 public:
  virtual ~Progress() = default;
  // The run begins (before the tagline files are looked for).
  virtual void Start() = 0;
  // The files are found and the report begun: the counters go up.
  virtual void Show_Counters() = 0;
  // File `number` of `count` is being sorted.
  virtual void Sorting(size_t number, size_t count, const std::string& file_name) = 0;
  // Its sorted lines are being written back.
  virtual void Deleting() = 0;
  // The file is done; `total` holds the run's counts so far and `rate` the
  // lines read per second.
  virtual void File_Done(const std::string& file_name, const File_Counts& file,
                         const Dupe_Counts& total, int64_t rate) = 0;
  // Every file is done.
  virtual void Finish(const Dupe_Counts& total) = 0;
  // True when the user has asked to stop; asked between files and, now and
  // then, while an outside sort runs.
  virtual bool Stop_Asked() = 0;
};

// The plain lines: "FUNNY.TAG: 120 taglines, 3 deleted, 117 left" and
// "Total: 200 taglines, 7 deleted, 193 after deletion". The file name as
// printable text (host/text_encoding.h).
std::string File_Summary(const std::string& file_name, const File_Counts& file);
std::string Total_Summary(const Dupe_Counts& total);

// The full screen of fixed colours, laid out for 25 x 80 (on a console of 24
// rows without its blank row under the heading).
class Screen_Progress final : public Progress {
 public:
  explicit Screen_Progress(host::Console& console);
  ~Screen_Progress() override;
  Screen_Progress(const Screen_Progress&) = delete;
  Screen_Progress& operator=(const Screen_Progress&) = delete;
  void Start() override;
  void Show_Counters() override;
  void Sorting(size_t number, size_t count, const std::string& file_name) override;
  void Deleting() override;
  void File_Done(const std::string& file_name, const File_Counts& file, const Dupe_Counts& total,
                 int64_t rate) override;
  void Finish(const Dupe_Counts&) override {}
  // CTRL C (the terminal is in raw mode, so it comes as a key), also when
  // typed while the terminal was too small to show the screen.
  bool Stop_Asked() override;

 private:
  // A number written right after its label, blanking what is left of a
  // longer earlier number.
  struct Number_Field {
    int Col, Row;
    size_t Width = 1;  // the label's "0"
  };
  void Put_Number(Number_Field& field, int64_t value);

  host::Console& console_;
  lib::Windows w_;
  bool ctrl_c_ = false;
  Number_Field read_{43, 14}, deleted_{64, 14}, written_{39, 16}, rate_{62, 16};
};

// One line per file and the total, nothing drawn: on standard output, or
// handed to `out` (each line with its line feed). A failed write to standard
// output (a full disk, a closed pipe) is the write error 101.
class Plain_Progress final : public Progress {
 public:
  using Output = std::function<void(std::string_view)>;
  explicit Plain_Progress(Output out = host::Write_Standard_Output) : out_(std::move(out)) {}
  void Start() override {}
  void Show_Counters() override {}
  void Sorting(size_t, size_t, const std::string&) override {}
  void Deleting() override {}
  void File_Done(const std::string& file_name, const File_Counts& file, const Dupe_Counts&,
                 int64_t) override;
  void Finish(const Dupe_Counts& total) override;
  bool Stop_Asked() override { return false; }

 private:
  void Say(const std::string& line);
  Output out_;
};

}  // namespace zphdupe
