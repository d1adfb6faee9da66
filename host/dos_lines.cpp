#include "host/dos_lines.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

// Passes over up to `count` line ends in the bytes [p, end), taking them off
// `count`, and returns where it stopped: just after the last line end passed
// (`end` when there were fewer). Bytes that end before the last line end to
// pass are counted whole; only where the pass stops are the line ends looked
// for one by one.
const char* Pass_Line_Ends(const char* p, const char* end, int64_t& count) {
  const int64_t here = Count_Line_Ends(p, end);
  if (here < count) {
    count -= here;
    return end;
  }
  for (; count > 0; --count) p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p))) + 1;
  return p;
}

// Where the first CR or LF is in the `size` bytes at `p`; `size` when there
// is none.
size_t Head_Length(const char* p, size_t size) {
  size_t n = 0;
  while (n < size && p[n] != '\r' && p[n] != '\n') ++n;
  return n;
}

}  // namespace

size_t Text_Start(const Input_File& file) {
  char start[Utf8_Bom.size()];
  return Text_Start({start, file.Read_At(0, start, sizeof start)});
}

Dos_Line_Scanner::Dos_Line_Scanner(const Input_File& file, size_t block_bytes, Start_Mark mark)
    : file_(file), mark_(mark), size_(std::max(block_bytes, Utf8_Bom.size())) {
  buf_.reset(new char[size_]);
}

void Dos_Line_Scanner::Make_Room() {
  if (begin_ > 0) {
    if (begin_ < end_) std::memmove(buf_.get(), buf_.get() + begin_, end_ - begin_);
    front_offset_ += int64_t(begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ < size_) return;
  std::unique_ptr<char[]> bigger(new char[size_ * 2]);
  std::memcpy(bigger.get(), buf_.get(), end_);
  buf_ = std::move(bigger);
  size_ *= 2;
}

bool Dos_Line_Scanner::Read_More() {
  while (!ended_) {
    Make_Room();
    const size_t room = size_ - end_;
    const size_t got = file_.Read_At(next_read_, buf_.get() + end_, room);
    // A read comes short only at the end of the file.
    ended_ = got < room;
    size_t from = end_;
    if (next_read_ == 0 && mark_ == Start_Mark::Skipped) {
      start_ = int64_t(Text_Start({buf_.get(), got}));
      from += size_t(start_);
      begin_ = from;
    }
    next_read_ += int64_t(got);
    const size_t text = Text_Length(buf_.get() + from, end_ + got - from);
    if (from + text < end_ + got) {
      ended_ = true;  // nothing after the Ctrl-Z is ever read
      ctrl_z_ = front_offset_ + int64_t(from + text);
    }
    end_ = from + text;
    if (text > 0) return true;
  }
  return false;
}

void Dos_Line_Scanner::Seek(int64_t offset) {
  begin_ = end_ = searched_ = 0;
  front_offset_ = next_read_ = offset;
  if (offset == 0) start_ = 0;
  ctrl_z_ = -1;
  ended_ = in_line_ = false;
}

void Dos_Line_Scanner::Skip_Lines(int64_t& count) {
  while (count > 0 && (begin_ < end_ || Read_More())) {
    const char* p = buf_.get() + begin_;
    Take(size_t(Pass_Line_Ends(p, buf_.get() + end_, count) - p));
  }
}

bool Dos_Line_Scanner::Next_Line(std::string_view& line) {
  while (true) {
    const std::string_view text = Text();
    if (const void* feed = std::memchr(text.data() + searched_, '\n', text.size() - searched_)) {
      const size_t at = size_t(static_cast<const char*>(feed) - text.data());
      line = Without_Return(text.substr(0, at));
      Take(at + 1);
      return true;
    }
    searched_ = text.size();
    if (Read_More()) continue;
    const std::string_view last = Text();  // a last line without a line end
    if (last.empty()) return false;
    line = Without_Return(last);
    Take(last.size());
    return true;
  }
}

bool Dos_Line_Scanner::Hand_Out(std::string_view bytes, Line_After after, Line_Piece& piece) {
  const bool line_ends = after == Line_After::Ends;
  size_t end = 0;
  if (line_ends && !bytes.empty() && bytes.back() == '\n') end = 1;
  if (line_ends && bytes.size() > end && bytes[bytes.size() - end - 1] == '\r') ++end;
  piece = {bytes.substr(0, bytes.size() - end), bytes.substr(bytes.size() - end), line_ends};
  Take(bytes.size());
  in_line_ = !line_ends;
  return true;
}

bool Dos_Line_Scanner::Next_Piece(Line_Piece& piece) {
  while (true) {
    const std::string_view text = Text();
    if (const void* feed = std::memchr(text.data(), '\n', text.size()))
      return Hand_Out(text.substr(0, size_t(static_cast<const char*>(feed) - text.data()) + 1),
                      Line_After::Ends, piece);
    // The rest of the text is the last line, without a line feed.
    if (ended_) return (!text.empty() || in_line_) && Hand_Out(text, Line_After::Ends, piece);
    // A CR at the end waits for what follows it.
    const size_t held = !text.empty() && text.back() == '\r' ? 1 : 0;
    if (text.size() > held) return Hand_Out(text.substr(0, text.size() - held), Line_After::Goes_On, piece);
    Read_More();
  }
}

void Dos_Line_Scanner::Read_Head(std::string& head, size_t limit) {
  while (head.size() < limit && (begin_ < end_ || Read_More())) {
    const size_t most = std::min(end_ - begin_, limit - head.size());
    const size_t n = Head_Length(buf_.get() + begin_, most);
    head.append(buf_.get() + begin_, n);
    Take(n);
    if (n < most) return;
  }
}

void Dos_Line_Scanner::Skip_Rest_Of_Line() {
  for (Line_Piece piece; Next_Piece(piece) && !piece.Line_Ends;) {
  }
}

}  // namespace host
