/*
 * Puts the objects into a finished mine, one kind after another. Every object goes in through one
 * method, which marks its cell as taken, and the steps that look for free cells choose from what
 * the earlier ones have left. The order of the steps therefore matters: those that cannot do
 * without a place come before the robots and supplies, which make do with the rest. The stage in
 * the plan decides which robots, treasures and supplies may appear.
 */
#include "datagen/catalogue/clips.h"
#include "datagen/levels/steps.h"
#include "game/assets/model_ids.h"
#include "game/state/player.h"

#include <algorithm>
#include <array>
#include <climits>

namespace datagen {
namespace {

constexpr int COOP_STARTS = 3;
// Counted over the whole mine, though place_robots settles for fewer when free cells are scarce.
constexpr int CELLS_PER_ROBOT = 9;

// From its stage on, a level has one of these, and one more for every so many cells.
struct Supply {
    powerup_id id;
    int stage;
    // Left at INT_MAX, the division in place_supplies gives 0, which means one in the level and no
    // more.
    int cells_each = INT_MAX;
};

// The first entry must have the smallest cells_each, because it alone sets the number of rounds in
// place_supplies.
constexpr auto SUPPLIES = std::to_array<Supply>({
    {POW_SHIELD_BOOST, 1, 40},
    {POW_ENERGY, 1, 45},
    {POW_LASER, 1, 300},
    {POW_CONCUSSION_4, 1, 220},
    {POW_CONCUSSION_1, 1, 200},
    {POW_HOMING_1, 1, 200},
    {POW_VULCAN, 2},
    {POW_VULCAN_AMMO, 2, 170},
    {POW_PROXIMITY, 3, 400},
    {POW_SPREADFIRE, 4},
    {POW_HOMING_4, 5, 400},
    {POW_QUAD_LASER, 7},
    {POW_SMART, 8, 350},
    {POW_PLASMA, 10},
    {POW_CLOAK, 11},
    {POW_FUSION, 15},
    {POW_MEGA, 14, 600},
});

// What a hidden room holds: things that lie in the open only some levels later, or never.
constexpr auto TREASURES = std::to_array<Supply>({
    {POW_VULCAN, 1},
    {POW_CLOAK, 2},
    {POW_SPREADFIRE, 3},
    {POW_QUAD_LASER, 4},
    {POW_SMART, 5},
    {POW_EXTRA_LIFE, 6},
    {POW_PLASMA, 7},
    {POW_INVULNERABILITY, 9},
    {POW_MEGA, 10},
    {POW_FUSION, 12},
});

class Populator {
public:
    // The mine must have all its cells by now: taken_ gets its size here and does not grow.
    Populator(Mine& mine, const LevelPlan& plan, Random& random)
        : mine_(mine), plan_(plan), random_(random), taken_(mine.cells.size())
    {
    }

    void run()
    {
        // Must run first, on a level without objects, because place_anarchy_starts takes the first
        // object for the player's start.
        place_first_starts();
        place_reactor();
        place_keys();
        place_anarchy_starts();
        fill_alcoves();
        place_robots();
        place_supplies();
    }

private:
    const vms_vector& centre(int cell) const { return mine_.cells[cell].centre; }

    object& add(const object& obj)
    {
        taken_[obj.segnum] = true;
        return mine_.level.objects.emplace_back(obj);
    }

    // Level, unless the target is straight above or below.
    static void face_toward(object& obj, const vms_vector& target)
    {
        vm_vector_2_matrix(obj.orient, {target.x - obj.pos.x, 0, target.z - obj.pos.z});
    }

    vms_vector above_floor(int cell, fix height) const
    {
        // The frame of a side looks out of the cell, which is down for the floor, so a negative
        // distance leads up into the room.
        const Ring floor = mine_.ring({cell, SIDE_BOTTOM});
        return vm_vec_scale_add(centre_of(floor), frame_of(floor).fvec, -height);
    }

    // The cells of a room that are still empty and safe, in random order.
    std::vector<int> free_cells(std::vector<int> cells)
    {
        // The list is a copy, so erasing and shuffling leave the room's own order alone;
        // place_first_starts depends on that order.
        std::erase_if(cells, [&](int cell) { return taken_[cell] || mine_.cells[cell].lava; });
        random_.shuffle(cells);
        return cells;
    }

    // Those of every room and tunnel beyond the doors of the first room.
    std::vector<int> free_cells_beyond_start()
    {
        std::vector<int> cells;
        for (const Room& room : std::span(mine_.rooms).subspan(1))
            cells.insert(cells.end(), room.cells.begin(), room.cells.end());
        // Testing for more than 0 drops the passages that touch the first room and also the dead
        // ends, whose far end is -1. A tunnel offers its middle cell alone, the second of three.
        for (const Passage& passage : mine_.passages)
            if (passage.from > 0 && passage.to > 0 && passage.kind != PassageKind::window)
                cells.push_back(passage.cells[passage.cells.size() / 2]);
        return free_cells(cells);
    }

