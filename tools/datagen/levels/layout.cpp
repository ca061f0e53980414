/*
 * Plans a mine as a chain of zones joined by locked doors. Layout::dig runs its steps in a fixed
 * order: rooms zone by zone, the reactor's room, the exits, then links and alcoves. Later steps
 * lean on earlier ones, since rooms are numbered as they are dug and the reactor's room has to
 * follow all the ordinary ones. The steps share mine_, which digger_ changes directly, and a
 * required step that finds no space gives up the whole attempt instead of undoing anything.
 */
#include "datagen/levels/digger.h"
#include "datagen/levels/steps.h"

#include <algorithm>
#include <numeric>

namespace datagen {
namespace {

constexpr int TYPICAL_TUNNEL_CELLS = 6;
constexpr int EXIT_CELLS = 12;
constexpr int SMALL_ROOM_CELLS = 9;
constexpr int ROOM_ATTEMPTS = 30;
constexpr int LONGEST_ESCAPE = 26; // cells from the reactor to the room with the exit

class Layout {
public:
    Layout(const LevelPlan& plan, Random& random) : plan_(plan), random_(random), digger_(mine_, random) {}

    std::optional<Mine> dig()
    {
        constexpr std::array<powerup_id, 3> KEYS = {POW_KEY_BLUE, POW_KEY_GOLD, POW_KEY_RED};
        mine_.keys.assign(KEYS.begin(), KEYS.begin() + plan_.key_count());
        // The last key is red whatever the count: one key gives red, two give blue and red, three
        // give blue, gold and red. There must be at least one, or back() has no element.
        mine_.keys.back() = POW_KEY_RED;

        digger_.dig_first_room(starting_room(), {plan_.theme});
        if (!dig_zones() || !dig_reactor_room() || !dig_exits())
            return std::nullopt;
        // dig_links stands first so that links are dug on stage 1 too, where having no loop is
        // accepted.
        const bool has_loops = dig_links() > 0 || plan_.stage == 1;
        if (!has_loops || !dig_alcoves())
            return std::nullopt;
        return std::move(mine_);
    }

private:
    int cell_count() const { return static_cast<int>(mine_.cells.size()); }
    int last_room() const { return static_cast<int>(mine_.rooms.size()) - 1; }
    const RoomDesign& heart() const
    {
        return plan_.boss ? boss_arena() : reactor_room(plan_.has_lava() ? plan_.stage : 0);
    }

    // The numbers come in ascending order, so the back of the list is the newest room that
    // qualifies.
    std::vector<int> rooms_where(const auto& wanted) const
    {
        std::vector<int> rooms(mine_.rooms.size());
        std::iota(rooms.begin(), rooms.end(), 0);
        std::erase_if(rooms, [&](int room) { return !wanted(room); });
        return rooms;
    }

    std::vector<int> rooms_of_zone(int zone) const
    {
        return rooms_where([&](int room) { return mine_.rooms[room].zone == zone; });
    }

    const RoomDesign& choose_design(int most_cells)
    {
        std::vector<const RoomDesign*> fitting;
        // A budget that is small or already negative still allows rooms of up to 9 cells. The last
        // design is skipped even if its room could not be dug, so a retry brings a different one.
        // At least one design has to remain for pick.
        for (const RoomDesign& design : ordinary_rooms())
            if (design.cell_count() <= std::max(most_cells, SMALL_ROOM_CELLS) && &design != last_design_ &&
                (plan_.has_lava() || !design.has_lava()))
                fitting.push_back(&design);
        last_design_ = random_.pick(fitting);
        return *last_design_;
    }

    // Mostly deeper from the newest room, and otherwise a branch from any of the given ones.
    bool dig_some_room(const std::vector<int>& parents, int zone, int most_cells, PassageKind kind)
    {
        for (int attempt = 0; attempt < ROOM_ATTEMPTS; ++attempt) {
            const RoomDesign& design = choose_design(most_cells);
            const bool deeper = kind == PassageKind::tunnel && random_.chance(55);
            const int from = deeper ? parents.back() : random_.pick(parents);
            const Look look{zone >= 2 ? plan_.deep_theme : plan_.theme, design.cave || random_.chance(45)};
            if (digger_.dig_room(from, design, look, kind))
                return true;
        }
        return false;
    }

    // A locked door is never in the room that holds its key, which is the last one dug before it.
    std::vector<int> places_for_locked_door() const
    {
        const int zone = mine_.rooms.back().zone;
        return rooms_where([&](int room) { return room != last_room() && mine_.rooms[room].zone == zone; });
    }

    bool dig_zones()
    {
        // The rest goes to loops and alcoves.
        const int budget = plan_.cells * 6 / 7 - heart().cell_count() - EXIT_CELLS;
        const int zones = plan_.key_count();
        for (int zone = 0; zone < zones; ++zone) {
            // Shares are cumulative, so cells overspent in one zone come off the next. With 210
            // cells planned, a heart of 28 and two zones, the budget is 180 - 28 - 12 = 140: the
            // first zone grows until the mine has 70 - 6 = 64 cells, the second until it has 134.
            const auto left = [&] { return budget * (zone + 1) / zones - cell_count() - TYPICAL_TUNNEL_CELLS; };
            if (zone > 0 && !dig_some_room(places_for_locked_door(), zone, left() / 2, PassageKind::locked))
                return false;
            // The least number of rooms makes sure that places_for_locked_door still finds one
            // after it has set the newest aside.
            while (left() > 0 || std::ssize(rooms_of_zone(zone)) < (zone == 0 ? 3 : 2))
                if (!dig_some_room(rooms_of_zone(zone), zone, left(), PassageKind::tunnel))
                    return false;
        }
        return true;
    }

