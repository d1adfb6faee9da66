/*
 * Gives Random its start-up seed straight from the host's random bits.
 */
#include "zph/random.h"

#include "host/system_info.h"

namespace zph {

uint32_t Random::System_Seed() { return host::System_Random_Bits(); }

}  // namespace zph