    void add_powerup(powerup_id id, int cell, fix sideways = 0)
    {
        // Sideways runs along the right of the side ahead, so that two things can lie next to each
        // other in one cell.
        const vms_vector right = frame_of(mine_.ring({cell, SIDE_AHEAD})).rvec;
        add(powerup_object(id, powerup_clip(id), cell, vm_vec_scale_add(centre(cell), right, sideways)));
    }

    // At the back of the first room, looking at its first door.
    void place_first_starts()
    {
        const vms_vector door = centre(mine_.passages.front().cells.front());
        std::vector<int> cells = mine_.rooms.front().cells;
        const int doorstep = mine_.neighbour({mine_.passages.front().cells.front(), SIDE_BEHIND});
        // Counting from the other end of the list gives the cell across the room. This needs a
        // symmetrical first room whose cells are numbered from 0 in grid order: of nine cells,
        // doorstep 1 gives 7.
        const int opposite = cells[cells.size() - 1 - doorstep];
        // The opposite cell comes first at distance 0, then its nearest neighbours for the
        // cooperative starts. The stable sort keeps equally distant cells in grid order, so the
        // result is the same on every library.
        std::ranges::stable_sort(cells, {}, [&](int cell) { return vm_vec_dist(centre(cell), centre(opposite)); });

        face_toward(add(player_object(SHIP_RADIUS, cells[0], centre(cells[0]))), door);
        for (const int cell : std::span(cells).subspan(1, COOP_STARTS)) {
            object& start = add(coop_object(SHIP_RADIUS, cell, centre(cell)));
            start.polyobj_info.model_num = MODEL_PLAYER_SHIP;
            face_toward(start, door);
        }
    }

    // A boss takes the place of the reactor in every game that has robots.
    void place_reactor()
    {
        const int cell = mine_.reactor_cell;
        // A passage begins at the room that it leaves, so the last cell of the entrance is the one
        // next to this room.
        const vms_vector door = centre(mine_.passages[mine_.rooms[mine_.reactor_room].entrance].cells.back());
        face_toward(add(reactor_object(REACTOR_RADIUS, cell, above_floor(cell, REACTOR_FOOT))), door);
        // With a boss in the plan, the reactor's cell needs another on top of it; otherwise the
        // number goes unused and may be -1.
        const int above = mine_.neighbour({cell, SIDE_TOP});
        if (plan_.boss)
            face_toward(add(robot_object(*plan_.boss, AIB_NORMAL, above, centre(above))), door);
    }

    void place_keys()
    {
        for (int zone = 0; zone < std::ssize(mine_.keys); ++zone) {
            // Searching backwards finds the last room of the zone in the list. Each zone with a
            // key needs such a room, with at least one free cell in it.
            const auto last = std::find_if(mine_.rooms.rbegin(), mine_.rooms.rend(),
                                           [&](const Room& room) { return room.zone == zone; });
            add_powerup(mine_.keys[zone], free_cells(last->cells).front());
        }
    }

    // Each as far as can be from those before it.
    void place_anarchy_starts()
    {
        std::vector<int> cells = free_cells_beyond_start();
        std::erase_if(cells, [&](int cell) {
            return mine_.cells[cell].room == -1 || mine_.cells[cell].room == mine_.reactor_room;
        });
        // For each cell, apart holds the steps to the nearest start so far, at first just the
        // player's. If three cells have 4, 9 and 6, the second is taken; when its own steps are 7,
        // 0 and 5, the minimum leaves 4, 0 and 5, and the third is next. A used cell drops to 0
        // and so is not picked again while another is left.
        std::vector<int> apart = mine_.steps_from(mine_.level.objects.front().segnum);
        for (const int cell : free_cells(mine_.rooms.front().cells))
            cells.push_back(cell);

        // Counts from 1 because the player's start from place_first_starts is one of the
        // MAX_PLAYERS.
        for (int count = 1; count < MAX_PLAYERS; ++count) {
            const int cell = *std::ranges::max_element(cells, {}, [&](int candidate) { return apart[candidate]; });
            std::vector<vms_vector> room;
            for (const int other : mine_.rooms[mine_.cells[cell].room].cells)
                room.push_back(centre(other));
            face_toward(add(player_object(SHIP_RADIUS, cell, centre(cell))), centre_of(room));
            std::ranges::transform(apart, mine_.steps_from(cell), apart.begin(), std::ranges::min);
        }
    }

    void fill_prison(int cell)
    {
        const vms_vector right = frame_of(mine_.ring({cell, SIDE_AHEAD})).rvec;
        const int count = random_.between(2, 3);
        for (int i = 0; i < count; ++i) {
            object& hostage = add(hostage_object(VCLIP_HOSTAGE, cell, centre(cell)));
            // Spreads the row evenly about the middle: two stand at -3.2 and 3.2, three at -6.4, 0
            // and 6.4. The height depends on the hostage's size, so the place is set after the
            // object is made, and last_pos along with it.
            hostage.pos = hostage.last_pos =
                vm_vec_scale_add(above_floor(cell, hostage.size), right, (2 * i + 1 - count) * 3.2_fix);
        }
    }

