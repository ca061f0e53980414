/*
 * Works out a robot's sighting of the player once and builds its turns and attacks on that one
 * result.
 */
#include "game/world/robots/thought.h"

#include "game/assets/robot_ids.h"
#include "game/world/robots/ai_attack.h"
#include "game/world/robots/ai_move.h"

const PlayerSighting& Thought::sighting()
{
    // The first call fixes the answer for this Thought, so eye must be set before it.
    if (!cached_sighting)
        cached_sighting = compute_vis_and_vec(robot, eye);
    return *cached_sighting;
}

bool Thought::is_refused(Agitation agitation)
{
    if (ai_multiplayer_awareness(robot, agitation))
        return false;
    // can_act is asked here because attack does not test it.
    if (can_act() && ai.current_state == AIS_FIRE)
        attack();
    return true;
}

bool Thought::can_act() const
{
    return ai.goal_state != AIS_FLINCH && robot.id != ROBOT_DOOR_OPENER;
}

void Thought::turn_to_player()
{
    ai_turn_towards_vector(to_player(), robot, type.turn_time[Difficulty_level]);
}

void Thought::turn_randomly()
{
    ai_turn_randomly(to_player(), robot, type.turn_time[Difficulty_level], previous_visibility);
}

void Thought::attack()
{
    ai_do_actual_firing_stuff(robot, sighting(), dist, gun_point, animates);
}
