// Every polygon model by number. A robot's model has the number of its type, so these follow the robots.
#pragma once

#include "game/assets/model_ids.h"
#include "game/assets/robot_ids.h"

namespace datagen {

enum model_id : int {
    MODEL_REACTOR = PLACEABLE_ROBOT_TYPES,
    MODEL_REACTOR_WRECK,
    MODEL_EXIT,
    MODEL_EXIT_RUIN,

    MODEL_CONCUSSION_MISSILE,
    MODEL_HOMING_MISSILE,
    MODEL_SMART_MISSILE,
    MODEL_MEGA_MISSILE,
    MODEL_ROBOT_ROCKET,
    MODEL_ROBOT_SEEKER,

    MODEL_LASER_1_BOLT,
    MODEL_LASER_2_BOLT,
    MODEL_LASER_3_BOLT,
    MODEL_LASER_4_BOLT,
    MODEL_ROBOT_BOLT,
    MODEL_WELDING_BOLT,
    MODEL_RAIL_BOLT,
    MODEL_BOLT_CORE, // the white heart of any bolt
    MODEL_NEEDLE,

    MODEL_DYING_SHIP = MODEL_PLAYER_SHIP + 1,
};
static_assert(MODEL_NEEDLE + 1 == MODEL_PLAYER_SHIP, "the game allows no gaps among its models");

constexpr int MODEL_COUNT = MODEL_DYING_SHIP + 1;

} // namespace datagen
