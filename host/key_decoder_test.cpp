#include "host/key_decoder.h"

#include "host/terminfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

using Kind = Input_Event::Event_Kind;

struct Key_Case {
  std::string bytes;
  uint8_t ch;
  uint8_t scan;
  char32_t typed = 0;
};

// Decodes one whole event, as the console does once the bytes are complete.
Input_Event Decode_One(const std::string& bytes, size_t* used = nullptr) {
  Input_Event e;
  size_t n = Decode_Input(bytes, More_Input::None, e);
  if (used) *used = n;
  return e;
}

TEST(Key_Decoder, KeysBecomeBiosPairs) {
  const std::vector<Key_Case> cases = {
      // Ordinary keys and control codes.
      {"a", 'a', 0}, {"Z", 'Z', 0}, {"?", '?', 0}, {" ", ' ', 0},
      {"\r", 13, 0}, {"\n", 10, 0}, {"\t", 9, 0},
      {"\x7f", 8, 0}, {"\x08", 127, 0},      // Backspace (the erase character), Ctrl+Backspace
      {"\x01", 1, 0}, {"\x03", 3, 0}, {"\x11", 17, 0}, {"\x13", 19, 0}, {"\x1a", 26, 0},
      {"\x1c", 28, 0}, {"\x1d", 29, 0}, {"\x1e", 30, 0}, {"\x1f", 31, 0},
      {std::string(1, '\0'), 0, 3},
      {"\x1b", 27, 0},
      // Function keys: xterm, VT220 style, Linux console.
      {"\x1bOP", 0, 59}, {"\x1bOQ", 0, 60}, {"\x1bOR", 0, 61}, {"\x1bOS", 0, 62},
      {"\x1b[11~", 0, 59}, {"\x1b[15~", 0, 63}, {"\x1b[17~", 0, 64}, {"\x1b[21~", 0, 68},
      {"\x1b[23~", 0, 133}, {"\x1b[24~", 0, 134},
      {"\x1b[[A", 0, 59}, {"\x1b[[E", 0, 63},
      // Function keys with modifiers.
      {"\x1b[1;2P", 0, 84}, {"\x1bO2Q", 0, 85}, {"\x1b[15;2~", 0, 88}, {"\x1b[21;2~", 0, 93},
      {"\x1b[1;5P", 0, 94}, {"\x1b[15;5~", 0, 98}, {"\x1b[21;5~", 0, 103},
      {"\x1b[1;3P", 0, 104}, {"\x1b[1;3S", 0, 107}, {"\x1b[21;3~", 0, 113},
      {"\x1b[23;2~", 0, 135}, {"\x1b[24;2~", 0, 136}, {"\x1b[23;5~", 0, 137},
      {"\x1b[24;5~", 0, 138}, {"\x1b[23;3~", 0, 139}, {"\x1b[24;3~", 0, 140},
      {"\x1b[1;6P", 0, 94},                      // Ctrl wins over Shift
      {"\x1b\x1b[11~", 0, 104},                  // Alt as ESC before a sequence
      {"\x1b[25~", 0, 84}, {"\x1b[34~", 0, 91},  // Linux console Shift+F1, Shift+F8
      // Movement and editing keys, normal and application cursor mode.
      {"\x1b[A", 0, 72}, {"\x1b[B", 0, 80}, {"\x1b[C", 0, 77}, {"\x1b[D", 0, 75},
      {"\x1bOA", 0, 72}, {"\x1bOD", 0, 75},
      {"\x1b[H", 0, 71}, {"\x1b[F", 0, 79}, {"\x1bOH", 0, 71}, {"\x1bOF", 0, 79},
      {"\x1b[1~", 0, 71}, {"\x1b[4~", 0, 79}, {"\x1b[7~", 0, 71}, {"\x1b[8~", 0, 79},
      {"\x1b[2~", 0, 82}, {"\x1b[3~", 0, 83}, {"\x1b[5~", 0, 73}, {"\x1b[6~", 0, 81},
      {"\x1b[1;5D", 0, 115}, {"\x1b[1;5C", 0, 116}, {"\x1b[1;5F", 0, 117},
      {"\x1b[6;5~", 0, 118}, {"\x1b[1;5H", 0, 119}, {"\x1b[5;5~", 0, 132},
      {"\x1b[2;5~", 0, 4}, {"\x1b[2;2~", 0, 5}, {"\x1b[3;5~", 0, 6}, {"\x1b[3;2~", 0, 7},
      {"\x1b[3^", 0, 6},                         // rxvt's Ctrl+Del
      {"\x1b[1;2A", 0, 72},                      // Shift+Up reads as Up
      {"\x1b[Z", 0, 15},
      {"\x1bOM", 13, 0},                         // keypad Enter
      // Alt with letters, digits and the rest.
      {"\x1bq", 0, 16}, {"\x1bp", 0, 25}, {"\x1b" "a", 0, 30}, {"\x1bl", 0, 38},
      {"\x1bz", 0, 44}, {"\x1bm", 0, 50}, {"\x1bX", 0, 45}, {"\x1b" "c", 0, 46},
      {"\x1b" "1", 0, 120}, {"\x1b" "9", 0, 128}, {"\x1b" "0", 0, 129},
      {"\x1b-", 0, 130}, {"\x1b=", 0, 131}, {"\x1b ", 0, 2},
      {"\x1bO", 0, 24},                          // ESC O with nothing after: Alt+O
      // UTF-8 characters: typed as they are, with their code page 437 byte
      // where it has one, with codes 0 and 0 where not.
      {"\xc3\xb1", 0xA4, 0, U'\u00F1'}, {"\xc3\x87", 0x80, 0, U'\u00C7'}, {"\xc3\xa9", 0x82, 0, U'\u00E9'},
      {"\xc2\xa3", 0x9C, 0, U'\u00A3'}, {"\xc3\x9f", 0xE1, 0, U'\u00DF'},
      {"\xe2\x96\x91", 0xB0, 0, U'\u2591'},
      {"\xe2\x82\xac", 0, 0, U'\u20AC'}, {"\xe6\xbc\xa2", 0, 0, U'\u6F22'}, {"\xcc\x81", 0, 0, U'\u0301'},
      {"\xf0\x9f\x98\x80", 0, 0, U'\U0001F600'},
  };
  for (const Key_Case& c : cases) {
    size_t used = 0;
    Input_Event e = Decode_One(c.bytes, &used);
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(used, c.bytes.size());
    ASSERT_EQ(e.Kind, Kind::Key);
    EXPECT_EQ(e.Key, (Bios_Key{c.ch, c.scan, c.typed}));
  }
}

