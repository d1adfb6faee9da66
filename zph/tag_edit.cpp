#include "zph/tag_edit.h"

#include <algorithm>

#include "host/dos_file.h"
#include "host/dos_path.h"
#include "host/dos_text_reader.h"
#include "host/process_env.h"
#include "lib/key_names.h"
#include "lib/line_editor.h"
#include "zph/browser.h"
#include "zph/screen_common.h"
#include "zph/tag_rewrite.h"

namespace zph {

namespace {

// Asks for the tagline to add (Add) or for the new text of `initial`
// (Modify), a text in `encoding`, as is the result. False when the user gave
// up: Esc, or an emptied field.
bool Edit_Dialog(Zph& z, Tagline_Change change, const std::string& initial, host::Text_Encoding encoding,
                 std::string& result) {
  lib::Windows& w = z.Win;
  const bool add = change == Tagline_Change::Add;
  Hide_Pointer(z);
  lib::Screen_Part window(w, [&] {
    const int h = Open_Check_Window(z, "Save_Tagline");
    if (add) {
      lib::Write_At(w, 29, h - 1, Attr(z, lib::Check_Window.Heading), "Type in Tagline to add");
    } else {
      lib::Write_At(w, 31, h - 1, Attr(z, lib::Check_Window.Heading), "Modify Tagline");
    }
  });
  lib::Use_Colors(w, z.Config, lib::Check_Window.Text);
  bool escaped = false;
  result = lib::Edit_Line(w, *z.Screen, 2, Check_Window_Middle(z) + 1, add ? std::string() : initial,
                          encoding, Tagline_Length, escaped, Refusal_Notice(z, "Save_Tagline"));
  window.End();
  Show_Pointer(z);
  return !escaped && !result.empty();
}

std::string Current_File_Name(const Zph& z) { return z.Config.Tag_Path + Current_File(z.Store); }

// True when the two names of the tagline folder are one file.
bool Same_Tagline_File(const Zph& z, const std::string& a, const std::string& b) {
  return a == b || host::Same_File(host::Resolve_Path(z.Config.Tag_Path + a),
                                   host::Resolve_Path(z.Config.Tag_Path + b));
}

// The file choice of copy and move: the file list in its box, without a
// title, with the bar on the remembered file. Besides ENTER and ESC only the
// movements through the list act there. True for ENTER, false for ESC.
bool Choose_File(Zph& z, Movement_Runner move_bar) {
  lib::Windows& w = z.Win;
  Tag_Store& s = z.Store;
  s.File_Mode = true;
  Set_Mode(s, z.Screen_Cols);
  Open_File_Box(z, "Move_Tagline");
  // No multitasker host is ever found here, so there is no time slice to
  // give back while waiting: the key read blocks.
  std::string key_name;
  for (;;) {
    key_name = lib::Read_Key_Name(*z.Screen, lib::Key_Variant::Zph);
    if (key_name == lib::keys::Enter || key_name == lib::keys::Esc) break;
    move_bar(z, key_name);
  }
  Hide_Pointer(z);
  lib::Close_Window(w);  // the file box
  lib::Close_Window(w);  // the cover
  return key_name == lib::keys::Enter;
}

// Draws the loaded page and puts the bar back on its row. When the bar's
// line is gone because lines at the end of the file went (one or many),
// the bar goes to the new last line, in whatever block and page hold it.
void Redraw_With_Bar(Zph& z) {
  Tag_Store& s = z.Store;
  const int64_t at = Tagline_Number(s);
  const int64_t last = std::max<int64_t>(s.Tag_Lines, 1);  // an empty file shows one empty line
  if (at > last) {
    const int32_t block = int32_t((last - 1) / s.Block_Size);
    if (block != s.Block_No) {
      s.Block_No = block;
      Load_Block(s, z.Config.Tag_Path, Block_Load::Top_Of_Block);
    }
    Place_Row(z, int((last - 1) % s.Block_Size) + 1);
    return;
  }
  Draw_List(z);
  Hide_Pointer(z);
  Bar_On(z, Cur_Row(s));
  Show_Pointer(z);
}

}  // namespace

void Refresh_After_Rewrite(Zph& z) {
  Load_Block(z.Store, z.Config.Tag_Path, Block_Load::Recount_In_Place);
  Redraw_With_Bar(z);
}

bool Refuse_Long_Line(Zph& z, const std::string& procedure) {
  if (!Current_Tagline_Cut(z.Store)) return false;
  Show_Notice(z, procedure, "This line is longer than 76 characters - use a text editor");
  return true;
}

void Save_Tagline(Zph& z, Tagline_Change change, const std::string& tagline) {
  const bool add = change == Tagline_Change::Add;
  if (!add && Refuse_Long_Line(z, "Save_Tagline")) return;
  // A copy: the caller's text may live in the block that is reloaded below.
  const std::string old_text = tagline;
  std::string typed;
  Rewrite_Kind kind = Rewrite_Kind::Delete_First;
  if (change != Tagline_Change::Delete) {
    // What is typed or changed goes into the file in the file's encoding
    // (a changed line of code page 437 in a UTF-8 file becomes UTF-8).
    const host::Text_Encoding line = add ? host::Text_Encoding::Ascii : Tagline_Encoding(z.Store, old_text);
    const host::Text_Encoding writing = host::Encoding_For_Writing(z.Store.Encoding, line, z.Locale);
    if (!Edit_Dialog(z, change, host::Recode(old_text, line, writing), writing, typed)) return;
    kind = add ? Rewrite_Kind::Insert : Rewrite_Kind::Replace;
  }
  if (add) {
    Rewrite_Tag_File(Current_File_Name(z), kind, typed);
  } else {
    Rewrite_Tag_File(Current_File_Name(z), kind, old_text, typed);
  }
  Refresh_After_Rewrite(z);
}

void Move_Tagline(Zph& z, Move_Kind kind, Movement_Runner move_bar) {
  const bool move = kind == Move_Kind::Move;
  if (Refuse_Long_Line(z, "Move_Tagline")) return;
  Tag_Store& s = z.Store;
  // By their numbers: the screen may take another size (and its lists other
  // pages) during the choice.
  const int file_number = File_Number(s);
  const int64_t tagline_number = Tagline_Number(s);
  const std::string source = Current_File(s);
  // The tagline list does not change during the choice.
  const std::string tagline = Current_Tagline(s);
  const host::Text_Encoding encoding = Current_Tagline_Encoding(s);

  Hide_Pointer(z);
  const bool chosen = Choose_File(z, move_bar);
  const std::string target = Current_File(s);
  // Into the file it comes from (by its name or another name of it) a copy
  // would only double the line, and a move would add the copy and then
  // remove every equal line, the copy with them: both are refused.
  const bool into_itself = chosen && Same_Tagline_File(z, source, target);
  // The copy goes in in the chosen file's encoding; one that a code page
  // 437 file cannot hold changes no file.
  std::string copy;
  bool fits = true;
  if (chosen && !into_itself) {
    const host::Text_Encoding writing =
        host::Encoding_For_Writing(host::File_Encoding(z.Config.Tag_Path + target), encoding, z.Locale);
    fits = host::Can_Recode(tagline, encoding, writing);
    copy = host::Recode(tagline, encoding, writing);
  }
  const bool changes = chosen && !into_itself && fits;
  // A move out of a file that may not be changed stops before the copy is
  // made, so that it never ends half done.
  if (changes && move) host::Check_Changeable(host::Resolve_Path(z.Config.Tag_Path + source));
  if (changes) Rewrite_Tag_File(z.Config.Tag_Path + target, Rewrite_Kind::Insert, copy);

  Put_File_Bar(s, file_number);
  Put_Tagline_Bar(s, tagline_number);
  if (changes && move) Rewrite_Tag_File(Current_File_Name(z), Rewrite_Kind::Delete_All, tagline);

  Load_Block(s, z.Config.Tag_Path, Block_Load::Recount_In_Place);
  s.File_Mode = false;
  Set_Mode(s, z.Screen_Cols);
  Redraw_With_Bar(z);
  if (into_itself)
    Show_Notice(z, "Move_Tagline",
                move ? "Cannot move a tagline into its own file" : "Cannot copy a tagline into its own file");
  if (!fits) Show_Notice(z, "Move_Tagline", "That file is code page 437, which lacks a character of it");
  Show_Pointer(z);
}

}  // namespace zph
