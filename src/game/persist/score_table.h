// The ten best results and the best player's saying, which exist only in "keldran.hi".
#pragma once

#include "game/state/player.h"

constexpr int MAX_HIGH_SCORES = 10;

struct stats_info {
    Callsign name; // empty in an unused entry
    int score = 0;
    std::int8_t starting_level = 0; // secret levels are negative
    std::int8_t ending_level = 0;
    std::int8_t diff_level = 0;
    std::int16_t kill_ratio = 0; // both in percent
    std::int16_t hostage_ratio = 0;
    int seconds = 0;

    bool operator==(const stats_info&) const = default;
};

struct all_scores {
    FixedString<49> cool_saying;
    std::array<stats_info, MAX_HIGH_SCORES> stats; // the best first

    bool operator==(const all_scores&) const = default;
};

// The default table when there is no file, and an empty one when the file is damaged.
all_scores scores_read();

// Tells the player when the file is damaged, and does nothing otherwise.
void scores_report_damage();

// A failure is reported in a message box, and leaves the old file whole.
bool scores_write(const all_scores& scores);

// Back to the default table.
void scores_reset();

// The local player's result so far.
stats_info scores_fill_struct();
