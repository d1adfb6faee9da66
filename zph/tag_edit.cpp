#include "zph/tag_edit.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "host/ascii.h"
#include "host/dos_file.h"
#include "host/dos_path.h"
#include "host/file_replacement.h"
#include "host/run_error.h"
#include "lib/key_names.h"
#include "lib/line_editor.h"
#include "zph/browser.h"
#include "zph/startup.h"

namespace zph {

namespace {

constexpr char Ctrl_Z = 0x1A;
constexpr size_t Piece_Size = 65536;
constexpr std::string_view Cr_Lf = "\r\n", Bare_Lf = "\n";

// Reads a tagline file line by line without ever holding a whole line: each
// line shows its head (the first bytes of its text, enough to compare it
// with the tagline), and the rest of it is then copied or skipped in pieces,
// so memory stays the same whatever the length of the lines. A Ctrl-Z ends
// the lines; it and whatever follows it are the tail. As with every text
// read of zph, the first line is read before the end is tested, so a file
// of zero bytes gives one empty line.
class Line_Stream {
 public:
  // `head_limit`: how many bytes of each line's text the head keeps.
  Line_Stream(const std::string& dos_name, size_t head_limit)
      : path_(host::Resolve_Path(dos_name)), fd_(host::Open_For_Reading(path_)),
        head_limit_(head_limit), buf_(Piece_Size), line_end_(Scan_First_Line_End()) {}
  ~Line_Stream() {
    if (fd_ >= 0) ::close(fd_);
  }
  Line_Stream(const Line_Stream&) = delete;
  Line_Stream& operator=(const Line_Stream&) = delete;

  // Starts the next line: `head` gets its text (up to the line end, a CR or
  // an LF) cut to the head limit. False once the lines are done. The rest of
  // the line must be taken with Copy_Rest or Skip_Rest before the next one.
  bool Next(std::string& head) {
    if (!first_ && At_End()) return false;
    first_ = false;
    head.clear();
    while (head.size() < head_limit_ && (Available() || Fill())) {
      char c = buf_[pos_];
      if (c == '\r' || c == '\n') break;
      head += c;
      ++pos_;
    }
    return true;
  }

  // Writes the rest of the line, its line end included, to `out`. True when
  // the line ended with an LF (only the last line can end without one).
  bool Copy_Rest(host::Dos_Text_Writer& out) { return Take_Rest(&out); }
  void Skip_Rest() { Take_Rest(nullptr); }

  // Writes the Ctrl-Z that ended the lines and every byte after it (nothing
  // without one).
  void Copy_Tail(host::Dos_Text_Writer& out) {
    if (!at_z_) return;
    out.Write(std::string_view(buf_.data() + z_pos_, z_len_ - z_pos_));
    while (size_t n = Read_Piece()) out.Write(std::string_view(buf_.data(), n));
  }

  // The line end of the file's first line: a bare LF when it ends in one,
  // else CR LF (also when it has none: an empty file, a single line without
  // line end, a first line ended by a Ctrl-Z).
  std::string_view Line_End() const { return line_end_; }

  void Close() {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) host::Raise_Errno("cannot close", path_, false);
  }

 private:
  bool Available() const { return pos_ < len_; }
  bool At_End() { return !Available() && !Fill(); }

  bool Take_Rest(host::Dos_Text_Writer* out) {
    bool ended = false;
    while (!ended && (Available() || Fill())) {
      const char* p = buf_.data() + pos_;
      size_t n = len_ - pos_;
      const void* nl = std::memchr(p, '\n', n);
      if (nl) {
        n = size_t(static_cast<const char*>(nl) - p) + 1;
        ended = true;
      }
      if (out) out->Write(std::string_view(p, n));
      pos_ += n;
    }
    return ended;
  }

  // Reads the next piece of the file into the buffer; 0 at its end. With an
  // offset, reads from there without moving on in the file.
  size_t Read_Piece(off_t at = -1) {
    ssize_t n;
    do {
      n = at < 0 ? ::read(fd_, buf_.data(), buf_.size()) : ::pread(fd_, buf_.data(), buf_.size(), at);
    } while (n < 0 && errno == EINTR);
    if (n < 0) host::Raise_Errno("cannot read", path_, false);
    return size_t(n);
  }

