#include "host/program_entry.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "host/fatal_signals.h"
#include "host/run_error.h"
#include "host/standard_io.h"
#include "host/text_encoding.h"

namespace host {

int Run_Main(std::string_view program, const std::function<int()>& body) {
  auto say = [](const std::string& line) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
  };
  // A write past the file size limit, or into a pipe nobody reads, fails
  // and is reported as the write error it is, instead of killing the
  // program on the spot (temporary file left, terminal raw, no report).
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  Clean_Up_On_Fatal_Signals();
  // A closed standard output stays one that fails every write: no file the
  // program opens takes its place.
  Hold_Standard_Descriptors();
  try {
    return body();
  } catch (const Program_End& end) {
    return end.Code;
  } catch (const Run_Error& e) {
    say(e.Report());
    return e.Code();
  } catch (const std::exception& e) {
    say(std::string(program) + ": " + Printable_Text(e.what()));
  } catch (...) {
    say(std::string(program) + ": stopped by an unexpected failure");
  }
  return Unexpected_End;
}

std::string Help_Text(const Program_Help& help) {
  const Help_Line own[] = {{"--help", "show this help and end"}, {"--version", "show the version and end"}};
  size_t width = 0;
  for (const Help_Line& l : help.Lines) width = std::max(width, l.Item.size());
  for (const Help_Line& l : own) width = std::max(width, l.Item.size());
  const std::string indent(2 + width + 2, ' ');
  std::string text = "Usage: " + std::string(help.Usage) + "\n" + std::string(help.Summary) + "\n\n";
  auto add = [&](const Help_Line& l) {
    std::string meaning(l.Meaning);
    for (size_t at = meaning.find('\n'); at != std::string::npos; at = meaning.find('\n', at + 1))
      meaning.insert(at + 1, indent);
    text += "  " + std::string(l.Item) + std::string(width - l.Item.size() + 2, ' ') + meaning + "\n";
  };
  for (const Help_Line& l : help.Lines) add(l);
  for (const Help_Line& l : own) add(l);
  if (!help.Notes.empty()) text += "\n" + std::string(help.Notes) + "\n";
  return text;
}

int Run_Main(const Program_Help& help, const std::vector<std::string>& args,
             const std::function<int()>& body) {
  return Run_Main(help.Name, [&] {
    for (const std::string& a : args) {
      std::string answer;
      if (a == "--help") answer = Help_Text(help);
      if (a == "--version") answer = std::string(help.Name) + " " + std::string(help.Version) + "\n";
      if (answer.empty()) continue;
      Write_Standard_Output(answer);
      return 0;
    }
    if (help.Others == Other_Arguments::None && !args.empty()) {
      std::fprintf(stderr, "%.*s: unknown argument \"%s\" (%.*s --help says what it takes)\n",
                   int(help.Name.size()), help.Name.data(), args[0].c_str(), int(help.Name.size()),
                   help.Name.data());
      return Usage_Error;
    }
    return body();
  });
}

}  // namespace host
