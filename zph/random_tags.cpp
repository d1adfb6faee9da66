#include "zph/random_tags.h"

namespace zph {

// Not built yet: these commands do nothing for now.
void Random_Tag(Zph&) {}
void Random_File_Tag(Zph&) {}
void Mult_Random(Zph&, bool) {}

}  // namespace zph