    void fill_alcoves()
    {
        // The newest treasure comes first, so that every level with one hidden room has it.
        std::vector<powerup_id> treasures;
        for (const Supply& treasure : TREASURES)
            if (treasure.stage <= plan_.stage)
                treasures.push_back(treasure.id);
        // Past the last treasure's stage nothing is new any more, so the order becomes random.
        // This reads the highest stage from the last entry, which is why TREASURES must stay
        // sorted by stage.
        if (plan_.stage > std::rbegin(TREASURES)->stage)
            random_.shuffle(treasures);

        std::size_t hideouts = 0;
        for (const Passage& passage : mine_.passages) {
            if (passage.kind == PassageKind::prison)
                fill_prison(passage.cells.back());
            if (passage.kind == PassageKind::hideout) {
                // Counts back from the end of the list and starts over when it runs out: with four
                // treasures, the hideouts get numbers 3, 2, 1, 0 and then 3 again. The list must
                // not be empty, so the stage must be at least 1.
                add_powerup(treasures[treasures.size() - 1 - hideouts++ % treasures.size()], passage.cells.back(),
                            -4_fix);
                add_powerup(POW_SHIELD_BOOST, passage.cells.back(), 4_fix);
            }
        }
    }

    ai_behavior random_behavior(robot_type type)
    {
        // Repetition sets the odds: of nine entries, three are still, four normal, and one each
        // for station and path.
        constexpr std::array BEHAVIORS = {AIB_STILL,  AIB_STILL,  AIB_STILL,   AIB_NORMAL,     AIB_NORMAL,
                                          AIB_NORMAL, AIB_NORMAL, AIB_STATION, AIB_FOLLOW_PATH};
        if (type == ROBOT_SAPPER || type == ROBOT_FOREMAN)
            return AIB_RUN_FROM;
        return type == ROBOT_SENTRY ? AIB_STILL : random_.pick(BEHAVIORS);
    }

    // They watch the way by which a player will come.
    void place_robots()
    {
        std::vector<int> cells = free_cells_beyond_start();
        const std::size_t wanted = mine_.cells.size() / CELLS_PER_ROBOT;
        // At least a third of the free cells stays open for the supplies. A mine of 180 cells
        // wants 20 robots, but with 24 free cells it gets 16. The list is already shuffled, so
        // cutting it short leaves a random choice.
        cells.resize(std::min(wanted, cells.size() * 2 / 3));
        for (const int cell : cells) {
            const robot_type type = random_robot(plan_, random_);
            const ai_behavior behavior = random_behavior(type);
            object& robot = add(robot_object(type, behavior, cell, centre(cell)));
            // A room's robots face the end of its entrance and get a hiding place in the same
            // room. Those in tunnels look back toward the room where the passage begins.
            if (const int room = mine_.cells[cell].room; room != -1) {
                face_toward(robot, centre(mine_.passages[mine_.rooms[room].entrance].cells.back()));
                robot.ai_info.hide_segment = static_cast<std::int16_t>(random_.pick(mine_.rooms[room].cells));
            } else {
                face_toward(robot, centre(mine_.neighbour({cell, SIDE_BEHIND})));
            }
        }
    }

    // Kind by kind in turn, so that a small mine that runs out of places still has one of each.
    void place_supplies()
    {
        std::vector<int> cells = free_cells(mine_.rooms.front().cells);
        // The first room offers a single cell, so no more than one supply lies there.
        cells.resize(1);
        for (const int cell : free_cells_beyond_start())
            cells.push_back(cell);
        // Cells are used from the back, so without this the one from the first room would always
        // come last.
        random_.shuffle(cells);

        // Round 0 gives one of each kind that the stage allows, and later rounds only those whose
        // share is not used up. With 100 planned cells there are rounds 0 to 2: shields (100 / 40
        // = 2) come in all three, lasers (100 / 300 = 0) in the first alone.
        for (int round = 0; round <= plan_.cells / SUPPLIES[0].cells_each; ++round) {
            for (const Supply& supply : SUPPLIES) {
                if (supply.stage > plan_.stage || round > plan_.cells / supply.cells_each || cells.empty())
                    continue;
                add_powerup(supply.id, cells.back());
                cells.pop_back();
            }
        }
    }

    Mine& mine_;
    const LevelPlan& plan_;
    Random& random_;
    std::vector<bool> taken_; // by cell
};

} // namespace

robot_type random_robot(const LevelPlan& plan, Random& random)
{
    constexpr int RECENT = 5;
    // The count also serves as the end of the range to pick from, so ROBOT_DEBUTS must be sorted
    // by level, and at least one must have appeared by this stage.
    const auto known = static_cast<int>(
        std::ranges::count_if(ROBOT_DEBUTS, [&](const RobotDebut& debut) { return debut.level <= plan.stage; }));
    // With 8 known robots, the narrow draw picks from 3 to 7 and the wide one from 0 to 7. Up to
    // five known, both are the same.
    const int first = random.chance(55) ? std::max(known - RECENT, 0) : 0;
    return ROBOT_DEBUTS[random.between(first, known - 1)].type;
}

void populate(Mine& mine, const LevelPlan& plan, Random& random)
{
    Populator(mine, plan, random).run();
}

} // namespace datagen
