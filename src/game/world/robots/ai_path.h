// Robots travel along paths: runs of points through the centres of connected segments, all kept in one store.
// This module holds the store, the search that fills it, and the following of a path.
#pragma once

#include "game/world/mine/segment.h"
#include "game/world/robots/ai.h"

#include <array>
#include <optional>
#include <span>

struct point_seg {
    int segnum = 0;
    vms_vector point;

    bool operator==(const point_seg&) const = default;
};

constexpr int MAX_POINT_SEGS = 2500;

extern std::array<point_seg, MAX_POINT_SEGS> Point_segs;
extern int Point_segs_free_ptr; // the first free entry; those before it are paths or garbage

// The store

// Drops every robot's path.
void ai_reset_all_paths();

// Closes the gaps that replaced paths have left.
void ai_path_garbage_collect();

// The same when the store is filling; the fuller, the more often.
void maybe_ai_path_garbage_collect();

// Moves the free pointer past a path that was just found. False when that left the store nearly full, in which case
// every path was dropped.
bool claim_path_points(int count);

// After a saved game was restored: drops the paths that do not lie in the store and the mine, and sets the free
// pointer behind the others.
void recover_path_store();

// The robot's path; empty when it has none.
std::span<const point_seg> robot_path(const object& robot);

// The search

constexpr int DEFAULT_PATH_DEPTH = -1;

struct PathQuery {
    int start_seg = 0;
    int end_seg = 0;                    // a path stops short of one that is out of reach
    int max_depth = DEFAULT_PATH_DEPTH; // a segment this many steps away takes the place of the end
    bool random_order = false;          // of the sides tried
    bool safety = false;                // adds a point in each opening, so that no corner is cut
    int avoid_seg = -1;
};

// Writes the path at Point_segs_free_ptr, without claiming it, and returns its number of points. When the store has
// no room, drops every path and returns -1.
int create_path_points(const object& traveller, PathQuery query);

// Whether the traveller can open the closed wall on that side.
bool ai_door_is_openable(const object& traveller, const segment& seg, int sidenum);

// Spreads the first `count` points over 2 * count - 1, with a new one just past each side crossed. Returns how many.
int insert_center_points(std::span<point_seg> points, int count);

std::array<int, SIDES_PER_SEGMENT> create_random_xlate();

// Giving a robot a path. All but create_path() also put it into AIM_FOLLOW_PATH.

void create_n_segment_path(object& robot, int length, int avoid_seg = -1);
void create_n_segment_path_to_door(object& robot, int length, int avoid_seg = -1);
void create_path_to_player(object& robot, int max_length, bool safety);
void create_path_to_station(object& robot, int max_length);
void create_path(object& robot); // to its goal segment

// Following

void ai_follow_path(object& robot, Visibility player_visibility);
void ai_path_set_orient_and_vel(object& robot, const vms_vector& goal_point);

// Steps back along the path after the robot got stuck.
void attempt_to_resume_path(object& robot);
