// The colours of zph's windows: which colour slots of ZPH.CFG paint each
// part of each window. zph draws its windows with these descriptions, and
// zph_cfg's colour editor and its picture of zph's windows use the same
// ones, so that the three cannot drift apart.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/config.h"
#include "lib/windows.h"

namespace lib {

// A foreground and a background slot (1..Color_Slots of Config_Record::Colors).
struct Slot_Pair {
  int Fore = 0;
  int Back = 0;
};

// One window. A part that a window does not have has slot 0.
struct Window_Colors {
  Slot_Pair Frame = {};
  Slot_Pair Text = {};
  Slot_Pair Heading = {};  // on the text's background
  Slot_Pair Bar = {};      // the highlight bar of a list, on the text's background
  Slot_Pair Word = {};     // the search word offered again, on the text's background
};

inline constexpr Window_Colors Top_Window{.Frame = {1, 2}, .Text = {3, 4}};
// The box of the title in the top window.
inline constexpr Window_Colors Heading_Box{.Frame = {5, 6}, .Text = {7, 8}};
inline constexpr Window_Colors Selection_Window{.Frame = {9, 10}, .Text = {11, 12}, .Bar = {13, 12}};
// The window that asks whether a tagline is the one ("Is Tag OK?").
inline constexpr Window_Colors Check_Window{.Frame = {14, 15}, .Text = {16, 17}, .Heading = {18, 17}};
inline constexpr Window_Colors Help_Window{.Frame = {19, 20}, .Text = {21, 22}, .Heading = {23, 22}};
inline constexpr Window_Colors Info_Window{.Frame = {24, 25}, .Text = {26, 27}, .Heading = {28, 27}};
inline constexpr Window_Colors Find_Window{
    .Frame = {29, 30}, .Text = {31, 32}, .Heading = {34, 32}, .Word = {33, 32}};

// The windows in the order of their slots.
inline constexpr const Window_Colors* Windows_In_Slot_Order[] = {
    &Top_Window, &Heading_Box, &Selection_Window, &Check_Window, &Help_Window, &Info_Window, &Find_Window,
};

// The slots of a window, each once, in ascending order (the order in which
// zph_cfg's editor asks for them). Slot 0 is none.
constexpr std::vector<int> Slots_Of(const Window_Colors& window) {
  std::vector<int> slots;
  for (Slot_Pair pair : {window.Frame, window.Text, window.Heading, window.Bar, window.Word})
    for (int slot : {pair.Fore, pair.Back}) {
      bool known = slot == 0;
      for (int s : slots) known = known || s == slot;
      if (!known) slots.push_back(slot);
    }
  for (size_t i = 1; i < slots.size(); ++i)
    for (size_t j = i; j > 0 && slots[j - 1] > slots[j]; --j) std::swap(slots[j - 1], slots[j]);
  return slots;
}

// Every slot paints one window, and the windows take the slots in order.
static_assert([] {
  int next = 1;
  for (const Window_Colors* window : Windows_In_Slot_Order)
    for (int slot : Slots_Of(*window))
      if (slot != next++) return false;
  return next == Color_Slots + 1;
}());

// The pair's background alone: blank cells in that colour.
constexpr Slot_Pair Blank(Slot_Pair pair) { return {pair.Back, pair.Back}; }

// The attribute of the pair in the configured colours: foreground +
// background * 16, kept to 8 bits.
uint8_t Attr(const Config_Record& config, Slot_Pair pair);

// The text device's colours (Text_Attr) set to the pair.
void Use_Colors(Windows& w, const Config_Record& config, Slot_Pair pair);

}  // namespace lib
