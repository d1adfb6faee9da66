/*
 * Holds helpers for the mail-program end-to-end tests: splitting text into lines and bodies, and
 * shell scripts that stand in for sendmail and the editor. SetUp lays out the home folder with
 * zph's configuration, a tagline file, the sendmail keeper and the editor. Env points the mail
 * program at that folder. Shows, Until, Walk and Pick type into the tmux terminal and poll its
 * screen, each giving up after Wait_Seconds. SetUp skips the test when tmux is absent.
 */
#include "testsupport/mail_home.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "testsupport/man_pages.h"

#ifndef ZPH_BIN_DIR
#define ZPH_BIN_DIR "build/bin"
#endif

namespace testing_support {

std::vector<std::string> Lines_Of(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t lf = text.find('\n', at);
    // A last line without LF still counts. A text ending in LF adds no empty line, since the loop
    // stops at text.size().
    if (lf == std::string::npos) lf = text.size();
    std::string line = text.substr(at, lf - at);
    // Removes the CR of a CR LF ending, so both kinds of line compare alike.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = lf + 1;
  }
  return lines;
}

std::vector<std::string> Body_Of(const std::string& message) {
  std::vector<std::string> lines = Lines_Of(message), body;
  // The first empty line ends the headers; without one the body is empty.
  auto blank = std::find(lines.begin(), lines.end(), "");
  if (blank != lines.end()) body.assign(blank + 1, lines.end());
  while (!body.empty() && body.back().empty()) body.pop_back();
  return body;
}

int Count(const std::vector<std::string>& lines, const std::string& line) {
  return int(std::count(lines.begin(), lines.end(), line));
}

void Write_Executable(const std::string& path, const std::string& text) {
  Write_File(path, text);
  chmod(path.c_str(), 0755);
}

void Write_Keeper(const std::string& path, const std::string& folder, const std::string& extension) {
  const std::string dir = "\"$HOME/" + folder + "\"";
  // The script counts the files already in the folder to number the next one. It writes to .part
  // first and then renames, so a half-written message never has a numbered name. ls skips the dot
  // file, so the count covers only messages already kept.
  Write_Executable(path, "#!/bin/sh\nmkdir -p " + dir + "\nn=$(ls " + dir + " | wc -l)\ncat > " + dir +
                             "/.part && mv " + dir + "/.part " + dir + "/$((n + 1))." + extension + "\n");
}

std::string Zph_Page_Setting(const std::string& program, const std::string& fragment) {
  return Man_Example_With("zph.1", "MAIL PROGRAMS / " + program, fragment);
}

void Mail_Home::SetUp() {
  if (!Tmux_Session::Available()) GTEST_SKIP() << "tmux is not installed: scripts/setup.sh installs it";
  for (const char* d : {"bin", "tmp", "zph/tags", "Mail"}) std::filesystem::create_directories(home_ / d);
  std::vector<std::string> cfg = {"3.5+"};
  // 34 values of i % 16: 1 to 15, 0, 1 to 15, 0, then 1 and 2.
  for (int i = 1; i <= 34; ++i) cfg.push_back(std::to_string(i % 16));
  for (auto v : {"0", "0", "0", "0", "80", "...", "", "", "tags\\", ""}) cfg.push_back(v);
  Write_File(home_ / "zph/ZPH.CFG", Dos_Lines(cfg));
  Write_File(home_ / "zph/tags/PICKS.TAG", Dos_Lines({"First pick.", "Second pick."}));
  Write_Keeper(home_ / "bin/fake-sendmail", "outbox", "eml");
  Write_Executable(
      home_ / "bin/typist",
      "#!/bin/sh\n"
      "for file; do :; done\n"
      "{ echo 'Typed by the test.'; cat \"$file\"; } > \"$file.typed\" && cat \"$file.typed\" > \"$file\"\n"
      "rm -f \"$file.typed\"\n");
}

std::vector<std::string> Mail_Home::Env() const {
  const passwd* pw = getpwuid(getuid());
  // Without a passwd entry for the uid, the user name is root.
  const std::string user = pw ? pw->pw_name : "root";
  return {"HOME=" + home_.Path(),
          "PATH=" + home_ / "bin" + ":" ZPH_BIN_DIR ":/usr/bin:/bin",
          "LANG=C.UTF-8",
          "USER=" + user,
          "LOGNAME=" + user,
          "SHELL=/bin/sh",
          "TMPDIR=" + home_ / "tmp",
          "ZPH_DIR=" + home_ / "zph",
          "VISUAL=" + home_ / "bin/typist"};
}

void Mail_Home::Need(const std::string& program) {
  // The shell's command -v exits nonzero when the program cannot be found.
  if (std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) != 0)
    GTEST_SKIP() << program << " is not installed: scripts/setup.sh installs it";
}

::testing::AssertionResult Mail_Home::Shows(const std::string& text) {
  if (tmux_.Wait_For_Screen(text, Wait_Seconds)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" did not show:\n" << tmux_.Screen();
}

::testing::AssertionResult Mail_Home::Until(const std::function<bool()>& done, const std::string& question,
                                            const std::string& answer) {
  // An empty question never counts as asked, so no answer is ever typed for it.
  auto asked = [&] { return !question.empty() && tmux_.Screen().find(question) != std::string::npos; };
  // Polls every 50 ms, Wait_Seconds * 20 times, about 20 seconds. Each answered question adds up
  // to that long again while it leaves the screen.
  for (int i = 0; i < Wait_Seconds * 20; ++i) {
    if (done()) return ::testing::AssertionSuccess();
    if (asked()) {
      // Answered once, and the question gone before anything else.
      tmux_.Keys(answer);
      for (int j = 0; j < Wait_Seconds * 20 && asked(); ++j)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return ::testing::AssertionFailure() << "waited in vain; the screen:\n" << tmux_.Screen();
}

void Mail_Home::Walk(const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (!step.Key.empty()) tmux_.Keys(step.Key);
    if (!step.Then.empty()) {
      // ASSERT_TRUE returns from Walk at the first text that does not show, so later keys are not
      // typed.
      ASSERT_TRUE(Shows(step.Then));
    }
  }
}

void Mail_Home::Pick(int line) {
  // No key is typed before zph shows the tagline file's name.
  ASSERT_TRUE(Shows("PICKS.TAG"));
  if (line == 0) {
    tmux_.Keys("M-x");
    return;
  }
  tmux_.Keys("Enter");
  ASSERT_TRUE(Shows("Second pick."));
  for (int i = 1; i < line; ++i) tmux_.Keys("Down");
  tmux_.Keys("Enter");
  ASSERT_TRUE(Shows("ENTER to accept"));
  // This Enter answers zph's "ENTER to accept".
  tmux_.Keys("Enter");
}

}  // namespace testing_support
