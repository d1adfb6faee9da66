#include "zph/browser.h"

#include <string>

#include "zph/program_end.h"
#include "zph/screen_common.h"

namespace zph {

namespace {

constexpr uint8_t Band_Char = 0xCD;  // double-line horizontal
constexpr int Band_Length = 21;

Tag_Store& S(Zph& z) { return z.Store; }
int Rows_Per_Page(const Zph& z) { return z.Store.Page_Rows(); }

uint8_t Text_Attr(const Zph& z) { return Attr(z, lib::Selection_Window.Text); }
uint8_t Bar_Attr(const Zph& z) { return Attr(z, lib::Selection_Window.Bar); }

void Paint_Row(Zph& z, int row, uint8_t attr) {
  // Row 0 is the frame above the list and rows past the page are below it:
  // an empty list can leave the row there, but the bar never goes on them.
  if (row < 1 || row > Rows_Per_Page(z)) return;
  int y = lib::Abs_Y(z.Win, row);
  lib::Color_Box(z.Win, S(z).Bar_Left, y, S(z).Bar_Right, y, attr);
}

// Moves the bar from row a to row b.
void Move_Bar(Zph& z, int from, int to) {
  Bar_Off(z, from);
  Bar_On(z, to);
}

// The file name band in tagline mode: a double line on the list frame with
// the name of the loaded file centred on it.
void Draw_Name_Band(Zph& z) {
  uint8_t attr = Text_Attr(z);
  lib::Write_At(z.Win, z.Screen_Cols / 2 - 8, 5, attr, lib::Repeat_Char(Band_Char, Band_Length));
  std::string name = Shown_Name(Current_File(S(z)));
  const int width = int(host::Count_Chars(name, host::Text_Encoding::Utf8));
  lib::Write_At(z.Win, (z.Screen_Cols - width) / 2, 5, attr, name, host::Text_Encoding::Utf8);
}

// Where the bar goes on the page a step up leads to.
enum class Bar_To { First_Row, Last_Row };

// The step to the block in front: its last page, the bar on its last row
// (UP ARROW) or on its first (PAGE UP).
void Block_Step_Up(Zph& z, Bar_To bar) {
  Tag_Store& s = S(z);
  s.Block_No -= 1;
  Load_Block(s, z.Config.Tag_Path, Block_Load::Top_Of_Block);
  Cur_Screen(s) = s.Block_Size / Rows_Per_Page(z) - 1;
  Cur_Row(s) = bar == Bar_To::Last_Row ? Rows_Per_Page(z) : 1;
  Draw_List(z);
}

}  // namespace

void Bar_On(Zph& z, int row) { Paint_Row(z, row, Bar_Attr(z)); }
void Bar_Off(Zph& z, int row) { Paint_Row(z, row, Text_Attr(z)); }

void Open_Main_Window(Zph& z) {
  lib::Hide_Cursor(z.Win);
  Open_Window_Or_End(z, 0, 0, z.Screen_Cols - 1, z.Screen_Rows - 1, "Main");
}

void Draw_Browser_Screen(Zph& z) {
  Open_Main_Window(z);
  Main_Screen(z);
  if (z.Store.File_Mode) {
    Open_File_Box(z, "Select_Tagfile");
    return;
  }
  Draw_List(z);
  Hide_Pointer(z);
  Bar_On(z, Cur_Row(z.Store));
  Show_Pointer(z);
}

void Main_Screen(Zph& z) {
  lib::Windows& w = z.Win;
  const int cols = z.Screen_Cols, rows = z.Screen_Rows, mid = cols / 2;
  Hide_Pointer(z);
  // The top band.
  lib::Draw_Frame(w, 0, 0, cols - 1, 4, 2, Attr(z, lib::Top_Window.Frame));
  lib::Fill_Box(w, 1, 1, cols - 2, 3, ' ', Attr(z, lib::Top_Window.Text));
  lib::Write_At(w, 7, 2, Attr(z, lib::Top_Window.Text), "F1=Help");
  lib::Write_At(w, 64, 3, Attr(z, lib::Top_Window.Text), "Mouse Menu");
  // The heading with the title.
  lib::Draw_Frame(w, mid - 18, 1, mid + 19, 3, 2, Attr(z, lib::Heading_Box.Frame));
  lib::Fill_Box(w, mid - 17, 2, mid + 18, 2, ' ', Attr(z, lib::Heading_Box.Text));
  lib::Write_At(w, 24, 2, Attr(z, lib::Heading_Box.Text), std::string("Zephrin V") + Version);
  // The list frame and its empty list area.
  lib::Draw_Framed_Box(w, 0, 5, cols - 1, rows - 1, Attr(z, lib::Selection_Window.Frame),
                       Attr(z, lib::Blank(lib::Selection_Window.Text)));
  Open_Window_Or_End(z, 1, 5, cols - 2, rows - 2, "Main_Screen");
  Show_Pointer(z);
}

void Select_Tagfile(Zph& z) {
  Tag_Store& s = S(z);
  s.File_Mode = true;
  Set_Mode(s, z.Screen_Cols);
  Open_File_Box(z, "Select_Tagfile");
}

void Open_File_Box(Zph& z, const std::string& procedure) {
  lib::Windows& w = z.Win;
  const int cols = z.Screen_Cols, rows = z.Screen_Rows;
  Hide_Pointer(z);
  // The cover window keeps the tagline list for the way back.
  Open_Window_Or_End(z, 0, 5, cols - 1, rows - 1, procedure);
  lib::Fill_Box(w, 0, 5, cols - 1, rows - 1, ' ', Attr(z, lib::Selection_Window.Frame));
  Open_Window_Or_End(z, 33, 5, 46, rows - 2, procedure);
  lib::Draw_Frame(w, 32, 5, 47, rows - 1, 2, Attr(z, lib::Selection_Window.Frame));
  lib::Fill_Box(w, 34, 6, 45, rows - 2, ' ', Attr(z, lib::Selection_Window.Frame));
  lib::Fill_Box(w, 35, 6, 44, rows - 2, ' ', Attr(z, lib::Selection_Window.Text));
  Draw_List(z);
  Bar_On(z, z.Store.File_Row);
  Show_Pointer(z);
}

void Enter_Tag_Mode(Zph& z) {
  Tag_Store& s = S(z);
  s.File_Mode = false;
  Set_Mode(s, z.Screen_Cols);
  Load_Block(s, z.Config.Tag_Path, Block_Load::Recount_From_Start);
  Hide_Pointer(z);
  lib::Close_Window(z.Win);  // the file box
  lib::Close_Window(z.Win);  // the cover: the list frame and area come back
  Draw_List(z);
  Show_Pointer(z);
}

void Draw_List(Zph& z) {
  Tag_Store& s = S(z);
  const int r = Rows_Per_Page(z);
  Hide_Pointer(z);
  if (!s.File_Mode)
    for (int i = s.Tag_Count + 1; i <= s.Block_Size && i < Tag_Page_Entries; ++i)
      s.Tag_Page[size_t(i)].clear();
  lib::Fill_Box(z.Win, s.Bar_Left, 6, s.Bar_Right, z.Screen_Rows - 2, ' ', Text_Attr(z));
  if (!s.File_Mode) Draw_Name_Band(z);
  const int first = r * Cur_Screen(s);
  for (int j = 1; j <= r; ++j) {
    int i = first + j;
    std::string entry;
    host::Text_Encoding encoding = host::Text_Encoding::Utf8;  // a file name
    if (s.File_Mode) {
      if (i >= 0 && i <= Max_Files) entry = Shown_Name(s.File_List[size_t(i)]);
    } else if (i >= 0 && i < Tag_Page_Entries) {
      entry = s.Tag_Page[size_t(i)];
      encoding = Tagline_Encoding(s, entry);
    }
    if (!entry.empty())
      lib::Write_At(z.Win, lib::Abs_X(z.Win, 1), lib::Abs_Y(z.Win, j), Text_Attr(z), entry, encoding);
  }
  if (Cur_Row(s) == 1) Bar_On(z, 1);
  Show_Pointer(z);
}

void Place_Row(Zph& z, int i) {
  Tag_Store& s = S(z);
  const int r = Rows_Per_Page(z);
  Cur_Screen(s) = (i - 1) / r;
  Cur_Row(s) = (i - 1) % r + 1;
  Draw_List(z);
  Hide_Pointer(z);
  Bar_On(z, Cur_Row(s));
  Show_Pointer(z);
}

void Line_Up(Zph& z) {
  Tag_Store& s = S(z);
  int& row = Cur_Row(s);
  Hide_Pointer(z);
  row -= 1;
  if (row > 0) {
    Move_Bar(z, row + 1, row);
  } else if (Cur_Screen(s) > 0) {
    Cur_Screen(s) -= 1;
    Draw_List(z);
    row = Rows_Per_Page(z);
    Bar_On(z, row);
  } else if (s.Block_No > 0) {
    Block_Step_Up(z, Bar_To::Last_Row);
    Bar_On(z, Cur_Row(s));
  } else {
    row = 1;  // the first entry: the bar stays
  }
  Show_Pointer(z);
}

void Line_Down(Zph& z) {
  Tag_Store& s = S(z);
  const int r = Rows_Per_Page(z);
  Hide_Pointer(z);
  Cur_Row(s) += 1;
  if (Cur_Row(s) > r) Page_Down(z);
  // Page_Down may have loaded another block, so the position is read afresh.
  int row = Cur_Row(s);
  int at = r * Cur_Screen(s) + row;
  if (at <= Cur_Count(s)) {
    if (row != 1) Move_Bar(z, row - 1, row);
    else Bar_On(z, 1);
  }
  if (at >= Cur_Count(s)) Cur_Row(s) = Cur_Count(s) - r * Cur_Screen(s);
  Show_Pointer(z);
}

void Page_Up(Zph& z) {
  Tag_Store& s = S(z);
  Hide_Pointer(z);
  if (Cur_Screen(s) > 0) {
    Cur_Screen(s) -= 1;
    Draw_List(z);
    if (Cur_Row(s) > 0) {
      Cur_Row(s) = 1;
      Bar_On(z, 1);
    }
  } else if (s.Block_No > 0) {
    Block_Step_Up(z, Bar_To::First_Row);
  }
  Show_Pointer(z);
}

void Page_Down(Zph& z) {
  Tag_Store& s = S(z);
  const int n = Rows_Per_Page(z) * (Cur_Screen(s) + 1);  // entries up to the end of this page
  Hide_Pointer(z);
  if (!s.File_Mode) {
    if (n == s.Block_Size && int64_t(s.Block_No + 1) * s.Block_Size < s.Tag_Lines) {
      s.Block_No += 1;
      Load_Block(s, z.Config.Tag_Path, Block_Load::Top_Of_Block);
      Cur_Row(s) = 1;
      Draw_List(z);
    } else if (n < s.Tag_Count) {
      Cur_Screen(s) += 1;
      Cur_Row(s) = 1;
      Draw_List(z);
    }
  } else if (n < s.File_Count) {
    Cur_Screen(s) += 1;
    Cur_Row(s) = 1;
    Draw_List(z);
  }
  Show_Pointer(z);
}

void Page_Top(Zph& z) {
  Tag_Store& s = S(z);
  if (Cur_Row(s) == 1) return;
  Hide_Pointer(z);
  Move_Bar(z, Cur_Row(s), 1);
  Cur_Row(s) = 1;
  Show_Pointer(z);
}

void Page_Bottom(Zph& z) {
  Tag_Store& s = S(z);
  const int r = Rows_Per_Page(z);
  if (Cur_Row(s) == r) return;
  Hide_Pointer(z);
  Bar_Off(z, Cur_Row(s));
  if ((Cur_Count(s) - 1) / r == Cur_Screen(s)) Cur_Row(s) = Cur_Count(s) - r * Cur_Screen(s);
  else Cur_Row(s) = r;
  Bar_On(z, Cur_Row(s));
  Show_Pointer(z);
}

void List_First(Zph& z) {
  Tag_Store& s = S(z);
  Hide_Pointer(z);
  if (s.Block_No != 0) {
    s.Block_No = 0;
    Load_Block(s, z.Config.Tag_Path, Block_Load::Top_Of_Block);
  }
  Cur_Screen(s) = 0;
  Cur_Row(s) = 1;
  Draw_List(z);
  Show_Pointer(z);
}

void List_Last(Zph& z) {
  Tag_Store& s = S(z);
  const int r = Rows_Per_Page(z);
  Hide_Pointer(z);
  if (!s.File_Mode) {
    // The last block; (-1) / n is 0 in C++, so an empty file stays on block 0.
    int32_t last = (s.Tag_Lines - 1) / s.Block_Size;
    if (last != s.Block_No) {
      s.Block_No = last;
      Load_Block(s, z.Config.Tag_Path, Block_Load::Top_Of_Block);
    }
  }
  Cur_Screen(s) = (Cur_Count(s) - 1) / r;
  Draw_List(z);
  Bar_Off(z, Cur_Row(s));
  Cur_Row(s) = Cur_Count(s) - r * Cur_Screen(s);
  Bar_On(z, Cur_Row(s));
  Show_Pointer(z);
}

}  // namespace zph
