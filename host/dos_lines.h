// The lines of a DOS text file, as every reader of the suite finds them: in
// tagline files, ZPH.CFG, the mail readers' files, sort output. A line is
// every byte up to its line feed; a carriage return right before the line
// feed belongs to the line end (CR LF), and so does one that ends the text.
// The last line needs no line end. A Ctrl-Z ends the text: it and every
// byte after it are no part of any line. A UTF-8 byte-order mark at the
// start of the file is no part of its first line. (host/dos_text.h holds
// those bytes and the small tools on them.)
//
// Dos_Line_Scanner reads a file by blocks under these rules; a reader takes
// the text a block at a time (a search, a count), a whole line at a time
// (the dupe deleter) or a line in pieces of a block at most (a rewrite that
// never holds a whole line).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/dos_file.h"
#include "host/dos_text.h"

namespace host {

// Where the text of an open file begins (Text_Start of its first bytes).
size_t Text_Start(const Input_File& file);

// What a reader does with a byte-order mark at the start of the file.
enum class Start_Mark {
  Skipped,  // no part of the first line (every reader of the lines' text)
  Kept,     // the first bytes of the first line (lines compared as bytes
            // with those of a copy, where the mark may stand anywhere)
};

// A piece of a line: some of its text, and when the line ends after it, its
// line end as it stands in the file: CR LF, LF, a CR that ends the text, or
// nothing at the end of the text.
struct Line_Piece {
  std::string_view Text;
  std::string_view End;
  bool Line_Ends = false;
};

// Reads the text of a DOS text file by blocks, from the start or from a
// given place, through a buffer: what was read and not taken yet stays at
// its front when more is read behind it. The file is read at places of its
// own (Input_File::Read_At), so that several scanners may read one file.
// Every failure is the run-time error stop.
class Dos_Line_Scanner {
 public:
  // `file` must outlive the scanner. `block_bytes`: what is read at a time
  // (at least the size of a byte-order mark); the buffer grows only when
  // the text not taken fills it and more is asked for.
  Dos_Line_Scanner(const Input_File& file, size_t block_bytes, Start_Mark mark);

  // ---- by block ----

  // The text read and not taken yet; good until the next Read_More or Seek.
  std::string_view Text() const { return {buf_.get() + begin_, end_ - begin_}; }
  // Takes the first `bytes` of Text().
  void Take(size_t bytes) {
    begin_ += bytes;
    searched_ = 0;
  }
  // Reads more text behind Text(); false when none came: the text has ended.
  bool Read_More();
  // True once the end of the text (of the file, or a Ctrl-Z) has been read:
  // Text() is all that is left.
  bool Ended() const { return ended_; }

  // Where in the file Text() begins.
  int64_t Offset() const { return front_offset_ + int64_t(begin_); }
  // True when nothing of the text has been taken since the start of the file.
  bool At_Start() const { return Offset() == start_; }
  // Drops Text(); the text goes on from byte `offset` of the file (from 0:
  // the start, with its byte-order mark).
  void Seek(int64_t offset);

  // Where the Ctrl-Z that ended the text stands in the file; -1 when none
  // was met.
  int64_t Ctrl_Z_Offset() const { return ctrl_z_; }
  // The byte-order mark that begins the file, as far as the file has been
  // read (empty when there is none, or with Start_Mark::Kept).
  std::string_view Skipped_Mark() const { return start_ > 0 ? Utf8_Bom : std::string_view(); }

  // ---- by line ----

  // Passes over up to `count` lines, taking them off `count` (which is
  // above 0 afterwards only at the end of the text). The line ends are
  // counted a block at a time.
  void Skip_Lines(int64_t& count);
  // The next whole line, without its line end, in `line`, good until the
  // next call. False after the last line. The buffer grows for a line
  // longer than it.
  bool Next_Line(std::string_view& line);
  // The next piece of the current line, at most what the buffer holds; a
  // carriage return at the end of a block waits for the next block to tell
  // whether it ends the line. False when no text is left, and no line is
  // begun.
  bool Next_Piece(Line_Piece& piece);
  // Adds to `head` the line's text from here up to its first CR or LF, until
  // `head` holds `limit` bytes; the rest of the line is left to be taken.
  void Read_Head(std::string& head, size_t limit);
  // Takes the rest of the line, its line end included.
  void Skip_Rest_Of_Line();

 private:
  // Moves Text() to the front of the buffer, and doubles the buffer when
  // Text() fills it.
  void Make_Room();
  // Whether the line ends with a piece handed out.
  enum class Line_After { Goes_On, Ends };
  // Takes `bytes`, the front of Text(), as the next piece of the line, with
  // its line end when the line ends with them. True.
  bool Hand_Out(std::string_view bytes, Line_After after, Line_Piece& piece);

  const Input_File& file_;
  Start_Mark mark_;
  // The buffer is not cleared when it is made: only what was read is used.
  std::unique_ptr<char[]> buf_;
  size_t size_;                 // of buf_
  size_t begin_ = 0, end_ = 0;  // Text() in buf_
  size_t searched_ = 0;         // the first bytes of Text() that hold no line feed
  int64_t front_offset_ = 0;    // where in the file buf_ begins
  int64_t next_read_ = 0;       // where the next read begins
  int64_t start_ = 0;           // where the text of the file begins
  int64_t ctrl_z_ = -1;
  bool ended_ = false;
  bool in_line_ = false;  // pieces of a line were handed out, not its end
};

}  // namespace host
