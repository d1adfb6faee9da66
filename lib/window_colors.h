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
  int fore = 0;
  int back = 0;
};

// One window. A part that a window does not have has slot 0.
struct Window_Colors {
  Slot_Pair frame = {};
  Slot_Pair text = {};
  Slot_Pair heading = {};  // on the text's background
  Slot_Pair bar = {};      // the highlight bar of a list, on the text's background
  Slot_Pair word = {};     // the search word offered again, on the text's background
};

inline constexpr Window_Colors Top_Window{.frame = {1, 2}, .text = {3, 4}};
// The box of the title in the top window.
inline constexpr Window_Colors Heading_Box{.frame = {5, 6}, .text = {7, 8}};
inline constexpr Window_Colors Selection_Window{.frame = {9, 10}, .text = {11, 12}, .bar = {13, 12}};
// The window that asks whether a tagline is the one ("Is Tag OK?").
inline constexpr Window_Colors Check_Window{.frame = {14, 15}, .text = {16, 17}, .heading = {18, 17}};
inline constexpr Window_Colors Help_Window{.frame = {19, 20}, .text = {21, 22}, .heading = {23, 22}};
inline constexpr Window_Colors Info_Window{.frame = {24, 25}, .text = {26, 27}, .heading = {28, 27}};
inline constexpr Window_Colors Find_Window{
    .frame = {29, 30}, .text = {31, 32}, .heading = {34, 32}, .word = {33, 32}};

// The windows in the order of their slots.
inline constexpr const Window_Colors* Windows_In_Slot_Order[] = {
    &Top_Window, &Heading_Box, &Selection_Window, &Check_Window, &Help_Window, &Info_Window, &Find_Window,
};

// The slots of a window, each once, in ascending order (the order in which
// zph_cfg's editor asks for them). Slot 0 is none.
constexpr std::vector<int> Slots_Of(const Window_Colors& window) {
  std::vector<int> slots;
  for (Slot_Pair pair : {window.frame, window.text, window.heading, window.bar, window.word})
    for (int slot : {pair.fore, pair.back}) {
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
constexpr Slot_Pair Blank(Slot_Pair pair) { return {pair.back, pair.back}; }

// The attribute of the pair in the configured colours: foreground +
// background * 16, kept to 8 bits.
uint8_t Attr(const Config_Record& config, Slot_Pair pair);

// The text device's colours (Text_Attr) set to the pair.
void Use_Colors(Windows& w, const Config_Record& config, Slot_Pair pair);

}  // namespace lib
