// Everything one run of zph keeps, in one struct that the code receives, so
// that a test can build a fresh run.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/child_process.h"
#include "host/console.h"
#include "host/dos_text_writer.h"
#include "lib/config.h"
#include "lib/windows.h"
#include "zph/random.h"
#include "zph/screen_services.h"
#include "zph/tag_store.h"

namespace zph {

// The character set of what goes to the reply file: the bytes of the
// tagline's own file (what a DOS mail reader expects), or UTF-8, or code
// page 437 whatever the file holds.
enum class Reply_Charset { As_File, Utf8, Cp437 };

// The time of day the clock shows.
struct Time_Of_Day {
  int Hours = 0, Minutes = 0, Seconds = 0;
};
// The local time now.
Time_Of_Day Local_Time();

constexpr int Star_Count = 30;
// One star of the screen saver: where it is and its character, one of
// 32 (blank), 250 (small dot), 249 (bullet) or 15 (sun).
struct Star {
  int Row = 0, Col = 0;
  uint8_t Ch = ' ';
};

// What the timer and input hooks keep between their runs: the clock's
// divider, the saver's idle count and blanked screen, the star field.
struct Saver_State {
  int32_t Idle_Ticks = 0;       // ticks since the last key, mouse motion or release
  uint32_t Idle_Counted_To = 0;  // the tick count Idle_Ticks is counted up to
  uint32_t Clock_Drawn_At = 0;   // the tick count of the last clock drawing
  bool Clock_Drawn = false;      // the clock was drawn since it was switched on
  bool Armed = true;             // the screen is not held in the save buffer
  bool Saved_Clock = false;      // Clock_Shown when the screen was blanked
  bool Pointer_Shown = false;    // the tick hook has shown the pointer
  bool Mouse_Moved = false;      // mouse motion since the tick hook last looked
  bool Mouse_Released = false;   // a button release since the tick hook last looked
  int Pointer_X = 0, Pointer_Y = 0;  // the pointer as the mouse last reported it
  std::vector<host::Cell> Save_Buffer;
  int Saved_Cursor_Col = 0, Saved_Cursor_Row = 0;
  std::array<Star, Star_Count> Star_Table{};
};

// Where the messages of a run's end go: to standard output, as on DOS, or
// to standard error when standard output carries what the run is for
// (zph --print's tagline, zph --take's report).
enum class Message_Stream { Standard_Output, Standard_Error };

struct Zph {
  lib::Config_Record Config;
  Random Rng;
  Tag_Store Store;

  int Screen_Rows = 25;
  int Screen_Cols = 80;
  // "/R25" and the like: the screen keeps 25 rows whatever the terminal's
  // size; otherwise it follows the terminal's rows.
  bool Fixed_Rows = false;
  bool Mono_Mode = false;       // "/FM25": the monochrome text mode was asked for
  int Multitasker_Kind = 0;     // no multitasker host is ever found on this platform
  bool Clock_Shown = false;
  uint8_t Clock_Fore = 0, Clock_Back = 0;
  std::string Search_Word;

  // The full screen, once it is up; null on the paths that draw nothing
  // (the command-line tagline, the help, the refusals before the screen).
  host::Console* Screen = nullptr;
  lib::Windows Win;  // text windows on the screen's video memory
  Mouse_Services Mouse;

  // The screen saver has the screen blanked: the next key only wakes it.
  bool Saver_Active = false;
  Saver_State Saver;
  // Where the clock gets the time of day.
  std::function<Time_Of_Day()> Clock_Time = Local_Time;

  // Starts the shell and the configuration program; without one they
  // cannot start.
  host::Child_Runner* Runner = nullptr;
  // The folder of the running zph, where zph_cfg is looked for last.
  std::string Program_Dir;
  // The transformed copy of the highlighted tagline (SHIFT F1 to SHIFT F8).
  std::string Work_Tag;
  // False: the next reply line creates XR.REP anew; true: it is appended.
  bool Multi_Mode = false;

  // zph --edit: the message draft (an absolute host path) that the reply
  // lines go to instead of XR.REP; empty otherwise.
  std::string Draft_File;
  // The lines this run has put at the end of the draft.
  std::vector<std::string> Draft_Lines;

  Message_Stream Messages = Message_Stream::Standard_Output;

  Reply_Charset Reply_In = Reply_Charset::As_File;
  // The character set of the user's locale (UTF-8 or code page 437): what a
  // tagline typed into a file that holds only ASCII is written in.
  host::Text_Encoding Locale = host::Text_Encoding::Utf8;

  // The XR.REP that the first reply line of the run made: the later lines
  // are added to that very file only, never to a link or another file put
  // under its name since.
  host::Written_File Reply_File;
};

}  // namespace zph
