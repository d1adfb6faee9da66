// The examples of the manual pages as a user copies them from the page, so
// that a test can run each one as it stands.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The examples of the manual page `page` ("zph.1") of the source (man/), one
// string for each .EX ... .EE block, every line ended by "\n", with the roff
// escapes that the pages use (\- \e \(aq \(dq \&) turned into the characters
// they show. Any other escape throws std::runtime_error: the test then fails
// instead of running something the page does not show.
std::vector<std::string> Man_Examples(const std::string& page);

}  // namespace testing_support
