/*
 * Checks how a SpanCount carries its count from one second into the next, both when it is merely
 * asked and after it has moved on.
 */
#include "tracker/span_count.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using tracker::SpanCount;

TEST(SpanCount, RemembersTheSpanBeforeOnlyWhenItEndedAsThisOneBegan)
{
    // Two edges matter: 11'999ms still lies in the span right after 10 s to 11 s, so the 5 is
    // remembered, while 12s is one span too late.
    const struct {
        tracker::Time next_span; // after the one that began at 10 s and counted 5
        std::size_t lately;
    } cases[] = {{10s, 5}, {11s, 5}, {11'999ms, 5}, {12s, 0}, {70s, 0}};
    for (const auto& next : cases) {
        SpanCount count = {.began = 10s, .in_span = 5};
        EXPECT_EQ(count.lately(next.next_span, 1s), next.lately) << next.next_span.count();
        count.move_to(next.next_span, 1s);
        ++count.in_span;
        EXPECT_EQ(count.lately(next.next_span, 1s), next.lately + 1) << next.next_span.count();
    }
}

TEST(SpanCount, ASpanOfItsOwnBeginsWithTheFirstCountAfterTheLastRanOut)
{
    SpanCount count = {.began = 10s, .in_span = 5};
    count.move_on(10'999ms, 1s);
    EXPECT_EQ(count.began, 10s);
    count.move_on(11'500ms, 1s);
    EXPECT_EQ(count.began, 11'500ms);
    EXPECT_EQ(count.in_span, 0u);
    EXPECT_EQ(count.before, 5u);
}

} // namespace
