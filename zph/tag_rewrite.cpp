#include "zph/tag_rewrite.h"

#include "host/ascii.h"
#include "host/dos_text_writer.h"
#include "host/file_replacement.h"
#include "host/line_streams.h"

namespace zph {

namespace {

// Writes whole lines to the new version of the file. A line written anew
// ends with `line_end`; so does a copied last line without a line end, but
// only when another line follows it.
class Line_Writer {
 public:
  Line_Writer(host::Dos_Text_Writer& out, std::string_view line_end, const Rewrite_Hook& hook)
      : out_(out), line_end_(line_end), hook_(hook) {}

  // The line `in` has started, its head already read.
  void Copy(std::string_view head, host::Line_Stream& in) {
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
  host::Line_Stream in(file, tagline.size() + 1);
  host::File_Replacement file_out(file);
  // New lines end like the first line, so that a file keeps one style; a
  // byte-order mark stays in front of them all.
  file_out.Out().Write(in.Byte_Order_Mark());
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

}  // namespace zph
