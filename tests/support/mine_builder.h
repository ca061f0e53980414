// Builds small levels from cubic rooms on a grid. Three rooms and a locked door:
//
//     MineBuilder mine = MineBuilder::corridor(3);
//     mine.add_door(1, SIDE_AHEAD, WALL_KEY_BLUE);
//     start_test_level(mine.level);
#pragma once

#include "datagen/formats/level_writer.h"
#include "support/test_tables.h"

#include <compare>
#include <initializer_list>
#include <map>

constexpr fix ROOM_SIZE = 20_fix;

// A place in the grid. The room at {0, 0, 0} has its centre at the origin.
struct Cell {
    int x = 0;
    int y = 0;
    int z = 0;

    auto operator<=>(const Cell&) const = default;
};

struct SideRef {
    int segnum = 0;
    int sidenum = 0;
};

class MineBuilder {
public:
    // No rooms yet, but a ship at the origin, looking along +z: let the first room be {0, 0, 0}.
    MineBuilder();

    // Segments 0 to length - 1 in a row along +z; segment n has its centre at z = 20 n.
    static MineBuilder corridor(int length);

    // A hall of so many rooms each way, numbered with x running fastest.
    static MineBuilder hall(int width, int height, int length);

    // The new segment's number. It is open to every room that it touches.
    int add_room(Cell cell);

    vms_vector center(int segnum) const;

    // These put a wall on both sides of an opening, and return the number of the one on the side named;
    // its twin has the next. Blastable walls get their animation and full strength.
    int add_wall(int segnum, int sidenum, wall_type type, int texture = TEST_TEXTURE_ROCK);
    int add_door(int segnum, int sidenum, wall_keys keys = WALL_KEY_NONE, int flags = WALL_DOOR_AUTO);

    // A trigger that fires on leaving the segment by that side, which gets an open wall unless it has one.
    int add_trigger(int segnum, int sidenum, int flags, std::initializer_list<SideRef> links = {});

    // Add them in the order of their segments.
    void add_robot_maker(int segnum, std::uint32_t robot_flags);

    // These place an object at the segment's centre and return its number.
    int add_robot(int robot_type, int segnum, ai_behavior behavior = AIB_NORMAL);
    int add_powerup(int powerup_type, int segnum);
    int add_hostage(int segnum);
    int add_reactor(int segnum);
    int add_object(const object& obj);

    // Moves every vertex by up to `amount` along each axis, which bends nearly every side.
    void bend(fix amount, unsigned seed);

    // Open to changes that the builder has no word for.
    datagen::Level level;

private:
    int vertex_at(Cell corner);

    std::map<Cell, int> rooms_;
    std::map<Cell, int> vertices_; // by the cell whose lowest corner it is
};
