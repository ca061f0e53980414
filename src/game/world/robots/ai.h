// What a robot has in mind besides the few fields in its object, how that is set up, and the robots' way into the
// game frame. The steps of thinking are in the other ai_*.h headers.
#pragma once

#include "game/assets/robot_info.h"
#include "game/world/objects/object.h"

#include <array>
#include <cstdint>

constexpr int AI_GUN_SLOTS = 10; // each gun, then the body

// Values of robot_info::cloak_type.
constexpr int CLOAKED_ALWAYS = 1;
constexpr int CLOAKED_EXCEPT_FIRING = 2;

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

// Values of object_ai_info::submode: where the latest path leads.
enum PathKind : std::int8_t { PATH_TO_NOWHERE = -1, PATH_TO_PLAYER = 0, PATH_TO_GOAL = 1 };

// How urgent each action is. In a network game the machine with the most urgent claim runs the robot.
enum Agitation {
    AGITATION_ROAM = 30,
    AGITATION_SEEK_DOOR = 50,
    AGITATION_PURSUE = 53,
    AGITATION_SEARCH = 60,
    AGITATION_OPEN_DOOR = 62,
    AGITATION_TRACK_DOWN = 64,
    AGITATION_GO_HOME = 64,
    AGITATION_FOLLOW_PATH = 65,
    AGITATION_LOCK = 68,
    AGITATION_RECOIL = 69,
    AGITATION_CHASE = 70,
    AGITATION_WATCH = 71,
    AGITATION_HIDE = 71,
    AGITATION_FLEE = 75,
    AGITATION_CLOSE_IN = 80,
    AGITATION_EVADE = 81,
    AGITATION_STRIKE = 92,
    AGITATION_AIM = 93,
    AGITATION_FIRE = 94, // allowed even for a robot that another machine runs
    AGITATION_BOSS_CLOAK = 95,
    AGITATION_BACK_OFF = 97,
    AGITATION_BOSS_TELEPORT = 98,
    AGITATION_BOSS_GATE = 99,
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
    PerSubmodel<vms_angvec> goal_angles{};
    PerSubmodel<vms_angvec> delta_angles{}; // a sixteenth of the turn a second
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

inline const robot_info& robot_type_of(const object& robot)
{
    return Robot_info[robot.id];
}

// Whether the object is run by do_ai_frame(), as a materialising robot is too.
inline bool has_robot_mind(const object& obj)
{
    return obj.control_type == CT_AI || obj.control_type == CT_MORPH;
}

// Whether the robot's behaviour lets it leave its post or its route to go after the player.
inline bool is_hunter(const object& robot)
{
    const ai_behavior behavior = robot.ai_info.behavior;
    return behavior != AIB_STILL && behavior != AIB_RUN_FROM && behavior != AIB_FOLLOW_PATH;
}

inline bool is_cloaked_robot(const object& obj)
{
    return obj.type == OBJ_ROBOT && obj.ai_info.cloaked != 0;
}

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

// Whether this machine may take an action of that urgency for the robot now. Always so in a single-player game.
bool ai_multiplayer_awareness(const object& robot, int agitation);

// In a network game, has the robot's position sent to the others.
void ai_multi_send_robot_position(const object& robot, bool urgent = false);
