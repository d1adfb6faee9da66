// The 34 colour slots of zph: five preset schemes, an editor for single
// slots, the chart of the sixteen colours and a still picture of zph's
// windows in the colours of the moment.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "lib/window_colors.h"
#include "zph_cfg/cfg_state.h"

namespace zph_cfg {

struct Color_Scheme {
  const char* Name;
  std::array<uint8_t, lib::Color_Slots + 1> Colors;  // slots 1..34; slot 0 unused
};

// 'Midday Blue', 'Sunset Red', 'Tundra', 'Sea Breeze', 'Greys', in the order
// of the colour menu.
extern const std::array<Color_Scheme, 5> Color_Schemes;

// A group of slots that the editor edits together: the slots of one window
// of zph (lib::Slots_Of), each with the label shown above the input field.
struct Color_Group {
  const lib::Window_Colors* Window;
  int Label_Col;  // on row 13
  std::span<const char* const> Labels;  // one per slot, in slot order
};

// The seven groups, for keys 1 to 7 of the editor.
extern const std::array<Color_Group, 7> Color_Groups;

// Sets the 34 slots to the scheme and nothing else.
void Apply_Scheme(Cfg& c, const Color_Scheme& scheme);

// Key 1 of the main menu: the schemes, the preview and the editor, until 0.
void Color_Menu(Cfg& c);

// The slots group by group, until 0.
void Color_Editor(Cfg& c);

// Asks for the colour of one slot in the field at column 37, row 16, until
// the entry is one the slot takes: 0 to 7 for a background slot, 0 to 15
// for any other. A word counts as 0; an emptied field keeps the slot's value.
void Slot_Prompt(Cfg& c, int slot, const char* label);

// The chart of the sixteen colour numbers and their names.
void Color_Chart(Cfg& c);

// zph's windows drawn in the current colours; waits for one key. The cursor
// shown in the find window is hidden again before it returns.
void Color_Preview(Cfg& c);

}  // namespace zph_cfg
