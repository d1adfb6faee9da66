#include "zph/find.h"

#include "host/ascii.h"
#include "lib/line_editor.h"
#include "zph/browser.h"
#include "zph/screen_common.h"

namespace zph {

namespace {

constexpr int Field_Length = 37;

// The find window, asking for the text. False when left with ESC (the
// window is then closed); otherwise the window stays open.
bool Ask_Word(Zph& z) {
  lib::Windows& w = z.Win;
  const int h = z.Screen_Rows / 2;
  Open_Window_Or_End(z, 20, h - 2, 60, h + 2, "Find_Word");
  lib::Draw_Framed_Box(w, 20, h - 2, 60, h + 2, Attr(z, lib::Find_Window.Frame),
                       Attr(z, lib::Find_Window.Text));
  lib::Write_At(w, 36, h - 1, Attr(z, lib::Find_Window.Heading), "Find Text");
  lib::Set_Cursor(w, 22, h + 1);
  lib::Use_Colors(w, z.Config, lib::Find_Window.Text);
  bool escaped = false;
  std::string text = lib::Edit_Line(w, *z.Screen, 22, h + 1, z.Search_Word, host::Text_Encoding::Utf8,
                                    Field_Length, escaped);
  if (escaped) {
    lib::Close_Window(w);
    return false;
  }
  // An emptied field keeps the previous word.
  if (!text.empty()) z.Search_Word = host::Cut_To_Chars(text, host::Text_Encoding::Utf8, Search_Word_Length);
  z.Search_Word = host::Upper_Ascii(z.Search_Word);
  return true;
}

// A file name is UTF-8, as Linux keeps names; a tagline is in its file's.
bool Holds_Word(const Zph& z, const std::string& entry) {
  const host::Text_Encoding encoding =
      z.Store.File_Mode ? host::Text_Encoding::Utf8 : Tagline_Encoding(z.Store, entry);
  return zph::Holds_Word(z.Search_Word, entry, encoding);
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
  const std::string& tag_path = z.Config.Tag_Path;
  Hide_Pointer(z);
  if (!Ask_Word(z)) {
    Show_Pointer(z);
    return;
  }
  bool window_open = true;
  auto close_window = [&] {
    if (window_open) lib::Close_Window(z.Win);
    window_open = false;
  };
  const bool file_mode = s.File_Mode;
  auto last_block = [&] { return int64_t(s.Block_No + 1) * s.Block_Size >= s.Tag_Lines; };

  // From the entry after the bar; on the last loaded entry, from the top
  // (the first entry itself is then passed over).
  int i = s.Page_Rows() * Cur_Screen(s) + Cur_Row(s);
  if (i == Cur_Count(s)) {
    i = 1;
    if (!file_mode && s.Block_No != 0) {
      s.Block_No = 0;
      Load_Block(s, tag_path, Block_Load::Top_Of_Block);
    }
  }
  for (;;) {
    ++i;
    const int count = file_mode ? s.File_Count : s.Tag_Count;
    if (i > count) {
      if (file_mode || last_block()) {
        // Past the end of the list (only when starting over on a list of
        // one entry): the bar goes to the last entry.
        i = count < 1 ? 1 : count;
        break;
      }
      close_window();
      s.Block_No += 1;
      Load_Block(s, tag_path, Block_Load::Top_Of_Block);
      i = 1;
    }
    const std::string& entry = file_mode ? s.File_List[size_t(i)] : s.Tag_Page[size_t(i)];
    if (Holds_Word(z, entry)) break;
    const bool last = file_mode ? i == s.File_Count
                                : (int64_t(s.Block_No) * s.Block_Size + i == s.Tag_Lines ||
                                   (s.Tag_Lines == 0 && i == 1));
    if (last) break;
  }
  close_window();
  Place_Row(z, i);
  Show_Pointer(z);
}

}  // namespace zph
