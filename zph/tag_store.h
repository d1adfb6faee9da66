// The tagline store: the sorted list of tagline files in the tagline folder,
// and one block of consecutive lines of the current file. A whole tagline
// file is never held in memory; moving to another block reads the file again.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/dos_text_reader.h"

namespace zph {

constexpr int Max_Files = 1000;        // names the file list holds
constexpr int Tag_Page_Entries = 266;  // entries 0..265 of a block
constexpr int Tagline_Length = 76;     // characters (not bytes) kept per line
constexpr int Shown_Name_Length = 12;  // a DOS 8.3 name

struct Tag_Store {
  // Entries 1..File_Count, sorted; entry 0 unused. A name keeps its whole
  // spelling for opening even where only 12 characters are shown.
  std::vector<std::string> File_List = std::vector<std::string>(Max_Files + 1);
  int File_Count = 0;

  // Entries 1..Tag_Count hold lines Block_No*Block_Size+1 onwards; entry 0 unused.
  // Line counts and positions in the file are 32-bit, so every line of any
  // file is reached the same way.
  std::array<std::string, Tag_Page_Entries> Tag_Page{};
  // Set for the entries whose line in the file is longer than a tagline:
  // Tag_Page holds only its first Tagline_Length characters.
  std::array<bool, Tag_Page_Entries> Tag_Cut{};
  // The current file's encoding, from the look at its start when the file
  // is opened (its lines are counted); each line is checked on its own
  // (Tagline_Encoding).
  host::Text_Encoding Encoding = host::Text_Encoding::Ascii;
  int Block_Size = 90;
  int32_t Block_No = 0;
  int Tag_Count = 0;
  int32_t Tag_Lines = 0;
  // What counting each file found (by its path), for as long as the file
  // stays as it was: its lines need not be counted again, and a block is
  // read from the piece of the file where it begins, not from the start.
  std::map<std::string, host::Line_Marks> Counted;

  int File_Row = 1, File_Screen = 0;
  int Tag_Row = 1, Tag_Screen = 0;
  bool File_Mode = true;
  uint8_t Bar_Left = 0, Bar_Right = 0;

  int Page_Rows() const { return Block_Size / 5; }
};

// The block of a screen of `screen_rows` rows: five pages of its list rows
// (the screen's rows but the top band and the list frame).
constexpr int Block_Size_For(int screen_rows) { return 5 * (screen_rows - 7); }

// The active list's row, screen page and count: the file list's in file-list
// mode, the loaded block's in tagline mode. Every list movement works through
// these, so one set of movements serves both lists.
int& Cur_Row(Tag_Store& s);
int& Cur_Screen(Tag_Store& s);
int& Cur_Count(Tag_Store& s);

// The highlighted file name (also the file whose lines the block holds);
// empty when there is none.
const std::string& Current_File(const Tag_Store& s);

// The tagline folder followed by the highlighted file name; no file (an
// empty folder) is run-time error 2.
std::string Current_File_Path(const Tag_Store& s, const std::string& tag_path);

// What is said of a tagline folder without a tagline file: "no tagline file
// found in the tagline folder" and the folder as configured and as the
// absolute path it names.
std::string No_Tagline_File_Text(const std::string& tag_path);

// A file name as the screen shows it: its first 12 characters (the width
// of the file list), in UTF-8 as Linux keeps names.
std::string Shown_Name(const std::string& name);
// The highlighted tagline of the loaded block.
const std::string& Current_Tagline(const Tag_Store& s);
// The encoding of a line of the current file (of the loaded block).
host::Text_Encoding Tagline_Encoding(const Tag_Store& s, std::string_view tagline);
host::Text_Encoding Current_Tagline_Encoding(const Tag_Store& s);
// True when the highlighted line of the file is longer than a tagline, so
// that Current_Tagline holds only its first Tagline_Length characters.
bool Current_Tagline_Cut(const Tag_Store& s);

// Finds the tagline files (*.bw, *.olx, *.tag, *.mr) in `tag_path`, sorts
// them by byte order, and puts the file-list highlight on the first entry.
void Build_File_List(Tag_Store& s, const std::string& tag_path);

// Sorts entries 1..File_Count in ascending byte order.
void Sort_File_List(Tag_Store& s);

// How Load_Block takes its block.
enum class Block_Load {
  Top_Of_Block,        // block Block_No, the highlight on the first row of its first page
  Recount_From_Start,  // the file's lines counted anew, block 0, the highlight on its first row
  Recount_In_Place,    // the file's lines counted anew; block, page and row stay
};

// Loads a block of the current file into Tag_Page, as `load` says; with the
// lines counted anew, the file's encoding is looked at anew too. Each line
// is cut to Tagline_Length characters, never inside one. At least one entry
// is always loaded.
void Load_Block(Tag_Store& s, const std::string& tag_path, Block_Load load);

// Points the bar columns at the list of the mode just set, and brings a file
// row set beyond the page back onto a proper page.
void Set_Mode(Tag_Store& s, int screen_cols);

// The number of the file name under the file list's bar (1 for the first),
// and the bar put on file name `number`, on the page that holds it.
int File_Number(const Tag_Store& s);
void Put_File_Bar(Tag_Store& s, int number);

// The line of the file under the tagline bar (1 for the first), and the bar
// put on line `line`: its block, page and row (the block is not loaded).
int64_t Tagline_Number(const Tag_Store& s);
void Put_Tagline_Bar(Tag_Store& s, int64_t line);

// Blocks of `block_size` lines (pages of a fifth of that) from now on, for a
// screen of another size: the bars stay on the file name and on the line of
// the file they were on; in tagline mode the block that holds that line is
// loaded (in file-list mode the tagline list starts afresh when a file is
// opened).
void Change_Block_Size(Tag_Store& s, const std::string& tag_path, int block_size);

}  // namespace zph
