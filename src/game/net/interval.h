// For work that is done every so often.
#pragma once

#include "engine/fixmath/fix.h"

class Interval {
public:
    Interval() = default;
    explicit Interval(fix64 start) : last_(start) {}

    // True, and the wait starts again, when at least the period has passed since it was last true.
    bool is_due(fix64 now, fix period)
    {
        if (now - last_ < period)
            return false;
        last_ = now;
        return true;
    }

private:
    fix64 last_ = 0;
};
