#include "zphdupe/dupe_lines.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <numeric>
#include <thread>
#include <utility>

#include "host/ascii.h"
#include "host/system_info.h"

namespace zphdupe {

namespace {

// 1 to 26 for the letters A to Z in either case, 0 for every other byte.
constexpr std::array<uint8_t, 256> Letter_Codes = [] {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c)
    if (host::Is_Ascii_Letter(char(c))) t[size_t(c)] = uint8_t(host::Upper_Ascii(char(c)) - 'A' + 1);
  return t;
}();

uint8_t Letter_Code(char c) { return Letter_Codes[static_cast<unsigned char>(c)]; }

// Walks the letters of a line: Next gives 1..26 per letter, 0 at the end.
class Letter_Walk {
 public:
  explicit Letter_Walk(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}
  uint8_t Next() {
    while (p_ < end_) {
      uint8_t code = Letter_Code(*p_++);
      if (code != 0) return code;
    }
    return 0;
  }

 private:
  const char* p_;
  const char* end_;
};

// The sort takes the letters of a key a chunk at a time. A chunk is two
// numbers of up to Half_Letters letters each, five bits a letter, the first
// letter highest, padded with zeros, so that chunks compare as numbers the
// way their letters do (a shorter chunk before a longer one). The lowest bit
// of the second number tells that the key goes on after the chunk. Only the
// lines whose chunks are equal and go on need their next chunks, so most
// lines are looked at once, up to their first letters, in file order.
constexpr int Half_Letters = 12;

struct Chunk {
  uint64_t High;
  uint64_t Low;
  bool operator==(const Chunk&) const = default;
  bool Goes_On() const { return (Low & 1) != 0; }
};

struct Sort_Entry {
  Chunk Key;        // the current chunk of the line's key
  uint32_t Line;
  uint32_t Resume;  // where in the line the letters after the chunk begin
};

// The chunk of `line` that begins at byte `from`; `from` moves past it.
Chunk Next_Chunk(std::string_view line, uint32_t& from) {
  uint64_t half[2] = {0, 0};
  int letters = 0;
  const char* begin = line.data();
  const char* end = begin + line.size();
  const char* p = begin + from;
  for (; p < end; ++p) {
    uint8_t code = Letter_Code(*p);
    if (code == 0) continue;
    if (letters == 2 * Half_Letters) break;
    uint64_t& h = half[letters / Half_Letters];
    h = (h << 5) | code;
    ++letters;
  }
  for (int i = 0; i < 2; ++i) {
    int in_half = std::clamp(letters - i * Half_Letters, 0, Half_Letters);
    half[i] <<= 5 * (Half_Letters - in_half);
  }
  from = uint32_t(p - begin);
  return {half[0], (half[1] << 1) | (p < end ? 1 : 0)};
}

// Sorts by chunk; equal chunks keep the file's order.
void Sort_By_Chunk(host::Big_Vector<Sort_Entry>::iterator first,
                   host::Big_Vector<Sort_Entry>::iterator last) {
  std::sort(first, last, [](const Sort_Entry& a, const Sort_Entry& b) {
    if (a.Key.High != b.Key.High) return a.Key.High < b.Key.High;
    if (a.Key.Low != b.Key.Low) return a.Key.Low < b.Key.Low;
    return a.Line < b.Line;
  });
}

// Entries (of a bucket, or of all lines) are sorted by their first chunks;
// a run of equal chunks that goes on is sorted again by the next chunks, and
// so on. Marks where each run of equal keys begins.
void Sort_Range(const Text_Lines& lines, host::Big_Vector<Sort_Entry>& entries, size_t first,
                size_t last, host::Big_Vector<uint8_t>& new_key) {
  Sort_By_Chunk(entries.begin() + ptrdiff_t(first), entries.begin() + ptrdiff_t(last));
  std::vector<std::pair<size_t, size_t>> ranges = {{first, last}};
  while (!ranges.empty()) {
    auto [s, e] = ranges.back();
    ranges.pop_back();
    for (size_t i = s; i < e;) {
      size_t j = i + 1;
      while (j < e && entries[j].Key == entries[i].Key) ++j;
      new_key[i] = 1;
      if (j - i > 1 && entries[i].Key.Goes_On()) {
        for (size_t k = i; k < j; ++k)
          entries[k].Key = Next_Chunk(lines.Line(entries[k].Line), entries[k].Resume);
        Sort_By_Chunk(entries.begin() + ptrdiff_t(i), entries.begin() + ptrdiff_t(j));
        ranges.emplace_back(i, j);
      } else {
        for (size_t k = i + 1; k < j; ++k) new_key[k] = 0;
      }
      i = j;
    }
  }
}

// The lines are spread over buckets by the first three letters of their
// keys: the top bits of a first chunk.
constexpr int Bucket_Letters = 3;
constexpr size_t Buckets = size_t(1) << (5 * Bucket_Letters);

size_t Bucket_Of(const Chunk& chunk) { return size_t(chunk.High >> (5 * (Half_Letters - Bucket_Letters))); }

size_t Bucket_Of(std::string_view line) {
  size_t bucket = 0;
  int letters = 0;
  for (char c : line) {
    uint8_t code = Letter_Code(c);
    if (code == 0) continue;
    bucket = (bucket << 5) | code;
    if (++letters == Bucket_Letters) return bucket;
  }
  return bucket << (5 * (Bucket_Letters - letters));
}

// Each worker gets at least this many lines: for fewer, starting a thread
// costs more than it saves.
constexpr size_t Lines_Per_Worker = 65536;

// The processors this process may run on.
unsigned Usable_Cores() { return host::Usable_Processors(); }

unsigned Worker_Count(size_t lines) {
  unsigned cores = Usable_Cores();
  return unsigned(std::clamp<size_t>(lines / Lines_Per_Worker, 1, std::min(cores, 8u)));
}

// Runs work(0) .. work(count - 1) at once, work(0) on the calling thread.
template <class Work>
void Run_Workers(unsigned count, const Work& work) {
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < count; ++w) threads.emplace_back(work, w);
  work(0);
  for (std::thread& t : threads) t.join();
}

}  // namespace

