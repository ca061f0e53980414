// The bonus that the local player earns for a level, and the screen that lists it.
#pragma once

#include <optional>

struct LevelBonus {
    int shields = 0;
    int energy = 0;
    int hostages = 0;
    int skill = 0;
    std::optional<int> full_rescue; // when no hostage was left behind
    std::optional<int> lives;       // at the end of a single-player mission

    int total() const { return shields + energy + hostages + skill + full_rescue.value_or(0) + lives.value_or(0); }
};

// Nothing at all for a cheat.
LevelBonus level_bonus();

// Adds the bonus to the score, and blocks until the player has seen it.
void DoEndLevelScoreGlitz();
