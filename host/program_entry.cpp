#include "host/program_entry.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "host/fatal_signals.h"
#include "host/run_error.h"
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

}  // namespace host
