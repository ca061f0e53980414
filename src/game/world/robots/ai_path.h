// Robots that patrol, flee, go home or hunt a player who is out of sight travel along paths. This module gives a
// robot a path for each of these, and flies it from point to point.
#pragma once

#include "game/world/robots/ai.h"
#include "game/world/robots/path_search.h"

// In segments, as are all lengths here.
constexpr int HUNTING_PATH_LENGTH = 10;
constexpr int STATION_PATH_LENGTH = 15;

// These put the robot into AIM_FOLLOW_PATH. The first leads nowhere in particular.
void create_n_segment_path(object& robot, int length, int avoid_seg = -1);
void create_path_to_player(object& robot, int max_length, bool safety);
void create_path_to_station(object& robot, int max_length);

// Like the first, for a robot in AIM_RUN_FROM_PLAYER.
void create_escape_path(object& robot, int length, int avoid_seg = -1);

// To the robot's goal segment, if it has one.
void create_path(object& robot);

bool path_leads_to_station(const object& robot);

// One frame of travelling.
void ai_follow_path(object& robot, Visibility player_visibility);

// Steps back along the path after the robot got stuck.
void attempt_to_resume_path(object& robot);
