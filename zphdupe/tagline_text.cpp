#include "zphdupe/tagline_text.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "host/dos_file.h"

namespace zphdupe {

namespace {

constexpr char Ctrl_Z = 0x1A;

}  // namespace

Text_Lines::Text_Lines(host::Big_Vector<char> bytes, size_t size) : bytes_(std::move(bytes)) {
  const char* text = bytes_.data();
  if (const void* z = std::memchr(text, Ctrl_Z, size)) size = size_t(static_cast<const char*>(z) - text);

  spans_.reserve(size_t(host::Count_Line_Ends(text, text + size)) + 1);

  size_t pos = 0;
  while (pos < size) {
    const void* nl = std::memchr(text + pos, '\n', size - pos);
    size_t end = nl ? size_t(static_cast<const char*>(nl) - text) : size;
    size_t next = nl ? end + 1 : size;
    if (end > pos && text[end - 1] == '\r') --end;
    if (end - pos > std::numeric_limits<uint32_t>::max() ||
        spans_.size() == std::numeric_limits<uint32_t>::max())
      throw std::runtime_error("a text file is too large to sort");
    spans_.push_back({pos, uint32_t(end - pos)});
    pos = next;
  }
}

Text_Lines Read_Text_Lines(const std::string& host_path) {
  // A regular file only, opened without ever waiting on a FIFO or a device.
  host::Input_File file(host_path);

  // The size found now is only a first guess: the file may grow meanwhile.
  host::Big_Vector<char> bytes(size_t(file.Size()) + 1);
  size_t size = 0;
  while (true) {
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    size_t n = file.Read(bytes.data() + size, bytes.size() - size);
    if (n == 0) break;
    size += n;
  }
  return Text_Lines(std::move(bytes), size);
}

Text_Lines Text_Lines_Of(std::string_view text) {
  host::Big_Vector<char> bytes(text.size() + 1);  // never empty: data() is a real address
  std::memcpy(bytes.data(), text.data(), text.size());
  return Text_Lines(std::move(bytes), text.size());
}

}  // namespace zphdupe
