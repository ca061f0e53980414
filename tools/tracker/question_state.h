// Where a game stands with the tracker's questions: what was asked, what was heard, and whether its machine has asked
// for it to go. One function moves it on, so that every change of it can be read in one place.
#pragma once

#include <chrono>
#include <optional>

namespace tracker {

using Time = std::chrono::milliseconds;

// An answer counts only this long after its question, and only the first one.
constexpr Time ANSWER_TIME = std::chrono::seconds(1);
// A game that has been silent for this long is not listed.
constexpr Time SILENCE_TO_HIDE = std::chrono::seconds(20);
// Much longer, since a host does not answer while a menu holds it up.
constexpr Time SILENCE_TO_FORGET = std::chrono::minutes(10);
// A withdrawn game goes once it has left this many questions in a row unanswered, each asked as the last one's time
// ran out, so about 3 s after the withdrawal: one lost answer or a host held up for a moment keeps its listing.
constexpr int SILENT_QUESTIONS_TO_DROP = 3;

struct QuestionState {
    std::optional<Time> asked = {}; // the question whose answer is awaited
    std::optional<Time> heard = {}; // the last answer in time; none before the first, which confirms the game
    bool withdrawn = false;         // it goes unless it answers one of the questions that the withdrawal drew
    int unanswered = 0;             // of those questions, the ones that have gone unanswered
    bool operator==(const QuestionState&) const = default;
};

enum class Event {
    asked,     // a question has gone to the game
    answered,  // an answer has come from the game's address to the question's own port
    withdrawn, // a withdrawal has come for it, from whatever sender
    looked_at, // time has passed
};

enum class Outcome {
    none,
    confirmed, // its first answer: the game is listed and its host told
    updated,   // a later answer: the listing takes it and the host is told again
    ask,       // a question is to go to it now
    forget,    // it goes
};

Outcome settle(QuestionState& state, Event event, Time now);

// Whether browsers are sent it.
bool is_shown(const QuestionState& state, Time now);

} // namespace tracker
