#include "zph/find.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "host/ascii.h"
#include "host/dos_text.h"
#include "host/dos_text_reader.h"
#include "host/line_streams.h"
#include "host/text_encoding.h"
#include "lib/key_names.h"
#include "lib/line_editor.h"
#include "zph/browser.h"
#include "zph/screen_common.h"

namespace zph {

namespace {

constexpr int Field_Length = 37;
// After about half a second the search shows that it is working.
constexpr uint32_t Working_After_Ticks = 9;

// The row in the middle of the find window: half the screen's rows.
int Find_Window_Middle(const Zph& z) { return z.Screen_Rows / 2; }

// "Searching" and how far the search got (`percent`), on the empty row of
// the find window.
void Show_Progress(Zph& z, int percent) {
  char text[40];
  std::snprintf(text, sizeof text, "Searching... %3d%%  ESC stops", percent);
  lib::Write_At(z.Win, 27, Find_Window_Middle(z), Attr(z, lib::Find_Window.Text), text);
}

// The find window, with the search's progress once it shows (`percent` not
// -1).
void Draw_Find_Window(Zph& z, int percent) {
  lib::Windows& w = z.Win;
  const int h = Find_Window_Middle(z);
  Open_Window_Or_End(z, 20, h - 2, 60, h + 2, "Find_Word");
  lib::Draw_Framed_Box(w, 20, h - 2, 60, h + 2, Attr(z, lib::Find_Window.Frame),
                       Attr(z, lib::Find_Window.Text));
  lib::Write_At(w, 36, h - 1, Attr(z, lib::Find_Window.Heading), "Find Text");
  if (percent >= 0) Show_Progress(z, percent);
}

// Asks for the text in the find window. False when left with ESC.
bool Ask_Word(Zph& z) {
  lib::Windows& w = z.Win;
  const int h = Find_Window_Middle(z);
  lib::Set_Cursor(w, 22, h + 1);
  lib::Use_Colors(w, z.Config, lib::Find_Window.Text);
  bool escaped = false;
  std::string text = lib::Edit_Line(w, *z.Screen, 22, h + 1, z.Search_Word, host::Text_Encoding::Utf8,
                                    Field_Length, escaped);
  if (escaped) return false;
  // An emptied field keeps the previous word.
  if (!text.empty()) z.Search_Word = host::Cut_To_Chars(text, host::Text_Encoding::Utf8, Search_Word_Length);
  z.Search_Word = host::Upper_Ascii(z.Search_Word);
  return true;
}

// How often a byte is met in taglines, roughly: the search looks for the
// word's rarest byte first and compares the rest only where that one is.
int Commonness(char c) {
  static constexpr std::string_view By_Use = "etaoinsrhldcumfpgwybvkxjqz";  // English, most used first
  const char lower = host::Lower_Ascii(c);
  if (lower >= 'a' && lower <= 'z') return 60 - int(By_Use.find(lower));
  if (c == ' ') return 100;
  if (c >= '0' && c <= '9') return 30;
  if (c == '.' || c == ',' || c == '!' || c == '?' || c == '\'') return 40;
  return 10;
}

// The search word as a search: where it occurs in a text as a contiguous
// part, the letters a to z in either case. The word's rarest byte is looked
// for with memchr in both its cases, so that a big piece of a file is gone
// through at the speed of memory and compared byte by byte only where that
// byte is.
class Word_Search {
 public:
  explicit Word_Search(const std::string& word) : word_(host::Upper_Ascii(word)) {
    for (size_t i = 1; i < word_.size(); ++i)
      if (Commonness(word_[i]) < Commonness(word_[rare_])) rare_ = i;
  }

  // The first place from `from` on where the word begins; npos when none.
  size_t Find_In(std::string_view text, size_t from = 0) const {
    const size_t n = word_.size();
    if (n == 0 || text.size() < n || from > text.size() - n) return std::string_view::npos;
    const char upper = word_[rare_], lower = host::Lower_Ascii(upper);
    // The rare byte lies in [first, last): the word must fit before and after it.
    const char* first = text.data() + from + rare_;
    const char* last = text.data() + text.size() - (n - 1 - rare_);
    const char* next_upper = Next(first, last, upper);
    const char* next_lower = upper == lower ? next_upper : Next(first, last, lower);
    while (next_upper != last || next_lower != last) {
      const char* at = std::min(next_upper, next_lower);
      const size_t start = size_t(at - text.data()) - rare_;
      if (Matches_At(text, start)) return start;
      if (at == next_upper) next_upper = Next(at + 1, last, upper);
      if (at == next_lower) next_lower = upper == lower ? next_upper : Next(at + 1, last, lower);
    }
    return std::string_view::npos;
  }

