// zphfix: brings a ZPH.CFG of the earlier layout (44 lines, no version line)
// up to the current layout.
#pragma once

namespace zphfix {

// Converts ZPH.CFG in the current directory, writing its messages to standard
// output. Returns the exit code; file failures are the run-time error stop
// (host::Run_Error).
int Convert();

// The program: Convert on the ZPH.CFG the look-up finds (lib/config_lookup.h),
// in its folder, with run-time errors reported on standard error.
int Main(int argc, char** argv);

}  // namespace zphfix
