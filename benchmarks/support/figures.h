// What a benchmark reports besides its time: figures with their targets, and a count of heap allocations.
// Each benchmark runs in a process of its own, so it may leave the game's globals in any state.
#pragma once

#include "allocation_count.h"

#include <benchmark/benchmark.h>

#include <string_view>

// These print "what: value unit", the last two with the target and whether it is met. Call them after the timing loop.
void report_figure(std::string_view what, double value, std::string_view unit);
void report_at_most(std::string_view what, double value, std::string_view unit, double target);
void report_at_least(std::string_view what, double value, std::string_view unit, double target);
