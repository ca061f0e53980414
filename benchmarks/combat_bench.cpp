// A fight as busy as the object table allows, stepped as at 200 frames a second: once in a mine of ordinary size, and
// once with ten times as much mine behind a door.

#include "benchmarks/support/figures.h"
#include "engine/fixmath/random.h"
#include "engine/util/args.h"
#include "engine/util/log.h"
#include "game/assets/clips.h"
#include "game/assets/weapon_ids.h"
#include "game/state/game_clock.h"
#include "game/state/player.h"
#include "game/world/robots/ai.h"
#include "game/world/weapons/laser.h"
#include "support/test_world.h"

#include <chrono>

namespace {

constexpr int ROBOTS = 100;
constexpr int SHOTS = 150;
constexpr int ARENA_SEGMENTS = 900;
constexpr int STEPS_A_SECOND = 200;
constexpr int WARM_UP_STEPS = 2 * STEPS_A_SECOND;
constexpr int TIMED_STEPS = 20 * STEPS_A_SECOND;

constexpr int ARENA_HALF_WIDTH = 7; // in rooms
constexpr int ARENA_HALF_HEIGHT = 2;

// A hall about the origin with pillars in it, so that robots lose sight of the ship and have to find paths.
// Further segments lie in a block beside it, behind a door.
MineBuilder build_mine(int segments)
{
    MineBuilder mine;
    int count = mine.add_room({0, 0, 0}) + 1;
    int doorway = 0;
    for (int z = -ARENA_HALF_WIDTH; count < ARENA_SEGMENTS; ++z) {
        for (int y = -ARENA_HALF_HEIGHT; y <= ARENA_HALF_HEIGHT; ++y) {
            for (int x = -ARENA_HALF_WIDTH; x <= ARENA_HALF_WIDTH && count < ARENA_SEGMENTS; ++x) {
                const Cell cell{x, y, z};
                const bool pillar = (x & 3) == 2 && (z & 3) == 2;
                if (pillar || cell == Cell{})
                    continue;
                if (cell == Cell{ARENA_HALF_WIDTH, 0, 0})
                    doorway = count;
                count = mine.add_room(cell) + 1;
            }
        }
    }
    if (segments > ARENA_SEGMENTS) {
        mine.add_room({ARENA_HALF_WIDTH + 1, 0, 0});
        mine.add_door(doorway, SIDE_RIGHT, WALL_KEY_RED);
        for (int i = 0; i < segments - ARENA_SEGMENTS - 1; ++i)
            mine.add_room({ARENA_HALF_WIDTH + 2 + i / 400, i / 20 % 20, i % 20});
    }
    return mine;
}

// The test robots have no poses. These swing both limbs for every state, as the game's own robots do.
void give_robots_poses()
{
    constexpr int LIMBS = 2;
    for (int pose = 0; pose < N_ANIM_STATES; ++pose) {
        const auto angle = static_cast<fixang>(pose * 0x200);
        for (std::int16_t limb = 0; limb < LIMBS; ++limb) {
            const auto joint = static_cast<std::int16_t>(pose * LIMBS + limb);
            Robot_joints[joint] = {static_cast<std::int16_t>(limb + 1), {angle, angle, angle}};
            for (robot_info& type : Robot_info)
                type.anim_states[limb][pose] = {1, joint};
        }
    }
    for (robot_info& type : Robot_info)
        type.gun_submodels[0] = 1;
}

void start_fight(int segments)
{
    reset_test_world();
    GameArg.verbosity = CON_URGENT; // every blast that reaches the ship is logged otherwise
    for (vclip& clip : Vclip)
        clip.play_time = 0.25_fix; // leaves room in the object table for the shots

    give_robots_poses();

    constexpr std::array behaviors{AIB_NORMAL, AIB_NORMAL, AIB_STATION, AIB_STILL, AIB_NORMAL, AIB_RUN_FROM};
    MineBuilder mine = build_mine(segments);
    for (int i = 0; i < ROBOTS; ++i)
        mine.add_robot(i % 5 == 0 ? TEST_ROBOT_CLAWER : TEST_ROBOT_GUNNER, 1 + i * (ARENA_SEGMENTS / ROBOTS),
                       behaviors[i % behaviors.size()]);
    start_test_level(mine.level);
    local_player().flags |= PLAYER_FLAGS_INVULNERABLE;
}

// Keeps the robots alive and awake, the ship weaving, and the air full.
void stoke_fight()
{
    for (object& obj : object_slots()) {
        if (obj.type == OBJ_ROBOT) {
            obj.shields = 1000_fix;
            ai_local_of(obj).player_awareness_type = AWARE_PLAYER_COLLISION;
            ai_local_of(obj).player_awareness_time = 1_fix;
        }
    }

    object& ship = *ConsoleObject;
    const SinCos course = fix_sincos(static_cast<fixang>(GameTime64 / 4));
    ship.physics_info.velocity = vm_vec_copy_scale({course.cos, 0, course.sin}, 30_fix);

    constexpr std::array weapons{WEAPON_ID_LASER_1, WEAPON_ID_VULCAN,     WEAPON_ID_PLASMA, WEAPON_ID_SPREADFIRE_SHOT,
                                 WEAPON_ID_FUSION,  WEAPON_ID_CONCUSSION, WEAPON_ID_HOMING, WEAPON_ID_LASER_4};
    for (int shots = count_objects(OBJ_WEAPON); shots < SHOTS; ++shots) {
        const int weapon = weapons[d_rand_below(weapons.size())];
        const int objnum = Laser_create_new(make_random_vector(), ship.pos, ship.segnum, 0, weapon, true);
        if (objnum != -1)
            Objects[objnum].laser_info.track_goal = static_cast<std::int16_t>(1 + d_rand_below(ROBOTS));
    }
}

struct FightCost {
    double seconds_a_step = 0;
    double allocations_a_step = 0;
    double shots = 0; // in flight, on average
    int robots = 0;   // left at the end
};

FightCost run_fight(int segments)
{
    start_fight(segments);
    FightCost cost;
    for (int step = -WARM_UP_STEPS; step < TIMED_STEPS; ++step) {
        const std::uint64_t allocations = allocation_count();
        const auto start = std::chrono::steady_clock::now();
        stoke_fight();
        const int shots = count_objects(OBJ_WEAPON);
        step_world(FIX_ONE / STEPS_A_SECOND);
        const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
        if (step >= 0) {
            cost.seconds_a_step += time.count() / TIMED_STEPS;
            cost.allocations_a_step += static_cast<double>(allocation_count() - allocations) / TIMED_STEPS;
            cost.shots += static_cast<double>(shots) / TIMED_STEPS;
        }
    }
    cost.robots = count_objects(OBJ_ROBOT);
    return cost;
}

void step_a_busy_world(benchmark::State& state)
{
    FightCost ordinary;
    FightCost huge;
    for ([[maybe_unused]] auto _ : state) {
        ordinary = run_fight(ARENA_SEGMENTS);
        huge = run_fight(MAX_SEGMENTS);
        state.SetIterationTime(ordinary.seconds_a_step);
    }
    report_at_least("busy world, awake to the end", std::min(ordinary.robots, huge.robots), "robots", ROBOTS);
    report_figure("busy world, shots in flight", std::min(ordinary.shots, huge.shots), "on average");
    report_at_least("busy world, 200 steps a second", 1 / (ordinary.seconds_a_step * STEPS_A_SECOND), "x real time",
                    10);
    report_at_most("busy world, allocations", ordinary.allocations_a_step + huge.allocations_a_step, "a step", 0);
    report_at_most("busy world, 9000 segments against 900", huge.seconds_a_step / ordinary.seconds_a_step, "x the cost",
                   2);
}
BENCHMARK(step_a_busy_world)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