// Sequences that mean nothing to the program are taken whole and give no key.
TEST(Key_Decoder, UnknownSequencesAreSwallowed) {
  for (std::string bytes : {std::string("\x1b[200~"), std::string("\x1b[I"), std::string("\x1b[99~"),
                            std::string("\x1b[?1;2c"), std::string("\x1b[E"), std::string("\x1b[<65;3;4M"),
                            std::string("\x1b]"), std::string("\x1b\x7f"), std::string("\x1b\xc3\xb1"),
                            std::string("\xc2\x85"), std::string("\x80"), std::string("\xff"),
                            std::string("\x1b[[Z")}) {
    size_t used = 0;
    Input_Event e = Decode_One(bytes, &used);
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(used, bytes.size());
    EXPECT_EQ(e.Kind, Kind::None);
  }
}

TEST(Key_Decoder, WaitsForTheRestOfASequence) {
  for (std::string part : {std::string("\x1b"), std::string("\x1b["), std::string("\x1b[1;5"),
                           std::string("\x1bO"), std::string("\x1b[["), std::string("\x1b\x1b"),
                           std::string("\x1b\x1b["), std::string("\xc3"), std::string("\xe2\x96"),
                           std::string("\x1b[<0;10")}) {
    Input_Event e;
    SCOPED_TRACE(testing::PrintToString(part));
    EXPECT_EQ(Decode_Input(part, More_Input::May_Follow, e), 0u);
  }
  // With `final`, half a sequence is dropped rather than shown as letters.
  for (std::string part : {std::string("\x1b[1;5"), std::string("\x1b["), std::string("\xe2\x96")}) {
    Input_Event e;
    EXPECT_EQ(Decode_Input(part, More_Input::None, e), part.size());
    EXPECT_EQ(e.Kind, Kind::None);
  }
}

