// How an allowance in a span is shared out among a flood that may be forged: while the span's bound lasts, what comes
// is served, and after a span that brought more than the bound, each arrival of the next has the same chance of its
// part, the share among as many as came then. So a burst at the start of each span takes no more than its part,
// whatever its size, and a real sender among the flood keeps as good a chance as any of it.
#pragma once

#include <cstddef>

// True when one more arrival is served. `taken` were served in this span, `arrived_before` came in the one before, and
// `share` is what the span is to serve by chance after a flood, a little below the bound, so that chance seldom meets
// it. `chance` is true by the chance that it is given, from 0 to 1; it is asked only in a flood.
inline bool takes_its_share(std::size_t taken, std::size_t bound, double share, std::size_t arrived_before,
                            bool (*chance)(double))
{
    if (taken >= bound)
        return false;
    return arrived_before <= bound || chance(share / static_cast<double>(arrived_before));
}
