// A world for watching robots in. The game is at its hardest, where they aim without scatter.
#pragma once

#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/world/robots/ai.h"
#include "support/printers.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

class RobotTest : public WorldTest {
protected:
    RobotTest() { Difficulty_level = 4; }

    // Starts the level with one more robot, which looks along -z. The ship is anchored, so that hits do not move it.
    static object& start_with_robot(MineBuilder mine, int type, int segnum, ai_behavior behavior, int hide_segment = -1)
    {
        const int objnum = mine.add_robot(type, segnum, behavior);
        start_test_level(mine.level);
        ship().movement_type = MT_NONE;
        init_ai_object(objnum, behavior, hide_segment);
        object& robot = Objects[objnum];
        vm_vector_2_matrix(robot.orient, {0, 0, -1_fix});
        return robot;
    }

    // For a robot that has to turn round: from exactly the opposite direction it would not know which way.
    static void look_askew(object& robot) { vm_vector_2_matrix(robot.orient, {0.25_fix, 0, -1_fix}); }

    // Whether the condition came true in that much game time.
    static bool run_until(fix seconds, const auto& condition)
    {
        for (const fix64 end = GameTime64 + seconds; GameTime64 < end;) {
            step_world();
            if (condition())
                return true;
        }
        return false;
    }

    // The game times at which robots fired in that many seconds.
    static std::vector<fix64> watch_shots(fix seconds)
    {
        std::vector<fix64> times;
        run_until(seconds, [&] {
            for (const object& obj : object_slots())
                if (obj.type == OBJ_WEAPON && obj.laser_info.creation_time == GameTime64)
                    times.push_back(GameTime64);
            return false;
        });
        return times;
    }

    // Segments 0 to length - 1 along +z, then as many again along +x from the last of them.
    static MineBuilder corner(int length)
    {
        MineBuilder mine = MineBuilder::corridor(length);
        for (int x = 1; x <= length; ++x)
            mine.add_room({x, 0, length - 1});
        return mine;
    }

    static fix dist_to_ship(const object& robot) { return vm_vec_dist(robot.pos, ship().pos); }
    static bool ship_is_hurt() { return local_player().shields < INITIAL_SHIELDS; }
};
