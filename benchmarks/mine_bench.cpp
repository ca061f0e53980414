// The sweep, a physics step and point location, in a mine with bent sides. None of them may allocate.
#include "benchmarks/support/figures.h"
#include "engine/fixmath/random.h"
#include "game/world/mine/fvi.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/physics.h"
#include "support/test_world.h"

#include <vector>

namespace {

constexpr int ROBOTS = 100;

// A hall of 3 by 3 rooms, with robots in its first 900 segments.
void load_mine(benchmark::State& state)
{
    reset_test_world();
    MineBuilder mine = MineBuilder::hall(3, 3, static_cast<int>(state.range(0)) / 9);
    mine.bend(3_fix, 1);
    for (int i = 1; i <= ROBOTS; ++i)
        mine.add_robot(TEST_ROBOT_GUNNER, i * 8);
    load_test_level(mine.level);
}

void time_without_allocation(benchmark::State& state, const auto& action)
{
    std::uint64_t allocations = 0;
    std::size_t round = 0;
    for ([[maybe_unused]] auto _ : state) {
        const std::uint64_t before = allocation_count();
        action(round++);
        allocations += allocation_count() - before;
    }
    report_at_most("allocations", static_cast<double>(allocations), "", 0);
}

void sweep(benchmark::State& state, fix length, fix radius)
{
    load_mine(state);
    std::vector<fvi_query> queries;
    for (int segnum = 0; segnum < 900; ++segnum) {
        const vms_vector start = pick_random_point_in_seg(segnum);
        const vms_vector end = vm_vec_scale_add(start, make_random_vector(), length);
        queries.push_back({.p0 = start, .p1 = end, .startseg = segnum, .rad = radius, .flags = FQ_CHECK_OBJS});
    }
    time_without_allocation(state, [&queries](std::size_t round) {
        benchmark::DoNotOptimize(find_vector_intersection(queries[round % queries.size()]));
    });
}
BENCHMARK_CAPTURE(sweep, one_move_of_a_ship, 1_fix, TEST_SHIP_RADIUS)->Arg(900)->Arg(9000);
BENCHMARK_CAPTURE(sweep, line_of_sight, 100_fix, 0)->Arg(900)->Arg(9000);

// One robot that turns, levels and bounces through the hall.
void physics_step(benchmark::State& state)
{
    load_mine(state);
    obj_delete(0);
    for (object& robot : object_slots().subspan(1)) {
        robot.physics_info = {
            .mass = 1_fix, .rotvel = {0x1000, 0x2000, 0}, .flags = PF_BOUNCE | PF_TURNROLL | PF_LEVELLING};
        robot.physics_info.velocity = vm_vec_copy_scale(make_random_vector(), 40_fix);
    }
    time_without_allocation(state, [](std::size_t round) { do_physics_sim(Objects[1 + round % ROBOTS]); });
}
BENCHMARK(physics_step)->Arg(900)->Arg(9000);

// The worst case: no walk finds the point, so the whole mine is searched.
void locate_a_point_in_the_rock(benchmark::State& state)
{
    load_mine(state);
    time_without_allocation(state, [](std::size_t) { benchmark::DoNotOptimize(find_point_seg({-15_fix, 0, 0}, 0)); });
}
BENCHMARK(locate_a_point_in_the_rock)->Arg(900)->Arg(9000);

} // namespace
