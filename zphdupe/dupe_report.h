// The report "numbers.rep": a heading, one line per tagline file with the
// number of lines read from it, and the total of the lines written back.
// With a description list "sort.lst" (pairs of lines: a file name, then its
// description) each file's line starts with its description.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zphdupe {

inline constexpr const char* Report_Name = "numbers.rep";
inline constexpr const char* Description_List_Name = "sort.lst";
inline constexpr const char* Report_Heading = "ZPH Tagline Area Report";

struct Description_List {
  bool Present = false;
  // File name and description, in the order of the list.
  std::vector<std::pair<std::string, std::string>> Pairs;
};

// Reads "sort.lst" of the current folder (name in any letter case). It is
// there only as an ordinary file; lines are read up to 255 characters.
Description_List Read_Description_List();

// The description of a file: that of the first pair whose name line equals
// the file name ignoring letter case; empty when there is none.
std::string Description_Of(const Description_List& list, const std::string& file_name);

// One file's report line; `lines_read` is the number of lines of its sorted
// copy. The name is written as printable text (host/text_encoding.h).
std::string Report_File_Line(const Description_List& list, const std::string& file_name,
                             int64_t lines_read);

// The total line; `lines_written` counts the lines written back to all files.
std::string Report_Total_Line(const Description_List& list, int64_t lines_written);

}  // namespace zphdupe