int Compare_Letter_Keys(std::string_view a, std::string_view b) {
  Letter_Walk wa(a), wb(b);
  while (true) {
    uint8_t ca = wa.Next(), cb = wb.Next();
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

Key_Order Letter_Key_Order(const Text_Lines& lines) {
  const size_t n = lines.Count();
  const unsigned workers = Worker_Count(n);
  host::Big_Vector<Sort_Entry> entries(n);
  Key_Order order;
  order.New_Key.resize(n);  // every place is written by the sort

  if (workers == 1) {
    for (size_t i = 0; i < n; ++i) {
      uint32_t from = 0;
      Chunk chunk = Next_Chunk(lines.Line(i), from);
      entries[i] = {chunk, uint32_t(i), from};
    }
    Sort_Range(lines, entries, 0, n, order.New_Key);
  } else {
    // Each worker takes an equal share of the lines and counts how many of
    // them fall into each bucket (the first three letters of the key); once
    // the counts are added up, each puts its lines' entries in their places.
    std::vector<std::vector<uint32_t>> counts(workers, std::vector<uint32_t>(Buckets, 0));
    auto share = [n, workers](unsigned w) {
      return std::pair<size_t, size_t>(n * w / workers, n * (w + 1) / workers);
    };
    Run_Workers(workers, [&](unsigned w) {
      auto [first, last] = share(w);
      for (size_t i = first; i < last; ++i) ++counts[w][Bucket_Of(lines.Line(i))];
    });
    std::vector<size_t> bucket_start(Buckets + 1, 0);
    size_t at = 0;
    for (size_t b = 0; b < Buckets; ++b) {
      bucket_start[b] = at;
      for (unsigned w = 0; w < workers; ++w) {
        uint32_t c = counts[w][b];
        counts[w][b] = uint32_t(at);  // from now on: where the worker's next entry goes
        at += c;
      }
    }
    bucket_start[Buckets] = at;
    Run_Workers(workers, [&](unsigned w) {
      auto [first, last] = share(w);
      for (size_t i = first; i < last; ++i) {
        uint32_t from = 0;
        Chunk chunk = Next_Chunk(lines.Line(i), from);
        entries[counts[w][Bucket_Of(chunk)]++] = {chunk, uint32_t(i), from};
      }
    });
    // Then the workers sort the buckets, each taking the next one not yet
    // taken.
    std::atomic<size_t> next_bucket{0};
    Run_Workers(workers, [&](unsigned) {
      for (size_t b; (b = next_bucket.fetch_add(1)) < Buckets;)
        if (bucket_start[b] < bucket_start[b + 1])
          Sort_Range(lines, entries, bucket_start[b], bucket_start[b + 1], order.New_Key);
    });
  }

  order.Lines.resize(n);
  for (size_t i = 0; i < n; ++i) order.Lines[i] = entries[i].Line;
  return order;
}

Key_Order Order_As_Is(const Text_Lines& lines) {
  const size_t n = lines.Count();
  Key_Order order;
  order.Lines.resize(n);
  std::iota(order.Lines.begin(), order.Lines.end(), 0u);
  order.New_Key.resize(n);
  for (size_t i = 0; i < n; ++i)
    order.New_Key[i] = i == 0 || Compare_Letter_Keys(lines.Line(i - 1), lines.Line(i)) != 0;
  return order;
}

host::Big_Vector<std::string_view> Survivors(const Text_Lines& lines, const Key_Order& order) {
  const size_t n = order.Lines.size();
  host::Big_Vector<std::string_view> kept;
  kept.reserve(size_t(std::count(order.New_Key.begin(), order.New_Key.end(), 1)) + 1);
  for (size_t s = 0; s < n;) {
    size_t e = s + 1;
    while (e < n && !order.New_Key[e]) ++e;
    for (size_t i = e; i > s; --i) {
      std::string_view line = lines.Line(order.Lines[i - 1]);
      if (!line.empty()) {
        kept.push_back(line);
        break;
      }
    }
    s = e;
  }
  if (kept.empty() && n > 0) kept.push_back({});  // nothing but empty lines
  return kept;
}

}  // namespace zphdupe
