#include "host/line_streams.h"

#include <gtest/gtest.h>

#include "testsupport/test_files.h"

using testing_support::Temp_Dir;
using testing_support::Write_File;

// The runs of a file hold its lines as a line-by-line reading finds them,
// from any line on: lines that straddle two reads, a line longer than the
// buffer (its first part, the rest passed over), both line ends, the last
// line without one, and nothing after a Ctrl-Z.
TEST(Line_Runs, RunsHoldTheLinesFromAnyLineOn) {
  const size_t buffer = host::Line_Runs::Buffer_Size;
  std::vector<std::string> lines;
  std::string bytes;
  for (int i = 0; bytes.size() < 3 * buffer; ++i) {
    std::string line = std::to_string(i) + std::string(size_t(i * 13 % 200), 'x');
    if (i == 3000) line = "long" + std::string(buffer + 1000, 'y');
    lines.push_back(line);
    bytes += line + (i % 3 == 0 ? "\n" : "\r\n");
  }
  const size_t long_line = 3000;
  for (bool ctrl_z : {false, true}) {
    SCOPED_TRACE(ctrl_z ? "ctrl z after the lines" : "last line without a line end");
    Temp_Dir dir;
    Write_File(dir / "f", bytes + (ctrl_z ? std::string(1, '\x1A') + "more\r\n" : "last"));
    std::vector<std::string> want = lines;
    if (!ctrl_z) want.push_back("last");
    for (size_t skip :
         {size_t(0), size_t(1), long_line - 1, long_line, long_line + 1, want.size() - 1, want.size()}) {
      SCOPED_TRACE(skip);
      host::Line_Runs in(dir / "f");
      in.Skip_Lines(int64_t(skip));
      std::vector<std::string> got;
      int64_t counted = 0;
      host::Line_Runs::Run run;
      while (in.Next(run)) {
        counted += run.Lines;
        std::string_view rest = run.Bytes;
        while (!rest.empty()) {
          size_t nl = rest.find('\n');
          std::string_view line = rest.substr(0, nl);
          if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
          got.emplace_back(line.substr(0, 100));
          rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        }
      }
      std::vector<std::string> expected;
      for (size_t i = skip; i < want.size(); ++i) expected.push_back(want[i].substr(0, 100));
      EXPECT_EQ(counted, int64_t(expected.size()));
      EXPECT_EQ(got, expected);
    }
  }
}