  size_t Length() const { return word_.size(); }

 private:
  static const char* Next(const char* from, const char* last, char c) {
    const void* at = from < last ? std::memchr(from, c, size_t(last - from)) : nullptr;
    return at ? static_cast<const char*>(at) : last;
  }
  bool Matches_At(std::string_view text, size_t start) const {
    for (size_t k = 0; k < word_.size(); ++k)
      if (host::Upper_Ascii(text[start + k]) != word_[k]) return false;
    return true;
  }

  std::string word_;  // in capitals
  size_t rare_ = 0;   // where in it its rarest byte is
};

// How a search through the tagline file ended.
enum class Search_End { Found, Not_Found, Stopped };

// What the search shows while it runs, and ESC, which stops it. Keys the
// search is given meanwhile, other than ESC, are dropped: they were typed
// for a list that is about to change.
class Search_Watch {
 public:
  // `shown`: the percent shown in the find window, -1 while none is.
  Search_Watch(Zph& z, int64_t size, int& shown)
      : z_(z), size_(size), started_(z.Screen->Ticks()), shown_(shown) {}

  // Called as the search goes on, `done` bytes into the file; true when
  // ESC was pressed.
  bool Stopped(int64_t done) {
    if (z_.Screen->Ticks() - started_ >= Working_After_Ticks) Show(done);
    while (z_.Screen->Key_Waiting())
      if (lib::Read_Key_Name(*z_.Screen, lib::Key_Variant::Zph) == lib::keys::Esc) return true;
    return false;
  }

 private:
  void Show(int64_t done) {
    const int percent = size_ > 0 ? int(std::min<int64_t>(100, done * 100 / size_)) : 100;
    if (percent == shown_) return;
    shown_ = percent;
    Show_Progress(z_, percent);
    z_.Screen->Update();
  }

