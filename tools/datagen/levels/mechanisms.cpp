/*
 * Fits out the passages of a finished layout with doors, fields and machines. install_mechanisms
 * marks the reactor's cell and hands each passage to equip, which chooses by kind. Walls go in as
 * pairs through add_walls, and a trigger hangs on one wall of its pair. Walls, triggers and robot
 * makers are known by their positions in the level's lists, so removing or reordering entries
 * would break the references to them.
 */
#include "datagen/levels/steps.h"

namespace datagen {
namespace {

constexpr int PLAIN_DOOR_PERCENT = 40;

// The way out of a passage's nth cell.
Face joint(const Passage& passage, int nth)
{
    return {passage.cells[nth], SIDE_AHEAD};
}

Face entrance(const Passage& passage)
{
    return {passage.cells.front(), SIDE_BEHIND};
}

// Puts a pair of such walls on the joint, and returns the one on the given face.
wall& add_walls(Mine& mine, Face face, wall model, int texture)
{
    // The given face comes last, so that back() is its wall. The returned reference holds only
    // until another wall is added.
    for (const Face each : {mine.other_side(face), face}) {
        model.segnum = each.cell;
        model.sidenum = each.side;
        mine.side_at(each).wall_num = static_cast<std::int16_t>(mine.level.walls.size());
        mine.side_at(each).tmap_num = static_cast<std::int16_t>(texture);
        mine.level.walls.push_back(model);
    }
    return mine.level.walls.back();
}

wall& add_door(Mine& mine, Face face, door_id door, std::uint8_t flags = WALL_DOOR_AUTO, wall_keys key = WALL_KEY_NONE)
{
    return add_walls(mine, face,
                     {.type = WALL_DOOR, .flags = flags, .clip_num = static_cast<std::int8_t>(door), .keys = key},
                     door_texture(door));
}

void add_hidden_door(Mine& mine, const Passage& passage)
{
    const Look look = mine.rooms[passage.from].look;
    add_door(mine, entrance(passage), hidden_door(look.theme, look.raw_rock ? Role::ROCK_WALL : Role::PANEL_WALL));
}

void add_keyed_door(Mine& mine, const Passage& passage)
{
    const Face face = joint(passage, 0);
    // The zone has to be at least 1. With blue and red as the keys, the way into a room of zone 1
    // gets a blue door and into one of zone 2 a red door.
    switch (mine.keys[mine.rooms[passage.to].zone - 1]) {
    case POW_KEY_BLUE:
        add_door(mine, face, DOOR_BLUE, WALL_DOOR_AUTO, WALL_KEY_BLUE);
        break;
    case POW_KEY_GOLD:
        add_door(mine, face, DOOR_GOLD, WALL_DOOR_AUTO, WALL_KEY_GOLD);
        break;
    default:
        add_door(mine, face, DOOR_RED, WALL_DOOR_AUTO, WALL_KEY_RED);
    }
}

void add_link(auto& links, Face face)
{
    links.seg[links.num_links] = static_cast<std::int16_t>(face.cell);
    links.side[links.num_links++] = static_cast<std::int16_t>(face.side);
}

trigger& add_trigger(Mine& mine, wall& carrier, trigger_flags action)
{
    carrier.trigger = static_cast<std::int8_t>(mine.level.triggers.size());
    return mine.level.triggers.emplace_back(trigger{.flags = static_cast<std::int16_t>(action | TRIGGER_ON)});
}

// Only the reactor's end opens it, and then it stays open.
void add_exit_door(Mine& mine, Face face, door_id door, trigger_flags action)
{
    // The trigger hangs on the face that a ship meets when it comes from the room, and the
    // reactor's list names that same face.
    add_trigger(mine, add_door(mine, face, door, WALL_DOOR_LOCKED), action);
    add_link(mine.level.reactor_triggers, face);
}

void add_fuel_centre(Mine& mine, const Passage& passage)
{
    add_walls(mine, entrance(passage), {.type = WALL_ILLUSION}, TEX_FUEL_FIELD);
    for (const int cell : passage.cells)
        mine.level.segments[cell].special = SEGMENT_IS_FUELCEN;
}

// It wakes when a ship comes down the tunnel toward its room.
void add_robot_maker(Mine& mine, const Passage& passage, const LevelPlan& plan, Random& random)
{
    const int cell = passage.cells.front();
    segment& seg = mine.level.segments[cell];
    seg.special = SEGMENT_IS_ROBOTMAKER;
    seg.matcen_num = static_cast<std::int8_t>(mine.level.robot_makers.size());

    matcen_info& maker = mine.level.robot_makers.emplace_back(matcen_info{.segnum = static_cast<std::int16_t>(cell)});
    // Two draws of the same type set a single bit, so a maker gets one or two types. Foremen and
    // hives are replaced by pickets.
    for (int i = 0; i < 2; ++i) {
        const robot_type type = random_robot(plan, random);
        maker.robot_flags |= 1U << (type == ROBOT_FOREMAN || type == ROBOT_HIVE ? ROBOT_PICKET : type);
    }

    const Passage& approach = mine.passages[mine.rooms[passage.from].entrance];
    // Joint 0 may already hold a door, and a side has just one wall_num, so the tripwire takes
    // joint 1. Its trigger is on the second cell's face, which a ship crosses on the way to the
    // room.
    wall& tripwire = add_walls(mine, joint(approach, 1), {.type = WALL_OPEN}, 0);
    add_link(add_trigger(mine, tripwire, TRIGGER_MATCEN), {cell, 0});
}

void equip(Mine& mine, const Passage& passage, const LevelPlan& plan, Random& random)
{
    switch (passage.kind) {
    // The door normally stands one cell in from the room where the passage starts. A loop can also
    // end at room 0, as dig_links gives the lower number second; its door then takes the last
    // joint within the passage, which for five cells is index 3, between the fourth and the fifth.
    case PassageKind::tunnel:
    case PassageKind::loop:
        // The first room always has doors, so that a level begins in peace.
        if (passage.from == 0 || random.chance(PLAIN_DOOR_PERCENT))
            add_door(mine, joint(passage, 0), random.pick(std::array{DOOR_SLIDING, DOOR_JAWS, DOOR_IRIS}));
        else if (passage.to == 0)
            add_door(mine, joint(passage, static_cast<int>(passage.cells.size()) - 2), DOOR_SLIDING);
        break;
    case PassageKind::locked:
        add_keyed_door(mine, passage);
        break;
    case PassageKind::window:
        // This kind of wall doesn't stop the baked light, so it shines from one zone into the
        // other.
        add_walls(mine, joint(passage, 0), {.type = WALL_CLOSED},
                  random.pick(std::array{TEX_GRATE_BARS, TEX_GRATE_MESH, TEX_GRATE_HONEYCOMB}));
        break;
    case PassageKind::exit:
        add_exit_door(mine, joint(passage, 0), DOOR_EXIT, TRIGGER_EXIT);
        break;
    case PassageKind::secret_exit:
        add_hidden_door(mine, passage);
        // The locked door follows the second cell, which leaves two of the alcove's four cells
        // beyond it.
        add_exit_door(mine, joint(passage, 1), DOOR_SECRET_EXIT, TRIGGER_SECRET_EXIT);
        break;
    case PassageKind::fuel_centre:
        add_fuel_centre(mine, passage);
        break;
    case PassageKind::robot_maker:
        add_robot_maker(mine, passage, plan, random);
        break;
    case PassageKind::prison: {
        const door_id plate = mine.rooms[passage.from].look.raw_rock ? DOOR_BLAST_BLOCKS : DOOR_BLAST_PLATE;
        add_walls(mine, joint(passage, 0),
                  {.hps = WALL_FULL_STRENGTH, .type = WALL_BLASTABLE, .clip_num = static_cast<std::int8_t>(plate)},
                  door_texture(plate));
        break;
    }
    case PassageKind::hideout:
        add_hidden_door(mine, passage);
        break;
    }
}

} // namespace

void install_mechanisms(Mine& mine, const LevelPlan& plan, Random& random)
{
    mine.level.segments[mine.reactor_cell].special = SEGMENT_IS_CONTROLCEN;
    // The passages share one random sequence, so equipping them in another order would change the
    // outcome of a seed.
    for (const Passage& passage : mine.passages)
        equip(mine, passage, plan, random);
}

} // namespace datagen
