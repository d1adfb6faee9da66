#include "lib/line_editor.h"

#include <algorithm>

namespace lib {

namespace {

constexpr size_t Max_Text = 255;

constexpr uint8_t Key_Backspace = 8;
constexpr uint8_t Key_Enter = 13;
constexpr uint8_t Key_Esc = 27;
constexpr uint8_t Scan_Left = 75;
constexpr uint8_t Scan_Right = 77;
constexpr uint8_t Scan_Ins = 82;
constexpr uint8_t Scan_Del = 83;

// Blank to closing brace; the tilde, DEL, control codes and the upper half
// never go into the text.
bool Accepted(host::Bios_Key k) { return k.ch >= 32 && k.ch <= 125; }

struct Field {
  int x, y, max_len;
  std::string text;
  int c = 0;  // characters in front of the cursor
  bool insert = false;
};

// Writes the text, padded or cut to the field size, at the field through the
// text device, then puts the write position and the cursor at the cursor
// index on the row the write ended on.
void Draw(Windows& w, const Field& f) {
  Set_Write_Pos(w, f.x, f.y);
  Set_Cursor(w, f.x, f.y);
  std::string shown = f.text.substr(0, size_t(std::max(f.max_len, 0)));
  shown.resize(size_t(std::max(f.max_len, 0)), ' ');
  Window_Output(w, shown);
  int row = Write_Row(w);
  Set_Write_Pos(w, f.x + f.c, row);
  Set_Cursor(w, f.x + f.c, row);
}

void Right_Arrow(Field& f) {
  if (f.c < int(f.text.size())) {
    ++f.c;
  } else if (f.c + 1 != f.max_len) {
    f.text.push_back(' ');
    ++f.c;
  }
}

void Edit_Key(Field& f, host::Bios_Key k) {
  if (k.ch != 0) {
    if (Accepted(k)) {
      if (!f.insert && f.c < int(f.text.size())) f.text.erase(size_t(f.c), 1);
      f.text.insert(size_t(f.c), 1, char(k.ch));
      ++f.c;
    } else if (k.ch == Key_Backspace && !f.text.empty() && f.c > 0) {
      f.text.erase(size_t(f.c - 1), 1);
      --f.c;
    }
    return;
  }
  switch (k.scan) {
    case Scan_Right:
      Right_Arrow(f);
      break;
    case Scan_Left:
      if (f.c > 0) --f.c;
      break;
    case Scan_Del:
      if (f.c < int(f.text.size())) f.text.erase(size_t(f.c), 1);
      break;
    case Scan_Ins:
      f.insert = !f.insert;
      break;
    default:
      break;
  }
}

// Applied after every key: the text loses one character past the field, the
// cursor stays inside the field.
void Limit(Field& f) {
  if (int(f.text.size()) > f.max_len && !f.text.empty()) f.text.pop_back();
  if (f.c >= f.max_len && f.c > 0) --f.c;
  if (f.text.size() > Max_Text) f.text.resize(Max_Text);
}

}  // namespace

std::string Edit_Line(Windows& w, host::Console& console, int x, int y, const std::string& initial,
                      int max_len, bool& escaped) {
  escaped = false;
  Field f{x, y, max_len, initial.substr(0, Max_Text)};
  Set_Cursor(w, x, y);
  Draw(w, f);

  // The first key decides whether the pre-filled text is kept.
  host::Bios_Key k = console.Read_Key();
  if (k.ch == Key_Esc || k.ch == Key_Enter) {
    escaped = k.ch == Key_Esc;
    Hide_Cursor(w);
    return initial;
  }
  if (Accepted(k)) {
    f.text = std::string(1, char(k.ch));
    f.c = 1;
  } else if (k.ch != 0) {
    f.text.clear();
  } else if (k.scan == Scan_Right) {
    Right_Arrow(f);
  } else if (k.scan == Scan_Ins) {
    f.insert = true;
  } else {
    f.text.clear();
  }
  Limit(f);

  do {
    Draw(w, f);
    k = console.Read_Key();
    Edit_Key(f, k);
    Limit(f);
  } while (k.ch != Key_Enter && k.ch != Key_Esc);

  Hide_Cursor(w);
  if (k.ch == Key_Esc) {
    escaped = true;
    return initial;
  }
  size_t end = f.text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : f.text.substr(0, end + 1);
}

}  // namespace lib
