#include "zphdupe/run_merge.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "host/big_allocator.h"
#include "zphdupe/packed_key.h"

namespace zphdupe {

namespace {

constexpr size_t Least_Buffer = size_t(4) << 10;
constexpr size_t Most_Buffer = size_t(1) << 20;

// One run read a line at a time, with the first piece of the line's key at
// hand for the comparisons.
class Run_Reader {
 public:
  Run_Reader(const host::Scratch_File& file, const Run& run, size_t buffer_bytes, size_t order,
             host::Text_Encoding encoding)
      : file_(file),
        next_(run.Offset),
        end_(run.Offset + run.Bytes),
        order_(order),
        letters_(Letters_Of_File(encoding)) {
    buffer_.resize(std::max<size_t>(buffer_bytes, 2));
  }

  // Moves to the next line; false at the end of the run.
  bool Advance() {
    if (has_line_) begin_ = feed_ + 1;
    size_t searched = begin_;
    while (true) {
      char* bytes = buffer_.data();
      if (const void* feed = std::memchr(bytes + searched, '\n', filled_ - searched)) {
        feed_ = size_t(static_cast<const char*>(feed) - bytes);
        break;
      }
      if (next_ == end_) {
        has_line_ = false;
        return false;
      }
      // No whole line left in the buffer: what there is of one goes to the
      // front, and more is read behind it. A line longer than the buffer
      // makes it larger.
      const size_t left = filled_ - begin_;
      if (begin_ > 0) {
        std::memmove(bytes, bytes + begin_, left);
        begin_ = 0;
        filled_ = left;
      } else if (filled_ == buffer_.size()) {
        buffer_.resize(buffer_.size() * 2);
        bytes = buffer_.data();
      }
      searched = filled_;
      const size_t got = file_.Read_At(next_, bytes + filled_,
                                       size_t(std::min<uint64_t>(buffer_.size() - filled_, end_ - next_)));
      if (got == 0) throw std::runtime_error(file_.Name() + " ends too soon");
      next_ += got;
      filled_ += got;
    }
    has_line_ = true;
    const char* p = buffer_.data() + begin_;
    key_ = Next_Key_Chunk(buffer_.data() + begin_, p, letters_);
    rest_ = p;
    rest_letters_ = Known_After(key_, letters_);
    return true;
  }

  std::string_view Line() const { return {buffer_.data() + begin_, feed_ - begin_}; }
  const Key_Chunk& Key() const { return key_; }
  const char* Rest() const { return rest_; }
  size_t Order() const { return order_; }
  Line_Letters Rest_Letters() const { return rest_letters_; }

 private:
  const host::Scratch_File& file_;
  uint64_t next_, end_;  // what is left of the run in the file
  size_t order_;
  Line_Letters letters_;  // of the tagline file's lines
  host::Big_Vector<char> buffer_;
  size_t begin_ = 0, feed_ = 0, filled_ = 0;
  bool has_line_ = false;
  Key_Chunk key_{0, 0};
  const char* rest_ = nullptr;
  Line_Letters rest_letters_ = Line_Letters::Ascii_Only;
};

int Compare_Keys(const Run_Reader& a, const Run_Reader& b) {
  if (a.Key() != b.Key()) return a.Key() < b.Key() ? -1 : 1;
  if (!a.Key().Goes_On()) return 0;
  return Compare_Keys_From(a.Line().data(), a.Rest(), a.Rest_Letters(), b.Line().data(), b.Rest(),
                           b.Rest_Letters());
}

// Merges the runs [first, last) of `file` into `out`.
uint64_t Merge_Group(const host::Scratch_File& file, const std::vector<Run>& runs, size_t first, size_t last,
                     size_t buffer_bytes, Out_Buffer& out, std::string_view line_end,
                     host::Text_Encoding encoding) {
  std::vector<std::unique_ptr<Run_Reader>> readers;
  // A heap with the line that comes first on top: the least key, and of
  // equal keys the latest run's.
  std::vector<Run_Reader*> heap;
  auto after = [](const Run_Reader* a, const Run_Reader* b) {
    const int c = Compare_Keys(*a, *b);
    return c != 0 ? c > 0 : a->Order() < b->Order();
  };
  auto push = [&](Run_Reader* r) {
    heap.push_back(r);
    std::push_heap(heap.begin(), heap.end(), after);
  };
  auto pop = [&] {
    std::pop_heap(heap.begin(), heap.end(), after);
    Run_Reader* r = heap.back();
    heap.pop_back();
    return r;
  };
  for (size_t i = first; i < last; ++i) {
    readers.push_back(std::make_unique<Run_Reader>(file, runs[i], buffer_bytes, i, encoding));
    if (readers.back()->Advance()) push(readers.back().get());
  }
  uint64_t written = 0;
  while (!heap.empty()) {
    Run_Reader* winner = pop();
    // Each earlier run holds at most one line of the same key: it goes.
    while (!heap.empty() && Compare_Keys(*heap.front(), *winner) == 0) {
      Run_Reader* loser = pop();
      if (loser->Advance()) push(loser);
    }
    out.Add(winner->Line(), line_end);
    ++written;
    if (winner->Advance()) push(winner);
  }
  return written;
}

}  // namespace

size_t Merge_Buffer_Bytes(uint64_t budget, size_t runs) {
  return size_t(std::clamp<uint64_t>(budget / (runs + 1), Least_Buffer, Most_Buffer));
}

uint64_t Merge_Runs(Run_File runs, uint64_t budget, const std::string& beside, Out_Buffer& out,
                    std::string_view line_end, host::Text_Encoding encoding) {
  // As many runs at a time as get buffers of the least size, and never
  // fewer than two.
  const size_t fan_in = size_t(std::max<uint64_t>(2, budget / Least_Buffer - 1));
  while (runs.Runs.size() > fan_in) {
    Run_File merged{std::make_unique<host::Scratch_File>(beside), {}};
    Sink_Of<host::Scratch_File> sink(*merged.File);
    const size_t buffer_bytes = Merge_Buffer_Bytes(budget, fan_in);
    Out_Buffer run_out(sink, buffer_bytes);
    for (size_t first = 0; first < runs.Runs.size(); first += fan_in) {
      const size_t last = std::min(runs.Runs.size(), first + fan_in);
      const uint64_t start = run_out.At();
      Merge_Group(*runs.File, runs.Runs, first, last, buffer_bytes, run_out, Run_Line_End, encoding);
      merged.Runs.push_back({start, run_out.At() - start});
    }
    run_out.Flush();
    runs = std::move(merged);  // the earlier runs' file goes
  }
  return Merge_Group(*runs.File, runs.Runs, 0, runs.Runs.size(), Merge_Buffer_Bytes(budget, runs.Runs.size()),
                     out, line_end, encoding);
}

}  // namespace zphdupe
