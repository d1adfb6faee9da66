// The keys of the real terminals, by name: the bytes that each terminal
// sends (captured from it, host/testdata/keys_*.txt) decoded with the
// profile its $TERM gives, with and without its terminfo entry, must give
// the same key names as the PC keyboard.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/key_decoder.h"
#include "host/terminfo.h"
#include "lib/key_names.h"
#include "testsupport/test_files.h"

namespace {

struct Captured_Key {
  std::string key;    // as xdotool names it
  std::string bytes;  // what the terminal sent; empty when it kept the key
};

struct Capture {
  std::string term;
  std::vector<Captured_Key> keys;
};

Capture Read_Capture(const std::string& name) {
  Capture c;
  std::string text = testing_support::Read_File(std::string(ZPH_SOURCE_DIR) + "/host/testdata/keys_" + name + ".txt");
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    std::string line = text.substr(at, end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("TERM ", 0) == 0) c.term = line.substr(5);
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    Captured_Key k{line.substr(0, tab), ""};
    std::string hex = line.substr(tab + 1);
    for (size_t i = 0; i + 1 < hex.size(); i += 2) k.bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    c.keys.push_back(k);
  }
  return c;
}

// The name the PC keyboard gives the key (zph's names).
std::string Pc_Name(const std::string& key) {
  static const std::map<std::string, std::string> kNames = {
      {"Home", "HOME"}, {"End", "END"}, {"Prior", "PAGE UP"}, {"Next", "PAGE DOWN"}, {"Insert", "INS"},
      {"Delete", "DEL"}, {"Up", "UP ARROW"}, {"Down", "DOWN ARROW"}, {"Left", "LEFT ARROW"},
      {"Right", "RIGHT ARROW"}, {"ctrl+Home", "CTRL HOME"}, {"ctrl+End", "CTRL END"},
      {"ctrl+Prior", "CTRL PAGE UP"}, {"ctrl+Next", "CTRL PAGE DOWN"}, {"ctrl+Left", "CTRL LEFT"},
      {"ctrl+Right", "CTRL RIGHT"}, {"ctrl+Insert", "CTRL INS"}, {"ctrl+Delete", "CTRL DEL"},
      {"shift+Insert", "SHIFT INS"}, {"shift+Delete", "SHIFT DEL"}, {"shift+Tab", "SHIFT TAB"},
      // Shift with a grey movement key reads like the key alone.
      {"shift+Home", "HOME"}, {"shift+End", "END"}, {"shift+Up", "UP ARROW"}, {"shift+Down", "DOWN ARROW"},
      {"Tab", "TAB"}, {"Return", "ENTER"}, {"ctrl+Return", "CTRL ENTER"}, {"BackSpace", "BACKSPACE"},
      {"ctrl+BackSpace", "CTRL BACKSPACE"}, {"Escape", "ESC"}, {"space", "SPACE"},
      {"alt+space", "ALT SPACE"}, {"alt+minus", "ALT -"}, {"alt+equal", "ALT ="},
      {"ctrl+c", "CRTL C"}, {"ctrl+p", "CRTL P"}, {"ctrl+h", "BACKSPACE"}, {"ctrl+i", "TAB"},
      {"ctrl+j", "CTRL ENTER"}, {"ctrl+m", "ENTER"}, {"ctrl+2", "CTRL 2"}, {"ctrl+6", "CTRL 6"},
      {"ctrl+minus", "CTRL -"}, {"ctrl+backslash", "CTRL \\"}, {"ctrl+bracketright", "CTRL ]"},
      {"a", "A"}, {"shift+a", "A"}, {"1", "1"},
      // Letters typed in a UTF-8 terminal are their code page 437 characters.
      {"eacute", "\x82"}, {"ccedilla", "\x87"}, {"ntilde", "\xA4"},
  };
  if (auto it = kNames.find(key); it != kNames.end()) return it->second;
  std::string upper;
  for (char c : key) upper += (c >= 'a' && c <= 'z') ? char(c - 32) : c;
  // F1, SHIFT F1, CTRL F1, ALT F1, ALT X, ALT 1, CTRL A ...
  for (std::string mod : {"SHIFT", "CTRL", "ALT"})
    if (upper.rfind(mod + "+", 0) == 0) return mod + " " + upper.substr(mod.size() + 1);
  return upper;
}

// Where a terminal cannot send what the PC keyboard sends: the key it gives
// instead ("" for a key the terminal keeps for itself), and why.
using Exceptions = std::map<std::string, std::string>;

// Every terminal sends CR for Ctrl+Return and Backspace's neighbour for
// Ctrl+H (which the PC reads as Backspace).
const Exceptions In_Every_Terminal = {
    {"ctrl+Return", "ENTER"}, {"ctrl+h", "CTRL BACKSPACE"}, {"shift+Insert", ""}};

