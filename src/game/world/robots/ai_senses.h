// What robots hear and see: noise that spreads through the mine, the level's agitation, where they believe a cloaked
// player to be, and the line of sight with the calls that go with it.
#pragma once

#include "game/world/robots/ai.h"

#include <array>

constexpr int MAX_AI_CLOAK_INFO = 8;
constexpr int MAX_AGITATION = 100;
constexpr fix AWARENESS_TIME = 3_fix; // how long fresh awareness lasts

// One guess at a cloaked player's whereabouts. The robots share eight, so that they do not all aim alike.
struct ai_cloak_info {
    fix64 last_time = 0;
    vms_vector last_position;
};

extern std::array<ai_cloak_info, MAX_AI_CLOAK_INFO> Ai_cloak_info;
extern vms_vector Believed_player_pos;
extern int Overall_agitation; // 0..MAX_AGITATION; rises with the noise made on this level

inline ai_cloak_info& cloak_info_of(const object& robot)
{
    return Ai_cloak_info[object_number(robot) % MAX_AI_CLOAK_INFO];
}

bool local_player_is_cloaked();

// The player gave itself away: every robot knows where it is now.
void ai_do_cloak_stuff();

// A noise at the object. Robots up to four segments away hear it at the end of the frame.
void create_awareness_event(const object& source, awareness_type type);

// Drops the queued events, whose segments mean nothing in another mine.
void clear_awareness_events();

// What a robot knows after looking for the player.
struct PlayerSighting {
    Visibility visibility = PLAYER_HIDDEN;
    vms_vector direction; // from the eye to where the player is believed to be
    vms_vector sight_end; // where the line of sight stopped
};

// Looks from the eye at Believed_player_pos. `field_of_view` is the cosine of half the viewer's angle of view.
Visibility player_is_visible_from_object(object& viewer, vms_vector eye, fix field_of_view,
                                         const vms_vector& direction);

// The same for a robot, which also remembers what it saw and calls out. At most once a frame for each robot.
PlayerSighting compute_vis_and_vec(object& robot, vms_vector eye);
