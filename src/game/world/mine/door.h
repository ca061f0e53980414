// Doors in motion. A door opens through the frames of its animation; an automatic one then waits and closes
// again as soon as nothing is in its way.
#pragma once

#include "game/world/mine/wall.h"

constexpr int MAX_DOORS = 50;

struct active_door {
    int n_parts = 0;                             // 2 when the door has a linked wall
    std::array<std::int16_t, 2> front_wallnum{}; // of each part, on the side from which it was opened
    std::array<std::int16_t, 2> back_wallnum{};  // and on the side that faces it, or -1
    fix time = 0;                                // since it began to open, or to close

    bool operator==(const active_door&) const = default;
};

extern std::array<active_door, MAX_DOORS> ActiveDoors; // in the order in which they started
extern int Num_open_doors;

// Starts to open the door on that side, or turns back one that is closing. Ignores a side that has no animated wall.
void wall_open_door(segment& seg, int sidenum);

// Moves every door by one frame.
void wall_frame_process();
