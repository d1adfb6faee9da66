// What an outside sort's copy is held against: the lines of a file as a
// multiset (each line as often as it stands, in any order).
//
// Each line's bytes go through a keyed 128-bit hash (SipHash-2-4), and the
// digest is the number of lines with the sum of their hashes (modulo
// 2^128). The key is drawn anew for each run, and no outside program knows
// it, so no program can make up other lines whose digest comes out the same
// but by a chance of about 2^-128, whatever it does. A sum and not an
// exclusive-or: in that, two equal lines would cancel each other out, and a
// copy that gave up a pair of equal lines for another pair would pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zphdupe {

struct Digest_Key {
  uint64_t K0 = 0, K1 = 0;
};

// A key that no other program can know (host::System_Random_Bits).
Digest_Key Random_Digest_Key();

struct Hash_128 {
  uint64_t Low = 0, High = 0;
  bool operator==(const Hash_128&) const = default;
};

// SipHash-2-4 with its 128-bit output: the first eight bytes of the output
// are Low, little-endian, the next eight High.
Hash_128 Line_Hash(const Digest_Key& key, std::string_view bytes);

class Lines_Digest {
 public:
  explicit Lines_Digest(const Digest_Key& key) : key_(key) {}
  void Add(std::string_view line);
  uint64_t Lines() const { return lines_; }
  const Digest_Key& Key() const { return key_; }
  // The same lines as a multiset (the two made with the same key).
  bool Same_Lines(const Lines_Digest& other) const { return lines_ == other.lines_ && sum_ == other.sum_; }

 private:
  Digest_Key key_;
  uint64_t lines_ = 0;
  Hash_128 sum_;
};

// The digest of the lines of the file at `host_path` (line_reader.h). A
// file that cannot be read is the run-time error stop.
Lines_Digest Digest_Of_File(const std::string& host_path, const Digest_Key& key);

}  // namespace zphdupe
