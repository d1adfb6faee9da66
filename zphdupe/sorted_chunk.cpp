#include "zphdupe/sorted_chunk.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "host/dos_text.h"
#include "zphdupe/ordered_writes.h"
#include "zphdupe/workers.h"

namespace zphdupe {

namespace {

using Entry = Chunk_Sort::Entry;
using Group = Chunk_Sort::Group;
using Range = Chunk_Sort::Range;

// Places in a chunk are 32-bit numbers.
constexpr size_t Largest_Chunk = std::numeric_limits<uint32_t>::max() - 1;
// The least work worth a thread of its own.
constexpr size_t Bytes_Per_Worker = size_t(4) << 20;
constexpr size_t Lines_Per_Worker = 65536;
// The lines are spread over buckets by up to three first letters of their
// keys (Bucket_Map), which the workers then sort in groups of neighbouring
// buckets, several groups per worker, so that a worker that draws a slow
// group does not hold the others up for long.
constexpr int Most_Bucket_Letters = 3;
constexpr size_t Groups_Per_Worker = 8;
// The lines that stay lie all over the text: asking for them a little ahead
// keeps the copying from waiting on each one.
constexpr size_t Fetch_Ahead = 16;

// Each worker's output buffer.
constexpr size_t Least_Buffer = 512;
constexpr size_t Most_Buffer = size_t(1) << 20;

// Where the line feed after `from` is; there is one after every line.
size_t Line_Feed(const char* text, size_t size, size_t from) {
  return size_t(static_cast<const char*>(std::memchr(text + from, '\n', size - from)) - text);
}

// Where the first line that begins at `from` or later begins.
size_t Line_Start_From(const char* text, size_t size, size_t from) {
  if (from == 0) return 0;
  const void* feed = std::memchr(text + from - 1, '\n', size - (from - 1));
  return feed ? size_t(static_cast<const char*>(feed) - text) + 1 : size;
}

bool Is_Empty_Line(const char* line) { return line[0] == '\n' || (line[0] == '\r' && line[1] == '\n'); }

// Sorts by key; equal keys keep the order of the text.
void Sort_By_Key(Entry* first, Entry* last) {
  std::sort(first, last, [](const Entry& a, const Entry& b) {
    if (a.Key != b.Key) return a.Key < b.Key;
    return a.Start < b.Start;
  });
}

// Sorts the entries [first, last) of a bucket by key, and moves those of the
// lines that stay, in key order, to `out` onwards (out <= first); returns
// where they end. A run of equal pieces whose keys go on is sorted again by
// the next pieces, and so on: in the order of the keys, so that the lines
// that stay come out in order too.
size_t Sort_Bucket(const char* text, size_t size, Line_Letters letters, Entry* e, size_t first, size_t last,
                   size_t out, uint64_t& line_bytes, std::vector<Range>& stack) {
  if (first == last) return out;
  Sort_By_Key(e + first, e + last);
  stack.assign(1, {first, last});
  while (!stack.empty()) {
    Range& range = stack.back();
    if (range.First == range.Last) {
      stack.pop_back();
      continue;
    }
    const size_t i = range.First;
    // The lines are looked at again at random (where their keys go on, or
    // end): ask for those a little ahead now.
    if (i + Fetch_Ahead < range.Last) __builtin_prefetch(text + e[i + Fetch_Ahead].Rest);
    size_t j = i + 1;
    while (j < range.Last && e[j].Key == e[i].Key) ++j;
    range.First = j;
    if (j - i > 1 && e[i].Key.Goes_On()) {
      for (size_t k = i; k < j; ++k) {
        const char* p = text + e[k].Rest;
        e[k].Key = Next_Key_Chunk(text + e[k].Start, p, Known_After(e[k].Key, letters));
        e[k].Rest = uint32_t(p - text);
      }
      Sort_By_Key(e + i, e + j);
      stack.push_back({i, j});
      continue;
    }
    // [i, j) share one key: the last line that is not empty stays. Only a
    // line without letters can be empty.
    size_t s = j;
    if (e[i].Key == Key_Chunk{0, 0})
      while (s > i && Is_Empty_Line(text + e[s - 1].Start)) --s;
    if (s == i) continue;
    const Entry keep = e[s - 1];
    size_t end = Line_Feed(text, size, keep.Rest);
    if (end > keep.Start && text[end - 1] == '\r') --end;
    e[out++] = {keep.Key, keep.Start, uint32_t(end)};
    line_bytes += end - keep.Start;
  }
  return out;
}

// The buckets the lines are spread over, in the order of their keys: one
// for each beginning of up to three letters. A bucket that would hold more
// than a group's worth of lines (a file whose lines mostly begin alike, "The
// ..." or "Tagline: ...") is split further, so that no worker is left with
// most of the sort: by the two letters after the beginning that a sample of
// its lines shares, with a bucket before and one after those for the lines
// that begin otherwise.
class Bucket_Map {
 public:
  Bucket_Map(const char* text, size_t size, size_t lines, unsigned workers, Line_Letters line_letters)
      : line_letters_(line_letters) {
    // As many buckets as keep the workers' counts (four bytes each) and
    // where each bucket begins (eight) under two bytes a line.
    const size_t room = lines * 2 / (4 * size_t(workers) + 8);
    while (letters_ < Most_Bucket_Letters && (size_t(1) << (Letter_Bits * (letters_ + 1))) <= room) ++letters_;
    const size_t first_buckets = size_t(1) << (Letter_Bits * letters_);
    heavy_.assign(first_buckets, -1);
    if (workers > 1 && letters_ > 0) Find_Heavy(text, size, workers, room - first_buckets);
    base_.resize(first_buckets + 1);
    size_t at = 0;
    for (size_t b = 0; b < first_buckets; ++b) {
      base_[b] = at;
      at += heavy_[b] < 0 ? 1 : Split_Width;
    }
    base_[first_buckets] = at;
  }

