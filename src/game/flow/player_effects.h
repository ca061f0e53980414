// What happens to the local player by itself as frames go by: cloak and invulnerability run out, the screen flash
// fades, a new ship appears and powerups within reach come aboard.
#pragma once

#include "game/ports/flow.h"

// Each of these runs once a frame.
void do_cloak_stuff();
void do_invulnerable_stuff();
void diminish_palette_towards_normal();
void do_appearance_frame();
// Always on, despite the name.
void powerup_grab_cheat_all();

// Brings back the flash that palette_save has kept.
void palette_restore();
