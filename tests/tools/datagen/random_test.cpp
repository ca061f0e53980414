#include "datagen/random.h"

#include <gmock/gmock.h>

#include <set>

namespace datagen {
namespace {

// Saved games, demos and other machines all expect the mines that these numbers give.
TEST(Random, ASeedAlwaysGivesTheSameNumbers)
{
    Random random(27);
    for (const int expected : {492, 949, 194, 894, 875})
        EXPECT_EQ(random.below(1000), expected);
}

TEST(Random, BetweenReachesBothEndsAndNothingBeyond)
{
    Random random(1);
    std::set<int> seen;
    for (int draw = 0; draw < 200; ++draw)
        seen.insert(random.between(-2, 1));
    EXPECT_THAT(seen, testing::ElementsAre(-2, -1, 0, 1));
}

} // namespace
} // namespace datagen