    bool dig_reactor_room()
    {
        std::vector<int> parents = places_for_locked_door();
        random_.shuffle(parents);
        const auto dig_from = [&](int room) {
            return digger_.dig_room(room, heart(), {plan_.deep_theme}, PassageKind::locked);
        };
        // none_of stops at the first room that works, so just one reactor room is dug.
        if (std::ranges::none_of(parents, dig_from))
            return false;

        // The middle of the lowest storey, whose cells come first.
        mine_.reactor_room = last_room();
        const std::vector<int>& cells = mine_.rooms.back().cells;
        const auto on_the_floor = std::ranges::count_if(cells, [&](int cell) { return mine_.cells[cell].storey == 0; });
        mine_.reactor_cell = cells[on_the_floor / 2];
        return true;
    }

    // The run from the reactor gets longer from level to level. A boss may die anywhere, so its exit is in its arena.
    bool dig_exits()
    {
        const std::vector<int> steps = mine_.steps_from(mine_.reactor_cell);
        const auto distance = [&](int room) {
            return room == mine_.reactor_room ? 0 : steps[mine_.rooms[room].cells.front()];
        };
        // Stage 1 allows 8 cells, stage 5 allows 16, and from stage 10 on the limit stays at 26.
        const int limit = plan_.boss ? 0 : std::min(6 + 2 * plan_.stage, LONGEST_ESCAPE);
        std::vector<int> rooms = rooms_where([&](int room) { return distance(room) <= limit; });
        // Farthest first, so the exit falls back to nearer rooms when there is no space. Ties keep
        // the order of digging, where an unstable sort could give different mines with different
        // libraries.
        std::ranges::stable_sort(rooms, std::greater(), distance);

        const auto dig_secret_exit = [&](int room) {
            return room != mine_.reactor_room && digger_.dig_alcove(room, PassageKind::secret_exit, 4);
        };
        return std::ranges::any_of(rooms, [&](int room) { return digger_.dig_exit(room); }) &&
               (!plan_.secret_exit || std::ranges::any_of(rooms, dig_secret_exit));
    }

    bool are_joined(int a, int b) const
    {
        return std::ranges::any_of(
            mine_.passages, [&](const Passage& p) { return (p.from == a && p.to == b) || (p.from == b && p.to == a); });
    }

    // Returns the number of loops.
    int dig_links()
    {
        std::vector<std::pair<int, int>> pairs;
        // Only rooms dug before the reactor's are paired, so no link gets round the locked door to
        // it.
        for (int a = 0; a < mine_.reactor_room; ++a)
            for (int b = 0; b < a; ++b)
                if (!are_joined(a, b))
                    pairs.emplace_back(a, b);
        random_.shuffle(pairs);

        int loops = 0;
        int windows = 0;
        for (const auto& [a, b] : pairs) {
            const bool same_zone = mine_.rooms[a].zone == mine_.rooms[b].zone;
            // The limits differ at the edge: 220 cells allow three loops but no window. Even the
            // smallest mine may have one loop, which dig() demands after stage 1.
            if (same_zone && loops <= plan_.cells / 110 && digger_.dig_link(a, b, PassageKind::loop))
                ++loops;
            if (!same_zone && windows < plan_.cells / 240 && digger_.dig_link(a, b, PassageKind::window))
                ++windows;
        }
        return loops;
    }

    // At most one in a room. False when there was space for none.
    bool scatter(std::vector<int> rooms, PassageKind kind, int count, int cells, const Profile& profile = {})
    {
        random_.shuffle(rooms);
        int dug = 0;
        for (const int room : rooms)
            if (dug < count && digger_.dig_alcove(room, kind, cells, profile))
                ++dug;
        return dug > 0 || count == 0;
    }

    bool dig_alcoves()
    {
        constexpr Profile WIDE{12_fix, 14_fix, 10_fix};
        const std::vector<int> anywhere = rooms_where([&](int room) { return room != mine_.reactor_room; });
        // Robot makers need a room that was reached by a tunnel, because their tripwire goes into
        // it, and room 0 has none.
        const std::vector<int> beyond_start = rooms_where([&](int room) { return room != 0; });
        for (int zone = 0; zone < plan_.key_count(); zone += 2)
            if (!scatter(rooms_of_zone(zone), PassageKind::fuel_centre, 1, 2))
                return false;
        return scatter(beyond_start, PassageKind::prison, 1 + plan_.cells / 300, 2, WIDE) &&
               scatter(anywhere, PassageKind::hideout, 1 + plan_.cells / 140, 2, WIDE) &&
               scatter(beyond_start, PassageKind::robot_maker, plan_.stage == 1 ? 0 : 1 + plan_.stage / 5, 1);
    }

    const LevelPlan& plan_;
    Random& random_;
    Mine mine_;
    // Refers to mine_, so a copied Layout would go on digging in the original's mine.
    Digger digger_;
    const RoomDesign* last_design_ = nullptr;
};

} // namespace

std::optional<Mine> lay_out(const LevelPlan& plan, Random& random)
{
    return Layout(plan, random).dig();
}

} // namespace datagen
