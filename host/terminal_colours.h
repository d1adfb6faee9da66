// The sixteen colours of the PC's text screen, and how they are sent to a
// terminal.
//
// A terminal that is told "colour 4" (SGR 31) shows whatever red its theme
// has chosen, which can be close to the background the PC put under it, or
// the same. Where the terminal takes colours by their RGB values (24-bit
// colour), the PC's own values are sent; where it has 256 colours, the
// nearest entries of the fixed part of that palette (the 6 x 6 x 6 cube and
// the grey ramp, which every such terminal has the same); otherwise the
// sixteen colours of the terminal's theme, as ever.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/terminfo.h"

namespace host {

struct Rgb {
  uint8_t R = 0, G = 0, B = 0;
  bool operator==(const Rgb&) const = default;
};

// The PC's text colours 0 to 15, in its own order (black, blue, green,
// cyan, red, magenta, brown, light grey, then their bright forms).
constexpr Rgb Pc_Palette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The colour of entry `n` (16 to 255) of the 256-colour palette: the cube
// from 16 to 231, the greys from 232 to 255.
Rgb Palette_256(int n);

// The entry from 16 to 255 whose colour is nearest to `c`.
int Nearest_256(Rgb c);

// How the colours go to the terminal.
enum class Colour_Mode {
  Ansi,         // the terminal's own sixteen (SGR 30-37, 90-97, 40-47, 100-107)
  Palette_256,  // the nearest fixed entries of 256 (SGR 38;5;N and 48;5;N)
  Direct,       // the PC's RGB values (SGR 38;2;R;G;B and 48;2;R;G;B)
};

// The SGR parameters of PC colour `colour` (0 to 15) as a foreground or as
// a background, in `mode`: "34", "38;5;19", "48;2;0;0;170".
enum class Colour_Plane { Fore, Back };
std::string Sgr_Colour(Colour_Mode mode, Colour_Plane plane, int colour);

// What tells which colours a terminal takes.
struct Colour_Signs {
  std::string_view Zph_Colors;     // $ZPH_COLORS: "ansi", "256", "pc" (any case), else chosen below
  std::string_view Colorterm;      // $COLORTERM: "truecolor" or "24bit" for 24-bit colour
  std::string_view Term;           // $TERM
  bool In_Screen = false;          // inside GNU screen ($STY set outside tmux), which takes no RGB
  const Terminfo* Info = nullptr;  // the entry of $TERM, when there is one
};

// $ZPH_COLORS when it names a mode; else 24-bit colour where $COLORTERM says
// so (not inside GNU screen) or the terminfo entry has RGB or Tc (or
// counts 2^24 colours); else 256 where the entry counts at least 256
// colours (without an entry: where $TERM ends in "256color"); else Ansi.
Colour_Mode Choose_Colour_Mode(const Colour_Signs& signs);

}  // namespace host
