/*
 * Drives the screen saver and the clock from the console's tick and input callbacks, which
 * Install_Timer_Hooks points at Timer_Tick and Input_Seen; both work on the Saver_State in Zph.
 * Timer_Tick redraws the clock once a clock period has passed and adds the ticks since
 * Idle_Counted_To to the idle count. When that count reaches the configured delay, it blanks the
 * screen, then returns the tick at which it next has work. Blank_Screen keeps the video cells in
 * Save_Buffer and shows stars; Wake_Screen puts the cells back and restarts the idle count. A key,
 * or a mouse move or release, resets the count and wakes a blank screen.
 */
#include "zph/timer_hooks.h"

#include <algorithm>

#include "host/cp437.h"
#include "host/system_info.h"

namespace zph {

namespace {

// The idle count stops here (a 16-bit counter's top).
constexpr int32_t Idle_Limit = 32767;
constexpr uint8_t Star_Attr = 7;
constexpr uint8_t Blank_Attr = 7;

// Returns the flag and clears it, so that each mouse event is counted once.
bool Take(bool& flag) {
  bool was = flag;
  flag = false;
  return was;
}

// The pointer is in the top-right cell.
bool Pointer_In_Corner(const Zph& z) {
  // Pointer positions are in pixels, 8 per cell: with 80 columns, X from 632 to 639 gives 79 + 1
  // == 80, and Y below 8 is the top row.
  return z.Saver.Pointer_X / 8 + 1 == z.Screen_Cols && z.Saver.Pointer_Y / 8 == 0;
}

}  // namespace

Time_Of_Day Local_Time() {
  const host::Local_Time t = host::Local_Time_Now();
  return {t.Hours, t.Minutes, t.Seconds};
}

void Install_Timer_Hooks(Zph& z) {
  host::Console& c = *z.Screen;
  // Starting from the current tick, the first tick counts only the time since the hooks were
  // installed; the callbacks hold `z` by reference.
  z.Saver.Idle_Counted_To = c.Ticks();
  c.On_Tick = [&z](uint32_t now) { return Timer_Tick(z, now); };
  c.On_Input = [&z](const host::Input_Note& note) { return Input_Seen(z, note); };
}

void Draw_Clock(Zph& z) {
  Time_Of_Day t = z.Clock_Time();
  // The foreground goes in the low four bits and the background times 16 above them: fore 14 on
  // back 1 gives 30.
  const uint8_t attr = uint8_t(z.Clock_Fore + 16 * z.Clock_Back);
  const int values[3] = {t.Hours, t.Minutes, t.Seconds};
  host::Video_Memory& v = z.Screen->Video();
  int col = Clock_Col;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) v.Put(col++, Clock_Row, {':', attr});
    // The `% 10` keeps each field to two digits.
    v.Put(col++, Clock_Row, {uint8_t('0' + values[i] / 10 % 10), attr});
    v.Put(col++, Clock_Row, {uint8_t('0' + values[i] % 10), attr});
  }
  z.Saver.Clock_Drawn_At = z.Screen->Ticks();
  z.Saver.Clock_Drawn = true;
}

void Star_Step(std::array<Star, Star_Count>& stars, host::Video_Memory& video,
               const std::function<int32_t(int32_t)>& random) {
  for (Star& s : stars) {
    // A star goes from blank through 250 and 249 to 15 and back to blank, each step taken by
    // chance: 20 in 80 to appear at a random cell, 5 in 80 for each of the next two steps, 10 in
    // 80 to vanish.
    if (random(80) < 20 && s.Ch == ' ') {
      s.Row = random(video.Rows());
      s.Col = random(video.Cols());
      s.Ch = 250;
    }
    if (random(80) < 10 && s.Ch == 15) s.Ch = ' ';
    if (random(80) < 5 && s.Ch == 249) s.Ch = 15;
    if (random(80) < 5 && s.Ch == 250) s.Ch = 249;
    video.Put(s.Col, s.Row, {host::Cp437_To_Unicode(s.Ch), Star_Attr});
  }
}

void Blank_Screen(Zph& z) {
  Saver_State& s = z.Saver;
  host::Video_Memory& v = z.Screen->Video();
  s.Saved_Clock = z.Clock_Shown;
  z.Clock_Shown = false;
  s.Idle_Ticks = 0;
  Mouse_Hide(z.Mouse);
  s.Pointer_Shown = false;
  s.Saved_Cursor_Col = v.Cursor_Col;
  s.Saved_Cursor_Row = v.Cursor_Row;
  v.Cursor_Col = 0;
  v.Cursor_Row = v.Rows() + 1;  // off the screen: hidden
  s.Armed = false;
  // The copy is taken before the cells are blanked; Wake_Screen restores it only while the screen
  // has the same number of cells.
  s.Save_Buffer = v.Cells();
  for (int row = 0; row < v.Rows(); ++row)
    for (int col = 0; col < v.Cols(); ++col) v.Put(col, row, {' ', Blank_Attr});
  // The stars are cleared only when the saver starts, not when it is already active.
  if (!z.Saver_Active) {
    for (Star& star : s.Star_Table) star.Ch = ' ';
    Star_Step(s.Star_Table, v, [&z](int32_t n) { return z.Rng.Next(n); });
  }
  z.Saver_Active = true;
}

