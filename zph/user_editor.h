// The user's own editor, which zph --edit runs on the draft once the tagline
// is chosen: the program $VISUAL names, else $EDITOR, else vi, never zph
// itself.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/child_process.h"

namespace zph {

// The words of an editor setting, split on blanks and tabs as the mail
// programs split it ("emacs -nw" is emacs with the argument -nw). No shell
// reads it: quotes, $ and the like stand as they are.
std::vector<std::string> Editor_Words(std::string_view setting);

// What the choice of the editor looks at.
struct Editor_Lookup {
  // The settings in their order ($VISUAL, $EDITOR); unset ones are empty.
  std::vector<std::string> Settings;
  // The program file a name stands for, as the search of PATH finds it;
  // "" when there is none.
  std::function<std::string(const std::string&)> Find;
  // True when a program file is the running zph.
  std::function<bool(const std::string&)> Is_Zph;
};

// The command that edits `file`: the first setting, then "vi", whose first
// word names a program other than zph itself, with its other words and the
// file as arguments. Nothing when every one of them is empty or zph.
std::optional<host::Child_Command> Editor_Command(const Editor_Lookup& lookup, const std::string& file);

// Runs the editor of this process's environment on `file` (as the caller
// named it, from the current folder) and waits for it. Returns its exit
// status: 128 + the signal that ended it, and 127, with a word on standard
// error, when there is no editor or it cannot be run.
int Run_Editor(host::Child_Runner& runner, const std::string& file);

}  // namespace zph
