#include "zph/user_editor.h"

#include <algorithm>
#include <cstdio>

#include "host/process_env.h"
#include "host/system_info.h"
#include "host/text_encoding.h"
#include "zph/boss_key.h"

namespace zph {

namespace {

// The exit status of a command that could not be run, as shells give it.
constexpr int Not_Run = 127;

}  // namespace

std::vector<std::string> Editor_Words(std::string_view setting) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < setting.size()) {
    const size_t start = setting.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(setting.find_first_of(" \t", start), setting.size());
    words.emplace_back(setting.substr(start, end - start));
    at = end;
  }
  return words;
}

std::optional<host::Child_Command> Editor_Command(const Editor_Lookup& lookup, const std::string& file) {
  std::vector<std::string> settings = lookup.Settings;
  settings.push_back("vi");
  for (const std::string& setting : settings) {
    std::vector<std::string> words = Editor_Words(setting);
    if (words.empty()) continue;
    const std::string program = lookup.Find(words[0]);
    if (!program.empty() && lookup.Is_Zph(program)) continue;
    host::Child_Command command;
    // A name that is nowhere is tried as it stands, and found not to run.
    command.Program = program.empty() ? words[0] : program;
    command.Args.assign(words.begin() + 1, words.end());
    // A file name that begins with "-" would read as an option.
    command.Args.push_back(file.rfind('-', 0) == 0 ? "./" + file : file);
    return command;
  }
  return std::nullopt;
}

int Run_Editor(host::Child_Runner& runner, const std::string& file) {
  Editor_Lookup lookup;
  for (const char* name : {"VISUAL", "EDITOR"}) lookup.Settings.push_back(host::Env_Value(name).value_or(""));
  lookup.Find = Runnable_Program;
  lookup.Is_Zph = host::Is_Running_Program;
  const std::optional<host::Child_Command> command = Editor_Command(lookup, file);
  if (!command) {
    std::fprintf(stderr, "zph: no editor to run: VISUAL, EDITOR and vi all name zph itself\n");
    return Not_Run;
  }
  const host::Child_Result result = runner.Run(*command);
  if (!result.Started) {
    std::fprintf(stderr, "zph: cannot run the editor %s\n", host::Printable_Text(command->Program).c_str());
    return Not_Run;
  }
  return result.Signal != 0 ? 128 + result.Signal : result.Exit_Code;
}

}  // namespace zph