  // Looks ahead, in pieces, for the end of the first line; the lines are
  // then read from the start as if it had not happened.
  std::string_view Scan_First_Line_End() {
    char before = 0;  // the byte in front of the piece
    for (off_t at = 0;;) {
      const size_t n = Read_Piece(at);
      if (n == 0) return Cr_Lf;
      const char* p = buf_.data();
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', n));
      const char* z = static_cast<const char*>(std::memchr(p, Ctrl_Z, nl ? size_t(nl - p) : n));
      if (z) return Cr_Lf;
      if (nl) return (nl > p ? nl[-1] : before) == '\r' ? Cr_Lf : Bare_Lf;
      before = p[n - 1];
      at += off_t(n);
    }
  }

  // Reads the next piece of the lines; they stop at a Ctrl-Z.
  bool Fill() {
    if (at_end_) return false;
    pos_ = 0;
    len_ = Read_Piece();
    if (len_ == 0) {
      at_end_ = true;
      return false;
    }
    if (const void* z = std::memchr(buf_.data(), Ctrl_Z, len_)) {
      at_end_ = at_z_ = true;
      z_pos_ = size_t(static_cast<const char*>(z) - buf_.data());
      z_len_ = len_;
      len_ = z_pos_;
    }
    return len_ > 0;
  }

  std::string path_;
  int fd_;
  size_t head_limit_;
  std::vector<char> buf_;
  size_t pos_ = 0, len_ = 0;
  bool first_ = true;
  bool at_end_ = false;
  bool at_z_ = false;
  size_t z_pos_ = 0, z_len_ = 0;  // where the Ctrl-Z is in the buffer, and the bytes read
  std::string_view line_end_;
};

// Writes whole lines to the new version of the file. A line written anew
// ends with `line_end`; so does a copied last line without a line end, but
// only when another line follows it.
class Line_Writer {
 public:
  Line_Writer(host::Dos_Text_Writer& out, std::string_view line_end, const Rewrite_Hook& hook)
      : out_(out), line_end_(line_end), hook_(hook) {}

  // The line `in` has started, its head already read.
  void Copy(std::string_view head, Line_Stream& in) {
    Open_Line_End();
    out_.Write(head);
    line_open_ = !in.Copy_Rest(out_);
    Step(Rewrite_Step::Line_Written);
  }
  void Text_Line(std::string_view text) {
    Open_Line_End();
    out_.Write(text);
    out_.Write(line_end_);
    Step(Rewrite_Step::Line_Written);
  }
  void Step(Rewrite_Step step) {
    if (hook_) hook_(step);
  }

 private:
  void Open_Line_End() {
    if (line_open_) out_.Write(line_end_);
    line_open_ = false;
  }

  host::Dos_Text_Writer& out_;
  std::string_view line_end_;
  const Rewrite_Hook& hook_;
  bool line_open_ = false;
};

}  // namespace

std::string Sort_Key(std::string_view text) {
  return host::Upper_Ascii(text);
}

void Rewrite_Tag_File(const std::string& file, Rewrite_Kind kind, const std::string& tagline,
                      const std::string& replacement, const Rewrite_Hook& hook) {
  // One byte more than the tagline is enough of each line: a longer text
  // never equals it, and its order against the tagline's sort key is decided
  // within that many bytes.
  Line_Stream in(file, tagline.size() + 1);
  host::File_Replacement file_out(file);
  // New lines end like the first line, so that a file keeps one style.
  Line_Writer out(file_out.Out(), in.Line_End(), hook);
  out.Step(Rewrite_Step::Temp_Created);

  const std::string key = kind == Rewrite_Kind::Insert ? Sort_Key(tagline) : std::string();
  bool done = false;  // the tagline was inserted, or the first equal line left out
  std::string head;
  while (in.Next(head)) {
    const bool equal = head == tagline;
    switch (kind) {
      case Rewrite_Kind::Insert:
        if (!done && Sort_Key(head) > key) {
          out.Text_Line(tagline);
          done = true;
        }
        out.Copy(head, in);
        break;
      case Rewrite_Kind::Replace:
        if (equal) {
          in.Skip_Rest();
          out.Text_Line(replacement);
        } else {
          out.Copy(head, in);
        }
        break;
      case Rewrite_Kind::Delete_First:
        if (!done && equal) {
          in.Skip_Rest();
          done = true;
        } else {
          out.Copy(head, in);
        }
        break;
      case Rewrite_Kind::Delete_All:
        if (equal) {
          in.Skip_Rest();
        } else {
          out.Copy(head, in);
        }
        break;
    }
  }
  if (kind == Rewrite_Kind::Insert && !done) out.Text_Line(tagline);
  in.Copy_Tail(file_out.Out());
  in.Close();

  file_out.Sync();
  out.Step(Rewrite_Step::Temp_Synced);
  file_out.Commit();
  out.Step(Rewrite_Step::Replaced);
}