  Zph& z_;
  int64_t size_;
  uint32_t started_;
  int& shown_;
};

// The line of `bytes` (a run of whole lines) that holds byte `at`: from its
// start up to its line end.
std::string_view Line_Around(std::string_view bytes, size_t at) {
  const size_t before = at == 0 ? std::string_view::npos : bytes.rfind('\n', at - 1);
  const size_t start = before == std::string_view::npos ? 0 : before + 1;
  const size_t end = bytes.find('\n', at);
  return bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// What the browser shows of a line: its text up to a CR, cut to a
// tagline's length in characters.
std::string_view Shown_Part(std::string_view line, host::Text_Encoding encoding) {
  return host::Cut_To_Chars(line.substr(0, line.find('\r')), encoding, Tagline_Length);
}

// Reads the current file once, from line `first` on to the last line that
// was counted, for the first line that holds the word; `line` gets its
// number. A line is looked at as the browser shows it: its text up to a CR
// and at most Tagline_Length characters. A word of ASCII (and any word in a
// code page 437 file, written in code page 437) is looked for as bytes in
// whole runs of lines, and only where it occurs is its line found and
// checked; a word beyond ASCII in a UTF-8 file is looked for line by line,
// every letter's case folded.
Search_End Search_File(Zph& z, const std::string& word, int32_t first, int32_t& line, int& shown) {
  const Tag_Store& s = z.Store;
  const std::string path = Current_File_Path(s, z.Config.Tag_Path);
  const host::Text_Encoding file_encoding = host::File_Encoding(path);
  const bool ascii_word = host::Line_Encoding(host::Text_Encoding::Ascii, word) == host::Text_Encoding::Ascii;
  const bool folded = !ascii_word && file_encoding != host::Text_Encoding::Cp437;
  if (!ascii_word && !folded && !host::Can_Recode(word, host::Text_Encoding::Utf8, file_encoding))
    return Search_End::Not_Found;  // a code page 437 file cannot hold it
  const Word_Search bytes_word(ascii_word || folded ? word
                                                    : host::Recode(word, host::Text_Encoding::Utf8, file_encoding));
  host::Line_Runs in(path);
  in.Skip_Lines(first - 1);
  Search_Watch watch(z, in.Size(), shown);
  int64_t run_first = first;  // the number of the run's first line
  auto found_at = [&](std::string_view bytes, size_t line_start) {
    line = int32_t(std::min<int64_t>(run_first + host::Count_Line_Ends(bytes.data(), bytes.data() + line_start),
                                     INT32_MAX));
    return line > s.Tag_Lines ? Search_End::Not_Found : Search_End::Found;
  };
  host::Line_Runs::Run run;
  while (run_first <= s.Tag_Lines && in.Next(run)) {
    const std::string_view bytes = run.Bytes;
    if (folded) {
      for (size_t start = 0; start < bytes.size();) {
        const std::string_view text = Line_Around(bytes, start);
        const host::Text_Encoding encoding = host::Line_Encoding(file_encoding, text);
        if (Holds_Word(word, Shown_Part(text, encoding), encoding)) return found_at(bytes, start);
        start += text.size() + 1;
      }
    } else {
      size_t from = 0;
      for (size_t at; (at = bytes_word.Find_In(bytes, from)) != std::string_view::npos;) {
        const std::string_view text = Line_Around(bytes, at);
        const size_t line_start = size_t(text.data() - bytes.data());
        const size_t end = at - line_start + bytes_word.Length();
        // Most lines are shorter than a tagline in bytes, so the count of
        // their characters is spared.
        const bool shown = text.size() <= size_t(Tagline_Length)
                               ? text.substr(0, end).find('\r') == std::string_view::npos
                               : end <= Shown_Part(text, host::Line_Encoding(file_encoding, text)).size();
        if (shown) return found_at(bytes, line_start);
        // Past column 76 or a CR, the rest of that line is not shown either:
        // on to the next line.
        from = line_start + text.size() + 1;
        if (from >= bytes.size()) break;
      }
    }
    run_first += run.Lines;
    // ESC is looked for after each run (a read of the file).
    if (watch.Stopped(in.Offset())) return Search_End::Stopped;
  }
  return Search_End::Not_Found;
}

// The entry after `from` in the file list that holds the word, else the
// last name. A file name is UTF-8, as Linux keeps names.
int Search_Names(const Tag_Store& s, const std::string& word, int from) {
  for (int i = from + 1; i <= s.File_Count; ++i)
    if (Holds_Word(word, s.File_List[size_t(i)], host::Text_Encoding::Utf8)) return i;
  return std::max(s.File_Count, 1);
}

}  // namespace

bool Holds_Word(std::string_view word, std::string_view entry, host::Text_Encoding encoding) {
  if (word.empty()) return false;
  if (encoding == host::Text_Encoding::Utf8)
    return host::Fold_Text(entry, encoding).find(host::Fold_Text(word, encoding)) != std::string::npos;
  if (!host::Can_Recode(word, host::Text_Encoding::Utf8, encoding)) return false;
  const std::string word_437 = host::Recode(word, host::Text_Encoding::Utf8, encoding);
  return host::Upper_Ascii(entry).find(host::Upper_Ascii(word_437)) != std::string::npos;
}

void Find_Word(Zph& z) {
  Tag_Store& s = z.Store;
  Hide_Pointer(z);
  int shown = -1;  // the search's progress in the window
  lib::Screen_Part window(z.Win, [&] { Draw_Find_Window(z, shown); });
  if (!Ask_Word(z)) {
    window.End();
    Show_Pointer(z);
    return;
  }
  const std::string& word = z.Search_Word;

  // From the entry after the bar; on the last loaded entry, from the top
  // (the first entry itself is then passed over).
  int i = s.Page_Rows() * Cur_Screen(s) + Cur_Row(s);
  int32_t block = s.Block_No;
  if (i == Cur_Count(s)) {
    i = 1;
    block = 0;
  }
  if (s.File_Mode) {
    i = Search_Names(s, word, i);
  } else {
    int32_t line = 0;
    switch (Search_File(z, word, block * s.Block_Size + i + 1, line, shown)) {
      case Search_End::Stopped:
        // The list and the bar stay as they were.
        window.End();
        Show_Pointer(z);
        return;
      case Search_End::Not_Found:
        // The bar goes to the last line of the file.
        line = std::max(s.Tag_Lines, 1);
        break;
      case Search_End::Found: break;
    }
    window.End();
    // The find window is gone before another block is shown.
    if ((line - 1) / s.Block_Size != s.Block_No) {
      s.Block_No = (line - 1) / s.Block_Size;
      Load_Block(s, z.Config.Tag_Path, Block_Load::Top_Of_Block);
    }
    i = std::min((line - 1) % s.Block_Size + 1, s.Tag_Count);
  }
  window.End();
  Place_Row(z, i);
  Show_Pointer(z);
}

}  // namespace zph