Exceptions With(Exceptions more) {
  for (const auto& [k, v] : In_Every_Terminal) more.emplace(k, v);
  return more;
}

void Expect_Pc_Names(const std::string& fixture, const Exceptions& exceptions,
                     const std::string& term_override = "") {
  Capture c = Read_Capture(fixture);
  ASSERT_FALSE(c.keys.empty());
  std::string term = term_override.empty() ? c.term : term_override;
  host::Terminfo info;
  bool have_info = host::Load_Terminfo(term, info);
  for (bool use_info : {true, false}) {
    if (use_info && !have_info) continue;
    SCOPED_TRACE(fixture + " as TERM=" + term + (use_info ? " with" : " without") + " its terminfo entry");
    host::Key_Profile profile = host::Make_Key_Profile(term, use_info ? &info : nullptr);
    EXPECT_TRUE(profile.Keys_Arrive_Whole);
    for (const Captured_Key& k : c.keys) {
      auto ex = exceptions.find(k.key);
      std::string want = ex != exceptions.end() ? ex->second : Pc_Name(k.key);
      if (k.bytes.empty()) {
        EXPECT_EQ(want, "") << k.key << ": the terminal sent nothing";
        continue;
      }
      // Decoded as the console does: whole events, then what is left once
      // nothing more comes.
      std::vector<std::string> names;
      std::string_view rest = k.bytes;
      while (!rest.empty()) {
        host::Input_Event e;
        size_t n = host::Decode_Input(rest, host::More_Input::May_Follow, e, profile);
        if (n == 0) n = host::Decode_Input(rest, host::More_Input::None, e, profile);
        ASSERT_GT(n, 0u);
        rest.remove_prefix(n);
        if (e.Kind == host::Input_Event::Event_Kind::Key)
          names.push_back(lib::Key_Name(e.Key, lib::Key_Variant::Zph));
      }
      EXPECT_EQ(names, std::vector<std::string>{want}) << k.key << " sent " << testing::PrintToString(k.bytes);
    }
  }
}

TEST(Terminal_Keys, Xterm) { Expect_Pc_Names("xterm", With({{"ctrl+minus", "-"}})); }

// The xterm-like terminals send xterm's sequences for these keys (their own
// documentation; not captured here): they read the same under their names.
TEST(Terminal_Keys, XtermLikeTerminals) {
  for (std::string term : {"xterm-256color", "vte-256color", "konsole-256color", "xterm-kitty", "alacritty", "foot"})
    Expect_Pc_Names("xterm", With({{"ctrl+minus", "-"}}), term);
}

TEST(Terminal_Keys, RxvtUnicode) {
  Expect_Pc_Names("rxvt_unicode", With({
                                      // F11 and F12 send what Shift+F1 and Shift+F2 send.
                                      {"F11", "SHIFT F1"},
                                      {"F12", "SHIFT F2"},
                                      {"alt+s", ""},  // its scrollback search
                                  }));
}

TEST(Terminal_Keys, St) {
  Expect_Pc_Names("st", With({{"ctrl+minus", "-"},
                              // st sends ESC [ H for Home with or without Ctrl.
                              {"ctrl+Home", "HOME"}}));
}

TEST(Terminal_Keys, TmuxAndScreen) {
  // Both inside st, whose Ctrl+Home they receive as Home.
  for (std::string fixture : {"tmux", "screen"})
    Expect_Pc_Names(fixture, With({{"ctrl+minus", "-"}, {"ctrl+Home", "HOME"}}));
}

TEST(Terminal_Keys, LinuxConsole) {
  // The console sends the same for the movement keys with Ctrl as without.
  Expect_Pc_Names("linux", With({{"ctrl+Home", "HOME"}, {"ctrl+End", "END"}}));
}

// zph_cfg names the same keys, letters as typed and the F1 family with a
// blank: its Golded key choice sees Shift+F1 of rxvt as "SHIFT F1 ".
TEST(Terminal_Keys, ZphCfgNamesTheSameKeys) {
  host::Key_Profile rxvt = host::Make_Key_Profile("rxvt-unicode-256color", nullptr);
  struct Case {
    std::string bytes;
    std::string name;
  } cases[] = {{"\x1b[23~", "SHIFT F1 "}, {"\x1b[11^", "CTRL F1 "}, {"\x1b\x1b[11~", "ALT F1 "},
               {"\x1b[11~", "F1 "},       {"\x1b[25~", "SHIFT F3"}, {"a", "a"}};
  for (const Case& c : cases) {
    host::Input_Event e;
    ASSERT_EQ(host::Decode_Input(c.bytes, host::More_Input::None, e, rxvt), c.bytes.size());
    EXPECT_EQ(lib::Key_Name(e.Key, lib::Key_Variant::Zph_Cfg), c.name);
  }
}

}  // namespace