  size_t Count() const { return base_.back(); }

  // The bucket of the line that begins at `line`.
  size_t Of_Line(const char* line) const {
    const size_t b = Key_Prefix(line, letters_, line_letters_);
    if (heavy_[b] < 0) return base_[b];
    const char* p = line;
    return Of(Next_Key_Chunk(line, p, line_letters_));
  }

  // The bucket of a line whose key begins with `first`.
  size_t Of(const Key_Chunk& first) const {
    const Packed_Letters key = Letters_Of(first);
    const size_t b = size_t(Top(key, letters_));
    if (heavy_[b] < 0) return base_[b];
    const Split& split = splits_[size_t(heavy_[b])];
    const Packed_Letters head = Top(key, split.At);
    if (head != split.Shared) return base_[b] + (head < split.Shared ? 0 : Split_Width - 1);
    return base_[b] + 1 + size_t(Top(key, split.At + Split_Letters) & (Split_Values - 1));
  }

 private:
  // A split bucket: one for each two letters after the shared ones, one
  // before and one after those.
  static constexpr int Split_Letters = 2;
  static constexpr size_t Split_Values = size_t(1) << (Letter_Bits * Split_Letters);
  static constexpr size_t Split_Width = 1 + Split_Values + 1;
  static constexpr size_t Sample_Lines = 4096;

  struct Split {
    int At;                 // the letters before it are what the sample shares
    Packed_Letters Shared;  // those letters
  };

  // The first `letters` letters of a piece's.
  static Packed_Letters Top(Packed_Letters key, int letters) {
    return key >> (Letter_Bits * (Chunk_Letters - letters));
  }

