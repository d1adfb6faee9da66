#include "zph/tag_store.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "host/dos_path.h"
#include "host/dos_text_reader.h"
#include "host/process_env.h"
#include "host/run_error.h"
#include "lib/tagline_files.h"

namespace zph {

int& Cur_Row(Tag_Store& s) { return s.File_Mode ? s.File_Row : s.Tag_Row; }
int& Cur_Screen(Tag_Store& s) { return s.File_Mode ? s.File_Screen : s.Tag_Screen; }
int& Cur_Count(Tag_Store& s) { return s.File_Mode ? s.File_Count : s.Tag_Count; }

const std::string& Current_File(const Tag_Store& s) {
  static const std::string none;
  int i = s.Page_Rows() * s.File_Screen + s.File_Row;
  return (i >= 0 && i <= Max_Files) ? s.File_List[size_t(i)] : none;
}

std::string Shown_Name(const std::string& name) {
  return std::string(host::Cut_To_Chars(name, host::Text_Encoding::Utf8, Shown_Name_Length));
}

namespace {

// The block entry under the tagline bar; -1 when that is no entry.
int Current_Entry(const Tag_Store& s) {
  int i = s.Page_Rows() * s.Tag_Screen + s.Tag_Row;
  return (i >= 0 && i < Tag_Page_Entries) ? i : -1;
}

}  // namespace

const std::string& Current_Tagline(const Tag_Store& s) {
  static const std::string none;
  int i = Current_Entry(s);
  return i >= 0 ? s.Tag_Page[size_t(i)] : none;
}

host::Text_Encoding Tagline_Encoding(const Tag_Store& s, std::string_view tagline) {
  return host::Line_Encoding(s.Encoding, tagline);
}

host::Text_Encoding Current_Tagline_Encoding(const Tag_Store& s) {
  return Tagline_Encoding(s, Current_Tagline(s));
}

bool Current_Tagline_Cut(const Tag_Store& s) {
  int i = Current_Entry(s);
  return i >= 0 && s.Tag_Cut[size_t(i)];
}

std::string No_Tagline_File_Text(const std::string& tag_path) {
  std::string folder = host::Resolve_Path(tag_path.empty() ? "." : tag_path);
  if (folder.empty() || folder[0] != '/') folder = host::Current_Folder() + "/" + folder;
  return "no tagline file found in the tagline folder \"" + tag_path + "\" (" + folder + ")";
}

std::string Current_File_Path(const Tag_Store& s, const std::string& tag_path) {
  const std::string& file = Current_File(s);
  if (file.empty()) host::Raise_Run_Error(host::File_Not_Found, No_Tagline_File_Text(tag_path));
  return tag_path + file;
}

void Build_File_List(Tag_Store& s, const std::string& tag_path) {
  s.File_Row = 1;
  s.File_Screen = 0;
  s.File_Count = 0;
  for (auto& name : s.File_List) name.clear();
  for (int i = 0; i <= s.Block_Size && i < Tag_Page_Entries; ++i) s.Tag_Page[size_t(i)].clear();
  s.Tag_Cut.fill(false);

  for (const char* pattern : lib::Tagline_Patterns) {
    for (auto& name : host::Find_Files(tag_path + pattern)) {
      if (s.File_Count == Max_Files) break;  // the table is full: further names are left out
      s.File_List[size_t(++s.File_Count)] = name;
    }
  }
  Sort_File_List(s);
}

void Sort_File_List(Tag_Store& s) {
  // A bubble sort that stops after a pass without a swap; std::string compares
  // by unsigned byte order, a prefix being the smaller.
  for (int pass = 0; pass < s.File_Count; ++pass) {
    bool swapped = false;
    for (int j = 2; j <= s.File_Count; ++j) {
      if (s.File_List[size_t(j - 1)] > s.File_List[size_t(j)]) {
        std::swap(s.File_List[size_t(j - 1)], s.File_List[size_t(j)]);
        swapped = true;
      }
    }
    if (!swapped) break;
  }
}

void Load_Block(Tag_Store& s, const std::string& tag_path, Block_Load load) {
  const bool recount = load != Block_Load::Top_Of_Block;
  const bool keep_position = load == Block_Load::Recount_In_Place;
  for (int i = 1; i <= s.Block_Size; ++i) s.Tag_Page[size_t(i)].clear();
  s.Tag_Cut.fill(false);
  if (!keep_position) {
    s.Tag_Row = 1;
    s.Tag_Screen = 0;
  }
  s.Tag_Count = 0;
  if (recount) {
    s.Tag_Lines = 0;
    if (!keep_position) s.Block_No = 0;
  }

  const std::string path = Current_File_Path(s, tag_path);
  host::Dos_Text_Reader in(path);
  // A file that is as it was when it was last counted is not counted again,
  // and the reader goes straight to the block (the random draws of T and
  // ALT T load a block of a big file a thousand times).
  host::Line_Marks& counted = s.Counted[path];
  const bool known = in.Take_Marks(counted);
  if (recount) {
    s.Encoding = in.Encoding();
    int64_t lines = counted.Lines;
    if (!known) {
      lines = in.Count_Lines();
      counted = in.Marks();
      in.Rewind();
    }
    // Counts are 32-bit: a file would need more than two thousand million
    // lines (gigabytes of line ends) to reach past them.
    s.Tag_Lines = int32_t(std::min<int64_t>(lines, INT32_MAX));
  }
  if (s.Block_No > 0) in.Skip_Lines(int64_t(s.Block_No) * s.Block_Size);
  do {
    // The bytes of one character more than is kept tell a longer line.
    std::string& entry = s.Tag_Page[size_t(++s.Tag_Count)];
    entry = in.Read_Line(host::Max_Bytes_Of_Chars(Tagline_Length + 1));
    const size_t kept = host::Cut_To_Chars(entry, Tagline_Encoding(s, entry), Tagline_Length).size();
    s.Tag_Cut[size_t(s.Tag_Count)] = kept < entry.size();
    entry.resize(kept);
  } while (!in.Eof() && s.Tag_Count < s.Block_Size);
  in.Close();
}

void Set_Mode(Tag_Store& s, int screen_cols) {
  if (s.File_Mode) {
    s.Bar_Left = uint8_t(screen_cols / 2 - 6);
    s.Bar_Right = uint8_t(screen_cols / 2 + 5);
    int rows = s.Page_Rows();
    while (rows > 0 && s.File_Row > rows) {
      s.File_Row -= rows;
      s.File_Screen += 1;
    }
    s.Block_No = 0;
  } else {
    s.Bar_Left = 2;
    s.Bar_Right = uint8_t(screen_cols - 3);
  }
}

int File_Number(const Tag_Store& s) { return s.Page_Rows() * s.File_Screen + s.File_Row; }

void Put_File_Bar(Tag_Store& s, int number) {
  const int rows = s.Page_Rows();
  s.File_Screen = (number - 1) / rows;
  s.File_Row = (number - 1) % rows + 1;
}

int64_t Tagline_Number(const Tag_Store& s) {
  return int64_t(s.Block_Size) * s.Block_No + int64_t(s.Page_Rows()) * s.Tag_Screen + s.Tag_Row;
}

void Put_Tagline_Bar(Tag_Store& s, int64_t line) {
  const int rows = s.Page_Rows();
  s.Block_No = int32_t((line - 1) / s.Block_Size);
  const int entry = int((line - 1) % s.Block_Size);
  s.Tag_Screen = entry / rows;
  s.Tag_Row = entry % rows + 1;
}

void Change_Block_Size(Tag_Store& s, const std::string& tag_path, int block_size) {
  const int file = File_Number(s);
  const int64_t line = Tagline_Number(s);
  s.Block_Size = block_size;
  Put_File_Bar(s, std::max(file, 1));
  if (s.File_Mode) {
    s.Tag_Screen = 0;
    s.Tag_Row = 1;
    return;
  }
  Put_Tagline_Bar(s, std::max<int64_t>(line, 1));
  const int screen = s.Tag_Screen, row = s.Tag_Row;
  Load_Block(s, tag_path, Block_Load::Top_Of_Block);
  // The file may have lost lines at its end since they were counted: the bar
  // stays on the block's last line then.
  const int entry = std::min(s.Page_Rows() * screen + row, std::max(s.Tag_Count, 1));
  s.Tag_Screen = (entry - 1) / s.Page_Rows();
  s.Tag_Row = (entry - 1) % s.Page_Rows() + 1;
}

}  // namespace zph
