#include "host/terminfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host/system_call.h"

namespace host {
namespace {

// Magic numbers: 16-bit numbers, and 32-bit numbers (ncurses 6.1 on).
constexpr int Magic_Legacy = 0432;
constexpr int Magic_32 = 01036;
// An entry is never bigger (the format's own limit for the 32-bit layout).
constexpr size_t Max_Entry = 32768;

// Positions of the key strings among the standard string capabilities, in
// the fixed order of the format.
struct Standard_Key {
  int Index;
  const char* Name;
};
constexpr Standard_Key Standard_Keys[] = {
    {55, "kbs"},   {59, "kdch1"}, {61, "kcud1"},  {66, "kf1"},   {67, "kf10"},  {68, "kf2"},
    {69, "kf3"},   {70, "kf4"},   {71, "kf5"},    {72, "kf6"},   {73, "kf7"},   {74, "kf8"},
    {75, "kf9"},   {76, "khome"}, {77, "kich1"},  {79, "kcub1"}, {81, "knp"},   {82, "kpp"},
    {83, "kcuf1"}, {84, "kind"},  {85, "kri"},    {87, "kcuu1"}, {148, "kcbt"},  {164, "kend"},
    {165, "kent"}, {191, "kDC"},
    {194, "kEND"}, {199, "kHOM"}, {200, "kIC"},   {201, "kLFT"}, {204, "kNXT"}, {206, "kPRV"},
    {210, "kRIT"},
};
constexpr int F11_Index = 216;  // kf11 to kf63 follow one another
constexpr int F63_Index = 268;
// The position of "colors" among the standard numbers.
constexpr size_t Colors_Index = 13;

// Reads little-endian numbers from the entry, failing past its end.
class Reader {
 public:
  explicit Reader(std::string_view d) : d_(d) {}
  bool Short(size_t at, int& v) const {
    if (at + 2 > d_.size()) return false;
    v = int16_t(uint16_t(uint8_t(d_[at]) | (uint8_t(d_[at + 1]) << 8)));
    return true;
  }
  // A number of the entry's number section: 16 or 32 bits (`size`).
  bool Number(size_t at, size_t size, int& v) const {
    if (size == 2) return Short(at, v);
    if (at + 4 > d_.size()) return false;
    uint32_t u = 0;
    for (size_t i = 0; i < 4; ++i) u |= uint32_t(uint8_t(d_[at + i])) << (8 * i);
    v = int32_t(u);
    return true;
  }
  bool Byte(size_t at, int& v) const {
    if (at >= d_.size()) return false;
    v = int8_t(d_[at]);
    return true;
  }
  // The NUL-ended string at `at` inside [table, table + size).
  bool String(size_t table, size_t size, int offset, std::string& out) const {
    if (offset < 0 || size_t(offset) >= size || table + size > d_.size()) return false;
    std::string_view t = d_.substr(table, size);
    size_t end = t.find('\0', size_t(offset));
    if (end == std::string_view::npos) return false;
    out.assign(t.substr(size_t(offset), end - size_t(offset)));
    return true;
  }
  size_t Size() const { return d_.size(); }

