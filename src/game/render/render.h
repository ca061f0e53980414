// Draws the mine and what is in it, as Viewer sees it, into the current canvas: the walls from back to front, then
// the objects, then the see-through walls once more over them.
#pragma once

#include "engine/fixmath/vecmat.h"
#include "game/world/mine/segment.h"

#include <array>
#include <cstdint>

// What is painted black before the mine is drawn.
enum ClearWindow : int {
    CLEAR_NOTHING = 0,
    CLEAR_WHOLE_CANVAS = 1,
    CLEAR_FAR_OPENINGS = 2, // those that the search for visible segments did not go beyond
};

extern ClearWindow Clear_window;

constexpr fix Render_zoom = 0x9000;

// Nonzero for each segment that the player has seen. The automap clears it for a new level and keeps depths in it.
extern std::array<std::uint8_t, MAX_SEGMENTS> Automap_visited;

// How bright the mine's lights are while they pulse after the reactor's destruction, from 0 to 1.0.
extern fix flash_scale;

// Once a game frame.
void flash_frame();

// A whole 3D frame; during the flight out of the mine, that scene's. The offset moves the eye to the right.
// Drawing also feeds the game: the demo, the targets of homing weapons and the robots' sense of danger.
void render_frame(fix eye_offset = 0);

// Within a 3D frame: looks from `eye`, which is in or near the viewer's segment, and draws the mine from there.
void render_mine_from(const vms_vector& eye, bool looking_back);

// Within a 3D frame whose view is set: draws what can be seen from Viewer_eye, beginning with that segment.
void render_mine(int start_segnum);
