// A Child_Runner for tests: notes every command it is given and plays the
// result (and any side effect, such as writing the output file a real child
// would write) that the test sets.
#pragma once

#include <functional>
#include <vector>

#include "host/child_process.h"

namespace testing_support {

class Recording_Runner final : public host::Child_Runner {
 public:
  host::Child_Result Run(const host::Child_Command& command) override {
    Calls.push_back(command);
    if (Act) return Act(command);
    host::Child_Result ok;
    ok.started = true;
    ok.exit_code = 0;
    return ok;
  }

  std::vector<host::Child_Command> Calls;
  // What the child does; without it every command succeeds and does nothing.
  std::function<host::Child_Result(const host::Child_Command&)> Act;
};

}  // namespace testing_support
