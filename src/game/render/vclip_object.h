// Draws an object as the frame of a clip that goes with the time it has left.
#pragma once

#include "engine/fixmath/fix.h"

struct object;

void draw_vclip_object(const object& obj, fix time_left, bool lighted, int vclip_num);

// A weapon's clip loops for as long as the weapon lives.
void draw_weapon_vclip(const object& weapon);