  void Find_Heavy(const char* text, size_t size, unsigned workers, size_t room) {
    struct Seen {
      size_t Lines = 0;
      Packed_Letters Least = ~Packed_Letters(0), Most = 0;
    };
    std::vector<Seen> seen(heavy_.size());
    for (size_t k = 0; k < Sample_Lines; ++k) {
      const size_t start = Line_Start_From(text, size, size * k / Sample_Lines);
      if (start == size) break;
      const char* p = text + start;
      const Packed_Letters key = Letters_Of(Next_Key_Chunk(text + start, p, line_letters_));
      Seen& s = seen[size_t(Top(key, letters_))];
      ++s.Lines;
      s.Least = std::min(s.Least, key);
      s.Most = std::max(s.Most, key);
    }
    for (size_t b = 0; b < seen.size() && room >= Split_Width; ++b) {
      if (seen[b].Lines * workers * Groups_Per_Worker <= Sample_Lines) continue;
      // The letters all sampled lines of the bucket share: those the least
      // and the most of them share.
      int shared = Chunk_Letters;
      while (shared > 0 && Top(seen[b].Least, shared) != Top(seen[b].Most, shared)) --shared;
      const int at = std::clamp(shared, letters_, Chunk_Letters - Split_Letters);
      heavy_[b] = int16_t(splits_.size());
      splits_.push_back({at, Top(seen[b].Least, at)});
      room -= Split_Width;
    }
  }