// ---- The editing dialog and the display --------------------------------

namespace {


// Asks for the tagline to add (add) or for the new text of `initial`
// (modify). False when the user gave up: Esc, or an emptied field.
bool Edit_Dialog(Zph& z, bool add, const std::string& initial, std::string& result) {
  lib::Windows& w = z.Win;
  const int h = z.Screen_Rows / 2, cols = z.Screen_Cols;
  Hide_Pointer(z);
  if (lib::Open_Window(w, 0, h - 3, cols - 1, h + 3) < 0) Exit_Program(z, "Save_Tagline", 3);
  lib::Fill_Box(w, 1, h - 3, cols - 2, h + 3, ' ', Slot_Attr(z, 14, 15));
  lib::Fill_Box(w, 2, h - 3, cols - 3, h + 3, ' ', Slot_Attr(z, 16, 17));
  lib::Draw_Frame(w, 0, h - 3, cols - 1, h + 3, 2, Slot_Attr(z, 14, 15));
  lib::Set_Fore(w, z.Config.Colors[16]);
  lib::Set_Back(w, z.Config.Colors[17]);
  if (add) {
    lib::Write_At(w, 29, h - 1, Slot_Attr(z, 18, 17), "Type in Tagline to add");
  } else {
    lib::Write_At(w, 31, h - 1, Slot_Attr(z, 18, 17), "Modify Tagline");
  }
  bool escaped = false;
  result = lib::Edit_Line(w, *z.Screen, 2, h + 1, add ? std::string() : initial, Tagline_Length, escaped);
  lib::Close_Window(w, true);
  Show_Pointer(z);
  return !escaped && !result.empty();
}

std::string Current_File_Name(const Zph& z) { return z.Config.Tag_Path + Current_File(z.Store); }

// The keys that act in the file choice of copy and move besides ENTER and
// ESC: the movements through the file list. No other command runs there.
bool Move_In_File_Choice(Zph& z) {
  const std::string& k = z.Key_Name;
  if (k == "UP ARROW") Line_Up(z);
  else if (k == "DOWN ARROW") Line_Down(z);
  else if (k == "CTRL HOME") List_First(z);
  else if (k == "CTRL END") List_Last(z);
  else if (k == "PAGE DOWN") Page_Down(z);
  else if (k == "PAGE UP") Page_Up(z);
  else if (k == "HOME") Page_Top(z);
  else if (k == "END") Page_Bottom(z);
  else return false;
  return true;
}

// The file choice of copy and move: the file list in its box, without a
// title, with the bar on the remembered file. True for ENTER, false for ESC.
bool Choose_File(Zph& z) {
  lib::Windows& w = z.Win;
  Tag_Store& s = z.Store;
  z.Key_Name.clear();
  s.File_Mode = true;
  Set_Mode(s, z.Screen_Cols);
  Open_File_Box(z, "Move_Tagline");
  // No multitasker host is ever found here, so there is no time slice to
  // give back while waiting: the key read blocks.
  for (;;) {
    z.Key_Name = lib::Read_Key_Name(*z.Screen, lib::Key_Variant::Zph);
    if (z.Key_Name == "ENTER" || z.Key_Name == "ESC") break;
    Move_In_File_Choice(z);
  }
  Hide_Pointer(z);
  lib::Close_Window(w, true);  // the file box
  lib::Close_Window(w, true);  // the cover
  return z.Key_Name == "ENTER";
}

}  // namespace

