/*
 * Sets up what robots think with and decides whether this machine may act for a robot.
 * init_ai_objects runs init_ai_object on each object under AI control, passing back the behaviour
 * and hide segment the object already holds, then sets up the boss and marks the AI as ready. The
 * network helpers at the end let a robot act freely in a single-player game and ask the
 * multiplayer code otherwise.
 */
#include "game/world/robots/ai.h"

#include "engine/util/bounds.h"
#include "game/assets/robot_ids.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/world/robots/ai_path.h"
#include "game/world/robots/ai_senses.h"
#include "game/world/robots/boss.h"

std::array<ai_local, MAX_OBJECTS> Ai_local_info;
bool Ai_initialized = false;

namespace {

bool uses_hide_segment(ai_behavior behavior)
{
    return behavior == AIB_HIDE || behavior == AIB_FOLLOW_PATH || behavior == AIB_STATION || behavior == AIB_RUN_FROM;
}

ai_mode ai_behavior_to_mode(int behavior)
{
    switch (behavior) {
    case AIB_NORMAL:
        return AIM_CHASE_PLAYER;
    case AIB_HIDE:
        return AIM_HIDE;
    case AIB_RUN_FROM:
        return AIM_RUN_FROM_PLAYER;
    case AIB_FOLLOW_PATH:
        return AIM_FOLLOW_PATH;
    // AIB_STILL and AIB_STATION end here, so a stationed robot starts by standing guard.
    default:
        return AIM_STILL;
    }
}

} // namespace

ai_behavior default_behavior(int robot_type)
{
    return robot_type == ROBOT_BOMB_LAYER ? AIB_RUN_FROM : AIB_NORMAL;
}

void init_ai_object(int objnum, int behavior, int hide_segment)
{
    object& robot = Objects[objnum];
    object_ai_info& ai = robot.ai_info;
    ai.behavior = behavior == 0 ? AIB_NORMAL : static_cast<ai_behavior>(behavior);
    ai.goal_state = AIS_SEARCH;
    ai.current_state = AIS_REST;
    ai.skip_ai_count = 0;
    ai.cloaked = is_index_of(robot.id, Robot_info) && robot_type_of(robot).cloak_type == CLOAKED_ALWAYS;
    ai.remote_owner = -1;
    ai.danger_laser_num = -1;

    ai_local& local = Ai_local_info[objnum];
    // Wiping the whole entry has to come before the mode, times and goal segment below, or it
    // would undo them.
    local = {};
    local.mode = ai_behavior_to_mode(ai.behavior);
    // Counting the player as seen just now puts a new chaser within its chase memory, so it does
    // not start by tracking the player down.
    local.time_player_seen = local.next_misc_sound_time = local.time_player_sound_attacked = GameTime64;

    if (uses_hide_segment(ai.behavior)) {
        local.goal_segment = ai.hide_segment = static_cast<std::int16_t>(hide_segment);
        ai.hide_index = -1;
        ai.cur_path_index = 0;
    }

    robot.physics_info.velocity = {};
    robot.physics_info.flags |= PF_TURNROLL | PF_BOUNCE;
}

void init_ai_objects()
{
    Point_segs_free_ptr = 0;
    clear_awareness_events();
    for (const object& obj : Objects)
        if (obj.control_type == CT_AI)
            init_ai_object(object_number(obj), obj.ai_info.behavior, obj.ai_info.hide_segment);
    init_boss_for_level();
    Ai_initialized = true;
}

void init_robots_for_level()
{
    Overall_agitation = 0;
}

bool ai_multiplayer_awareness(const object& robot, int agitation)
{
    // An agitation of 0 is refused in a network game without asking.
    return !is_multiplayer() || (agitation != 0 && multi_can_move_robot(object_number(robot), agitation));
}

void ai_multi_send_robot_position(const object& robot, bool urgent)
{
    if (is_multiplayer())
        multi_send_robot_position(object_number(robot), urgent);
}
