#include "host/dos_text_reader.h"

#include "host/dos_path.h"
#include "host/run_error.h"

namespace host {

namespace {

// The decimal integer that `token` (of the file `name`) is, with a sign or
// without; anything else, or a number beyond 32 bits, is run-time error 106.
int64_t Number_Of(const std::string& token, const std::string& name) {
  size_t i = 0;
  bool negative = false;
  if (token[0] == '+' || token[0] == '-') {
    negative = token[0] == '-';
    i = 1;
  }
  if (i == token.size()) Raise_Run_Error(Invalid_Number, "not a number: \"" + token + "\" in " + name);
  int64_t value = 0;
  for (; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9' || value > 0x7fffffffLL)
      Raise_Run_Error(Invalid_Number, "not a number: \"" + token + "\" in " + name);
    value = value * 10 + (token[i] - '0');
  }
  if (value > 0x7fffffffLL)
    Raise_Run_Error(Invalid_Number, "number out of range: \"" + token + "\" in " + name);
  return negative ? -value : value;
}

}  // namespace

Dos_Text_Reader::Dos_Text_Reader(std::string_view dos_name)
    : file_(Resolve_Path(dos_name)), text_(file_, Buffer_Size, Start_Mark::Skipped) {}

int Dos_Text_Reader::Peek() {
  if (text_.Text().empty() && !text_.Read_More()) return -1;
  return static_cast<unsigned char>(text_.Text()[0]);
}

bool Dos_Text_Reader::Eof() { return Peek() < 0; }

std::string Dos_Text_Reader::Read_Line(size_t limit) {
  std::string line;
  text_.Read_Head(line, limit);
  text_.Skip_Rest_Of_Line();
  return line;
}

void Dos_Text_Reader::Skip_Lines(int64_t count) {
  const std::vector<Line_Marks::Mark>& marks = marks_.Marks;
  if (count > 0 && text_.At_Start() && !marks.empty()) {
    // The last block that begins before the count-th line end holds it.
    size_t m = 0;
    while (m + 1 < marks.size() && marks[m + 1].Line_Ends_Before < count) ++m;
    if (marks[m].Offset > text_.Offset()) {
      text_.Seek(marks[m].Offset);
      count -= marks[m].Line_Ends_Before;
    }
  }
  text_.Skip_Lines(count);
}

int64_t Dos_Text_Reader::Count_Lines() {
  const bool whole_file = text_.At_Start();
  marks_ = {};
  // The file as it is before it is read: a change while it is counted makes
  // the marks another file's.
  if (whole_file) marks_.Of = file_.Stamp();
  int64_t lines = 0;
  bool open_line = false;  // bytes seen since the last line end
  while (!text_.Text().empty() || text_.Read_More()) {
    const std::string_view block = text_.Text();
    if (whole_file) marks_.Marks.push_back({text_.Offset(), lines});
    lines += Count_Line_Ends(block.data(), block.data() + block.size());
    open_line = block.back() != '\n';
    text_.Take(block.size());
  }
  lines += open_line ? 1 : 0;
  if (whole_file) marks_.Lines = lines;
  return lines;
}

bool Dos_Text_Reader::Take_Marks(const Line_Marks& marks) {
  if (marks.Of.Size < 0 || !(marks.Of == file_.Stamp())) return false;
  marks_ = marks;
  return true;
}

int64_t Dos_Text_Reader::Read_Number() {
  int c;
  while ((c = Peek()) >= 0 && c <= 32) text_.Take(1);
  if (c < 0) return 0;
  std::string token;
  while ((c = Peek()) > 32 && token.size() < 32) {
    token += char(c);
    text_.Take(1);
  }
  text_.Skip_Rest_Of_Line();
  return Number_Of(token, Name());
}

Text_Encoding Dos_Text_Reader::Encoding() { return Start_Encoding(file_); }

Text_Encoding Start_Encoding(const Input_File& file) {
  std::string start(Encoding_Look_Size, '\0');
  start.resize(file.Read_At(0, start.data(), start.size()));
  return Encoding_Of_Start(start);
}

Text_Encoding File_Encoding(std::string_view dos_name) { return Dos_Text_Reader(dos_name).Encoding(); }

}  // namespace host
