// What the programs see of the PC they were written for: text video memory,
// the BIOS keyboard, the timer tick, the speaker and the mouse driver.
//
// Drawing code writes character and attribute cells into Video_Memory and
// never talks to the terminal; a Console shows video memory (only what
// changed) when the program is about to wait for input, and delivers key
// presses as BIOS pairs (character code, scan code). The real one drives the
// terminal the program runs in; the headless one serves tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/terminal_size.h"

namespace host {

// One screen cell: the character it shows (Unicode; one that takes exactly
// one column, host::Screen_Char) and an attribute byte (foreground +
// background * 16, the top bit being the blink/bright bit). Text in code
// page 437 shows its bytes as the characters the PC drew for them.
struct Cell {
  char32_t Ch = ' ';
  uint8_t Attr = 7;
  // Always zero, so that rows of cells compare as bytes.
  uint8_t Unused[3] = {};
  bool operator==(const Cell&) const = default;
};

class Video_Memory {
 public:
  explicit Video_Memory(int rows = 25, int cols = 80) { Resize(rows, cols); }

  // A new size keeps nothing of the old contents.
  void Resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    cells_.assign(size_t(rows) * size_t(cols), Cell{});
  }
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }

  // Cells outside the screen are not there: writes to them are dropped and
  // reads give a blank, as writes past the end of video memory show nothing.
  void Put(int col, int row, Cell c) {
    if (Inside(col, row)) cells_[size_t(row) * size_t(cols_) + size_t(col)] = c;
  }
  Cell Get(int col, int row) const {
    return Inside(col, row) ? cells_[size_t(row) * size_t(cols_) + size_t(col)] : Cell{};
  }
  bool Inside(int col, int row) const {
    return col >= 0 && row >= 0 && col < cols_ && row < rows_;
  }
  const std::vector<Cell>& Cells() const { return cells_; }

  // The hardware cursor; a position off the screen hides it.
  int Cursor_Col = 0;
  int Cursor_Row = 0;
  bool Cursor_Visible() const { return Inside(Cursor_Col, Cursor_Row); }

 private:
  int rows_ = 0, cols_ = 0;
  std::vector<Cell> cells_;
};

// A key press as the BIOS keyboard service gives it: an ordinary key has its
// character code (scan code of no interest, 0 here); an extended key has
// character code 0 and its scan code. A character beyond ASCII that the
// terminal sent comes in Typed as well, with its code page 437 byte as the
// character code, or with codes 0 and 0 when code page 437 has no such
// character (a key that no key name matches).
struct Bios_Key {
  uint8_t Ch = 0;
  uint8_t Scan = 0;
  char32_t Typed = 0;
  bool operator==(const Bios_Key&) const = default;
};

// The mouse as the driver reports it: pixel coordinates at 8 pixels per cell,
// pixel (0, 0) at the top-left corner of the top-left cell.
struct Mouse_Status {
  int X = 0;
  int Y = 0;
  int Buttons = 0;        // bit 0 left, bit 1 right
  int Releases = 0;       // button releases since last asked (see Take_Mouse_Releases)
  int Motion_X = 0;       // motion counters since last asked
  int Motion_Y = 0;
};

// What the keyboard and mouse hook hears of each piece of input as it
// arrives, before the program sees it.
struct Input_Note {
  bool Key = false;    // a key press; otherwise a mouse report
  int X = 0, Y = 0;    // mouse: the pointer after the report, in pixels
  bool Moved = false;  // mouse: the pointer moved
  int Pressed = 0;     // mouse: buttons that went down (bit 0 left, bit 1 right)
  int Released = 0;    // mouse: buttons that went up
};

// A setting that is on or off.
enum class Switch { Off, On };

class Console {
 public:
  virtual ~Console() = default;

  // The screen the program draws into.
  virtual Video_Memory& Video() = 0;

  // Shows what changed in video memory since the last update (first
  // laying the screen out anew when the terminal has a new size: On_Resize).
  virtual void Update() = 0;

  // True when a key press is waiting; never blocks.
  virtual bool Key_Waiting() = 0;

  // Updates the screen, then waits for a key press and takes it. While it
  // waits, On_Tick runs when its tick comes. Mouse reports that came before
  // the key are of no more use as clicks: the mouse catches up with them.
  virtual Bios_Key Read_Key() = 0;

  // Updates the screen, then waits until a key press or a mouse report is
  // there that the program has not taken yet (at once if one is); On_Tick
  // runs while it waits. Takes nothing.
  virtual void Wait_Input() = 0;

  // The BIOS tick count: about 18.2 ticks a second since the program started.
  virtual uint32_t Ticks() = 0;

  // Waits the given time (updating the screen first).
  virtual void Delay(int ms) = 0;

  // The speaker: a tone of `hz` for `ms` milliseconds.
  virtual void Sound(int hz, int ms) = 0;

  // Mouse reporting on or off; while off the mouse reports no buttons at cell 1,1.
  virtual void Set_Mouse_Reporting(Switch reporting) = 0;
  virtual bool Mouse_Present() = 0;
  // The next position and buttons, in the order the reports came: a button
  // change is never merged away, so a press and its release that arrived
  // together are seen one after the other. The release and motion counters
  // are read and cleared by this call.
  virtual Mouse_Status Mouse() = 0;
  // Puts the pointer at pixel (x, y); no motion is counted.
  virtual void Move_Mouse(int x, int y) = 0;

  // Hands the terminal to a child program as the user had it (the normal
  // screen, the input modes of the start, no mouse reporting) and takes it
  // back afterwards: the full screen again, the whole screen repainted on the
  // next update, no mouse button held. Input is not read meanwhile.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;

  // Puts the terminal back as it was before the program started (normal
  // screen, cursor shown, input modes restored). Safe to call more than once.
  virtual void Restore() = 0;

  // The timer work, run while the program waits for input, as a timer
  // interrupt's hook. It gets the tick count and returns the tick count at
  // which it next has work (No_Tick_Work: none until input comes); a console
  // may leave out the ticks before that one, runs it once however late, and
  // runs it at the next tick after any input.
  std::function<uint32_t(uint32_t ticks)> On_Tick;
  static constexpr uint32_t No_Tick_Work = UINT32_MAX;

  // The keyboard and mouse hook, run for each key press and mouse report as
  // it arrives. Returning false drops it: a key is not queued, the buttons
  // it pressed are not taken (the pointer still moves).
  std::function<bool(const Input_Note&)> On_Input;

  // Called when CTRL C, the terminal's break key, arrives, before it is
  // queued, wherever the program waits, reads or polls; a program that ends
  // on it throws from here. Without it CTRL C is a key like any other.
  std::function<void()> On_Break;
  static constexpr uint8_t Break_Char = 3;

  // Called for each key typed while the terminal is too small to show the
  // screen; the key goes no further. A program lets its quit keys end the
  // run from here, so that nothing else acts on a screen nobody can see.
  std::function<void(Bios_Key)> On_Key_While_Too_Small;

  // Called once the terminal has taken a new size of at least
  // Min_Terminal_Cols x Min_Terminal_Rows, where the screen is brought up to
  // date: at Update and in every wait for input or poll of it (never while
  // the bell of a text being written rings). The program lays its screen out
  // for that size (video memory may take a new size) and draws it anew; the
  // terminal is then sent the whole screen. Without it the screen keeps the
  // size it started with, and a terminal made smaller than that shows only a
  // notice asking for that size.
  std::function<void(Terminal_Size size)> On_Resize;
};

}  // namespace host
