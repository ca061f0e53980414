/*
 * Decides what follows from each event in a game's questioning. A question opens a span of
 * ANSWER_TIME; an answer within it clears all but the time it was heard, while a look after it
 * closes the question and judges the silence. The caller acts on the outcome and reports each
 * question sent as Event::asked, without which no answer counts.
 */
#include "tracker/question_state.h"

namespace tracker {

namespace {

bool awaited(const QuestionState& state, Time now)
{
    return state.asked && now - *state.asked <= ANSWER_TIME;
}

Outcome answer(QuestionState& state, Time now)
{
    if (!awaited(state, now))
        return Outcome::none;
    const bool first = !state.heard;
    // Dropping `asked` makes a second answer count for nothing; dropping `withdrawn` and
    // `unanswered` calls off a withdrawal.
    state = {.heard = now};
    return first ? Outcome::confirmed : Outcome::updated;
}

// A withdrawal may be forged from any sender, so it only draws a question; silence then decides.
Outcome withdraw(QuestionState& state, Time now)
{
    state.withdrawn = true;
    return awaited(state, now) ? Outcome::none : Outcome::ask;
}

Outcome look(QuestionState& state, Time now)
{
    if (awaited(state, now))
        return Outcome::none;
    const bool unanswered = state.asked.has_value();
    state.asked.reset();
    if (unanswered && !state.heard)
        return Outcome::forget;
    // The first and second silence ask again, the third forgets.
    if (unanswered && state.withdrawn)
        return ++state.unanswered >= SILENT_QUESTIONS_TO_DROP ? Outcome::forget : Outcome::ask;
    if (state.heard && now - *state.heard > SILENCE_TO_FORGET)
        return Outcome::forget;
    return Outcome::none;
}

} // namespace

Outcome settle(QuestionState& state, Event event, Time now)
{
    switch (event) {
    case Event::asked:
        state.asked = now;
        return Outcome::none;
    case Event::answered:
        return answer(state, now);
    case Event::withdrawn:
        return withdraw(state, now);
    case Event::looked_at:
        return look(state, now);
    }
    return Outcome::none;
}

bool is_shown(const QuestionState& state, Time now)
{
    return state.heard && now - *state.heard <= SILENCE_TO_HIDE;
}

} // namespace tracker
