#include "zph/main_loop.h"

#include "host/run_error.h"

namespace zph {

// Not built yet.
void Run_Browser(Zph&) { throw host::Program_End{1}; }

}  // namespace zph
