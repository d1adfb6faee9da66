#include "zph/tag_edit.h"

namespace zph {

// Not built yet: these commands do nothing for now.
void Save_Tagline(Zph&, bool, bool, const std::string&) {}
void Move_Tagline(Zph&, bool) {}

}  // namespace zph
