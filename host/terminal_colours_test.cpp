/*
 * Checks which 256-palette entries the PC colours land on and what those entries show, the SGR
 * text that each mode and plane gives, and the order in which Choose_Colour_Mode weighs its signs.
 */
#include "host/terminal_colours.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace host {
namespace {

TEST(Nearest_256, ThePcColoursLandOnTheirClosestFixedEntries) {
  // The cube's levels are 0, 95, 135, 175, 215, 255; the greys 8 to 238.
  struct Case {
    int pc;
    int entry;
    Rgb shown;
  };
  // PC 1 (0,0,170) takes level 175 for blue, 25 away, so entry 16 + 3 = 19. PC 7 (170 each) is 75
  // from the cube's 175s but only 12 from grey 248 (168). PC 8 (85 each) is 27 from grey 240 (88)
  // against 300 from the cube's 95s.
  const Case cases[] = {
      {0, 16, {0x00, 0x00, 0x00}},   {1, 19, {0x00, 0x00, 0xAF}},   {2, 34, {0x00, 0xAF, 0x00}},
      {3, 37, {0x00, 0xAF, 0xAF}},   {4, 124, {0xAF, 0x00, 0x00}},  {5, 127, {0xAF, 0x00, 0xAF}},
      {6, 130, {0xAF, 0x5F, 0x00}},  {7, 248, {0xA8, 0xA8, 0xA8}},  {8, 240, {0x58, 0x58, 0x58}},
      {9, 63, {0x5F, 0x5F, 0xFF}},   {10, 83, {0x5F, 0xFF, 0x5F}},  {11, 87, {0x5F, 0xFF, 0xFF}},
      {12, 203, {0xFF, 0x5F, 0x5F}}, {13, 207, {0xFF, 0x5F, 0xFF}}, {14, 227, {0xFF, 0xFF, 0x5F}},
      {15, 231, {0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pc);
    EXPECT_EQ(Nearest_256(Pc_Palette[c.pc]), c.entry);
    // Each entry is also read back, so both directions of the palette are pinned.
    EXPECT_EQ(Palette_256(c.entry), c.shown);
  }
}

TEST(Sgr_Colour, EachModeNamesTheColourItsOwnWay) {
  struct Case {
    Colour_Mode mode;
    int colour;
    const char* fore;
    const char* back;
  };
  // Ansi reorders the PC colours: 1 (blue) becomes 30 + 4 and 6 (brown) becomes 30 + 3. Colour 14
  // has bit 8 set, so it gives 90 + 3 and 100 + 3. Direct sends Pc_Palette[6] as 170;85;0.
  const Case cases[] = {
      {Colour_Mode::Ansi, 1, "34", "44"},
      {Colour_Mode::Ansi, 6, "33", "43"},
      {Colour_Mode::Ansi, 14, "93", "103"},  // a background of 8 to 15: the blink bit, bright
      {Colour_Mode::Palette_256, 6, "38;5;130", "48;5;130"},
      {Colour_Mode::Palette_256, 14, "38;5;227", "48;5;227"},
      {Colour_Mode::Direct, 6, "38;2;170;85;0", "48;2;170;85;0"},
      {Colour_Mode::Direct, 0, "38;2;0;0;0", "48;2;0;0;0"},
      {Colour_Mode::Direct, 15, "38;2;255;255;255", "48;2;255;255;255"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sgr_Colour(c.mode, Colour_Plane::Fore, c.colour), c.fore);
    EXPECT_EQ(Sgr_Colour(c.mode, Colour_Plane::Back, c.colour), c.back);
  }
}

TEST(Choose_Colour_Mode, ZphColorsThenColortermThenTheTerminalsDescription) {
  // Only Colors and Flags are set here. tmux_tc counts 256 colours, but its Tc flag makes it
  // Direct.
  Terminfo xterm, xterm_256, direct, tmux_tc;
  xterm.Colors = 8;
  xterm_256.Colors = 256;
  direct.Colors = 0x1000000;
  direct.Flags = {"RGB"};
  tmux_tc.Colors = 256;
  tmux_tc.Flags = {"XT", "Tc"};
  struct Case {
    const char* zph_colors;
    const char* colorterm;
    const char* term;
    bool in_screen;
    const Terminfo* info;
    Colour_Mode want;
  };
  // Case is ignored for $ZPH_COLORS and $COLORTERM ("PC", "TrueColor"). An unknown $ZPH_COLORS
  // such as "neon" falls through to the later checks. Inside GNU screen $COLORTERM is skipped and
  // the entry's 256 colours decide.
  const Case cases[] = {
      {"", "", "xterm", false, &xterm, Colour_Mode::Ansi},
      {"", "", "xterm-256color", false, &xterm_256, Colour_Mode::Palette_256},
      {"", "", "xterm-direct", false, &direct, Colour_Mode::Direct},
      {"", "", "tmux-256color", false, &tmux_tc, Colour_Mode::Direct},
      {"", "truecolor", "xterm", false, &xterm, Colour_Mode::Direct},
      {"", "24bit", "xterm-256color", false, &xterm_256, Colour_Mode::Direct},
      {"", "TrueColor", "linux", false, nullptr, Colour_Mode::Direct},
      {"", "yes", "xterm", false, &xterm, Colour_Mode::Ansi},  // only the two words mean 24-bit
      // GNU screen passes no RGB on, whatever the terminal around it said.
      {"", "truecolor", "screen-256color", true, &xterm_256, Colour_Mode::Palette_256},
      // Without an entry, the name tells 256 colours.
      {"", "", "rxvt-unicode-256color", false, nullptr, Colour_Mode::Palette_256},
      {"", "", "vt100", false, nullptr, Colour_Mode::Ansi},
      {"ansi", "truecolor", "xterm-direct", false, &direct, Colour_Mode::Ansi},
      {"PC", "", "xterm", false, &xterm, Colour_Mode::Direct},
      {"256", "truecolor", "xterm", false, &xterm, Colour_Mode::Palette_256},
      {"neon", "", "xterm-256color", false, &xterm_256,
       Colour_Mode::Palette_256},  // unknown: chosen as above
  };
  for (const Case& c : cases) {
    // Joins the three strings so that a failure names its case.
    SCOPED_TRACE(std::string(c.zph_colors) + "/" + c.colorterm + "/" + c.term);
    Colour_Signs signs;
    signs.Zph_Colors = c.zph_colors;
    signs.Colorterm = c.colorterm;
    signs.Term = c.term;
    signs.In_Screen = c.in_screen;
    signs.Info = c.info;
    EXPECT_EQ(Choose_Colour_Mode(signs), c.want);
  }
}

}  // namespace
}  // namespace host
