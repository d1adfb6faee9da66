// What the machine gives a program that sizes its work by it: memory, and
// threads that take little of it (the processors: host/system_info.h).
#pragma once

#include <cstdint>

namespace host {

// The bytes of main memory; 0 when the system does not tell.
uint64_t Physical_Memory();

// The most memory the process may map, as its limits (ulimit -v and -d) set
// it; 0 when there is no limit.
uint64_t Memory_Limit();

// Makes the threads the process starts from now on take `stack_bytes` of
// address space for a stack, and all threads share one allocator arena.
// Under an address-space limit (ulimit -v) the usual 8 MiB a stack and 64 MiB
// reserved for each thread's arena would take much of what there is, and
// the allocation that finds nothing left fails.
void Use_Lean_Threads(uint64_t stack_bytes);

}  // namespace host
