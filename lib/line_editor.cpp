#include "lib/line_editor.h"

#include <algorithm>
#include <limits>

#include "host/cp437.h"

namespace lib {

namespace {

constexpr size_t Max_Text = 255;  // characters

constexpr uint8_t Key_Backspace = 8;
constexpr uint8_t Key_Enter = 13;
constexpr uint8_t Key_Esc = 27;
constexpr uint8_t Scan_Left = 75;
constexpr uint8_t Scan_Right = 77;
constexpr uint8_t Scan_Ins = 82;
constexpr uint8_t Scan_Del = 83;

// The character a key types: a printable ASCII character (the tilde too),
// one beyond ASCII that the terminal sent, or the character of a code page
// 437 byte; 0 for a control code or an extended key.
char32_t Typed_Char(host::Bios_Key k) {
  if (k.Typed != 0) return k.Typed;
  if (k.Ch >= 32 && k.Ch < 127) return k.Ch;
  if (k.Ch >= 128) return host::Cp437_To_Unicode(k.Ch);
  return 0;
}

constexpr size_t No_Byte_Limit = std::numeric_limits<size_t>::max();

struct Field {
  int X, Y, Max_Len;
  size_t Max_Bytes;
  host::Text_Encoding Encoding;
  std::u32string Text;
  int Cursor = 0;  // characters in front of the cursor
  bool Insert = false;
};

// Writes the text, padded or cut to the field size, at the field through the
// text device, then puts the write position and the cursor at the cursor
// index on the row the write ended on.
void Draw(Windows& w, const Field& f) {
  Set_Write_Pos(w, f.X, f.Y);
  Set_Cursor(w, f.X, f.Y);
  std::u32string shown = f.Text.substr(0, size_t(std::max(f.Max_Len, 0)));
  shown.resize(size_t(std::max(f.Max_Len, 0)), U' ');
  for (char32_t c : shown) Window_Output_Char(w, c);
  int row = Write_Row(w);
  Set_Write_Pos(w, f.X + f.Cursor, row);
  Set_Cursor(w, f.X + f.Cursor, row);
}

void Right_Arrow(Field& f) {
  if (f.Cursor < int(f.Text.size())) {
    ++f.Cursor;
  } else if (f.Cursor + 1 != f.Max_Len) {
    f.Text.push_back(U' ');
    ++f.Cursor;
  }
}

// A typed character: true when it went into the text.
bool Type(Field& f, char32_t c, const Refused_Char& refused) {
  if (!host::Can_Encode(c, f.Encoding)) {
    if (refused) refused(c);
    return false;
  }
  if (!f.Insert && f.Cursor < int(f.Text.size())) f.Text.erase(size_t(f.Cursor), 1);
  f.Text.insert(size_t(f.Cursor), 1, c);
  ++f.Cursor;
  return true;
}

void Edit_Key(Field& f, host::Bios_Key k, const Refused_Char& refused) {
  if (char32_t c = Typed_Char(k)) {
    Type(f, c, refused);
    return;
  }
  if (k.Ch != 0) {
    if (k.Ch == Key_Backspace && !f.Text.empty() && f.Cursor > 0) {
      f.Text.erase(size_t(f.Cursor - 1), 1);
      --f.Cursor;
    }
    return;
  }
  switch (k.Scan) {
    case Scan_Right:
      Right_Arrow(f);
      break;
    case Scan_Left:
      if (f.Cursor > 0) --f.Cursor;
      break;
    case Scan_Del:
      if (f.Cursor < int(f.Text.size())) f.Text.erase(size_t(f.Cursor), 1);
      break;
    case Scan_Ins:
      f.Insert = !f.Insert;
      break;
    default:
      break;
  }
}

// Applied after every key: the text loses one character past the field, the
// cursor stays inside the field.
void Limit(Field& f) {
  if (int(f.Text.size()) > f.Max_Len && !f.Text.empty()) f.Text.pop_back();
  if (f.Cursor >= f.Max_Len && f.Cursor > 0) --f.Cursor;
  if (f.Text.size() > Max_Text) f.Text.resize(Max_Text);
}

// The bytes that the text takes in its encoding, without its trailing
// blanks (which the result drops).
size_t Stored_Bytes(const Field& f) {
  const size_t end = f.Text.find_last_not_of(U' ');
  if (end == std::u32string::npos) return 0;
  return host::Encode_Text(std::u32string_view(f.Text).substr(0, end + 1), f.Encoding).size();
}

// Applied after every key, with the field as it was before it: a key that
// made the text outgrow the byte limit is undone.
void Limit_Bytes(Field& f, const Field& before) {
  if (f.Max_Bytes == No_Byte_Limit) return;
  const size_t bytes = Stored_Bytes(f);
  if (bytes > f.Max_Bytes && bytes > Stored_Bytes(before)) f = before;
}

}  // namespace

std::string Edit_Line(Windows& w, host::Console& console, int x, int y, const std::string& initial,
                      host::Text_Encoding encoding, int max_len, size_t max_bytes, bool& escaped,
                      const Refused_Char& refused) {
  escaped = false;
  Field f{x, y, max_len, max_bytes, encoding, host::Decode_Text(initial, encoding).substr(0, Max_Text)};
  // The field keeps its place in the window it is in (the bounds), wherever
  // a screen of another size puts that window, and its colour.
  const int window_col = x - w.Left, window_row = y - w.Top;
  const uint8_t attr = w.Text_Attr;
  Screen_Part field(w, [&] {
    f.X = w.Left + window_col;
    f.Y = w.Top + window_row;
    w.Text_Attr = attr;
    Draw(w, f);
  });

  // The first key decides whether the pre-filled text is kept. A typed
  // character that is refused keeps it.
  host::Bios_Key k = console.Read_Key();
  if (k.Ch == Key_Esc || k.Ch == Key_Enter) {
    escaped = k.Ch == Key_Esc;
    Hide_Cursor(w);
    return initial;
  }
  Field before = f;
  if (char32_t c = Typed_Char(k)) {
    f.Text.clear();
    if (!Type(f, c, refused)) f = before;
  } else if (k.Ch != 0) {
    f.Text.clear();
  } else if (k.Scan == Scan_Right) {
    Right_Arrow(f);
  } else if (k.Scan == Scan_Ins) {
    f.Insert = true;
  } else {
    f.Text.clear();
  }
  Limit(f);
  Limit_Bytes(f, before);

  do {
    Draw(w, f);
    k = console.Read_Key();
    before = f;
    Edit_Key(f, k, refused);
    Limit(f);
    Limit_Bytes(f, before);
  } while (k.Ch != Key_Enter && k.Ch != Key_Esc);

  Hide_Cursor(w);
  if (k.Ch == Key_Esc) {
    escaped = true;
    return initial;
  }
  size_t end = f.Text.find_last_not_of(U' ');
  f.Text.resize(end == std::u32string::npos ? 0 : end + 1);
  return host::Encode_Text(f.Text, encoding);
}

std::string Edit_Line(Windows& w, host::Console& console, int x, int y, const std::string& initial,
                      host::Text_Encoding encoding, int max_len, bool& escaped, const Refused_Char& refused) {
  return Edit_Line(w, console, x, y, initial, encoding, max_len, No_Byte_Limit, escaped, refused);
}

std::string Edit_Line(Windows& w, host::Console& console, int x, int y, const std::string& initial,
                      int max_len, bool& escaped) {
  return Edit_Line(w, console, x, y, initial, host::Text_Encoding::Cp437, max_len, escaped);
}

}  // namespace lib
