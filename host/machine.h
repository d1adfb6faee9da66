// What the machine gives a program that sizes its work by it: memory and
// processors.
#pragma once

#include <cstdint>

namespace host {

// The bytes of main memory; 0 when the system does not tell.
uint64_t Physical_Memory();

// The most memory the process may map, as its limits (ulimit -v and -d) set
// it; 0 when there is no limit.
uint64_t Memory_Limit();

// The processors this process may run on (at least 1).
unsigned Usable_Cores();

}  // namespace host
