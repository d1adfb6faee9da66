/*
 * Hands out lines as views into one buffer. Next searches for a line feed from where its last
 * search stopped, and calls Fill only when none is found; Fill moves the unread tail to the front,
 * doubles a full buffer and reads more.
 */
#include "zphdupe/line_reader.h"

#include <algorithm>
#include <cstring>

namespace zphdupe {

namespace {

constexpr char Ctrl_Z = 0x1A;

// The line without its carriage return at the end.
std::string_view Without_Return(const char* text, size_t size) {
  // Only one carriage return at the end is dropped.
  if (size > 0 && text[size - 1] == '\r') --size;
  return {text, size};
}

}  // namespace

Line_Reader::Line_Reader(const std::string& host_path, size_t buffer_bytes)
    : file_(host_path), buf_(std::max<size_t>(buffer_bytes, 1)) {}

bool Line_Reader::Next(std::string_view& line) {
  while (true) {
    const char* text = buf_.data();
    if (const void* feed = std::memchr(text + searched_, '\n', end_ - searched_)) {
      const size_t at = size_t(static_cast<const char*>(feed) - text);
      line = Without_Return(text + begin_, at - begin_);
      begin_ = searched_ = at + 1;
      return true;
    }
    searched_ = end_;
    if (at_end_ || !Fill()) {
      // A file that ends with a line feed gives no empty last line.
      if (begin_ == end_) return false;
      line = Without_Return(buf_.data() + begin_, end_ - begin_);  // a last line without a line end
      begin_ = searched_ = end_;
      return true;
    }
  }
}

bool Line_Reader::Fill() {
  if (begin_ > 0) {
    std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    searched_ -= begin_;
    begin_ = 0;
  }
  // With a 4-byte buffer and "abcdef" plus a line feed, the first read fills 4 bytes with no feed,
  // so the buffer grows to 8 and the next read completes the line.
  if (end_ == buf_.size()) buf_.resize(buf_.size() * 2);
  const size_t got = file_.Read(buf_.data() + end_, buf_.size() - end_);
  if (got == 0) {
    at_end_ = true;
    return false;
  }
  // Bytes from the first Ctrl-Z on are dropped, and nothing more is read.
  if (const void* z = std::memchr(buf_.data() + end_, Ctrl_Z, got)) {
    end_ = size_t(static_cast<const char*>(z) - buf_.data());
    at_end_ = true;
    return true;
  }
  end_ += got;
  return true;
}

}  // namespace zphdupe
