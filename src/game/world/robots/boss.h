// Bosses cloak and teleport on timers, and the second one also gates robots in. A boss dies slowly, and its death
// starts the countdown as a reactor's does.
#pragma once

#include "engine/util/fixed_vector.h"
#include "game/world/mine/segment.h"
#include "game/world/robots/ai.h"

#include <cstdint>

constexpr int MAX_BOSS_SEGMENTS = 100;
constexpr int GATED_IN = -1; // object::matcen_creator of a summoned robot

// A teleport travels over the network as an index into such a list, so every machine must build it alike.
using BossSegments = FixedVector<std::int16_t, MAX_BOSS_SEGMENTS>;

extern BossSegments Boss_teleport_segs;
extern BossSegments Boss_gate_segs;

extern fix Boss_teleport_interval;
extern fix Boss_cloak_interval;
extern fix Boss_cloak_duration;
extern fix Gate_interval;

// Game times.
extern fix64 Boss_cloak_start_time;
extern fix64 Boss_cloak_end_time;
extern fix64 Last_teleport_time;
extern fix64 Last_gate_time;
extern fix64 Boss_dying_start_time;

extern bool Boss_dying;
extern bool Boss_dying_sound_playing;
extern bool Boss_hit_this_frame;
extern bool Boss_been_hit;

bool is_boss(const object& obj);

// Part of init_ai_objects().
void init_boss_for_level();
void ai_init_boss_for_ship();

// The segments that the boss can fly to, nearest first; with `size_check` only those that it fits in.
BossSegments init_boss_segments(bool size_check);

// Summons a robot, into a random gate segment for -1. On success its number is in Net_create_objnums[0].
bool gate_in_robot(int robot_type, int segnum);

// The two actions as every machine carries them out, once the one that runs the boss has decided on them.
void move_boss_to_segment(object& boss, int segnum, const vms_vector& look_at);
void cloak_boss(object& boss);

// One frame. The second is for the boss that gates robots in.
void do_boss_stuff(object& boss);
void do_super_boss_stuff(object& boss, fix dist_to_player, Visibility player_visibility);

// Does nothing for a robot that is no boss.
void start_boss_death_sequence(const object& robot);
