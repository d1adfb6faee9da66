#include "host/line_streams.h"

#include <cstring>

#include "host/dos_path.h"

namespace host {

namespace {

// The bytes a line stream reads at a time.
constexpr size_t Piece_Size = 65536;
constexpr std::string_view Cr_Lf = "\r\n", Bare_Lf = "\n";

}  // namespace

// ---- runs of lines ----

Line_Runs::Line_Runs(std::string_view dos_name)
    : file_(Resolve_Path(dos_name)), text_(file_, Buffer_Size, Start_Mark::Skipped) {}

bool Line_Runs::Pass_Long_Line() {
  const std::string_view text = text_.Text();
  const size_t feed = text.find('\n');
  in_long_line_ = feed == std::string_view::npos;
  text_.Take(in_long_line_ ? text.size() : feed + 1);
  return !in_long_line_;
}

bool Line_Runs::Next(Run& run) {
  while (true) {
    if (in_long_line_ && !Pass_Long_Line()) {
      // An empty run for each read passed over, so that the caller keeps
      // its say however long the line.
      run = {};
      return text_.Read_More();
    }
    const std::string_view text = text_.Text();
    if (const void* last = memrchr(text.data(), '\n', text.size())) {
      const size_t length = size_t(static_cast<const char*>(last) - text.data()) + 1;
      run = {text.substr(0, length), Count_Line_Ends(text.data(), text.data() + length)};
      text_.Take(length);
      return true;
    }
    if (!text.empty() && (text_.Ended() || text.size() >= Buffer_Size)) {
      // The file's last line without a line end, or the first part of a
      // line longer than the buffer.
      run = {text, 1};
      text_.Take(text.size());
      in_long_line_ = !text_.Ended();
      return true;
    }
    if (!text_.Read_More() && text_.Text().empty()) return false;
  }
}

// ---- line stream ----

Line_Stream::Line_Stream(std::string_view dos_name, size_t head_limit)
    : file_(Resolve_Path(dos_name)),
      head_limit_(head_limit),
      text_(file_, Piece_Size, Start_Mark::Skipped),
      line_end_(Scan_First_Line_End()) {}

std::string_view Line_Stream::Scan_First_Line_End() {
  Line_Piece piece;
  while (text_.Next_Piece(piece) && !piece.Line_Ends) {
  }
  bom_ = text_.Skipped_Mark();
  const std::string_view end = piece.Line_Ends && piece.End == Bare_Lf ? Bare_Lf : Cr_Lf;
  text_.Seek(0);
  return end;
}

bool Line_Stream::Next(std::string& head) {
  if (!first_ && text_.Text().empty() && !text_.Read_More()) return false;
  first_ = false;
  head.clear();
  text_.Read_Head(head, head_limit_);
  return true;
}

bool Line_Stream::Copy_Rest(Dos_Text_Writer& out) {
  for (Line_Piece piece; text_.Next_Piece(piece);) {
    out.Write(piece.Text);
    out.Write(piece.End);
    if (piece.Line_Ends) return piece.End.ends_with('\n');
  }
  return false;
}

void Line_Stream::Copy_Tail(Dos_Text_Writer& out) {
  std::string piece(Piece_Size, '\0');
  for (int64_t at = text_.Ctrl_Z_Offset(); at >= 0;) {
    const size_t n = file_.Read_At(at, piece.data(), piece.size());
    if (n == 0) return;
    out.Write(std::string_view(piece.data(), n));
    at += int64_t(n);
  }
}

}  // namespace host
