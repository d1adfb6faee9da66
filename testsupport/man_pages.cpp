/*
 * Reads a manual page source from the man folder and cuts it into its .EX ... .EE blocks. Each
 * block is labelled with the headings above it, and its roff escapes are turned into the
 * characters the page shows. Lines are read in order, with the current section and subsection
 * carried along. Man_Example_With then picks the single block a test asks for.
 */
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
  // Only these five escapes are known. They are tried in this order at each backslash, and any
  // other backslash throws.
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
      // compare looks at fewer characters near the end of the line and then fails, so a backslash
      // ending the line throws.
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

// The words of a heading request (".SH MAIL PROGRAMS", ".SS \"The shell\"").
std::string Heading(const std::string& request) {
  // Drops the four characters of ".SH " or ".SS " and every quote: ".SS \"The shell\"" gives "The
  // shell".
  std::string words = request.size() > 4 ? request.substr(4) : "";
  std::string heading;
  for (char c : words)
    if (c != '"') heading += c;
  return heading;
}

}  // namespace

std::vector<Man_Example> Man_Examples(const std::string& page) {
  std::istringstream in(Read_File(std::string(ZPH_SOURCE_DIR) + "/man/" + page + ".in"));
  std::vector<Man_Example> examples;
  std::string section, subsection;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(".SH ", 0) == 0) {
      // A new section clears the subsection, so an example right after .SH carries the section
      // heading alone.
      section = Heading(line);
      subsection.clear();
    } else if (line.rfind(".SS ", 0) == 0) {
      subsection = Heading(line);
    } else if (line.rfind(".EX", 0) == 0) {
      inside = true;
      // The label is pushed at .EX, so an empty block still counts as an example, with empty text.
      examples.push_back({subsection.empty() ? section : section + " / " + subsection, ""});
    } else if (line.rfind(".EE", 0) == 0) {
      inside = false;
    } else if (inside) {
      examples.back().Text += Shown(line) + "\n";
    }
  }
  return examples;
}

std::string Man_Example_With(const std::string& page, const std::string& section,
                             const std::string& fragment) {
  std::vector<std::string> found;
  for (const Man_Example& e : Man_Examples(page))
    if (e.Section == section && e.Text.find(fragment) != std::string::npos) found.push_back(e.Text);
  // Zero or several matches throw, with the count in the message.
  if (found.size() != 1)
    throw std::runtime_error(page + ", " + section + ": " + std::to_string(found.size()) +
                             " examples hold \"" + fragment + "\", not one");
  return found[0];
}

}  // namespace testing_support
