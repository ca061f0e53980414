/*
 * Assembles a datagen::Level room by room, and then puts walls, triggers and objects into it.
 * add_room looks up corners in vertices_ and neighbours in rooms_, so rooms that touch share their
 * vertices and are linked both ways. Rooms must come before whatever is placed in them, and both
 * rooms at an opening before its wall. The numbers returned are indices into the level's vectors.
 */
#include "support/mine_builder.h"

#include <random>

namespace {

// From a room's lowest corner to each of its vertices, and from a room to its neighbour at each side.
constexpr std::array<Cell, VERTICES_PER_SEGMENT> CORNER_STEPS{
    {{1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 1}, {1, 0, 1}, {0, 0, 1}, {0, 1, 1}}};
// The index is the side number: a corridor's next room lies at side 4, and the previous one at
// side 5.
constexpr std::array<Cell, SIDES_PER_SEGMENT> SIDE_STEPS{
    {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};

Cell operator+(Cell a, Cell b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

} // namespace

MineBuilder::MineBuilder()
{
    level.name = "Test mine";
    // The ship comes first and so is object 0; whatever is placed later counts from 1.
    add_object(datagen::player_object(TEST_SHIP_RADIUS, 0, {}));
}

MineBuilder MineBuilder::corridor(int length)
{
    return hall(1, 1, length);
}

MineBuilder MineBuilder::hall(int width, int height, int length)
{
    MineBuilder mine;
    for (int i = 0; i < width * height * length; ++i)
        mine.add_room({i % width, i / width % height, i / (width * height)});
    return mine;
}

int MineBuilder::vertex_at(Cell corner)
{
    // emplace leaves a known corner's entry as it is. A new one gets the next free index, which
    // the push_back below then fills.
    const auto [entry, is_new] = vertices_.emplace(corner, static_cast<int>(level.vertices.size()));
    if (is_new) {
        // Corner 0 lies at -10 and corner 1 at 10, which centres the first room on the origin.
        const auto place = [](int step) { return step * ROOM_SIZE - ROOM_SIZE / 2; };
        level.vertices.push_back({place(corner.x), place(corner.y), place(corner.z)});
    }
    return entry->second;
}

int MineBuilder::add_room(Cell cell)
{
    const auto segnum = static_cast<std::int16_t>(level.segments.size());
    segment room;
    room.static_light = FIX_ONE;
    for (int i = 0; i < VERTICES_PER_SEGMENT; ++i)
        room.verts[i] = vertex_at(cell + CORNER_STEPS[i]);

    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        room.sides[sidenum].tmap_num = TEST_TEXTURE_ROCK;
        room.sides[sidenum].uvls = {{{0, 0, 1_fix}, {0, 1_fix, 1_fix}, {1_fix, 1_fix, 1_fix}, {1_fix, 0, 1_fix}}};
        if (const auto neighbour = rooms_.find(cell + SIDE_STEPS[sidenum]); neighbour != rooms_.end()) {
            room.children[sidenum] = static_cast<std::int16_t>(neighbour->second);
            // The neighbour's link back is set here as well. The second room of a corridor gets
            // child 0 at side 5, and room 0 gets child 1 at side 4.
            level.segments[neighbour->second].children[Side_opposite[sidenum]] = segnum;
        }
    }
    level.segments.push_back(room);
    rooms_[cell] = segnum;
    return segnum;
}

vms_vector MineBuilder::center(int segnum) const
{
    vms_vector sum;
    // Each of the eight corners adds an eighth of itself, so this is their average, also after
    // bend.
    for (const int vertex : level.segments[segnum].verts)
        vm_vec_scale_add2(sum, level.vertices[vertex], FIX_ONE / VERTICES_PER_SEGMENT);
    return sum;
}

int MineBuilder::add_wall(int segnum, int sidenum, wall_type type, int texture)
{
    const int first = static_cast<int>(level.walls.size());
    // The same opening seen from the neighbour. If the child is no segment, such as -1, at() below
    // throws.
    const SideRef twin{level.segments[segnum].children[sidenum], Side_opposite[sidenum]};
    for (const SideRef& place : {SideRef{segnum, sidenum}, twin}) {
        side& s = level.segments.at(place.segnum).sides[place.sidenum];
        s.wall_num = static_cast<std::int16_t>(level.walls.size());
        s.tmap_num = static_cast<std::int16_t>(texture);

        wall w{.segnum = place.segnum, .sidenum = place.sidenum, .type = type};
        if (type == WALL_DOOR)
            w.clip_num = TEST_ANIM_DOOR;
        if (type == WALL_BLASTABLE) {
            w.clip_num = TEST_ANIM_BLASTABLE;
            w.hps = WALL_FULL_STRENGTH;
        }
        level.walls.push_back(w);
    }
    return first;
}

int MineBuilder::add_door(int segnum, int sidenum, wall_keys keys, int flags)
{
    const int first = add_wall(segnum, sidenum, WALL_DOOR);
    // The span from the first new wall to the end holds just the pair that add_wall has made.
    for (wall& w : std::span(level.walls).subspan(first)) {
        w.keys = keys;
        w.flags = static_cast<std::uint8_t>(flags);
    }
    return first;
}

int MineBuilder::add_trigger(int segnum, int sidenum, int flags, std::initializer_list<SideRef> links)
{
    trigger added{.flags = static_cast<std::int16_t>(flags)};
    for (const SideRef& link : links) {
        added.seg[added.num_links] = static_cast<std::int16_t>(link.segnum);
        // The count goes up only here, so that segment and side land at the same index.
        added.side[added.num_links++] = static_cast<std::int16_t>(link.sidenum);
    }

    const side& s = level.segments[segnum].sides[sidenum];
    // add_wall gives this very side its wall number, which the next line reads through the
    // reference. The twin wall gets no trigger.
    if (s.wall_num == -1)
        add_wall(segnum, sidenum, WALL_OPEN);
    level.walls[s.wall_num].trigger = static_cast<std::int8_t>(level.triggers.size());
    level.triggers.push_back(added);
    return level.walls[s.wall_num].trigger;
}

void MineBuilder::add_robot_maker(int segnum, std::uint32_t robot_flags)
{
    level.segments[segnum].special = SEGMENT_IS_ROBOTMAKER;
    level.robot_makers.push_back({.robot_flags = robot_flags, .segnum = static_cast<std::int16_t>(segnum)});
}

int MineBuilder::add_robot(int robot_type, int segnum, ai_behavior behavior)
{
    return add_object(datagen::robot_object(robot_type, behavior, segnum, center(segnum)));
}

int MineBuilder::add_powerup(int powerup_type, int segnum)
{
    return add_object(datagen::powerup_object(powerup_type, TEST_VCLIP_POWERUP, segnum, center(segnum)));
}

int MineBuilder::add_hostage(int segnum)
{
    return add_object(datagen::hostage_object(TEST_VCLIP_POWERUP, segnum, center(segnum)));
}

int MineBuilder::add_reactor(int segnum)
{
    level.segments[segnum].special = SEGMENT_IS_CONTROLCEN;
    return add_object(datagen::reactor_object(TEST_REACTOR_RADIUS, segnum, center(segnum)));
}

int MineBuilder::add_object(const object& obj)
{
    level.objects.push_back(obj);
    return static_cast<int>(level.objects.size()) - 1;
}

void MineBuilder::bend(fix amount, unsigned seed)
{
    std::minstd_rand random(seed);
    for (vms_vector& vertex : level.vertices) {
        // An amount of 2 gives a remainder of 0 to 4, less 2: from -2 to 2. The same seed bends a
        // mine the same way each time. Rooms stay joined since they share vertices, but objects
        // already placed do not move along.
        for (fix* coordinate : {&vertex.x, &vertex.y, &vertex.z})
            *coordinate += static_cast<fix>(random() % (2 * amount + 1)) - amount;
    }
}