namespace {

// Draws the loaded page and puts the bar back on its row. When the bar's
// line is gone because lines at the end of the file went (one or many),
// the bar goes to the new last line, in whatever block and page hold it.
void Redraw_With_Bar(Zph& z) {
  Tag_Store& s = z.Store;
  const int64_t at =
      int64_t(s.Block_Size) * s.Block_No + int64_t(s.Page_Rows()) * Cur_Screen(s) + Cur_Row(s);
  const int64_t last = std::max<int64_t>(s.Tag_Lines, 1);  // an empty file shows one empty line
  if (at > last) {
    const int32_t block = int32_t((last - 1) / s.Block_Size);
    if (block != s.Block_No) {
      s.Block_No = block;
      Load_Block(s, z.Config.Tag_Path, false, false);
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
  Load_Block(z.Store, z.Config.Tag_Path, true, true);
  Redraw_With_Bar(z);
}

bool Refuse_Long_Line(Zph& z, const std::string& procedure) {
  if (!Current_Tagline_Cut(z.Store)) return false;
  Show_Notice(z, procedure, "This line is longer than 76 characters - use a text editor");
  return true;
}

void Save_Tagline(Zph& z, bool modify, bool add, const std::string& tagline) {
  if (!add && Refuse_Long_Line(z, "Save_Tagline")) return;
  // A copy: the caller's text may live in the block that is reloaded below.
  const std::string old_text = tagline;
  std::string typed;
  Rewrite_Kind kind = Rewrite_Kind::Delete_First;
  if (add || modify) {
    if (!Edit_Dialog(z, add, old_text, typed)) return;
    kind = add ? Rewrite_Kind::Insert : Rewrite_Kind::Replace;
  }
  if (add) {
    Rewrite_Tag_File(Current_File_Name(z), kind, typed);
  } else {
    Rewrite_Tag_File(Current_File_Name(z), kind, old_text, typed);
  }
  Refresh_After_Rewrite(z);
}

void Move_Tagline(Zph& z, bool move) {
  if (Refuse_Long_Line(z, "Move_Tagline")) return;
  Tag_Store& s = z.Store;
  const int file_screen = s.File_Screen, file_row = s.File_Row;
  const int tag_screen = s.Tag_Screen, tag_row = s.Tag_Row;
  const int32_t block_no = s.Block_No;
  const std::string source = Current_File(s);
  // The tagline list does not change during the choice.
  const std::string tagline = Current_Tagline(s);

  Hide_Pointer(z);
  const bool chosen = Choose_File(z);
  const std::string target = Current_File(s);
  // Moving into the file it comes from would add the copy and then remove
  // every equal line, the copy with them: that move changes nothing.
  const bool into_itself = chosen && move && target == source;
  // A move out of a file that may not be changed stops before the copy is
  // made, so that it never ends half done.
  if (chosen && move && !into_itself) host::Check_Changeable(host::Resolve_Path(z.Config.Tag_Path + source));
  if (chosen && !into_itself)
    Rewrite_Tag_File(z.Config.Tag_Path + target, Rewrite_Kind::Insert, tagline);

  s.File_Screen = file_screen;
  s.File_Row = file_row;
  s.Tag_Screen = tag_screen;
  s.Tag_Row = tag_row;
  s.Block_No = block_no;
  if (chosen && move && !into_itself)
    Rewrite_Tag_File(Current_File_Name(z), Rewrite_Kind::Delete_All, tagline);

  Load_Block(s, z.Config.Tag_Path, true, true);
  s.File_Mode = false;
  Set_Mode(s, z.Screen_Cols);
  Redraw_With_Bar(z);
  if (into_itself) Show_Notice(z, "Move_Tagline", "Cannot move a tagline into its own file");
  z.Key_Name = std::string(" ");  // a bare literal trips a false -Wrestrict of GCC 12 here
  Show_Pointer(z);
}

}  // namespace zph