 private:
  std::string_view d_;
};

bool Is_Key_Name(std::string_view name) { return name.size() >= 2 && name[0] == 'k'; }

// The extended section: its key strings are added to `out`, and so are the
// booleans that are set and RGB in any of its forms.
bool Parse_Extended(const Reader& r, size_t at, size_t number_size, Terminfo& out) {
  if (at % 2) ++at;
  if (at >= r.Size()) return true;  // there is none
  int bools, nums, strs, items, table_size;
  if (!r.Short(at, bools) || !r.Short(at + 2, nums) || !r.Short(at + 4, strs) ||
      !r.Short(at + 6, items) || !r.Short(at + 8, table_size))
    return false;
  if (bools < 0 || nums < 0 || strs < 0 || table_size < 0) return false;
  const size_t bool_values = at + 10;
  at = bool_values + size_t(bools);
  if (at % 2) ++at;
  const size_t number_values = at;
  at += size_t(nums) * number_size;
  size_t values = at;                                  // string offsets
  size_t names = values + size_t(strs) * 2;            // name offsets
  size_t table = names + size_t(bools + nums + strs) * 2;
  size_t size = size_t(table_size);
  if (table + size > r.Size()) return false;
  // The table holds the string values first, then the names; the names
  // start after the last value.
  size_t names_start = 0;
  std::vector<std::string> value(static_cast<size_t>(strs));
  std::vector<bool> present(static_cast<size_t>(strs), false);
  for (int i = 0; i < strs; ++i) {
    int off;
    if (!r.Short(values + size_t(i) * 2, off)) return false;
    if (off < 0) continue;  // absent or cancelled
    if (!r.String(table, size, off, value[size_t(i)])) return false;
    present[size_t(i)] = true;
    names_start = std::max(names_start, size_t(off) + value[size_t(i)].size() + 1);
  }
  if (names_start > size) return false;
  // The name of extended capability k: the booleans, the numbers, then the
  // strings.
  auto name_of = [&](int k, std::string& name) {
    int off;
    return r.Short(names + size_t(k) * 2, off) &&
           r.String(table + names_start, size - names_start, off, name);
  };
  std::string name;
  for (int i = 0; i < bools; ++i) {
    int set;
    if (!r.Byte(bool_values + size_t(i), set) || !name_of(i, name)) return false;
    if (set == 1) out.Flags.push_back(name);
  }
  for (int i = 0; i < nums; ++i) {
    int n;
    if (!r.Number(number_values + size_t(i) * number_size, number_size, n) || !name_of(bools + i, name))
      return false;
    if (n >= 0 && name == "RGB") out.Flags.push_back(name);
  }
  for (int i = 0; i < strs; ++i) {
    if (!present[size_t(i)]) continue;
    if (!name_of(bools + nums + i, name)) return false;
    if (Is_Key_Name(name)) out.Keys.emplace_back(name, std::move(value[size_t(i)]));
    if (name == "RGB") out.Flags.push_back(name);
  }
  return true;
}

bool Parse(std::string_view data, Terminfo& out) {
  Reader r(data);
  int magic, names_size, bools, nums, strs, table_size;
  if (!r.Short(0, magic) || !r.Short(2, names_size) || !r.Short(4, bools) || !r.Short(6, nums) ||
      !r.Short(8, strs) || !r.Short(10, table_size))
    return false;
  if (magic != Magic_Legacy && magic != Magic_32) return false;
  if (names_size < 0 || bools < 0 || nums < 0 || strs < 0 || table_size < 0) return false;
  const size_t number_size = magic == Magic_32 ? 4 : 2;
  size_t at = 12 + size_t(names_size) + size_t(bools);
  if (at % 2) ++at;
  if (size_t(nums) > Colors_Index && !r.Number(at + Colors_Index * number_size, number_size, out.Colors))
    return false;
  if (out.Colors < 0) out.Colors = -1;  // absent or cancelled
  at += size_t(nums) * number_size;
  const size_t offsets = at;
  const size_t table = offsets + size_t(strs) * 2;
  const size_t size = size_t(table_size);
  if (table + size > data.size()) return false;

  auto add = [&](int index, std::string name) {
    int off;
    std::string value;
    if (index >= strs || !r.Short(offsets + size_t(index) * 2, off) || off < 0) return true;
    if (!r.String(table, size, off, value)) return false;
    out.Keys.emplace_back(std::move(name), std::move(value));
    return true;
  };
  for (const Standard_Key& k : Standard_Keys)
    if (!add(k.Index, k.Name)) return false;
  for (int i = F11_Index; i <= F63_Index; ++i)
    if (!add(i, "kf" + std::to_string(11 + i - F11_Index))) return false;
  return Parse_Extended(r, table + size, number_size, out);
}

// The whole file, if it is a plain file of a sensible size.
bool Read_Small_File(const std::string& path, std::string& out) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= Max_Entry;
  if (ok) {
    out.resize(size_t(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
      ssize_t n = Retry_On_Interrupt([&] { return read(fd, out.data() + got, out.size() - got); });
      if (n <= 0) break;
      got += size_t(n);
    }
    out.resize(got);
  }
  close(fd);
  return ok;
}

}  // namespace

std::string_view Terminfo::Get(std::string_view name) const {
  for (const auto& [n, v] : Keys)
    if (n == name) return v;
  return {};
}

bool Parse_Terminfo(std::string_view data, Terminfo& out) {
  out = Terminfo{};
  if (Parse(data, out)) return true;
  out = Terminfo{};
  return false;
}

bool Load_Terminfo(const std::string& term, Terminfo& out) {
  out = Terminfo{};
  if (term.empty() || term.size() > 255 || term.find('/') != std::string::npos || term == "." ||
      term == "..")
    return false;
  std::vector<std::string> dirs;
  if (const char* t = std::getenv("TERMINFO"); t && *t) dirs.emplace_back(t);
  if (const char* home = std::getenv("HOME"); home && *home) dirs.push_back(std::string(home) + "/.terminfo");
  const char* system_dirs[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  if (const char* list = std::getenv("TERMINFO_DIRS"); list && *list) {
    std::string_view rest = list;
    for (;;) {
      size_t colon = rest.find(':');
      std::string_view d = rest.substr(0, colon);
      if (d.empty()) {
        for (const char* s : system_dirs) dirs.emplace_back(s);  // an empty entry: the usual places
      } else {
        dirs.emplace_back(d);
      }
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* s : system_dirs) dirs.emplace_back(s);

  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", unsigned(uint8_t(term[0])));
  std::string data;
  for (const std::string& d : dirs) {
    for (const std::string& sub : {std::string(1, term[0]), std::string(hex)}) {
      if (Read_Small_File(d + "/" + sub + "/" + term, data) && Parse_Terminfo(data, out)) return true;
    }
  }
  return false;
}

}  // namespace host
