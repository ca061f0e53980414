#include "benchmarks/support/figures.h"
#include "engine/fixmath/vecmat.h"

namespace {

void rotate_a_point(benchmark::State& state)
{
    const vms_matrix orient = vm_angles_2_matrix({0x1234, 0x2345, 0x3456});
    vms_vector point{10_fix, -20_fix, 30_fix};
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(point);
        benchmark::DoNotOptimize(vm_vec_rotate(point, orient));
    }
}
BENCHMARK(rotate_a_point);

void exact_magnitude(benchmark::State& state)
{
    vms_vector point{10_fix, -20_fix, 30_fix};
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(point);
        benchmark::DoNotOptimize(vm_vec_mag(point));
    }
}
BENCHMARK(exact_magnitude);

} // namespace
