// The lines of the log that tell the local player what has cost the shields.
#pragma once

#include "engine/fixmath/fix.h"

struct object;

// Multiplayer games only. The cause follows "damage from".
void log_damage_from(const char* cause, fix damage);

// Multiplayer games only. The killer is whoever fired, or null.
void log_shot_damage(const object* killer, const object& weapon, fix damage);

// `exploding` is what blew up, or null.
void log_blast_damage(const object& killer, const object* exploding, fix damage);
