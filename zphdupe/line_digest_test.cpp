/*
 * Checks the hash against fixed outputs for two messages, and checks that a digest matches the
 * same lines in another order but not a copy with any of several small changes. It also checks
 * that two random keys hash a line differently.
 */
#include "zphdupe/line_digest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adds the lines in the order given, so two digests of one list differ only in key.
zphdupe::Lines_Digest Digest(const zphdupe::Digest_Key& key, const std::vector<std::string>& lines) {
  zphdupe::Lines_Digest digest(key);
  for (const std::string& line : lines) digest.Add(line);
  return digest;
}

}  // namespace

TEST(Line_Hash, IsSipHash24With128BitOutput) {
  // The key 00 01 .. 0F and the messages of none and of 15 bytes 00 01 02
  // ... 0E (a whole word and a part), as the hash's authors give its outputs.
  const zphdupe::Digest_Key key{0x0706050403020100u, 0x0F0E0D0C0B0A0908u};
  std::string message;
  // Sixteen bytes are built but only the first 15 are hashed: one whole word and a seven-byte
  // tail.
  for (int i = 0; i < 16; ++i) message += char(i);
  EXPECT_EQ(zphdupe::Line_Hash(key, ""), (zphdupe::Hash_128{0xe6a825ba047f81a3u, 0x930255c71472f66du}));
  EXPECT_EQ(zphdupe::Line_Hash(key, message.substr(0, 15)),
            (zphdupe::Hash_128{0x11a8b03399e99354u, 0xd9c3cf970fec087eu}));
}

TEST(Lines_Digest, TellsTheSameLinesInAnyOrderFromAnyOther) {
  const zphdupe::Digest_Key key = zphdupe::Random_Digest_Key();
  const std::vector<std::string> file = {"Moon", "apple", "Zoo", "apple", "moon!", ""};
  // The same six lines, two of them equal, in another order.
  EXPECT_TRUE(Digest(key, file).Same_Lines(Digest(key, {"", "apple", "apple", "Moon", "moon!", "Zoo"})));
  struct Case {
    const char* what;
    std::vector<std::string> copy;
  };
  const Case cases[] = {
      {"a line cut short", {"Moon", "apple", "Zo", "apple", "moon!", ""}},
      {"a line twice in place of another", {"Moon", "apple", "Moon", "apple", "moon!", ""}},
      {"a pair for another pair", {"Moon", "pearl", "Zoo", "pearl", "moon!", ""}},
      {"an empty line more", {"Moon", "apple", "Zoo", "apple", "moon!", "", ""}},
      {"a line end inside a line", {"Moon", "apple", "Zoo", "apple", "moon!\r", ""}},
  };
  // Each copy is digested with the file's key, as Same_Lines requires.
  for (const Case& c : cases) EXPECT_FALSE(Digest(key, file).Same_Lines(Digest(key, c.copy))) << c.what;
  // Another run, another key: the hashes differ.
  const zphdupe::Digest_Key other = zphdupe::Random_Digest_Key();
  EXPECT_NE(zphdupe::Line_Hash(key, "Moon"), zphdupe::Line_Hash(other, "Moon"));
}
