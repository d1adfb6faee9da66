// Watching processes that a test starts or that a program starts for it: a
// condition awaited a few seconds at most, a process that must be gone, and
// the pid a script noted in a file.
#pragma once

#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace testing_support {

// Waits a few seconds at most for `done`; its last answer.
template <class Done>
bool Soon(Done done) {
  for (int i = 0; i < 250; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

// True when the process is gone (or a zombie that nobody has waited for).
inline bool Process_Gone(pid_t pid) {
  if (kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t paren = line.rfind(')');
  return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] == 'Z';
}

// The pid written in the file at `path`; 0 when there is none (yet).
inline pid_t Pid_In(const std::string& path) {
  std::ifstream in(path);
  pid_t pid = 0;
  return in >> pid && pid > 1 ? pid : 0;
}

}  // namespace testing_support
