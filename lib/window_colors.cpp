/*
 * Turns a slot pair into colours through the configured Colors table, either as one attribute byte
 * or as the device's Text_Attr.
 */
#include "lib/window_colors.h"

namespace lib {

uint8_t Attr(const Config_Record& config, Slot_Pair pair) {
  return uint8_t(config.Colors[size_t(pair.Fore)] + 16 * config.Colors[size_t(pair.Back)]);
}

void Use_Colors(Windows& w, const Config_Record& config, Slot_Pair pair) {
  Set_Fore(w, config.Colors[size_t(pair.Fore)]);
  Set_Back(w, config.Colors[size_t(pair.Back)]);
}

}  // namespace lib
