/*
 * Advances one 32-bit linear congruential state per draw and returns its bits 16 to 30, so equal
 * seeds followed by equal draws give equal numbers.
 */
#include "engine/fixmath/random.h"

namespace {

std::uint32_t d_rand_seed = 0;

} // namespace

int d_rand()
{
    d_rand_seed = d_rand_seed * 1103515245U + 12345U;
    return static_cast<int>(d_rand_seed >> 16) & D_RAND_MAX;
}

void d_srand(std::uint32_t seed)
{
    d_rand_seed = seed;
}

vms_vector make_random_vector()
{
    const fix x = d_rand_signed() | 1; // odd, so that the vector is never zero
    const fix y = d_rand_signed();
    const fix z = d_rand_signed();
    return vm_vec_normalized_quick({x, y, z});
}
