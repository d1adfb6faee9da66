#include "host/program_entry.h"

#include <cstdio>
#include <exception>
#include <string>

#include "host/run_error.h"

namespace host {

int Run_Main(std::string_view program, const std::function<int()>& body) {
  auto say = [](const std::string& line) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
  };
  try {
    return body();
  } catch (const Program_End& end) {
    return end.code;
  } catch (const Run_Error& e) {
    say(e.Report());
    return e.Code();
  } catch (const std::exception& e) {
    say(std::string(program) + ": " + e.what());
  } catch (...) {
    say(std::string(program) + ": stopped by an unexpected failure");
  }
  return Unexpected_End;
}

}  // namespace host
