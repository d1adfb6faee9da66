// The examples of the manual pages as a user copies them from the page, so
// that a test can run each one as it stands.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// An example of a manual page: one .EX ... .EE block.
struct Man_Example {
  // The heading it stands under: the .SH heading, and after " / " the .SS
  // heading within it when there is one ("MAIL PROGRAMS / slrn").
  std::string Section;
  // Every line ended by "\n", with the roff escapes that the pages use
  // (\- \e \(aq \(dq \&) turned into the characters they show.
  std::string Text;
};

// The examples of the manual page `page` ("zph.1") of the source (man/), in
// the page's order. Any roff escape but those above throws
// std::runtime_error: the test then fails instead of running something the
// page does not show.
std::vector<Man_Example> Man_Examples(const std::string& page);

// The text of the one example of `page` under `section` that holds
// `fragment`. Throws std::runtime_error when no example or more than one
// does: a test that runs an example fails when the page loses it.
std::string Man_Example_With(const std::string& page, const std::string& section,
                             const std::string& fragment);

}  // namespace testing_support
