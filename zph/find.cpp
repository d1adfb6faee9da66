#include "zph/find.h"

namespace zph {

// Not built yet: does nothing for now.
void Find_Word(Zph&) {}

}  // namespace zph
