// What the steps of one robot's frame share: the robot, what it has worked out about the player so far, and the small
// actions that they all take. Only ai_frame.cpp and ai_modes.cpp use it.
#pragma once

#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/world/robots/ai_senses.h"

#include <optional>

// What a step returns: whether the robot's frame has more to come.
enum class Flow { go_on, stop };

struct Thought {
    explicit Thought(object& thinker)
        : robot(thinker), ai(thinker.ai_info), local(ai_local_of(thinker)), type(robot_type_of(thinker)),
          previous_visibility(local.previous_visibility)
    {
    }

    // Looks for the player when first asked, which is the dearest thing that a robot does.
    const PlayerSighting& sighting();
    Visibility visibility() { return sighting().visibility; }
    bool sees_player() { return visibility() != PLAYER_HIDDEN; }
    const vms_vector& to_player() { return sighting().direction; }

    // True when another machine runs the robot. It then still fires if it is about to, and the frame must stop.
    bool is_refused(Agitation agitation);

    // Whether it aims and fires at all: not while it flinches, and a door opener never.
    bool can_act() const;

    void turn_to_player();
    void turn_randomly();
    void attack();

    // True in one tick out of `period`, a power of two; robots take turns.
    bool is_my_tick(int period, int phase) const
    {
        return ((d_tick_count ^ object_number(robot)) & (period - 1)) == phase;
    }

    object& robot;
    object_ai_info& ai;
    ai_local& local;
    const robot_info& type;
    const Visibility previous_visibility; // as the frame began

    fix dist = 0;         // to where the player is believed to be
    vms_vector eye;       // the gun that is about to fire, or else the robot's centre
    vms_vector gun_point; // zero unless a gun is about to fire
    bool animates = false;
    std::optional<PlayerSighting> cached_sighting;
};

// Moves the robot as its mode asks.
Flow act_by_mode(Thought& t);
