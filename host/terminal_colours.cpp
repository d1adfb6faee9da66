#include "host/terminal_colours.h"

#include "host/ascii.h"

namespace host {

namespace {

// The six levels of each component in the cube.
constexpr uint8_t Cube_Level[6] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

// DOS colour order (black, blue, green, cyan, red, magenta, brown, grey) to
// the terminal's (black, red, green, yellow, blue, magenta, cyan, white).
constexpr int Ansi_Colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int Distance(Rgb a, Rgb b) {
  const int r = a.R - b.R, g = a.G - b.G, bl = a.B - b.B;
  return r * r + g * g + bl * bl;
}

bool Has_Flag(const Terminfo& info, std::string_view name) {
  for (const std::string& f : info.Flags)
    if (f == name) return true;
  return false;
}

}  // namespace

Rgb Palette_256(int n) {
  if (n >= 232) {
    const uint8_t level = uint8_t(8 + 10 * (n - 232));
    return {level, level, level};
  }
  const int i = n - 16;
  return {Cube_Level[i / 36], Cube_Level[i / 6 % 6], Cube_Level[i % 6]};
}

int Nearest_256(Rgb c) {
  int best = 16;
  for (int n = 17; n <= 255; ++n)
    if (Distance(Palette_256(n), c) < Distance(Palette_256(best), c)) best = n;
  return best;
}

std::string Sgr_Colour(Colour_Mode mode, Colour_Plane plane, int colour) {
  const bool fore = plane == Colour_Plane::Fore;
  const Rgb rgb = Pc_Palette[colour & 15];
  switch (mode) {
    case Colour_Mode::Direct:
      return std::string(fore ? "38" : "48") + ";2;" + std::to_string(rgb.R) + ";" + std::to_string(rgb.G) +
             ";" + std::to_string(rgb.B);
    case Colour_Mode::Palette_256:
      return std::string(fore ? "38" : "48") + ";5;" + std::to_string(Nearest_256(rgb));
    case Colour_Mode::Ansi: break;
  }
  // Colours 8 to 15 are the bright ones; as a background that is the PC's
  // blink bit, shown as a bright background.
  const int base = (colour & 8) ? (fore ? 90 : 100) : (fore ? 30 : 40);
  return std::to_string(base + Ansi_Colour[colour & 7]);
}

Colour_Mode Choose_Colour_Mode(const Colour_Signs& signs) {
  const std::string asked = Lower_Ascii(signs.Zph_Colors);
  if (asked == "ansi") return Colour_Mode::Ansi;
  if (asked == "256") return Colour_Mode::Palette_256;
  if (asked == "pc") return Colour_Mode::Direct;

  const std::string colorterm = Lower_Ascii(signs.Colorterm);
  if ((colorterm == "truecolor" || colorterm == "24bit") && !signs.In_Screen) return Colour_Mode::Direct;
  if (const Terminfo* info = signs.Info) {
    if (Has_Flag(*info, "RGB") || Has_Flag(*info, "Tc") || info->Colors >= 0x1000000)
      return Colour_Mode::Direct;
    return info->Colors >= 256 ? Colour_Mode::Palette_256 : Colour_Mode::Ansi;
  }
  return signs.Term.find("256color") != std::string_view::npos ? Colour_Mode::Palette_256 : Colour_Mode::Ansi;
}

}  // namespace host
