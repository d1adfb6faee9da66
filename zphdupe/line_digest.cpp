#include "zphdupe/line_digest.h"

#include "host/system_info.h"
#include "zphdupe/line_reader.h"

namespace zphdupe {

namespace {

uint64_t Rotate_Left(uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

// The four words of the hash's state and its round.
struct Sip_State {
  uint64_t V0, V1, V2, V3;

  void Round() {
    V0 += V1;
    V1 = Rotate_Left(V1, 13);
    V1 ^= V0;
    V0 = Rotate_Left(V0, 32);
    V2 += V3;
    V3 = Rotate_Left(V3, 16);
    V3 ^= V2;
    V0 += V3;
    V3 = Rotate_Left(V3, 21);
    V3 ^= V0;
    V2 += V1;
    V1 = Rotate_Left(V1, 17);
    V1 ^= V2;
    V2 = Rotate_Left(V2, 32);
  }
  // Two rounds per word of the message.
  void Take(uint64_t word) {
    V3 ^= word;
    Round();
    Round();
    V0 ^= word;
  }
  // Four rounds, then the state folded into one word of output.
  uint64_t Output() {
    for (int i = 0; i < 4; ++i) Round();
    return V0 ^ V1 ^ V2 ^ V3;
  }
};

// Up to eight bytes as a little-endian word.
uint64_t Little_Endian(std::string_view bytes) {
  uint64_t word = 0;
  for (size_t i = 0; i < bytes.size(); ++i) word |= uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return word;
}

}  // namespace

Digest_Key Random_Digest_Key() {
  auto word = [] { return uint64_t(host::System_Random_Bits()) << 32 | host::System_Random_Bits(); };
  return {word(), word()};
}

Hash_128 Line_Hash(const Digest_Key& key, std::string_view bytes) {
  Sip_State s{key.K0 ^ 0x736f6d6570736575u, key.K1 ^ 0x646f72616e646f6du, key.K0 ^ 0x6c7967656e657261u,
              key.K1 ^ 0x7465646279746573u};
  s.V1 ^= 0xee;  // the 128-bit output
  const size_t whole = bytes.size() / 8 * 8;
  for (size_t at = 0; at < whole; at += 8) s.Take(Little_Endian(bytes.substr(at, 8)));
  // The last bytes, with the length's lowest byte at the top.
  s.Take(Little_Endian(bytes.substr(whole)) | uint64_t(bytes.size()) << 56);
  Hash_128 hash;
  s.V2 ^= 0xee;
  hash.Low = s.Output();
  s.V1 ^= 0xdd;
  hash.High = s.Output();
  return hash;
}

void Lines_Digest::Add(std::string_view line) {
  const Hash_128 h = Line_Hash(key_, line);
  sum_.Low += h.Low;
  sum_.High += h.High + (sum_.Low < h.Low ? 1 : 0);  // the carry
  ++lines_;
}

Lines_Digest Digest_Of_File(const std::string& host_path, const Digest_Key& key) {
  Lines_Digest digest(key);
  Line_Reader reader(host_path);
  for (std::string_view line; reader.Next(line);) digest.Add(line);
  return digest;
}

}  // namespace zphdupe
