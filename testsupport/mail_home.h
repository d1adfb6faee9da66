// The ground of the end-to-end tests in the mail programs that Linux users
// run (installed from Debian): a home folder of the test's with zph's
// configuration, stand-ins for what the programs hand messages to, a clean
// environment, and a terminal of its own (tmux) to drive the program in.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testsupport/test_files.h"
#include "testsupport/tmux_session.h"

namespace testing_support {

// The body of the message from Alice that the tests reply to: a quote,
// her text and a tagline of hers (7 lines).
inline constexpr const char* Alice_Body =
    "Tester wrote:\n"
    "> ... Not this one, it is quoted.\n"
    "> Lunch?\n"
    "\n"
    "Yes, at noon.\n"
    "\n"
    "... A tagline worth keeping.\n";

// The lines of a text (LF or CR LF).
std::vector<std::string> Lines_Of(const std::string& text);

// The body of a message: the lines after the first empty one, without the
// empty lines at its end.
std::vector<std::string> Body_Of(const std::string& message);

// How often `line` is among `lines`.
int Count(const std::vector<std::string>& lines, const std::string& line);

// Writes a shell script (or any file) and makes it executable.
void Write_Executable(const std::string& path, const std::string& text);

// Writes a stand-in for a program that takes a message on standard input
// (sendmail, inews): it keeps each as ~/`folder`/N.`extension`, N counting
// from 1, whatever its arguments.
void Write_Keeper(const std::string& path, const std::string& folder, const std::string& extension);

// The example of zph(1) under MAIL PROGRAMS, subsection `program` ("slrn"),
// that holds `fragment` (Man_Example_With): the settings a user copies.
std::string Zph_Page_Setting(const std::string& program, const std::string& fragment);

// A home folder for a mail program: zph's configuration (found through
// ZPH_DIR; padding "...") with the tagline file PICKS.TAG of two taglines,
// the sendmail stand-in bin/fake-sendmail (each message it is given kept as
// ~/outbox/N.eml), and the user's editor ($VISUAL, bin/typist), which types
// "Typed by the test." at the top of the file as a user would (mutt drops a
// message left unchanged).
class Mail_Home : public ::testing::Test {
 protected:
  // Each wait ends as soon as its text shows; the limit is for a machine
  // that is busy with other builds.
  static constexpr int Wait_Seconds = 20;
  // The two taglines of PICKS.TAG as a message carries them, behind the
  // padding.
  static inline const std::string First = "... First pick.", Second = "... Second pick.";

  void SetUp() override;

  // The environment of the mail program: nothing of the test's, ~ the home
  // folder, the stand-ins and the built programs first in PATH, a UTF-8
  // locale.
  std::vector<std::string> Env() const;

  // Skips the test when the program is missing.
  void Need(const std::string& program);

  ::testing::AssertionResult Shows(const std::string& text);

  // Waits until `done` holds, answering a question of the mail program
  // whenever it shows (`question`, answered with `answer`).
  ::testing::AssertionResult Until(const std::function<bool()>& done, const std::string& question = "",
                                   const std::string& answer = "");

  // Each step: a key typed (tmux key names; "" for none), then the text
  // waited for ("" for none).
  struct Step {
    std::string Key, Then;
  };
  void Walk(const std::vector<Step>& steps);

  // In zph's screen: the `line`th tagline of PICKS.TAG with ENTER, or a
  // quit with ALT X (line 0). Each key waits for zph's frame, so that none
  // comes before zph reads the keyboard.
  void Pick(int line);

  Temp_Dir home_;
  Tmux_Session tmux_;
};

}  // namespace testing_support
