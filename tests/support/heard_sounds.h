// Stands in for the sound driver while it lives, and notes what the game plays. Every game sound exists and has the
// loaded sound of its own number; make it after the tables are installed.
#pragma once

#include "engine/fixmath/fix.h"

#include <vector>

class HeardSounds {
public:
    struct Channel {
        int sound = 0;
        fix volume = 0;
        fix pan = 0;
        bool looping = false;
        bool playing = true; // until it is stopped
    };

    HeardSounds();
    ~HeardSounds();
    HeardSounds(const HeardSounds&) = delete;
    HeardSounds& operator=(const HeardSounds&) = delete;

    int count(int sound) const;
    int loops_playing() const;

    // The sounds started since the last call, in order.
    std::vector<int> take();

    std::vector<Channel> channels; // a new one for each sound started

private:
    std::size_t taken_ = 0;
};
