// Where sorted lines go: the tagline file's replacement or a temporary file
// of sorted runs, written at given places, by several threads at once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace zphdupe {

class Byte_Sink {
 public:
  virtual ~Byte_Sink() = default;
  virtual void Write_At(uint64_t offset, std::string_view bytes) = 0;
};

// A sink over any file with a Write_At of its own.
template <class File>
class Sink_Of final : public Byte_Sink {
 public:
  explicit Sink_Of(File& file) : file_(file) {}
  void Write_At(uint64_t offset, std::string_view bytes) override { file_.Write_At(offset, bytes); }

 private:
  File& file_;
};

// Lines gathered into one block and written to a sink when it is full, one
// block after the other from a given place on.
class Out_Buffer {
 public:
  Out_Buffer(Byte_Sink& sink, size_t capacity, uint64_t offset = 0)
      : sink_(sink), capacity_(std::max<size_t>(capacity, 1)), bytes_(new char[capacity_]), at_(offset) {}
  // Where the next block goes; what is buffered is written first.
  void Move_To(uint64_t offset) {
    Flush();
    at_ = offset;
  }
  // Where the next byte goes.
  uint64_t At() const { return at_ + used_; }

  void Add(std::string_view line, std::string_view line_end) {
    if (used_ + line.size() + line_end.size() > capacity_) {
      Flush();
      if (line.size() + line_end.size() > capacity_) {  // a line longer than the buffer
        Put(line);
        Put(line_end);
        return;
      }
    }
    std::memcpy(bytes_.get() + used_, line.data(), line.size());
    std::memcpy(bytes_.get() + used_ + line.size(), line_end.data(), line_end.size());
    used_ += line.size() + line_end.size();
  }

  void Flush() {
    if (used_ == 0) return;
    const size_t used = used_;
    used_ = 0;
    Put({bytes_.get(), used});
  }

 private:
  void Put(std::string_view bytes) {
    sink_.Write_At(at_, bytes);
    at_ += bytes.size();
  }

  Byte_Sink& sink_;
  size_t capacity_;
  std::unique_ptr<char[]> bytes_;
  size_t used_ = 0;
  uint64_t at_;
};

}  // namespace zphdupe