  Line_Letters line_letters_;
  int letters_ = 0;
  std::vector<int16_t> heavy_;  // per first letters: its split, or -1
  std::vector<Split> splits_;
  std::vector<size_t> base_;    // per first letters: its first bucket
};

}  // namespace

namespace {

// What Read_Text read: the text's size, and whether the file (or its text)
// ended within it.
struct Text_Read {
  size_t Size = 0;
  bool At_End = false;
};

// Reads `capacity` bytes of `file` from `offset` on into `text`, by several
// readers at once, each a share of it. The text runs up to the first share
// that comes short (the end of the file) or the first Ctrl-Z.
Text_Read Read_Text(const host::Input_File& file, uint64_t offset, char* text, size_t capacity) {
  const unsigned readers = Worker_Count(capacity, Bytes_Per_Worker);
  std::vector<size_t> length(readers);
  Run_Workers(readers, [&](unsigned w) {
    auto [a, b] = Share(capacity, w, readers);
    length[w] = host::Text_Length(text + a, file.Read_At(int64_t(offset + a), text + a, b - a));
  });
  for (unsigned w = 0; w < readers; ++w) {
    auto [a, b] = Share(capacity, w, readers);
    if (length[w] < b - a) return {a + length[w], true};
  }
  return {capacity, false};
}

// Reads the whole lines of a chunk of `file` from `offset` on: as many as
// fit `capacity` bytes; one line longer than that is taken whole all the
// same. A last line without a line end gets a line feed.
void Read_Lines(const host::Input_File& file, uint64_t offset, size_t capacity, Chunk_Text& chunk) {
  while (true) {
    chunk.Bytes = {};
    chunk.Bytes.resize(capacity + 1);  // room for a line feed after a last line without one
    char* text = chunk.Bytes.data();
    const Text_Read read = Read_Text(file, offset, text, capacity);
    chunk.Size = read.Size;
    if (read.At_End) {
      if (chunk.Size > 0 && text[chunk.Size - 1] != '\n') text[chunk.Size++] = '\n';
      return;
    }
    // A full buffer: the chunk ends with its last whole line.
    const size_t feed = std::string_view(text, capacity).rfind('\n');
    if (feed != std::string_view::npos) {
      chunk.Size = feed + 1;
      chunk.Last = false;
      return;
    }
    if (capacity == Largest_Chunk) throw std::runtime_error("a line is too long to sort");
    capacity = std::min(Largest_Chunk, capacity * 2);
  }
}

// Counts the lines of the chunk, each share of it by a worker of its own,
// and ends the chunk after its first `most` lines when it has more.
void Count_Lines(Chunk_Text& chunk, size_t most) {
  const char* text = chunk.Bytes.data();
  const unsigned counters = Worker_Count(chunk.Size, Bytes_Per_Worker);
  std::vector<size_t> lines(counters);
  Run_Workers(counters, [&](unsigned w) {
    auto [a, b] = Share(chunk.Size, w, counters);
    lines[w] = size_t(host::Count_Line_Ends(text + a, text + b));
  });
  chunk.Lines = 0;
  unsigned w = 0;
  for (; w < counters && chunk.Lines + lines[w] <= most; ++w) chunk.Lines += lines[w];
  if (w == counters) return;
  // Too many lines: the chunk ends after the last one that fits.
  size_t p = Share(chunk.Size, w, counters).first;
  for (; chunk.Lines < most; ++chunk.Lines) p = Line_Feed(text, chunk.Size, p) + 1;
  chunk.Size = p;
  chunk.Last = false;
}

// The text of a chunk in use.
struct Chunk_Bytes {
  const char* Text;
  size_t Size;
};

// Per worker, and in each bucket, the lines of its share of the text: first
// how many, then where the worker's next entry of the bucket goes.
using Bucket_Counts = std::vector<std::vector<uint32_t>>;

Bucket_Counts Count_Per_Bucket(const Chunk_Bytes& chunk, const Bucket_Map& map, unsigned workers) {
  const char* t = chunk.Text;
  Bucket_Counts counts(workers, std::vector<uint32_t>(map.Count(), 0));
  Run_Workers(workers, [&](unsigned w) {
    auto [a, b] = Share(chunk.Size, w, workers);
    std::vector<uint32_t>& count = counts[w];
    for (size_t s = Line_Start_From(t, chunk.Size, a); s < b; s = Line_Feed(t, chunk.Size, s) + 1)
      ++count[map.Of_Line(t + s)];
  });
  return counts;
}

// Turns the counts into the places of each worker's entries; returns where
// each bucket's entries begin, and where the last one's end.
std::vector<size_t> Bucket_Starts(Bucket_Counts& counts, size_t buckets) {
  std::vector<size_t> start(buckets + 1);
  size_t placed = 0;
  for (size_t b = 0; b < buckets; ++b) {
    start[b] = placed;
    for (std::vector<uint32_t>& count : counts) {
      const uint32_t c = count[b];
      count[b] = uint32_t(placed);  // from now on: where the worker's next entry goes
      placed += c;
    }
  }
  start[buckets] = placed;
  return start;
}

// Each worker puts the entries of its share's lines in their places.
void Place_Entries(const Chunk_Bytes& chunk, const Bucket_Map& map, Line_Letters letters,
                   Bucket_Counts& places, Entry* e) {
  const char* t = chunk.Text;
  const unsigned workers = unsigned(places.size());
  Run_Workers(workers, [&](unsigned w) {
    auto [a, b] = Share(chunk.Size, w, workers);
    std::vector<uint32_t>& next = places[w];
    for (size_t s = Line_Start_From(t, chunk.Size, a); s < b;) {
      const char* p = t + s;
      const Key_Chunk key = Next_Key_Chunk(t + s, p, letters);
      const size_t rest = size_t(p - t);
      e[next[map.Of(key)]++] = {key, uint32_t(s), uint32_t(rest)};
      s = Line_Feed(t, chunk.Size, rest) + 1;
    }
  });
}

// The buckets in groups of neighbours, each of about `group_lines` lines
// or more (a bucket is never split); empty groups are left out.
std::vector<Group> Groups_Of(const std::vector<size_t>& bucket_start, size_t group_lines) {
  std::vector<Group> groups;
  const size_t buckets = bucket_start.size() - 1;
  for (size_t b = 0, end; b < buckets; b = end) {
    end = b + 1;
    while (end < buckets && bucket_start[end] - bucket_start[b] < group_lines) ++end;
    if (bucket_start[end] > bucket_start[b])
      groups.push_back({bucket_start[b], bucket_start[end], b, end, 0, 0});
  }
  return groups;
}

}  // namespace

Chunk_Text Read_Chunk(const host::Input_File& file, uint64_t offset, const Chunk_Limits& limits) {
  Chunk_Text chunk;
  Read_Lines(file, offset, std::clamp<size_t>(limits.Max_Bytes, 1, Largest_Chunk), chunk);
  Count_Lines(chunk, std::max<size_t>(limits.Max_Lines, 1));
  chunk.Next_Offset = offset + chunk.Size;
  return chunk;
}

Chunk_Sort::Chunk_Sort(Chunk_Text text, host::Text_Encoding file)
    : text_(std::move(text)), letters_(Letters_Of_File(file)) {
  const size_t n = text_.Lines;
  const Chunk_Bytes chunk{text_.Bytes.data(), text_.Size};
  const unsigned workers = Worker_Count(n, Lines_Per_Worker);
  const Bucket_Map map(chunk.Text, chunk.Size, n, workers, letters_);
  // Each worker takes an equal share of the text and counts how many of its
  // lines fall into each bucket; once the counts are added up, each puts its
  // lines' entries in their places.
  Bucket_Counts places = Count_Per_Bucket(chunk, map, workers);
  bucket_start_ = Bucket_Starts(places, map.Count());
  entries_.resize(n);  // every place is written below
  Place_Entries(chunk, map, letters_, places, entries_.data());
  groups_ = Groups_Of(bucket_start_, std::max<size_t>(1, n / (workers * Groups_Per_Worker)));
}

void Chunk_Sort::Sort_Group(Group& group, std::vector<Range>& stack) {
  size_t out = group.First;
  for (size_t b = group.First_Bucket; b < group.Last_Bucket; ++b)
    out = Sort_Bucket(text_.Bytes.data(), text_.Size, letters_, entries_.data(), bucket_start_[b],
                      bucket_start_[b + 1], out, group.Line_Bytes, stack);
  group.Kept = out - group.First;
}

void Chunk_Sort::Write_Group(const Group& group, uint64_t at, std::string_view line_end,
                             Out_Buffer& out) const {
  const char* t = text_.Bytes.data();
  const Entry* e = entries_.data();
  out.Move_To(at);
  const size_t first = group.First, last = first + group.Kept;
  for (size_t k = first; k < last; ++k) {
    if (k + Fetch_Ahead < last) __builtin_prefetch(t + e[k + Fetch_Ahead].Start);
    out.Add({t + e[k].Start, e[k].Rest - e[k].Start}, line_end);
  }
  out.Flush();
}

Chunk_Sort::Written Chunk_Sort::Sort_And_Write(Byte_Sink& sink, uint64_t offset, std::string_view line_end,
                                               size_t buffer_room) {
  const unsigned workers = Worker_Count(text_.Lines, Lines_Per_Worker);
  const size_t buffer_bytes = std::clamp<size_t>(buffer_room / workers, Least_Buffer, Most_Buffer);
  Ordered_Writes order(groups_.size(), offset);
  Run_Workers(workers, [&](unsigned) {
    Out_Buffer out(sink, buffer_bytes);
    std::vector<Range> stack;
    try {
      for (Ordered_Writes::Task task; (task = order.Next()).Kind != Ordered_Writes::Task_Kind::Done;) {
        Group& group = groups_[task.Group];
        if (task.Kind == Ordered_Writes::Task_Kind::Write) {
          Write_Group(group, task.At, line_end, out);
          continue;
        }
        Sort_Group(group, stack);
        order.Sorted(task.Group, group.Line_Bytes + group.Kept * line_end.size());
      }
    } catch (...) {
      order.Failed();
      throw;
    }
  });
  Written written;
  for (const Group& group : groups_) written.Lines += group.Kept;
  written.Bytes = order.End() - offset;
  return written;
}

}  // namespace zphdupe
