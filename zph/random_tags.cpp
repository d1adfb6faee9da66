#include "zph/random_tags.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "host/dos_text_reader.h"
#include "lib/decimal.h"
#include "lib/line_editor.h"
#include "zph/browser.h"
#include "zph/random_line.h"
#include "zph/program_end.h"
#include "zph/reply.h"
#include "zph/screen_common.h"

namespace zph {

namespace {

constexpr const char* Nothing_To_Pick = "No tagline to choose from";

// Shows line n of the current file: loads the block that holds it and puts
// the bar on it.
void Show_Line(Zph& z, int32_t n) {
  Tag_Store& s = z.Store;
  s.Block_No = (n - 1) / s.Block_Size;
  Load_Block(s, z.Config.Tag_Path, Block_Load::Top_Of_Block);
  Place_Row(z, (n - 1) % s.Block_Size + 1);
}

// R without the word: false when the current file holds no line worth drawing.
bool Pick_Current_File_Line(Zph& z) {
  const Picked_Line line = Pick_Line_Of_File(z.Rng, Current_File_Path(z.Store, z.Config.Tag_Path));
  if (line.Number == 0) return false;
  Show_Line(z, line.Number);
  return true;
}

// CTRL R without the word: false when no file holds a line worth drawing.
bool Pick_Random_File_Line(Zph& z) {
  Tag_Store& s = z.Store;
  const Picked_Tagline drawn = Pick_From_Random_File(z.Rng, s, z.Config.Tag_Path);
  if (drawn.Line.Number == 0) return false;
  // The row may lie beyond the first page: the file list makes it a proper
  // page and row when it is shown again.
  s.File_Row = drawn.File_Row;
  s.File_Screen = 0;
  Load_Block(s, z.Config.Tag_Path, Block_Load::Recount_From_Start);
  if (s.File_Mode) Enter_Tag_Mode(z);
  Show_Line(z, drawn.Line.Number);
  return true;
}

// The number of lines of the file (a file of zero bytes counts one) when
// one of them is eligible; 0 when none is.
int64_t Lines_If_Eligible(const std::string& dos_name) {
  host::Dos_Text_Reader in(dos_name);
  int64_t lines = 0;
  bool eligible = false;
  do {
    eligible = Eligible(in.Read_Line(1)) || eligible;
    ++lines;
  } while (!in.Eof());
  return eligible ? lines : 0;
}

// How many lines a draw can land on, counted so that a draw hits an eligible
// line with a chance of at least one in that many; 0 when no draw can find
// an eligible line at all. From random files: the first file holding one is
// drawn one time in File_Count, and then its eligible line one time in its
// number of lines. With no tagline file at all there is nothing to look at:
// the first draw from a random file then fails on the empty file name, as
// CTRL R does.
int64_t Reachable_Lines(Zph& z, Pick_From from) {
  const Tag_Store& s = z.Store;
  if (from == Pick_From::Current_File) return Lines_If_Eligible(z.Config.Tag_Path + Current_File(s));
  if (s.File_Count == 0) return 1;
  for (int i = 1; i <= s.File_Count; ++i)
    if (int64_t lines = Lines_If_Eligible(z.Config.Tag_Path + s.File_List[size_t(i)]))
      return int64_t(s.File_Count) * lines;
  return 0;
}

// The number dialog. False when it was left with ESC.
bool Ask_Count(Zph& z, long& count) {
  lib::Windows& w = z.Win;
  lib::Screen_Part window(w, [&] {
    Open_Window_Or_End(z, 30, 10, 50, 16, "Mult_Random");
    lib::Draw_Frame(w, 30, 10, 50, 16, 2, Attr(z, lib::Help_Window.Frame));
    lib::Fill_Box(w, 31, 11, 49, 15, ' ', Attr(z, lib::Help_Window.Text));
    lib::Write_At(w, 37, 12, Attr(z, lib::Help_Window.Text), "Number.");
  });
  // The field keeps the text attribute of the last edit field before it.
  std::string text = "5";
  bool escaped = false;
  do {
    text = lib::Edit_Line(w, *z.Screen, 39, 14, text, 3, escaped);
  } while (!lib::Parse_Decimal(text, count));
  window.End();
  return !escaped;
}

}  // namespace

bool Eligible(const std::string& tagline) { return Worth_Picking(tagline) && tagline[0] != '!'; }

void Random_Tag(Zph& z) {
  if (!Pick_Current_File_Line(z)) Show_Notice(z, "In_key2", Nothing_To_Pick);
}

void Random_File_Tag(Zph& z) {
  if (!Pick_Random_File_Line(z)) Show_Notice(z, "In_key2", Nothing_To_Pick);
}

void Mult_Random(Zph& z, Pick_From from) {
  Hide_Pointer(z);
  long count = 0;
  if (!Ask_Count(z, count) || count == 0) {
    Show_Pointer(z);
    return;
  }

  // The taglines are drawn first and written once all are there, so that a
  // draw that finds nothing to write leaves XR.REP as it was.
  std::vector<std::pair<std::string, host::Text_Encoding>> drawn;
  const int64_t reach = count > 0 ? Reachable_Lines(z, from) : 1;
  if (reach == 0) {
    Show_Notice(z, "Mult_Random", std::string(Nothing_To_Pick) + " - nothing written");
    return;
  }
  const int64_t max_misses = reach * Misses_Per_Reachable_Line;
  for (long k = 1; k <= count; ++k) {
    // Each draw shows its line in the browser; lines that are not eligible
    // are drawn again.
    int64_t misses = 0;
    for (;;) {
      const bool shown =
          from == Pick_From::Random_Files ? Pick_Random_File_Line(z) : Pick_Current_File_Line(z);
      if (shown && Eligible(Current_Tagline(z.Store))) break;
      if (++misses == max_misses) {
        Show_Notice(z, "Mult_Random", std::string(Nothing_To_Pick) + " - nothing written");
        return;
      }
    }
    drawn.emplace_back(Current_Tagline(z.Store), Current_Tagline_Encoding(z.Store));
  }

  z.Multi_Mode = false;  // the first line creates XR.REP anew
  for (const auto& [tagline, encoding] : drawn) Append_Tag(z, tagline, encoding);
  Exit_Program(z, "", 0);
}

}  // namespace zph
