#include "testsupport/man_pages.h"

#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "testsupport/test_files.h"

#ifndef ZPH_SOURCE_DIR
#define ZPH_SOURCE_DIR "."
#endif

namespace testing_support {

namespace {

// An example line of roff as the page shows it.
std::string Shown(const std::string& roff) {
  static const std::pair<std::string_view, std::string_view> escapes[] = {
      {"\\-", "-"}, {"\\e", "\\"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\&", ""}};
  std::string shown;
  for (size_t i = 0; i < roff.size();) {
    if (roff[i] != '\\') {
      shown += roff[i++];
      continue;
    }
    bool known = false;
    for (const auto& [escape, text] : escapes) {
      if (roff.compare(i, escape.size(), escape) != 0) continue;
      shown += text;
      i += escape.size();
      known = true;
      break;
    }
    if (!known) throw std::runtime_error("a roff escape the examples do not use: " + roff.substr(i));
  }
  return shown;
}

}  // namespace

std::vector<std::string> Man_Examples(const std::string& page) {
  std::istringstream in(Read_File(std::string(ZPH_SOURCE_DIR) + "/man/" + page + ".in"));
  std::vector<std::string> examples;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(".EX", 0) == 0) {
      inside = true;
      examples.emplace_back();
    } else if (line.rfind(".EE", 0) == 0) {
      inside = false;
    } else if (inside) {
      examples.back() += Shown(line) + "\n";
    }
  }
  return examples;
}

}  // namespace testing_support
