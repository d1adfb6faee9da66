#include "host/key_decoder.h"

#include <array>
#include <cstdint>

#include "host/cp437.h"
#include "host/terminfo.h"

namespace host {
namespace {

constexpr char Esc_Char = 0x1B;

// The modifier bits, short.
constexpr int Shift = Mod_Shift, Alt = Mod_Alt, Ctrl = Mod_Ctrl;
using Named = Named_Key;

// BIOS scan codes of a key: plain, with Shift, with Ctrl, with Alt. 0 = the
// BIOS reports nothing for that combination.
struct Scan_Set {
  uint8_t Alone, With_Shift, With_Ctrl, With_Alt;
};

Scan_Set Scans(Named k) {
  if (k >= Named::F1 && k <= Named::F10) {
    uint8_t i = uint8_t(int(k) - int(Named::F1));
    return {uint8_t(59 + i), uint8_t(84 + i), uint8_t(94 + i), uint8_t(104 + i)};
  }
  switch (k) {
    case Named::F11: return {133, 135, 137, 139};
    case Named::F12: return {134, 136, 138, 140};
    // Shift with a grey movement key reads like the key alone; Ctrl and Alt
    // give the enhanced keyboard's codes.
    case Named::Up: return {72, 72, 141, 152};
    case Named::Down: return {80, 80, 145, 160};
    case Named::Left: return {75, 75, 115, 155};
    case Named::Right: return {77, 77, 116, 157};
    case Named::Home: return {71, 71, 119, 151};
    case Named::End: return {79, 79, 117, 159};
    case Named::PgUp: return {73, 73, 132, 153};
    case Named::PgDn: return {81, 81, 118, 161};
    // The keyboard drivers of the day gave Ins and Del with Shift and Ctrl
    // their own low codes.
    case Named::Ins: return {82, 5, 4, 162};
    case Named::Del: return {83, 7, 6, 163};
    default: return {0, 0, 0, 0};
  }
}

Input_Event Key(uint8_t ch, uint8_t scan) {
  Input_Event e;
  e.Kind = Input_Event::Event_Kind::Key;
  e.Key = Bios_Key{ch, scan};
  return e;
}

Input_Event Extended(Named k, int mods) {
  if (k == Named::Enter) return Key(13, 0);
  if (k == Named::Tab) return (mods & (Alt | Ctrl)) ? Input_Event{} : (mods & Shift) ? Key(0, 15) : Key(9, 0);
  Scan_Set s = Scans(k);
  uint8_t scan = (mods & Alt)     ? s.With_Alt
                 : (mods & Ctrl)  ? s.With_Ctrl
                 : (mods & Shift) ? s.With_Shift
                                  : s.Alone;
  if (scan == 0) return Input_Event{};
  return Key(0, scan);
}

// Scan codes of the letter keys, as the BIOS gives them with Alt.
constexpr std::array<uint8_t, 26> Letter_Scan = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A-M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N-Z
};

// Alt with a printable key: the key's BIOS code, or none.
Input_Event Alt_Char(uint8_t c) {
  if (c >= 'a' && c <= 'z') return Key(0, Letter_Scan[c - 'a']);
  if (c >= 'A' && c <= 'Z') return Key(0, Letter_Scan[c - 'A']);
  if (c >= '1' && c <= '9') return Key(0, uint8_t(120 + (c - '1')));
  if (c == '0') return Key(0, 129);
  if (c == '-' || c == '_') return Key(0, 130);
  if (c == '=' || c == '+') return Key(0, 131);
  if (c == ' ') return Key(0, 2);
  return Input_Event{};
}

// A byte that needs no sequence: control codes, ASCII.
Input_Event Single(uint8_t c, uint8_t erase) {
  if (c == 0) return Key(0, 3);  // Ctrl+@ is the PC's Ctrl+2
  // The Backspace key sends the erase character; Ctrl+Backspace the other
  // of the two (the PC gives it code 127).
  if (c == 0x7F || c == 0x08) return c == erase ? Key(8, 0) : Key(127, 0);
  return Key(c, 0);
}

// Decodes the UTF-8 character at the start of `s` (s[0] >= 0x80).
// Returns the bytes taken, 0 when incomplete; `out` gets the character as
// a typed key, with its code page 437 byte as the character code where it
// has one (codes 0 and 0 where not). A control character, a stray or broken
// sequence is dropped.
size_t Utf8_Key(std::string_view s, bool final, Input_Event& out) {
  out = Input_Event{};
  const auto ch = Decode_Utf8(s);
  if (ch.Incomplete) return final ? s.size() : 0;
  if (ch.Code >= 0xA0) {
    const int byte = Unicode_To_Cp437(char32_t(ch.Code));
    out = Key(byte >= 0x80 ? uint8_t(byte) : 0, 0);
    out.Key.Typed = char32_t(ch.Code);
  }
  return ch.Length;
}

// Parameters of a CSI or SS3 sequence.
struct Params {
  int V[4] = {0, 0, 0, 0};
  int Count = 0;
  char Prefix = 0;  // a private marker such as '<'
  bool Intermediate = false;
};

Named Tilde_Key(int n) {
  switch (n) {
    case 1: case 7: return Named::Home;
    case 2: return Named::Ins;
    case 3: return Named::Del;
    case 4: case 8: return Named::End;
    case 5: return Named::PgUp;
    case 6: return Named::PgDn;
    case 11: return Named::F1;
    case 12: return Named::F2;
    case 13: return Named::F3;
    case 14: return Named::F4;
    case 15: return Named::F5;
    case 17: return Named::F6;
    case 18: return Named::F7;
    case 19: return Named::F8;
    case 20: return Named::F9;
    case 21: return Named::F10;
    case 23: return Named::F11;
    case 24: return Named::F12;
    default: return Named::None;
  }
}

// The Linux console sends Shift+F1 to Shift+F8 as the codes of F13-F20.
int Console_Shift_F(int n) {
  switch (n) {
    case 25: return 0;
    case 26: return 1;
    case 28: return 2;
    case 29: return 3;
    case 31: return 4;
    case 32: return 5;
    case 33: return 6;
    case 34: return 7;
    default: return -1;
  }
}

// The key that a sequence's final letter names: ESC [ A (or ESC O A) is Up,
// ESC O P is F1.
Named Final_Letter_Key(char f) {
  switch (f) {
    case 'A': return Named::Up;
    case 'B': return Named::Down;
    case 'C': return Named::Right;
    case 'D': return Named::Left;
    case 'H': return Named::Home;
    case 'F': return Named::End;
    case 'P': return Named::F1;
    case 'Q': return Named::F2;
    case 'R': return Named::F3;
    case 'S': return Named::F4;
    default: return Named::None;
  }
}

// The modifier bits of a parameter ("2" = Shift, "5" = Ctrl, ...).
int Mods(int param) { return param > 1 ? param - 1 : 0; }

Input_Event Mouse_Report(const Params& p, char final) {
  if (p.Count < 3) return Input_Event{};
  int b = p.V[0];
  if (b & 64) return Input_Event{};  // wheels: no such thing on the PC mouse
  Input_Event e;
  e.Kind = Input_Event::Event_Kind::Mouse;
  e.Mouse.Button = b & 3;
  e.Mouse.Motion = (b & 32) != 0;
  e.Mouse.Press = final == 'M' && e.Mouse.Button != 3;
  e.Mouse.Col = p.V[1] > 0 ? p.V[1] - 1 : 0;
  e.Mouse.Row = p.V[2] > 0 ? p.V[2] - 1 : 0;
  return e;
}

Input_Event Csi_Event(const Params& p, char final, int extra_mods) {
  if (p.Prefix == '<') {
    if ((final == 'M' || final == 'm') && !p.Intermediate) return Mouse_Report(p, final);
    return Input_Event{};
  }
  if (p.Prefix != 0 || p.Intermediate) return Input_Event{};
  int mods = Mods(p.V[1]) | extra_mods;
  if (final == '~' || final == '^' || final == '@') {
    if (final == '^') mods |= Ctrl;  // rxvt marks Ctrl and Ctrl+Shift with the final byte
    if (final == '@') mods |= Ctrl | Shift;
    int shift_f = Console_Shift_F(p.V[0]);
    if (shift_f >= 0) return Extended(Named(int(Named::F1) + shift_f), mods | Shift);
    return Extended(Tilde_Key(p.V[0]), mods);
  }
  if (final == 'Z') return Key(0, 15);  // Shift+Tab
  return Extended(Final_Letter_Key(final), mods);
}

Input_Event Ss3_Event(const Params& p, char final, int extra_mods) {
  // Older xterms put the modifier here too: ESC O 2 P is Shift+F1.
  int mods = (p.Count > 0 ? Mods(p.V[p.Count - 1]) : 0) | extra_mods;
  switch (final) {
    case 'M': return Key(13, 0);  // keypad Enter
    case 'j': return Key('*', 0);
    case 'k': return Key('+', 0);
    case 'm': return Key('-', 0);
    case 'n': return Key('.', 0);
    case 'o': return Key('/', 0);
    default: break;
  }
  if (final >= 'p' && final <= 'y') return Key(uint8_t('0' + (final - 'p')), 0);
  return Extended(Final_Letter_Key(final), mods);
}

// Parses the sequence that starts at `s[start]` (just after ESC [ or ESC O).
// Returns the index past its final byte, 0 when incomplete. A byte that
// cannot be part of a sequence ends it early as unknown (`bad` set, the
// index of that byte returned).
size_t Parse_Body(std::string_view s, size_t start, bool ss3, Params& p, char& final, bool& bad) {
  bad = false;
  size_t i = start;
  int cur = 0;
  bool any = false;
  if (!ss3 && i < s.size() && (s[i] == '<' || s[i] == '=' || s[i] == '>' || s[i] == '?')) p.Prefix = s[i++];
  for (; i < s.size(); ++i) {
    uint8_t c = uint8_t(s[i]);
    if (c >= '0' && c <= '9') {
      cur = cur * 10 + (c - '0');
      if (cur > 9999) cur = 9999;
      any = true;
    } else if (c == ';' || c == ':') {
      if (p.Count < 4) p.V[p.Count++] = cur;
      cur = 0;
      any = true;
    } else if (!ss3 && c >= 0x20 && c <= 0x2F) {
      p.Intermediate = true;
    } else if (c >= 0x40 && c <= 0x7E) {
      if (any && p.Count < 4) p.V[p.Count++] = cur;
      final = char(c);
      return i + 1;
    } else {
      bad = true;
      return i;
    }
  }
  return 0;
}

// ESC [ ... or ESC O ...: `intro` is the index of '[' or 'O'.
size_t Decode_Sequence(std::string_view s, size_t intro, bool final_call, Input_Event& out, int extra_mods) {
  bool ss3 = s[intro] == 'O';
  size_t body = intro + 1;
  if (body >= s.size()) {
    if (!final_call) return 0;
    // Nothing followed in time: it was Alt with '[' or 'O' itself.
    out = extra_mods ? Input_Event{} : Alt_Char(uint8_t(s[intro]));
    return s.size();
  }
  if (!ss3 && s[body] == '[') {  // the Linux console's F1-F5: ESC [ [ A-E
    if (body + 1 >= s.size()) {
      if (!final_call) return 0;
      return s.size();
    }
    char f = s[body + 1];
    if (f >= 'A' && f <= 'E') out = Extended(Named(int(Named::F1) + (f - 'A')), extra_mods);
    return body + 2;
  }
  if (!ss3 && s[body] == 'M') {  // the old mouse report: ESC [ M b x y
    if (body + 3 >= s.size()) {
      if (!final_call) return 0;
      return s.size();
    }
    Params p;
    p.Prefix = '<';
    p.Count = 3;
    int b = uint8_t(s[body + 1]) - 32;
    p.V[1] = uint8_t(s[body + 2]) - 32;
    p.V[2] = uint8_t(s[body + 3]) - 32;
    bool release = (b & 3) == 3 && !(b & 32);
    p.V[0] = b;
    out = Mouse_Report(p, release ? 'm' : 'M');
    if (release) out.Mouse.Button = 0;  // this report does not say which button
    return body + 4;
  }
  Params p;
  char fin = 0;
  bool bad = false;
  size_t end = Parse_Body(s, body, ss3, p, fin, bad);
  if (bad) return end;  // swallowed as unknown
  if (end == 0) {
    if (!final_call) return 0;
    return s.size();
  }
  out = ss3 ? Ss3_Event(p, fin, extra_mods) : Csi_Event(p, fin, extra_mods);
  return end;
}

// The longest of the terminal's own sequences at the start of `s`, or none.
// `partial` tells whether `s` is the start of a longer one of them.
const Key_Binding* Match_Binding(const Key_Profile& p, std::string_view s, bool& partial) {
  const Key_Binding* best = nullptr;
  partial = false;
  for (const Key_Binding& b : p.Bindings) {
    if (s.size() >= b.Bytes.size()) {
      if (s.substr(0, b.Bytes.size()) == b.Bytes && (!best || b.Bytes.size() > best->Bytes.size())) best = &b;
    } else if (std::string_view(b.Bytes).substr(0, s.size()) == s) {
      partial = true;
    }
  }
  return best;
}

// The bytes start with ESC.
size_t Decode_Escape(std::string_view s, bool final_call, Input_Event& out, const Key_Profile& p) {
  bool partial = false;
  if (const Key_Binding* b = Match_Binding(p, s, partial); b && !(partial && !final_call)) {
    out = Extended(b->Key, b->Mods);
    return b->Bytes.size();
  }
  if (partial && !final_call) return 0;
  // Alt as an ESC in front of one of the terminal's own sequences.
  if (s.size() > 1 && s[1] == Esc_Char) {
    if (const Key_Binding* b = Match_Binding(p, s.substr(1), partial); b && !(partial && !final_call)) {
      out = Extended(b->Key, b->Mods | Alt);
      return b->Bytes.size() + 1;
    }
    if (partial && !final_call) return 0;
  }
  if (s.size() == 1) {
    if (!final_call) return 0;
    out = Key(27, 0);  // nothing came after it in time: the Esc key
    return 1;
  }
  uint8_t c = uint8_t(s[1]);
  if (c == '[' || c == 'O') return Decode_Sequence(s, 1, final_call, out, 0);
  if (c == uint8_t(Esc_Char)) {
    // ESC ESC [ ... is Alt with a key that sends a sequence; otherwise the
    // first ESC is the Esc key on its own.
    if (s.size() == 2) {
      if (!final_call) return 0;
      out = Key(27, 0);
      return 1;
    }
    if (s[2] == '[' || s[2] == 'O') {
      size_t n = Decode_Sequence(s.substr(1), 1, final_call, out, Alt);
      return n == 0 ? 0 : n + 1;
    }
    out = Key(27, 0);
    return 1;
  }
  if (c >= 0x80) {  // Alt with a non-ASCII character: no PC code
    Input_Event ignored;
    size_t n = Utf8_Key(s.substr(1), final_call, ignored);
    return n == 0 ? 0 : n + 1;
  }
  out = Alt_Char(c);
  return 2;
}

// The sequences of a family of terminals that their terminfo entries do not
// give (or give under another F-key number), before any terminfo key.
struct Family_Key {
  const char* Bytes;
  Named Key;
  int Mods;
};

// rxvt: Shift+F1 to Shift+F10 are the codes of F11 to F20, so its own F11
// and F12 read as Shift+F1 and Shift+F2; Shift marked with '$', Ctrl+Shift
// with '^' on the shifted codes, Ctrl with the arrows as ESC O a to d.
constexpr Family_Key Rxvt_Keys[] = {
    {"\x1b[23~", Named::F1, Shift},  {"\x1b[24~", Named::F2, Shift},  {"\x1b[25~", Named::F3, Shift},
    {"\x1b[26~", Named::F4, Shift},  {"\x1b[28~", Named::F5, Shift},  {"\x1b[29~", Named::F6, Shift},
    {"\x1b[31~", Named::F7, Shift},  {"\x1b[32~", Named::F8, Shift},  {"\x1b[33~", Named::F9, Shift},
    {"\x1b[34~", Named::F10, Shift}, {"\x1b[23$", Named::F11, Shift}, {"\x1b[24$", Named::F12, Shift},
    {"\x1b[25^", Named::F3, Ctrl},   {"\x1b[26^", Named::F4, Ctrl},   {"\x1b[28^", Named::F5, Ctrl},
    {"\x1b[29^", Named::F6, Ctrl},   {"\x1b[31^", Named::F7, Ctrl},   {"\x1b[32^", Named::F8, Ctrl},
    {"\x1b[33^", Named::F9, Ctrl},   {"\x1b[34^", Named::F10, Ctrl},
    // Alt+F11 and Alt+F12 (Alt+Shift+F1 and F2 send the same).
    {"\x1b\x1b[23~", Named::F11, Alt}, {"\x1b\x1b[24~", Named::F12, Alt},
    {"\x1b[2$", Named::Ins, Shift},  {"\x1b[3$", Named::Del, Shift},  {"\x1b[5$", Named::PgUp, Shift},
    {"\x1b[6$", Named::PgDn, Shift}, {"\x1b[7$", Named::Home, Shift}, {"\x1b[8$", Named::End, Shift},
    {"\x1bOa", Named::Up, Ctrl},     {"\x1bOb", Named::Down, Ctrl},   {"\x1bOc", Named::Right, Ctrl},
    {"\x1bOd", Named::Left, Ctrl},   {"\x1b[a", Named::Up, Shift},    {"\x1b[b", Named::Down, Shift},
    {"\x1b[c", Named::Right, Shift}, {"\x1b[d", Named::Left, Shift},
};

// st outside keypad-transmit mode (its terminfo entry describes that mode):
// Ctrl+End is ESC [ J, Home and Ctrl+Home both ESC [ H, Insert and Delete
// the insert-mode and delete-character controls.
constexpr Family_Key St_Keys[] = {
    {"\x1b[H", Named::Home, 0},    {"\x1b[J", Named::End, Ctrl},    {"\x1b[K", Named::End, Shift},
    {"\x1b[2J", Named::Home, Shift}, {"\x1b[4h", Named::Ins, 0},   {"\x1b[4l", Named::Ins, Shift},
    {"\x1b[L", Named::Ins, Ctrl}, {"\x1b[P", Named::Del, 0},        {"\x1b[M", Named::Del, Ctrl},
    {"\x1b[2K", Named::Del, Shift},
};

// The Linux console: Shift+F1 to Shift+F8 are the codes of F13 to F20,
// Shift+Tab is ESC Tab.
constexpr Family_Key Console_Keys[] = {
    {"\x1b[25~", Named::F1, Shift}, {"\x1b[26~", Named::F2, Shift}, {"\x1b[28~", Named::F3, Shift},
    {"\x1b[29~", Named::F4, Shift}, {"\x1b[31~", Named::F5, Shift}, {"\x1b[32~", Named::F6, Shift},
    {"\x1b[33~", Named::F7, Shift}, {"\x1b[34~", Named::F8, Shift}, {"\x1b\t", Named::Tab, Shift},
};

bool Starts_With(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

Terminal_Family Family_Of(std::string_view term) {
  // screen.NAME: screen in terminal NAME, whose keys it passes on.
  if (Starts_With(term, "screen.")) term.remove_prefix(7);
  if (Starts_With(term, "rxvt") || Starts_With(term, "urxvt")) return Terminal_Family::Rxvt;
  if (term == "st" || Starts_With(term, "st-") || Starts_With(term, "stterm")) return Terminal_Family::St;
  if (Starts_With(term, "linux")) return Terminal_Family::Linux_Console;
  return Terminal_Family::Xterm;
}

// Terminals known by name to send each key in one piece, even without a
// terminfo entry at hand.
bool Known_Name(std::string_view term) {
  for (std::string_view p : {"xterm", "rxvt", "urxvt", "st", "linux", "screen", "tmux", "vte", "gnome",
                             "konsole", "alacritty", "foot", "kitty", "putty", "wezterm"})
    if (Starts_With(term, p)) return true;
  return false;
}

// The key of terminfo's kf<n> in a family's numbering: F13 and up are the
// F-keys again with Shift, Ctrl, Ctrl+Shift, Alt and Alt+Shift (twelve
// each), but rxvt counts its shifted keys from F11 on.
bool Function_Key(Terminal_Family family, int n, Named& key, int& mods) {
  static constexpr int Group_Mods[] = {0, Shift, Ctrl, Ctrl | Shift, Alt, Alt | Shift};
  if (family == Terminal_Family::Rxvt) {
    if (n > 22) return false;
    mods = n > 10 ? Shift : 0;
    key = Named(int(Named::F1) + (n > 10 ? n - 11 : n - 1));
    return true;
  }
  if (n < 1 || n > 63) return false;
  mods = Group_Mods[(n - 1) / 12];
  key = Named(int(Named::F1) + (n - 1) % 12);
  return true;
}

// The key of one terminfo key capability, false for the ones not used.
bool Terminfo_Key(Terminal_Family family, std::string_view cap, Named& key, int& mods) {
  struct Plain {
    const char* Cap;
    Named Key;
    int Mods;
  };
  static constexpr Plain Plain_Keys[] = {
      {"khome", Named::Home, 0}, {"kend", Named::End, 0},    {"kich1", Named::Ins, 0},
      {"kdch1", Named::Del, 0},  {"kpp", Named::PgUp, 0},    {"knp", Named::PgDn, 0},
      {"kcuu1", Named::Up, 0},   {"kcud1", Named::Down, 0},  {"kcub1", Named::Left, 0},
      {"kcuf1", Named::Right, 0}, {"kcbt", Named::Tab, Shift}, {"kent", Named::Enter, 0},
      {"kind", Named::Down, Shift}, {"kri", Named::Up, Shift},
  };
  for (const Plain& p : Plain_Keys) {
    if (cap == p.Cap) {
      key = p.Key;
      mods = p.Mods;
      return true;
    }
  }
  if (cap.size() >= 3 && cap[0] == 'k' && cap[1] == 'f') {
    int n = 0;
    for (char c : cap.substr(2)) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    return Function_Key(family, n, key, mods);
  }
  // kLFT (Shift+Left), kLFT5 (Ctrl+Left): a digit is the modifier parameter.
  struct Modified {
    const char* Base;
    Named Key;
  };
  static constexpr Modified Modified_Keys[] = {
      {"kDC", Named::Del},  {"kEND", Named::End},  {"kHOM", Named::Home}, {"kIC", Named::Ins},
      {"kLFT", Named::Left}, {"kNXT", Named::PgDn}, {"kPRV", Named::PgUp}, {"kRIT", Named::Right},
      {"kUP", Named::Up},   {"kDN", Named::Down},
  };
  for (const Modified& m : Modified_Keys) {
    std::string_view base = m.Base;
    if (!Starts_With(cap, base)) continue;
    std::string_view rest = cap.substr(base.size());
    if (rest.empty()) {
      mods = Shift;
    } else if (rest.size() == 1 && rest[0] >= '2' && rest[0] <= '8') {
      mods = rest[0] - '1';
    } else {
      return false;
    }
    key = m.Key;
    return true;
  }
  return false;
}

}  // namespace

Key_Profile Make_Key_Profile(std::string_view term, const Terminfo* info) {
  Key_Profile p;
  p.Family = Family_Of(term);
  // A terminfo entry that names keys describes a terminal that has them
  // ("dumb" names none).
  p.Keys_Arrive_Whole = (info != nullptr && !info->Keys.empty()) || Known_Name(term);
  p.Ask_Alt_As_Esc = p.Family == Terminal_Family::Xterm && Starts_With(term, "xterm");
  auto add = [&p](std::string bytes, Named key, int mods) {
    // Only whole escape sequences: a single byte is an ordinary key, and
    // ESC [ or ESC O alone start every sequence.
    if (bytes.size() < 2 || bytes[0] != Esc_Char || bytes == "\x1b[" || bytes == "\x1bO") return;
    for (const Key_Binding& b : p.Bindings)
      if (b.Bytes == bytes) return;  // the first one stands
    p.Bindings.push_back(Key_Binding{std::move(bytes), key, mods});
  };
  auto add_family = [&](const auto& table) {
    for (const Family_Key& k : table) add(k.Bytes, k.Key, k.Mods);
  };
  switch (p.Family) {
    case Terminal_Family::Rxvt: add_family(Rxvt_Keys); break;
    case Terminal_Family::St: add_family(St_Keys); break;
    case Terminal_Family::Linux_Console: add_family(Console_Keys); break;
    case Terminal_Family::Xterm: break;
  }
  if (info) {
    for (const auto& [cap, bytes] : info->Keys) {
      Named key;
      int mods = 0;
      if (Terminfo_Key(p.Family, cap, key, mods)) add(bytes, key, mods);
    }
  }
  return p;
}

const Key_Profile& Default_Key_Profile() {
  static const Key_Profile profile;
  return profile;
}

size_t Decode_Input(std::string_view bytes, More_Input more, Input_Event& out, const Key_Profile& profile) {
  const bool final = more == More_Input::None;
  out = Input_Event{};
  if (bytes.empty()) return 0;
  uint8_t c = uint8_t(bytes[0]);
  if (c == uint8_t(Esc_Char)) return Decode_Escape(bytes, final, out, profile);
  if (c >= 0x80) return Utf8_Key(bytes, final, out);
  out = Single(c, profile.Erase);
  return 1;
}

}  // namespace host
