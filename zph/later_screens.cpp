#include "zph/later_screens.h"

namespace zph {

// These come in a later step; until then the keys that reach them do nothing.
void Help(Zph&) {}
void About_ZPH(Zph&) {}
void Boss_Key(Zph&, bool) {}
void Run_Config(Zph& z) { Boss_Key(z, false); }
void Mouse_Poll(Zph&) {}

}  // namespace zph
