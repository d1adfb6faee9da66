// The standard input and output of a program that another program runs with
// pipes: a mail reader reads a tagline from zph's output and hands it a
// message on its input.
#pragma once

#include <cstddef>
#include <string_view>

namespace host {

// Writes all of `text` to standard output at once. A failure (a closed pipe,
// a full disk, a file size limit) is the run-time error stop, 101.
void Write_Standard_Output(std::string_view text);

// Gives each of standard input, output and error that the program was
// started without (a closed descriptor) a stand-in that fails every read or
// write as the closed one did: /dev/null opened the other way round. A file
// the program opens then never takes that number, so that nothing meant for
// standard output lands in it. Run_Main does this first.
void Hold_Standard_Descriptors();

// Reads up to `size` bytes of standard input into `buffer`; 0 at its end. A
// failure is the run-time error stop, 100.
size_t Read_Standard_Input(char* buffer, size_t size);

}  // namespace host
