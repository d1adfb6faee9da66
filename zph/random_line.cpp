#include "zph/random_line.h"

#include <algorithm>
#include <vector>

#include "host/dos_text_reader.h"

namespace zph {

namespace {

// Picks straight from all lines this many times before counting the lines
// worth picking: a miss means an empty or blank line, rare in a tagline
// file, while the count reads the whole file.
constexpr int Direct_Tries = 16;

// The next line, cut to a tagline's length in characters. The file's
// encoding is asked for only when the line holds a byte beyond ASCII: the
// look at the file's start is spared for most lines.
Picked_Line Next_Line(host::Dos_Text_Reader& in, int32_t n) {
  std::string raw = in.Read_Line(host::Max_Bytes_Of_Chars(Tagline_Length));
  host::Text_Encoding encoding = host::Line_Encoding(host::Text_Encoding::Ascii, raw);
  if (encoding != host::Text_Encoding::Ascii) encoding = host::Line_Encoding(in.Encoding(), raw);
  raw.resize(host::Cut_To_Chars(raw, encoding, Tagline_Length).size());
  return {n, std::move(raw), encoding};
}

Picked_Line Line_At(host::Dos_Text_Reader& in, int32_t n) {
  in.Rewind();
  in.Skip_Lines(n - 1);
  return Next_Line(in, n);
}

}  // namespace

bool Worth_Picking(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f';
  });
}

Picked_Line Pick_Line_Of_File(Random& rng, const std::string& dos_name) {
  // One reader counts the lines and then goes straight to the part of the
  // file where line n begins: a mail reader picks for every message.
  host::Dos_Text_Reader in(dos_name);
  const auto lines = int32_t(std::min<int64_t>(in.Count_Lines(), INT32_MAX));
  Picked_Line picked;
  // Every line is picked with the same chance, and a pick that lands on a
  // line not worth picking is made again: each line worth picking then has
  // the same chance, as it has in the count below.
  for (int t = 0; t < Direct_Tries && lines > 0; ++t) {
    Picked_Line line = Line_At(in, 1 + rng.Next(lines));
    if (Worth_Picking(line.Text)) {
      picked = std::move(line);
      break;
    }
  }
  if (picked.Number == 0 && lines > 0) {
    // Mostly blank lines, or none worth picking: line k of those worth it.
    in.Rewind();
    int32_t worth = 0;
    for (int32_t n = 1; n <= lines; ++n) worth += Worth_Picking(Next_Line(in, n).Text);
    if (worth > 0) {
      int32_t k = rng.Next(worth);
      in.Rewind();
      for (int32_t n = 1; n <= lines; ++n) {
        Picked_Line line = Next_Line(in, n);
        if (Worth_Picking(line.Text) && k-- == 0) {
          picked = std::move(line);
          break;
        }
      }
    }
  }
  in.Close();
  return picked;
}

Picked_Tagline Pick_From_Random_File(Random& rng, const Tag_Store& s, const std::string& tag_path) {
  if (s.File_Count == 0) (void)Current_File_Path(s, tag_path);  // no name: error 2, naming the folder
  // A file without a line worth picking is left out and another one picked
  // among the rest, so every file that holds one has the same chance.
  std::vector<int> rows(size_t(s.File_Count));
  for (int i = 0; i < s.File_Count; ++i) rows[size_t(i)] = i + 1;
  while (!rows.empty()) {
    const size_t pick = size_t(rng.Next(int32_t(rows.size())));
    const int row = rows[pick];
    Picked_Line line = Pick_Line_Of_File(rng, tag_path + s.File_List[size_t(row)]);
    if (line.Number > 0) return {row, std::move(line)};
    rows.erase(rows.begin() + long(pick));
  }
  return {};
}

}  // namespace zph
