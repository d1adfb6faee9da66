// What the programs ask of the system besides files, the terminal and
// children: the local time, random bits, the processors this process may run
// on, and the running program itself.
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

// 32 random bits from the operating system's generator (getrandom, else
// /dev/urandom), so that programs started one after another draw
// independently. Should neither answer (a system without either), the
// clock in nanoseconds and the process number stand in.
uint32_t System_Random_Bits();

// The processors this process may run on (at least 1).
unsigned Usable_Processors();

// The folder of the running program, without its final slash ("" when it
// cannot be found).
std::string Running_Program_Dir();

// True when the host path names the program file of this very process
// (through links and other spellings of the path).
bool Is_Running_Program(const std::string& host_path);

}  // namespace host
