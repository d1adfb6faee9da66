// What the programs ask of the system besides files, the terminal and
// children: the local time, the processors this process may run on, the
// folder of the running program, and numbers no other program can foresee.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// The time of day on the local clock.
struct Local_Time {
  int Hours = 0, Minutes = 0, Seconds = 0;
  int Hundredths = 0;  // of the current second
};
Local_Time Local_Time_Now();

// The processors this process may run on (at least 1).
unsigned Usable_Processors();

// The folder of the running program, without its final slash ("" when it
// cannot be found).
std::string Running_Program_Dir();

// A number from the system's source of randomness: a key that no other
// program can know or guess.
uint64_t Unforeseeable_Number();

}  // namespace host
