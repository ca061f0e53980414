/*
 * Puts a game into a heavy fight that can be measured. The constructor sets the global difficulty
 * and frame length, starts the level and lets the pilot fly until enough robots are near the ship.
 * From then on the caller steps the game, with prepare_frame ahead of each frame. A level that
 * does not start, or a flight that runs out of time, ends in an exception.
 */
#include "benchmarks/support/fight.h"

#include "benchmarks/support/levels.h"
#include "engine/util/args.h"
#include "engine/util/log.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/world/objects/object.h"
#include "game/world/robots/ai.h"
#include "game/world/weapons/weapon.h"
#include "mission/test_pilot.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr fix SHOOTING_RANGE = 100_fix;
constexpr int ROBOTS_IN_A_FIGHT = 10;
constexpr double LONGEST_WAY_TO_THE_FIGHT = 600; // seconds

void arm_ship()
{
    // Repeated through prepare_frame, so shields lost in one frame are full again for the next.
    make_invincible();
    local_player().shields = MAX_SHIELDS;
}

void wake_robots()
{
    for (object& obj : object_slots()) {
        if (obj.type == OBJ_ROBOT) {
            ai_local_of(obj).player_awareness_type = AWARE_PLAYER_COLLISION;
            ai_local_of(obj).player_awareness_time = 1_fix;
        }
    }
}

} // namespace

Fight::Fight(WholeGame& game) : pilot_(std::make_unique<TestPilot>(ACE, TRIGGER_EXIT))
{
    // Difficulties count from 0, so the highest is one below their number.
    Difficulty_level = NUM_DIFFICULTY_LEVELS - 1;
    GameArg.verbosity = CON_URGENT; // every HUD message would be printed
    game.frame_ms = FRAME_MS;
    if (!game.start_level(LARGEST_LEVEL))
        throw std::runtime_error("the largest level does not start");
    const bool found = game.run_until(
        [this] {
            // The condition also does the flying: without this call inside it the pilot would not
            // steer while run_until steps the game.
            prepare_frame();
            return robots_about_ship() >= ROBOTS_IN_A_FIGHT;
        },
        LONGEST_WAY_TO_THE_FIGHT);
    if (!found)
        throw std::runtime_error("the test pilot finds no fight");
}

// Defined here because unique_ptr needs the complete TestPilot to delete it, and the header only
// declares that class.
Fight::~Fight() = default;

void Fight::prepare_frame()
{
    arm_ship();
    wake_robots();
    pilot_->work_controls();
}

int robots_about_ship()
{
    return static_cast<int>(std::ranges::count_if(object_slots(), [](const object& obj) {
        // Needs a started level, since ConsoleObject is dereferenced. A robot at exactly 100 units
        // does not count.
        return obj.type == OBJ_ROBOT && vm_vec_dist(obj.pos, ConsoleObject->pos) < SHOOTING_RANGE;
    }));
}
