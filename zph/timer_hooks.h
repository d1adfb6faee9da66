// The work that goes on while zph waits for the user: the clock in the top
// band, the screen saver with its star field, and the hook that hears every
// key press and mouse report, marks it as activity and wakes the blanked
// screen with it.
//
// The console runs the tick hook while the program waits for input, at the
// ticks the hook asks for: every sixth tick while the clock is shown, every
// tick while the screen is blank, the tick the idle time runs out at, and
// none at all when the clock and the saver are both off. The idle count is
// kept in ticks of the console's clock, whichever ticks the hook ran on.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "host/console.h"
#include "zph/zph_state.h"

namespace zph {

// Ticks in a minute (18.2 a second).
constexpr int32_t Ticks_Per_Minute = 1092;
// The idle count that the hot corner sets: past any delay.
constexpr int32_t Hot_Corner_Ticks = 32766;
// The clock is drawn every this many ticks (about three times a second).
constexpr uint32_t Clock_Ticks = 6;
// The clock's cells: row 1, columns 65 to 72.
constexpr int Clock_Row = 1, Clock_Col = 65;

// Hooks the tick and input work into the screen's console.
void Install_Timer_Hooks(Zph& z);

// One run of the tick work at tick count `now`: the pointer shown after the
// mouse reset, the clock, the saver's idle count, blanking, the stars.
// Returns the tick count at which there is work next.
uint32_t Timer_Tick(Zph& z, uint32_t now);

// A key press or mouse report arrived: it counts as activity (a key also
// moves the pointer out of the hot corner). On a blanked screen it wakes the
// screen and is dropped: the waking input does nothing else.
bool Input_Seen(Zph& z, const host::Input_Note& note);

// Writes the time as HH:MM:SS into the clock cells, in the clock colours.
void Draw_Clock(Zph& z);

// Saves the whole screen and the cursor, blanks the screen, starts the stars.
void Blank_Screen(Zph& z);
// Puts the saved screen, the cursor, the pointer and the clock back.
void Wake_Screen(Zph& z);

// The idle time starts again from now (after a child program has run).
void Restart_Idle_Count(Zph& z);

// One step of the star field: each star, in order, may appear somewhere
// new (20 in 80), go out (10 in 80), or grow (5 in 80 each), four numbers
// of `random` (0..n-1) drawn per star; each is drawn in attribute 7.
void Star_Step(std::array<Star, Star_Count>& stars, host::Video_Memory& video,
               const std::function<int32_t(int32_t)>& random);

}  // namespace zph
