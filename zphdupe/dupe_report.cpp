/*
 * Reads the optional list of names and descriptions and builds the report's lines, with dots
 * filling each gap so that every count ends in the same column.
 */
#include "zphdupe/dupe_report.h"

#include "host/ascii.h"
#include "host/dos_file.h"
#include "host/dos_path.h"
#include "host/text_encoding.h"
#include "zphdupe/line_reader.h"

namespace zphdupe {

namespace {

constexpr size_t List_Line_Limit = 255;

// A name too long for its column gives a count of zero or less, and so no dots rather than a huge
// string.
std::string Dots(int64_t count) { return count > 0 ? std::string(size_t(count), '.') : ""; }

std::string Right_Aligned(int64_t number, size_t width) {
  std::string digits = std::to_string(number);
  return digits.size() < width ? std::string(width - digits.size(), ' ') + digits : digits;
}

}  // namespace

Description_List Read_Description_List() {
  Description_List list;
  std::string path = host::Resolve_Path(Description_List_Name);
  if (!host::Is_Regular_File(path)) return list;
  list.Present = true;
  Line_Reader reader(path);
  for (std::string_view name, description; reader.Next(name);) {
    std::string name_line(name.substr(0, List_Line_Limit));
    // A name on the list's last line, with no line after it, gets an empty description.
    if (!reader.Next(description)) description = {};
    list.Pairs.emplace_back(std::move(name_line), std::string(description.substr(0, List_Line_Limit)));
  }
  return list;
}

std::string Description_Of(const Description_List& list, const std::string& file_name) {
  for (const auto& [name, description] : list.Pairs)
    if (host::Equal_Ignoring_Case(name, file_name)) return description;
  return "";
}

std::string Report_File_Line(const Description_List& list, const std::string& file_name,
                             int64_t lines_read) {
  // A line feed in a name must not break the line, nor an escape sequence
  // reach whoever shows the report. The name takes a column a character.
  const std::string shown = host::Printable_Text(file_name);
  const int64_t name_length = int64_t(host::Count_Chars(shown, host::Text_Encoding::Utf8));
  // Without the list, "a.tag" has five characters, so it gets 16 dots and then its count in four
  // columns, ending at column 27.
  if (!list.Present) return shown + " " + Dots(21 - name_length) + " " + Right_Aligned(lines_read, 4);
  std::string description = Description_Of(list, file_name);
  return description + " (" + shown + ") " + Dots(50 - (int64_t(description.size()) + name_length)) + " " +
         Right_Aligned(lines_read, 4);
}

std::string Report_Total_Line(const Description_List& list, int64_t lines_written) {
  // The total ends in the same column as the file lines: 15 + 5 + 1 + 6 = 27 without the list, and
  // 15 + 37 + 1 + 6 = 59 with it.
  return "Total Taglines " + Dots(list.Present ? 37 : 5) + " " + Right_Aligned(lines_written, 6);
}

}  // namespace zphdupe
