/*
 * Runs each fuzz target on its own seeds, first within the test and, where KELDRAN_FUZZER is
 * defined, through the real fuzzer program as well. The targets come from fuzz_targets(), so a new
 * entry there is tested without a change here.
 */
#include "fuzz/targets/arena.h"
#include "fuzz/targets/fuzz_target.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FuzzTarget.
void PrintTo(const FuzzTarget& target, std::ostream* out)
{
    *out << target.name;
}

namespace {

using FuzzSeeds = testing::TestWithParam<FuzzTarget>;

// A seed that is refused would leave the fuzzer outside the code that it is meant for.
TEST_P(FuzzSeeds, AreAcceptedAndTheirHalvesAreSurvived)
{
    Arena arena;
    const Seeds seeds = GetParam().prepare(arena);
    ASSERT_FALSE(seeds.empty());
    // Half a seed may be refused, so the result is ignored. Coming first, it also shows that the
    // arena recovers for the whole seeds.
    GetParam().run(arena, ByteView(seeds[0]).first(seeds[0].size() / 2));
    for (std::size_t i = 0; i < seeds.size(); ++i)
        EXPECT_TRUE(GetParam().run(arena, seeds[i])) << "seed " << i;
}

#ifdef KELDRAN_FUZZER
TEST_P(FuzzSeeds, RunInTheFuzzer)
{
    const TempFolder corpus;
    const TempFolder output;
    // With -runs=0, libFuzzer runs the corpus without mutating it. The folder goes last, where the
    // program looks for the place to put its seeds.
    ChildProcess fuzzer({KELDRAN_FUZZER, "--target=" + std::string(GetParam().name), "-runs=0",
                         "-artifact_prefix=" + output.path().string() + "/", corpus.path()},
                        output.path() / "log");
    EXPECT_EQ(fuzzer.wait_for_exit(), 0) << output.read_text("log");
    EXPECT_TRUE(corpus.has("seed-0"));
}
#endif

INSTANTIATE_TEST_SUITE_P(EachTarget, FuzzSeeds, testing::ValuesIn(fuzz_targets().begin(), fuzz_targets().end()));

} // namespace
