/*
 * Tests how the editor for a draft is chosen and run. Editor_Words splits a setting into words,
 * and Editor_Command chooses among VISUAL, EDITOR and vi, with a fixed table as the PATH search
 * and the running zph recognised by its path. The test also checks the exit status Run_Editor
 * returns for each result a recording runner hands back. Run_Editor reads VISUAL from the process
 * environment, so its test sets it and then unsets it.
 */
#include "zph/user_editor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/recording_runner.h"

namespace {

// The third case shows quotes, $ and ; kept as plain characters inside words; the last shows that
// a setting of only blanks and tabs gives no words at all.
TEST(Editor_Words, SplitOnBlanksWithoutAShell) {
  struct Case {
    std::string setting;
    std::vector<std::string> words;
  } cases[] = {
      {"vi", {"vi"}},
      {"  emacs\t-nw  ", {"emacs", "-nw"}},
      {"\"my editor\" $HOME;x", {"\"my", "editor\"", "$HOME;x"}},
      {" \t ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(zph::Editor_Words(c.setting), c.words) << c.setting;
}

// PATH as a table: the programs there, and which of them is zph.
const std::map<std::string, std::string> Path = {{"vi", "/usr/bin/vi"},
                                                 {"emacs", "/usr/bin/emacs"},
                                                 {"zph", "/usr/local/bin/zph"},
                                                 {"/opt/zph", "/opt/zph"},
                                                 {"tagged", "/usr/local/bin/zph"}};

host::Child_Command Command(const std::string& program, const std::vector<std::string>& args) {
  host::Child_Command c;
  c.Program = program;
  c.Args = args;
  return c;
}

// A name missing from Path finds "", and only the two zph paths count as zph, so "tagged", which
// finds /usr/local/bin/zph, is skipped just as "zph" is.
zph::Editor_Lookup Lookup(std::vector<std::string> settings) {
  return {
      std::move(settings),
      [](const std::string& name) {
        auto it = Path.find(name);
        return it == Path.end() ? std::string() : it->second;
      },
      [](const std::string& program) { return program == "/usr/local/bin/zph" || program == "/opt/zph"; }};
}

TEST(Editor_Command, TheFirstSettingThatIsNotZphWithItsWordsAndTheFile) {
  struct Case {
    const char* what;
    std::vector<std::string> settings;  // VISUAL, EDITOR
    std::string file;
    std::optional<host::Child_Command> command;
  } cases[] = {
      {"VISUAL first", {"emacs -nw", "vi"}, "/tmp/d", Command("/usr/bin/emacs", {"-nw", "/tmp/d"})},
      {"EDITOR when VISUAL is unset", {"", "emacs"}, "d", Command("/usr/bin/emacs", {"d"})},
      {"vi when neither is set", {"", " "}, "d", Command("/usr/bin/vi", {"d"})},
      {"never zph, by any name", {"zph --edit", "tagged"}, "d", Command("/usr/bin/vi", {"d"})},
      {"nor by its path", {"/opt/zph", "emacs"}, "d", Command("/usr/bin/emacs", {"d"})},
      {"a program that is nowhere is tried as named", {"nano -w"}, "d", Command("nano", {"-w", "d"})},
      {"a file that reads as an option", {"vi"}, "-x", Command("/usr/bin/vi", {"./-x"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(zph::Editor_Command(Lookup(c.settings), c.file), c.command);
  }
  // When vi is zph too, there is no editor.
  auto lookup = Lookup({"zph"});
  // Every name, vi included, now finds zph, so each candidate is skipped and nothing is left.
  lookup.Find = [](const std::string&) { return std::string("/usr/local/bin/zph"); };
  EXPECT_EQ(zph::Editor_Command(lookup, "d"), std::nullopt);
}

// The editor's end is zph's: its exit code, 128 + the signal that ended
// it, 127 when it could not be run at all.
TEST(Run_Editor, EndsAsTheEditorEnded) {
  // Each case holds the result the runner returns, the status expected, and stderr's text; for
  // example, signal 9 wins over exit code -1, giving 128 + 9 = 137.
  struct Case {
    host::Child_Result result;
    int status;
    std::string err;
  } cases[] = {
      {{true, 0, 0}, 0, ""},
      {{true, 3, 0}, 3, ""},
      {{true, -1, 9}, 137, ""},
      {{false, -1, 0}, 127, "zph: cannot run the editor /bin/true\n"},
  };
  setenv("VISUAL", "/bin/true -x", 1);
  for (const Case& c : cases) {
    testing_support::Recording_Runner runner;
    runner.Act = [&](const host::Child_Command&) { return c.result; };
    // Started runs must write nothing; only the run that did not start names its program on
    // stderr.
    testing::internal::CaptureStderr();
    EXPECT_EQ(zph::Run_Editor(runner, "draft"), c.status);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    // The runner is called once per run, with -x before the file name as given.
    ASSERT_EQ(runner.Calls.size(), 1u);
    EXPECT_EQ(runner.Calls[0], (Command("/bin/true", {"-x", "draft"})));
  }
  unsetenv("VISUAL");
}

}  // namespace
