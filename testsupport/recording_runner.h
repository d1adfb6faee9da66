// A Child_Runner for tests: notes every command it is given and plays the
// result (and any side effect, such as writing the output file a real child
// would write) that the test sets.
#pragma once

#include <csignal>
#include <functional>
#include <vector>

#include "host/child_process.h"

namespace testing_support {

class Recording_Runner final : public host::Child_Runner {
 public:
  using host::Child_Runner::Run;
  host::Child_Result Run(const host::Child_Command& command, const host::Wait_Check& check) override {
    Calls.push_back(command);
    host::Child_Result result;
    if (Act) {
      result = Act(command);
    } else {
      result.Started = true;
      result.Exit_Code = 0;
    }
    // Having done that, the child runs on while the caller's check is asked
    // that many times, unless the check ends it: then it ends by SIGTERM.
    for (int i = 0; check && result.Started && i < Checks_While_Running; ++i) {
      if (check() == host::While_Waiting::End_Child) {
        ++Children_Ended;
        host::Child_Result ended;
        ended.Started = true;
        ended.Signal = SIGTERM;
        ended.Ended_By_Caller = true;
        return ended;
      }
    }
    return result;
  }

  std::vector<host::Child_Command> Calls;
  // What the child does and how it ends; without it every command succeeds
  // and does nothing.
  std::function<host::Child_Result(const host::Child_Command&)> Act;
  // How many of the caller's checks a child runs for (none without a check).
  int Checks_While_Running = 0;
  // The children that the caller's check ended.
  int Children_Ended = 0;
};

}  // namespace testing_support
