#include "host/terminfo.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "testsupport/test_files.h"

namespace host {
namespace {

using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Write_File;

// Output of a shell command; empty when it fails.
std::string Command_Output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  return pclose(p) == 0 ? out : std::string();
}

// The value of a capability as infocmp writes it (\E, ^X, \\, octal ...).
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '^' && i + 1 < s.size()) {
      char n = s[++i];
      out += n == '?' ? char(0x7F) : char(n & 0x1F);
    } else if (c == '\\' && i + 1 < s.size()) {
      char n = s[++i];
      static const std::map<char, char> Escapes = {{'E', '\x1b'}, {'e', '\x1b'}, {'n', '\n'}, {'r', '\r'},
                                                  {'t', '\t'},   {'b', '\b'},   {'f', '\f'}, {'s', ' '}};
      if (n >= '0' && n <= '7') {
        int v = n - '0';
        for (int k = 0; k < 2 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7'; ++k) v = v * 8 + (s[++i] - '0');
        out += v == 0 ? char(0x80) : char(v);
      } else {
        auto named = Escapes.find(n);
        out += named != Escapes.end() ? named->second : n;  // \\ \^ \, \: stand for themselves
      }
    } else {
      out += c;
    }
  }
  return out;
}

// The key strings infocmp reports for an entry (extended ones included).
std::map<std::string, std::string> Infocmp_Keys(const std::string& term) {
  std::map<std::string, std::string> keys;
  std::string text = Command_Output("infocmp -1 -x -q '" + term + "' 2>/dev/null");
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    std::string line = text.substr(at, end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    if (line.empty() || line[0] != '\t') continue;
    line = line.substr(1);
    if (!line.empty() && line.back() == ',') line.pop_back();
    size_t eq = line.find('=');
    if (eq == std::string::npos || line[0] != 'k') continue;
    keys[line.substr(0, eq)] = Unescape(line.substr(eq + 1));
  }
  return keys;
}

// Every key string that the parser keeps matches what the terminfo library's
// own tool reads from the same file, for the entries of the terminals people
// use.
TEST(Terminfo, ReadsWhatInfocmpReads) {
  if (Command_Output("infocmp -V 2>/dev/null").empty()) GTEST_SKIP() << "infocmp is not installed";
  int compared = 0;
  for (std::string term : {"xterm", "xterm-256color", "rxvt-unicode-256color", "st-256color", "linux",
                           "screen", "tmux-256color", "screen.xterm-256color", "alacritty", "foot"}) {
    SCOPED_TRACE(term);
    Terminfo info;
    if (!Load_Terminfo(term, info)) continue;  // not on this machine
    std::map<std::string, std::string> want = Infocmp_Keys(term);
    ASSERT_FALSE(want.empty());
    for (const auto& [cap, value] : info.Keys) {
      ASSERT_TRUE(want.count(cap)) << cap;
      EXPECT_EQ(value, want[cap]) << cap;
      ++compared;
    }
    // Nothing the decoder needs is missed.
    for (const char* cap : {"kf1", "kf12", "khome", "kend", "kdch1", "kcuu1"})
      if (want.count(cap)) {
        EXPECT_EQ(info.Get(cap), want[cap]) << cap;
      }
  }
  EXPECT_GT(compared, 100);
}

// Entries compiled here, in the 16-bit and the 32-bit layout, with extended
// capabilities, and read back from a folder named in $TERMINFO.
TEST(Terminfo, CompiledEntriesBothLayouts) {
  if (Command_Output("tic -V 2>/dev/null").empty()) GTEST_SKIP() << "tic is not installed";
  Temp_Dir dir;
  // A colour count past 32767 needs the 32-bit layout.
  for (std::string colors : {"256", "0x1000000"}) {
    SCOPED_TRACE(colors);
    Write_File(dir / "zphtest.src",
               "zphtest|a test terminal,\n"
               "\tam, km, colors#" +
                   colors +
                   ", cols#80, lines#24,\n"
                   "\tkf1=\\EOP, kf13=\\E[1;2P, kf63=\\E[1;4R, khome=\\E[H, kdch1=\\E[3~,\n"
                   "\tkDC=\\E[3;2~, kcbt=\\E[Z, kent=\\EOM, clear=\\E[H\\E[2J,\n"
                   "\tXT, Ms=\\E]52;%p1%s;%p2%s\\007, kLFT5=\\E[1;5D, kEND5=\\E[1;5F, kUP=\\E[1;2A,\n"
                   "\tTc, RGB#8, AX@,\n");
    ASSERT_EQ(std::system(("tic -x -o '" + dir.Path() + "/db' '" + (dir / "zphtest.src") + "' 2>/dev/null").c_str()), 0);
    std::string compiled = Read_File(dir / "db/z/zphtest");
    ASSERT_GE(compiled.size(), 2u);
    EXPECT_EQ(uint8_t(compiled[0]), colors == "256" ? 0x1A : 0x1E);  // the magic's low byte

    setenv("TERMINFO", (dir.Path() + "/db").c_str(), 1);
    Terminfo info;
    bool loaded = Load_Terminfo("zphtest", info);
    unsetenv("TERMINFO");
    ASSERT_TRUE(loaded);
    const std::map<std::string, std::string> want = {
        {"kf1", "\x1bOP"},      {"kf13", "\x1b[1;2P"},     {"kf63", "\x1b[1;4R"},
        {"khome", "\x1b[H"},    {"kdch1", "\x1b[3~"},      {"kDC", "\x1b[3;2~"},
        {"kcbt", "\x1b[Z"},     {"kent", "\x1bOM"},        {"kLFT5", "\x1b[1;5D"},
        {"kEND5", "\x1b[1;5F"}, {"kUP", "\x1b[1;2A"},
    };
    std::map<std::string, std::string> got(info.Keys.begin(), info.Keys.end());
    EXPECT_EQ(got, want);  // only key strings are kept: not clear, not Ms
    // The colours, and the extended booleans set (RGB given as a number too).
    EXPECT_EQ(info.Colors, colors == "256" ? 256 : 0x1000000);
    std::vector<std::string> flags = info.Flags;
    std::sort(flags.begin(), flags.end());
    EXPECT_EQ(flags, (std::vector<std::string>{"RGB", "Tc", "XT"}));
  }
}

// A damaged or hostile file never reads past its end and is refused or
// read in part; a name with a path in it is not looked up.
TEST(Terminfo, DamagedFilesAndOddNames) {
  Terminfo info;
  std::string whole;
  for (const char* path : {"/lib/terminfo/x/xterm", "/usr/share/terminfo/x/xterm"}) {
    if (testing_support::Path_Exists(path)) {
      whole = Read_File(path);
      break;
    }
  }
  if (whole.empty()) GTEST_SKIP() << "no xterm entry on this machine";
  ASSERT_TRUE(Parse_Terminfo(whole, info));
  for (size_t n = 0; n < whole.size(); n += 7) Parse_Terminfo(whole.substr(0, n), info);
  for (size_t i = 0; i < whole.size(); i += 3) {
    std::string bent = whole;
    bent[i] = char(0xFF - uint8_t(bent[i]));
    Parse_Terminfo(bent, info);
  }
  EXPECT_FALSE(Parse_Terminfo("", info));
  EXPECT_FALSE(Parse_Terminfo(std::string(12, '\0'), info));
  EXPECT_TRUE(info.Keys.empty());

  for (std::string name : {std::string(), std::string(".."), std::string("."), std::string("../x/xterm"),
                           std::string("x/xterm"), std::string(300, 'x')})
    EXPECT_FALSE(Load_Terminfo(name, info)) << name;
}

}  // namespace
}  // namespace host
