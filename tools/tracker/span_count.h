// A count over a span and the one before it. Every figure of the tracker that is "in this second", "in this minute" or
// "in this span and the last" is one, so that all of them begin, end and remember the last span in the same way.
#pragma once

#include "tracker/question_state.h"

#include <cstddef>

namespace tracker {

struct SpanCount {
    Time began = {};
    std::size_t in_span = 0;
    std::size_t before = 0; // in the span before, when this began less than one length after it ended; else none

    // To the span that began then, which is this one or a later one.
    void move_to(Time span_began, Time length)
    {
        if (span_began == began)
            return;
        before = follows(span_began, length) ? in_span : 0;
        in_span = 0;
        began = span_began;
    }

    // A span of its own, that begins with the first count after the last one ran out.
    void move_on(Time now, Time length)
    {
        if (now - began >= length)
            move_to(now, length);
    }

    // In the span that began then and the one before it, without moving there.
    std::size_t lately(Time span_began, Time length) const
    {
        if (span_began == began)
            return in_span + before;
        return follows(span_began, length) ? in_span : 0;
    }

private:
    // Spans are at least their length apart, so only the one just before is nearer than two.
    bool follows(Time span_began, Time length) const { return span_began - began < 2 * length; }
};

} // namespace tracker