void Wake_Screen(Zph& z) {
  Saver_State& s = z.Saver;
  host::Video_Memory& v = z.Screen->Video();
  z.Clock_Shown = s.Saved_Clock;
  if (s.Save_Buffer.size() == v.Cells().size()) {
    size_t i = 0;
    for (int row = 0; row < v.Rows(); ++row)
      for (int col = 0; col < v.Cols(); ++col) v.Put(col, row, s.Save_Buffer[i++]);
  }
  s.Armed = true;
  v.Cursor_Col = s.Saved_Cursor_Col;
  v.Cursor_Row = s.Saved_Cursor_Row;
  if (z.Mouse.Mouse_Buttons != 0) {
    Mouse_Show(z.Mouse);
    s.Pointer_Shown = true;
  }
  z.Saver_Active = false;
  Restart_Idle_Count(z);
  if (z.Clock_Shown) Draw_Clock(z);
}

void Restart_Idle_Count(Zph& z) {
  z.Saver.Idle_Ticks = 0;
  z.Saver.Idle_Counted_To = z.Screen->Ticks();
  z.Saver.Mouse_Moved = z.Saver.Mouse_Released = false;
}

uint32_t Timer_Tick(Zph& z, uint32_t now) {
  Saver_State& s = z.Saver;
  uint32_t next = host::Console::No_Tick_Work;

  // The pointer comes up on the first tick after the mouse reset.
  if (!z.Saver_Active && z.Mouse.Mouse_Buttons != 0 && !s.Pointer_Shown) {
    Mouse_Show(z.Mouse);
    s.Pointer_Shown = true;
  }

  if (z.Clock_Shown) {
    // The unsigned difference stays right when the tick counter wraps around.
    if (!s.Clock_Drawn || now - s.Clock_Drawn_At >= Clock_Ticks) {
      Draw_Clock(z);
      s.Clock_Drawn_At = now;
    }
    next = s.Clock_Drawn_At + Clock_Ticks;
  } else {
    s.Clock_Drawn = false;  // drawn at once when it comes back
  }

  // A delay of 0 turns the saver off; only the clock's next tick is returned.
  if (z.Config.Saver_Delay == 0) return next;
  const int32_t delay = int32_t(z.Config.Saver_Delay) * Ticks_Per_Minute;
  // A long gap counts as at most Idle_Limit, so the sum below cannot overflow: 100000 ticks count
  // as 32767.
  const int32_t elapsed = int32_t(std::min<uint32_t>(now - s.Idle_Counted_To, uint32_t(Idle_Limit)));
  s.Idle_Counted_To = now;

  if (z.Saver_Active) Star_Step(s.Star_Table, z.Screen->Video(), [&z](int32_t n) { return z.Rng.Next(n); });
  // The hot corner: the pointer left still in the top-right cell blanks
  // the screen at once.
  if (s.Idle_Ticks <= 9 && Pointer_In_Corner(z)) {
    s.Idle_Ticks = Hot_Corner_Ticks;
    // A mouse move since the last tick cancels the hot corner and restarts the count.
    if (Take(s.Mouse_Moved)) s.Idle_Ticks = 0;
  }
  s.Idle_Ticks = std::min(Idle_Limit, s.Idle_Ticks + elapsed);
  // Armed stays false from blanking until Wake_Screen.
  if (s.Idle_Ticks >= delay && s.Armed) {
    Blank_Screen(z);
  } else {
    bool released = Take(s.Mouse_Released);
    bool moved = Take(s.Mouse_Moved);
    if (released || moved) s.Idle_Ticks = 0;
    if (s.Idle_Ticks == 0 && z.Saver_Active) Wake_Screen(z);
  }

  // While the saver runs, the pointer is in the corner or the delay is reached, the next tick is
  // wanted at once; otherwise the return waits out the rest: with delay 100 and 40 idle ticks, at
  // now + 60.
  uint32_t saver_next = z.Saver_Active || Pointer_In_Corner(z) || s.Idle_Ticks >= delay
                            ? now + 1
                            : now + uint32_t(delay - s.Idle_Ticks);
  return std::min(next, saver_next);
}

bool Input_Seen(Zph& z, const host::Input_Note& note) {
  Saver_State& s = z.Saver;
  const uint32_t now = z.Screen->Ticks();
  if (note.Key) {
    // The next tick makes it 0.
    s.Idle_Ticks = -1;
    s.Idle_Counted_To = now;
    if (z.Config.Saver_Delay != 0 && Pointer_In_Corner(z)) {
      // One cell to the left, so that the hot corner does not blank the
      // screen again at once.
      s.Pointer_X = z.Screen_Cols * 8 - 10;
      s.Pointer_Y = 1;
      z.Screen->Move_Mouse(s.Pointer_X, s.Pointer_Y);
    }
  } else {
    s.Pointer_X = note.X;
    s.Pointer_Y = note.Y;
    if (note.Moved) s.Mouse_Moved = true;
    if (note.Released) s.Mouse_Released = true;
    if (note.Moved || note.Released) {
      s.Idle_Ticks = 0;
      s.Idle_Counted_To = now;
    }
  }
  // Input that wakes a blank screen returns false; any other input returns true.
  if (!z.Saver_Active) return true;
  Wake_Screen(z);
  return false;
}

}  // namespace zph
