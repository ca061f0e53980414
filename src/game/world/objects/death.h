// The local player's death: a camera backs away from the tumbling ship, which blows up after two seconds and drops
// what it carried. The scene lasts until the player ends it; then the level sequence takes over.
#pragma once

#include "engine/fixmath/vecmat.h"

struct object;

extern bool Player_is_dead;
extern bool Player_exploded;
extern bool Player_eggs_dropped;
extern bool Death_sequence_aborted; // set by the input handling

// It outlasts the sequence, and no new one starts until the placing of the next ship has cleared it.
extern object* Dead_player_camera;

// Whether this is a network game with the preview spawn style.
bool previews_spawn_point();
// In that style: the start position that the dead player was shown, and where the player last looked.
extern int previewed_spawn_point;
extern vms_matrix Previewed_spawn_orient;

void start_player_death_sequence(object& ship);

// Once a frame. It may load another level or close the game.
void dead_player_frame();

// Brings the ship and the view back.
void dead_player_end();
