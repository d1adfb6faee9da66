#include "zph/reply.h"

#include <algorithm>

#include "host/ascii.h"
#include "host/dos_text_reader.h"
#include "host/dos_text_writer.h"
#include "host/file_replacement.h"
#include "lib/key_names.h"
#include "lib/line_editor.h"
#include "zph/draft.h"
#include "zph/program_end.h"
#include "zph/screen_common.h"

namespace zph {

namespace {

constexpr const char* Prompt = "ENTER to accept, ESC to Reselect, E To Edit, M for Multiple Taglines";
constexpr size_t Split_Line_Length = 255;

// The phrases of the prompt as mouse buttons: cell columns counted from 1,
// on the prompt's row.
struct Phrase {
  int Left, Right;
};
constexpr Phrase Enter_Phrase{7, 22};
constexpr Phrase Esc_Phrase{23, 39};
constexpr Phrase Edit_Phrase{40, 50};
constexpr Phrase Multi_Phrase{51, 74};

// The text to be written, on the rows below the prompt. A tagline fills one
// row from column 2; a longer (transformed or edited) text goes on over the
// next row inside the frame, and what still does not fit is not shown, so
// that nothing is drawn outside the window.
void Show_Text(Zph& z, int h, const std::string& text, host::Text_Encoding encoding) {
  const int left = 2, right = z.Screen_Cols - 3, width = right - left + 1;
  const uint8_t attr = Attr(z, lib::Check_Window.Text);
  lib::Fill_Box(z.Win, left, h + 1, right, h + 2, ' ', attr);
  std::string_view rest = text;
  for (int row = 0; row < 2 && !rest.empty(); ++row) {
    const std::string_view piece = host::Cut_To_Chars(rest, encoding, size_t(width));
    lib::Write_At(z.Win, left, h + 1 + row, attr, piece, encoding);
    rest.remove_prefix(piece.size());
  }
}

// The character set of the padding: code page 437, as ZPH.CFG is a DOS
// file, unless it is valid UTF-8 beyond ASCII.
host::Text_Encoding Padding_Encoding(const std::string& padding) {
  return host::Line_Encoding(host::Text_Encoding::Ascii, padding);
}

// Padding, a blank and the text, all in `to`.
std::string Line_In(const Zph& z, const std::string& text, host::Text_Encoding encoding,
                    host::Text_Encoding to) {
  const std::string& padding = z.Config.Padding;
  return host::Recode(padding, Padding_Encoding(padding), to) + " " + host::Recode(text, encoding, to);
}

// Split_Count 0 or 1 lets no line into a split file, so the split would
// make empty files for ever: it is refused with a word to the user, who
// leaves the window with any key.
void Refuse_Split(Zph& z) { Show_Notice(z, "Split_Tag_File", "Split Count must be 2 or more"); }

}  // namespace

std::string Reply_File_Name(const Zph& z) { return z.Config.Out_Path + "XR.REP"; }

std::string Reply_Line(const Zph& z, const std::string& text, host::Text_Encoding encoding) {
  switch (z.Reply_In) {
    case Reply_Charset::Utf8: return Line_In(z, text, encoding, host::Text_Encoding::Utf8);
    case Reply_Charset::Cp437: return Line_In(z, text, encoding, host::Text_Encoding::Cp437);
    case Reply_Charset::As_File: break;
  }
  // The tagline's bytes as they are, and the padding in the tagline's set
  // (as it is in front of a tagline of only ASCII).
  const std::string& padding = z.Config.Padding;
  const host::Text_Encoding to =
      encoding == host::Text_Encoding::Ascii ? Padding_Encoding(padding) : encoding;
  return host::Recode(padding, Padding_Encoding(padding), to) + " " + text;
}

std::string Reply_Line_In_Locale(const Zph& z, const std::string& text, host::Text_Encoding encoding) {
  return Line_In(z, text, encoding, z.Locale);
}

std::string In_Locale_Charset(const Zph& z, const std::string& text, host::Text_Encoding encoding) {
  return host::Recode(text, encoding, z.Locale);
}

host::Written_File Replace_Reply_File(const Zph& z, const std::string& text, host::Text_Encoding encoding) {
  // Made anew for every run: whatever stands under the name, a link too, is
  // replaced, and nothing is written through it. One step, but not forced to
  // the disk: the mail reader reads XR.REP as soon as zph ends, and a mail
  // reader runs "zph R" for every message.
  host::File_Replacement out(Reply_File_Name(z), host::At_Link::Replace, host::Durability::Left_To_System);
  out.Out().Write_Line(Reply_Line(z, text, encoding));
  out.Commit();
  return out.Written();
}

bool Write_Reply_Line(Zph& z, const std::string& text, host::Text_Encoding encoding) {
  if (!z.Draft_File.empty()) {
    Add_To_Draft(z, Reply_Line_In_Locale(z, text, encoding));
    return !z.Multi_Mode;
  }
  if (!z.Multi_Mode) {
    z.Reply_File = Replace_Reply_File(z, text, encoding);
    return true;
  }
  host::Dos_Text_Writer out(z.Reply_File);
  out.Write_Line(Reply_Line(z, text, encoding));
  out.Close();
  return false;
}

void Append_Tag(Zph& z, const std::string& text, host::Text_Encoding encoding) {
  if (Write_Reply_Line(z, text, encoding)) z.Multi_Mode = true;
}

void Write_Tag(Zph& z, std::string text, host::Text_Encoding encoding) {
  lib::Windows& w = z.Win;
  const bool mouse = z.Config.Mouse_On != 0;

  Wait_Buttons_Released(z);
  Hide_Pointer(z);
  lib::Screen_Part window(w, [&] {
    const int h = Open_Check_Window(z, "Write_Tag");
    lib::Write_At(w, 6, h - 1, Attr(z, lib::Check_Window.Heading), Prompt);
    Show_Text(z, h, text, encoding);
  });
  Show_Pointer(z);

  namespace keys = lib::keys;
  for (;;) {
    std::string key_name = Next_Key_Name(z);
    Mouse_Reading m;
    if (mouse) m = Mouse_State(z.Mouse, *z.Screen);
    // Where the window is now: the screen may have taken a new size.
    const int h = Check_Window_Middle(z);
    auto clicked = [&](Phrase p) { return mouse && Mouse_In(m, p.Left, h, p.Right, h, 1); };
    const bool multi_clicked = clicked(Multi_Phrase);

    if (key_name == keys::Enter || clicked(Enter_Phrase)) {
      Write_Reply_Line(z, text, encoding);
      Exit_Program(z, "", 0);
    } else if (key_name == keys::M || multi_clicked) {
      Append_Tag(z, text, encoding);
    } else if (key_name == keys::E || clicked(Edit_Phrase)) {
      lib::Use_Colors(w, z.Config, lib::Check_Window.Text);
      // A text of only ASCII takes what is typed in the locale's set.
      encoding = host::Encoding_For_Writing(encoding, encoding, z.Locale);
      bool escaped = false;
      text = lib::Edit_Line(w, *z.Screen, 2, h + 1, text, encoding, Tagline_Length, escaped,
                            Refusal_Notice(z, "Write_Tag"));
      Show_Text(z, Check_Window_Middle(z), text, encoding);
      key_name.clear();
    }
    if (key_name == keys::Esc || key_name == keys::M || multi_clicked || clicked(Esc_Phrase)) break;
  }

  Hide_Pointer(z);
  window.End();
  Show_Pointer(z);
  Wait_Buttons_Released(z);
}

std::string Split_File_Name(const Zph& z, long n) {
  // The whole number: past 999 a cut number would give an earlier file's name.
  return z.Config.Out_Path + "zphout." + std::to_string(n);
}

bool Is_Split_File_Name(std::string_view name) {
  constexpr std::string_view Stem = "zphout.";
  if (name.size() <= Stem.size() || !host::Equal_Ignoring_Case(name.substr(0, Stem.size()), Stem))
    return false;
  const std::string_view number = name.substr(Stem.size());
  return number[0] != '0' &&
         std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void Split_Tag_File(Zph& z) {
  const int split_count = z.Config.Split_Count;
  if (split_count < 2) {
    Refuse_Split(z);
    return;
  }
  host::Dos_Text_Reader in(z.Config.Tag_Path + Current_File(z.Store));
  const host::Text_Encoding encoding = in.Encoding();
  // The bytes of one line cut after its last character kept.
  auto next_line = [&] {
    const std::string line = in.Read_Line(host::Max_Bytes_Of_Chars(Split_Line_Length));
    return std::string(host::Cut_To_Chars(line, host::Line_Encoding(encoding, line), Split_Line_Length));
  };
  long n = 1;
  do {
    // Each split file is made anew: whatever stands under its name, a link
    // too, is replaced, and nothing is written through it. The tagline file
    // stays as it was, so the pieces need not wait for the disk.
    host::File_Replacement out(Split_File_Name(z, n), host::At_Link::Replace,
                               host::Durability::Left_To_System);
    for (int k = 1; !in.Eof() && k < split_count; ++k) out.Out().Write_Line(next_line());
    out.Commit();
    ++n;
  } while (!in.Eof());
  in.Close();
  Exit_Program(z, "", 0);
}

}  // namespace zph
