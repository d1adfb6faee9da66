#include "zphdupe/progress.h"

#include "host/text_encoding.h"

namespace zphdupe {

namespace {

constexpr uint8_t Screen_Attr = 0x1F;  // white on blue
constexpr uint8_t Box_Attr = 0x2F;     // white on green
constexpr int Double_Line = 2;
constexpr size_t Name_Width = 12;      // the name field of the progress box
constexpr uint8_t Ctrl_C = 3;
// The blank row under the heading box: a terminal of 24 rows shows the screen
// without it.
constexpr int Spare_Row = 5;

}  // namespace

std::string File_Summary(const std::string& file_name, const File_Counts& file) {
  return host::Printable_Text(file_name) + ": " + std::to_string(file.Lines_Read) + " taglines, " +
         std::to_string(file.Lines_Read - file.Lines_Written) + " deleted, " +
         std::to_string(file.Lines_Written) + " left";
}

std::string Total_Summary(const Dupe_Counts& total) {
  return "Total: " + std::to_string(total.Lines_Read) + " taglines, " +
         std::to_string(total.Deleted()) + " deleted, " + std::to_string(total.Lines_Written) +
         " after deletion";
}

// ---- the screen ----

Screen_Progress::Screen_Progress(host::Console& console)
    : console_(console), w_(lib::Start_Layout_Windows(console, Spare_Row)) {
  console_.On_Key_While_Too_Small = [this](host::Bios_Key key) {
    if (key.Ch == Ctrl_C) ctrl_c_ = true;
  };
  // The screen keeps its layout: a terminal of 24 rows shows it without its
  // spare row, any taller one whole.
  console_.On_Resize = [this](host::Terminal_Size size) { lib::Fit_Layout(w_, size.Rows); };
}

Screen_Progress::~Screen_Progress() {
  console_.On_Key_While_Too_Small = nullptr;
  console_.On_Resize = nullptr;
}

void Screen_Progress::Start() {
  lib::Clear_Screen(w_);
  (void)lib::Open_Window(w_, 0, 0, 79, 25);  // a failure changes nothing that is drawn
  lib::Hide_Cursor(w_);
  lib::Draw_Frame(w_, 0, 0, 79, 24, Double_Line, Screen_Attr);
  lib::Fill_Box(w_, 1, 1, 78, 23, ' ', Screen_Attr);
  lib::Draw_Frame(w_, 26, 2, 54, 4, Double_Line, Box_Attr);
  lib::Fill_Box(w_, 27, 3, 53, 3, ' ', Box_Attr);
  lib::Write_At(w_, 28, 3, Box_Attr, "ZPH Tagline Dupe Deleter.");
  console_.Update();
}

void Screen_Progress::Show_Counters() {
  lib::Draw_Frame(w_, 26, 10, 54, 12, Double_Line, Box_Attr);
  lib::Fill_Box(w_, 27, 11, 53, 11, ' ', Box_Attr);
  lib::Write_At(w_, 16, 14, Screen_Attr, "File =");
  lib::Write_At(w_, 35, 14, Screen_Attr, "Total = 0");
  lib::Write_At(w_, 54, 14, Screen_Attr, "Deleted = 0");
  lib::Write_At(w_, 16, 16, Screen_Attr, "Total After Deletion = 0");
  lib::Write_At(w_, 48, 16, Screen_Attr, "Tags/Second = 0");
  console_.Update();
}

void Screen_Progress::Sorting(size_t number, size_t count, const std::string& file_name) {
  lib::Write_At(w_, 23, 14, Screen_Attr, std::to_string(number) + "/" + std::to_string(count));
  lib::Write_At(w_, 30, 11, Box_Attr, std::string(Name_Width, ' '));
  // Shown as the file list of zph shows names; one longer than the field is
  // cut, so that it stays inside the box.
  lib::Write_At(w_, 30, 11, Box_Attr, host::Cut_To_Chars(file_name, host::Text_Encoding::Utf8, Name_Width),
                host::Text_Encoding::Utf8);
  lib::Write_At(w_, 43, 11, Box_Attr, "Sorting ");
  console_.Update();
}

void Screen_Progress::Deleting() {
  lib::Write_At(w_, 43, 11, Box_Attr, "Deleting");
  console_.Update();
}

void Screen_Progress::Put_Number(Number_Field& field, int64_t value) {
  std::string text = std::to_string(value);
  size_t width = text.size();
  if (text.size() < field.Width) text.append(field.Width - text.size(), ' ');
  lib::Write_At(w_, field.Col, field.Row, Screen_Attr, text);
  field.Width = width;
}

void Screen_Progress::File_Done(const std::string&, const File_Counts&, const Dupe_Counts& total,
                                int64_t rate) {
  Put_Number(rate_, rate);
  Put_Number(read_, total.Lines_Read);
  Put_Number(deleted_, total.Deleted());
  Put_Number(written_, total.Lines_Written);
  console_.Update();
}

bool Screen_Progress::Stop_Asked() {
  while (console_.Key_Waiting())
    if (console_.Read_Key().Ch == Ctrl_C) ctrl_c_ = true;
  return ctrl_c_;
}

// ---- plain lines ----

void Plain_Progress::Say(const std::string& line) { out_(line + "\n"); }

void Plain_Progress::File_Done(const std::string& file_name, const File_Counts& file,
                               const Dupe_Counts&, int64_t) {
  Say(File_Summary(file_name, file));
}

void Plain_Progress::Finish(const Dupe_Counts& total) { Say(Total_Summary(total)); }

}  // namespace zphdupe
