/*
 * Checks the rules for one game's question state as plain function calls, with no socket and no
 * running clock. Each row of a table gives a state, an event and a time; settle changes the state
 * in place and returns an outcome, and both are compared with the row. A second test holds
 * is_shown to its time limit. The rows are independent, since each starts from its own state.
 */
#include "tracker/question_state.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using tracker::Event;
using tracker::Outcome;
using tracker::QuestionState;
using tracker::Time;

// Late enough that T - 5s is still a positive time.
constexpr Time T = 1h;

struct Change {
    const char* what;
    // Fields that a row leaves out keep their defaults, so {} is a state with nothing asked or
    // heard.
    QuestionState before;
    Event event;
    Time at;
    QuestionState after;
    Outcome outcome;
};

// The pairs at T + 1s and T + 1001ms pin the answer time: one second still counts, a millisecond
// more is a miss. A miss adds to unanswered only for a withdrawn game; a listed one just has its
// question cleared.
const Change CHANGES[] = {
    {"a question is sent", {}, Event::asked, T, {.asked = T}, Outcome::none},
    {"the first answer in time confirms", {.asked = T}, Event::answered, T + 1s, {.heard = T + 1s}, Outcome::confirmed},
    {"a later one updates", {.asked = T, .heard = T - 5s}, Event::answered, T, {.heard = T}, Outcome::updated},
    {"a late answer counts for nothing",
     {.asked = T, .heard = T - 5s},
     Event::answered,
     T + 1001ms,
     {.asked = T, .heard = T - 5s},
     Outcome::none},
    {"nor one that nobody asked for", {.heard = T}, Event::answered, T + 1s, {.heard = T}, Outcome::none},
    {"an answer clears a withdrawal and its silences",
     {.asked = T, .heard = T - 5s, .withdrawn = true, .unanswered = 2},
     Event::answered,
     T,
     {.heard = T},
     Outcome::updated},
    {"a withdrawal draws a question",
     {.heard = T},
     Event::withdrawn,
     T + 2s,
     {.heard = T, .withdrawn = true},
     Outcome::ask},
    {"but not while one is out",
     {.asked = T, .heard = T},
     Event::withdrawn,
     T + 1s,
     {.asked = T, .heard = T, .withdrawn = true},
     Outcome::none},
    {"a withdrawn game that misses a question is asked again",
     {.asked = T, .heard = T - 5s, .withdrawn = true},
     Event::looked_at,
     T + 1001ms,
     {.heard = T - 5s, .withdrawn = true, .unanswered = 1},
     Outcome::ask},
    {"and goes once it has missed three",
     {.asked = T, .heard = T - 5s, .withdrawn = true, .unanswered = 2},
     Event::looked_at,
     T + 1001ms,
     {.heard = T - 5s, .withdrawn = true, .unanswered = 3},
     Outcome::forget},
    {"a withdrawal while it is being asked again changes nothing",
     {.asked = T, .heard = T - 5s, .withdrawn = true, .unanswered = 1},
     Event::withdrawn,
     T + 1s,
     {.asked = T, .heard = T - 5s, .withdrawn = true, .unanswered = 1},
     Outcome::none},
    {"it waits for the answer",
     {.asked = T, .heard = T - 5s, .withdrawn = true},
     Event::looked_at,
     T + 1s,
     {.asked = T, .heard = T - 5s, .withdrawn = true},
     Outcome::none},
    {"an unanswered registration goes", {.asked = T}, Event::looked_at, T + 2s, {}, Outcome::forget},
    {"a listed game that misses an answer stays",
     {.asked = T, .heard = T - 5s},
     Event::looked_at,
     T + 2s,
     {.heard = T - 5s},
     Outcome::none},
    {"until it has been silent for long", {.heard = T}, Event::looked_at, T + 11min, {.heard = T}, Outcome::forget},
};

TEST(QuestionState, SettlesEachEvent)
{
    for (const Change& change : CHANGES) {
        // A copy, because settle writes to its argument and the table is const.
        QuestionState state = change.before;
        EXPECT_EQ(tracker::settle(state, change.event, change.at), change.outcome) << change.what;
        EXPECT_EQ(state, change.after) << change.what;
    }
}

TEST(QuestionState, ShowsOnlyAGameHeardLately)
{
    // Being asked is not enough: this game has never answered.
    EXPECT_FALSE(tracker::is_shown({.asked = T}, T));
    EXPECT_TRUE(tracker::is_shown({.heard = T}, T + tracker::SILENCE_TO_HIDE));
    // The limit itself still shows the game; one millisecond past it does not.
    EXPECT_FALSE(tracker::is_shown({.heard = T}, T + tracker::SILENCE_TO_HIDE + 1ms));
}

} // namespace
