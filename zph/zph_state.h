// Everything one run of zph keeps, in one struct that the code receives, so
// that a test can build a fresh run.
#pragma once

#include <cstdint>
#include <string>

#include "host/console.h"
#include "lib/config.h"
#include "lib/windows.h"
#include "zph/random.h"
#include "zph/screen_services.h"
#include "zph/tag_store.h"

namespace zph {

struct Zph {
  lib::Config_Record Config;
  Random Rng;
  Tag_Store Store;

  int Screen_Rows = 25;
  int Screen_Cols = 80;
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
  std::string Key_Name;  // the last key name read

  // The screen saver has the screen blanked: the next key only wakes it.
  bool Saver_Active = false;
  // The transformed copy of the highlighted tagline (SHIFT F1 to SHIFT F8).
  std::string Work_Tag;
  // False: the next reply line creates XR.REP anew; true: it is appended.
  bool Multi_Mode = false;
};

}  // namespace zph