// A run of input: keys after a sequence, two Esc presses, a sequence cut by
// a control byte. No byte of a sequence may leak out as a letter.
TEST(Key_Decoder, StreamsSplitIntoEvents) {
  struct Stream_Case {
    std::string bytes;
    std::vector<Bios_Key> keys;
  };
  const std::vector<Stream_Case> cases = {
      {"\x1b[Ax\x1bOPy", {{0, 72}, {'x', 0}, {0, 59}, {'y', 0}}},
      {"\x1b\x1b", {{27, 0}, {27, 0}}},
      {"\x1b\x1bx", {{27, 0}, {0, 45}}},
      {"\x1b[12\r", {{13, 0}}},
      {"\x1b[<0;5;6M\x1b[<0;5;6mq", {{'q', 0}}},
      {"\x1b[99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99~z", {{'z', 0}}},
  };
  for (const Stream_Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    std::vector<Bios_Key> keys;
    std::string_view rest = c.bytes;
    while (!rest.empty()) {
      Input_Event e;
      size_t n = Decode_Input(rest, More_Input::May_Follow, e);
      if (n == 0) n = Decode_Input(rest, More_Input::None, e);
      ASSERT_GT(n, 0u);
      rest.remove_prefix(n);
      if (e.Kind == Kind::Key) keys.push_back(e.Key);
    }
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(Key_Decoder, MouseReports) {
  struct Mouse_Case {
    std::string bytes;
    Mouse_Event want;
  };
  const std::vector<Mouse_Case> cases = {
      {"\x1b[<0;1;1M", {0, 0, 0, true, false}},
      {"\x1b[<2;80;25M", {79, 24, 2, true, false}},
      {"\x1b[<0;10;5m", {9, 4, 0, false, false}},
      {"\x1b[<32;11;5M", {10, 4, 0, true, true}},    // drag with the left button
      {"\x1b[<35;40;12M", {39, 11, 3, false, true}},  // motion, no button
      {"\x1b[<16;3;3M", {2, 2, 0, true, false}},      // Ctrl+click is still a click
      {"\x1b[M !!", {0, 0, 0, true, false}},          // the old report form
      {"\x1b[M#!!", {0, 0, 0, false, false}},
  };
  for (const Mouse_Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    size_t used = 0;
    Input_Event e = Decode_One(c.bytes, &used);
    EXPECT_EQ(used, c.bytes.size());
    ASSERT_EQ(e.Kind, Kind::Mouse);
    EXPECT_EQ(e.Mouse.Col, c.want.Col);
    EXPECT_EQ(e.Mouse.Row, c.want.Row);
    EXPECT_EQ(e.Mouse.Button, c.want.Button);
    EXPECT_EQ(e.Mouse.Press, c.want.Press);
    EXPECT_EQ(e.Mouse.Motion, c.want.Motion);
  }
}

// Whether a lone ESC can be taken as the Esc key at once: only when the
// terminal has said who it is, by a name of a known family or a terminfo
// entry that describes its keys.
TEST(Key_Decoder, WhichTerminalsSendKeysWhole) {
  Terminfo with_keys;
  with_keys.Keys = {{"kf1", "\x1bOP"}};
  const Terminfo no_keys;
  struct Case {
    const char* term;
    const Terminfo* info;
    bool whole;
    bool ask_alt;
  } cases[] = {
      {"xterm", nullptr, true, true},          {"xterm-256color", nullptr, true, true},
      {"rxvt-unicode-256color", nullptr, true, false}, {"st-256color", nullptr, true, false},
      {"tmux-256color", nullptr, true, false}, {"screen", nullptr, true, false},
      {"linux", nullptr, true, false},         {"alacritty", nullptr, true, false},
      {"mystery", &with_keys, true, false},    {"dumb", &no_keys, false, false},
      {"", nullptr, false, false},             {"mystery", nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    Key_Profile p = Make_Key_Profile(c.term, c.info);
    EXPECT_EQ(p.Keys_Arrive_Whole, c.whole);
    EXPECT_EQ(p.Ask_Alt_As_Esc, c.ask_alt);
  }
}

}  // namespace
}  // namespace host
