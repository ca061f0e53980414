// What a robot has in mind besides the few fields in its object, how that is set up, and the robots' way into the
// game frame. The steps of thinking are in the other ai_*.h headers.
#pragma once

#include "game/world/objects/object.h"

#include <array>
#include <cstdint>

constexpr int AI_JOINTS = 10;    // as many as a model has submodels
constexpr int AI_GUN_SLOTS = 10; // each gun, then the body

// What a robot is doing now; its ai_behavior is what it was placed to do. Saved games store these numbers.
enum ai_mode : std::int8_t {
    AIM_STILL = 0,
    AIM_FOLLOW_PATH = 2,
    AIM_CHASE_PLAYER = 3,
    AIM_RUN_FROM_PLAYER = 4,
    AIM_HIDE = 5,
    AIM_OPEN_DOOR = 7,
};

// What has roused a robot, from the least to the most alarming. It fades a step at a time.
enum awareness_type : std::int8_t {
    AWARE_NONE = 0,
    AWARE_ROBOT_FIRED = 1,
    AWARE_WALL_HIT = 2,
    AWARE_PLAYER_COLLISION = 3,
    AWARE_WEAPON_HIT = 4, // also the noise of a charging fusion cannon
};

enum Visibility : std::int8_t {
    PLAYER_HIDDEN = 0,
    PLAYER_IN_SIGHT = 1, // nothing is in the way, but the robot looks elsewhere
    PLAYER_IN_VIEW = 2,
};

struct ai_local {
    awareness_type player_awareness_type = AWARE_NONE;
    std::int8_t retry_count = 0; // raised by the physics when the robot is blocked
    std::int8_t consecutive_retries = 0;
    ai_mode mode = AIM_STILL;
    Visibility previous_visibility = PLAYER_HIDDEN;
    std::int8_t rapidfire_count = 0;
    std::int16_t goal_segment = 0;
    std::array<std::int32_t, 3> saved_only{}; // carried through saved games and never read
    fix next_action_time = 0;                 // left until it may fire again
    fix player_awareness_time = 0;            // left until the awareness drops a step
    fix64 time_player_seen = 0;
    fix64 time_player_sound_attacked = 0;
    fix64 next_misc_sound_time = 0;
    fix time_since_processed = 0;
    std::array<vms_angvec, AI_JOINTS> goal_angles{};
    std::array<vms_angvec, AI_JOINTS> delta_angles{}; // a sixteenth of the turn a second
    std::array<ai_state, AI_GUN_SLOTS> goal_state{};
    std::array<ai_state, AI_GUN_SLOTS> achieved_state{};

    bool operator==(const ai_local&) const = default;
};

extern std::array<ai_local, MAX_OBJECTS> Ai_local_info; // by object number
extern bool Ai_initialized;

inline ai_local& ai_local_of(const object& robot)
{
    return Ai_local_info[object_number(robot)];
}

ai_mode ai_behavior_to_mode(int behavior);

// Behaviour 0 means AIB_NORMAL. The hide segment, -1 for none, is where the robot hides, patrols to or is stationed.
void init_ai_object(int objnum, int behavior, int hide_segment);

// The behaviour of a robot that a maker or a boss brings into the mine.
ai_behavior default_behavior(int robot_type);

// At the start of a level.
void init_ai_objects();
void init_robots_for_level();

// One frame of one robot, before the physics moves it.
void do_ai_frame(object& robot);

// After all objects have moved: lets the robots hear the frame's awareness events.
void do_ai_frame_all();

// Whether this machine may act for the robot now. The agitation, 30 to 99, says how urgent the action is; the machine
// with the most urgent claim runs the robot.
bool ai_multiplayer_awareness(const object& robot, int agitation);

// In a network game, has the robot's position sent to the others.
void ai_multi_send_robot_position(const object& robot, bool urgent = false);
