// A running single-player world without a window, sound or data files: the test tables, a level from the
// MineBuilder, a ship, and the world's share of the game frame.
#pragma once

#include "support/mine_builder.h"
#include "support/test_tables.h"

#include <gtest/gtest.h>

// One slice of drag and thrust, so that a frame's physics can be worked out by hand.
constexpr fix TEST_FRAME_TIME = FIX_ONE / 64;

// The test tables, an empty object table, a fresh player with a laser, and the clocks and d_rand at zero.
void reset_test_world();

// Loads the level through the game's own reader, and throws when that refuses it.
void load_test_level(const datagen::Level& level);

// The same, and then sets up the ship, robots, robot makers and reactor as the start of a level does. The ship
// is not flown: it keeps the thrust that a test gives it, unless the test makes it CT_FLYING.
void start_test_level(const datagen::Level& level);

// One frame, in the game's order.
void step_world(fix frame_time = TEST_FRAME_TIME);
void run_world(fix seconds, fix frame_time = TEST_FRAME_TIME);

// Puts an object anywhere in the mine.
void move_object_to(object& obj, const vms_vector& pos);

// Those that are flagged to die do not count.
int count_objects(object_type type);
object* find_object(object_type type);

class WorldTest : public testing::Test {
protected:
    WorldTest() { reset_test_world(); }

    static object& ship() { return *ConsoleObject; }
};
