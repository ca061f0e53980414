// Monitors: animated overlay textures that a shot can blow up.
#pragma once

struct segment;
struct vms_vector;

// True when there was a monitor at that point of the side, which is now destroyed.
bool check_effect_blowup(segment& seg, int sidenum, const vms_vector& point);
