/*
 * Gives a finished mine its textures, signs and lamps. Every cell is first lined to suit its look,
 * then special places are painted over, and signs, fittings and lamps are hung as overlays on top.
 * An overlay is refused where one hangs already, so whatever is hung first keeps its place. Rooms,
 * passages, doors and keys must be settled beforehand, because the dressing reads them all and
 * paints only sides without a neighbour.
 */
#include "datagen/levels/steps.h"

#include <algorithm>

namespace datagen {
namespace {

constexpr int MOST_MONITORS = 30;
constexpr fix LAMP_SPACING = 50_fix;
constexpr std::array WALL_SIDES = {SIDE_LEFT, SIDE_RIGHT, SIDE_AHEAD, SIDE_BEHIND};

// One tile a side, upright on the walls; on the floor and the ceiling its top lies ahead.
void map_textures(segment& seg)
{
    // For each side, the corner at which the clockwise walk begins. Side 1 begins at corner 2, so
    // corners 2, 3, 0 and 1 get (1, 0), (1, 1), (0, 1) and (0, 0); v grows downward.
    constexpr std::array<int, SIDES_PER_SEGMENT> TOP_RIGHT_CORNER = {0, 2, 0, 2, 0, 0};
    constexpr std::array<uvl, VERTICES_PER_SIDE> CLOCKWISE = {{{FIX_ONE, 0}, {FIX_ONE, FIX_ONE}, {0, FIX_ONE}, {0, 0}}};
    for (int side = 0; side < SIDES_PER_SEGMENT; ++side)
        for (int i = 0; i < VERTICES_PER_SIDE; ++i)
            seg.sides[side].uvls[(TOP_RIGHT_CORNER[side] + i) % VERTICES_PER_SIDE] = CLOCKWISE[i];
}

class Decorator {
public:
    // The looks are sized here, so no cell may be dug once the decorator exists.
    Decorator(Mine& mine, Random& random) : mine_(mine), random_(random), looks_(mine.cells.size()) {}

    void run()
    {
        for (segment& seg : mine_.level.segments)
            map_textures(seg);
        for (const Room& room : mine_.rooms)
            dress_room(room);
        for (const Passage& passage : mine_.passages)
            dress_passage(passage);
        signpost_escape();
        // Last, because it fills in between the lamps hung so far and needs the look of every
        // cell. Ceilings go first and the walls only get what is still dark; floors are left out.
        for (const SideName side : {SIDE_TOP, SIDE_LEFT, SIDE_RIGHT, SIDE_AHEAD, SIDE_BEHIND})
            light_dark_places(side);
    }

private:
    bool is_solid(Face face) const { return mine_.neighbour(face) == CHILD_NONE; }

    void paint(Face face, int texture)
    {
        if (is_solid(face))
            mine_.side_at(face).tmap_num = static_cast<std::int16_t>(texture);
    }

    void paint_cell(int cell, int texture)
    {
        for (int side = 0; side < SIDES_PER_SEGMENT; ++side)
            paint({cell, side}, texture);
    }

    // Only on a solid side that has no overlay yet and is not animated.
    bool hang(Face face, int overlay, int quarter_turns = 0)
    {
        // The base texture is tested as it is now, so a side has to be painted before anything is
        // hung on it. The turns are stored in the bits above the overlay's number.
        side& target = mine_.side_at(face);
        if (!is_solid(face) || target.tmap_num2 != 0 || target.tmap_num >= TEX_LAVA)
            return false;
        target.tmap_num2 = static_cast<std::int16_t>(overlay | quarter_turns << OVERLAY_ROTATION_SHIFT);
        return true;
    }

    void hang_on_both_walls(int cell, int overlay)
    {
        hang({cell, SIDE_LEFT}, overlay);
        hang({cell, SIDE_RIGHT}, overlay);
    }

    void hang_lamp(Face face, int lamp)
    {
        // Only a lamp that really hangs counts as light; otherwise light_dark_places would pass
        // over a dark spot.
        if (hang(face, lamp))
            lamps_.push_back(centre_of(mine_.ring(face)));
    }

    static int lamp_for(Look look) { return look.raw_rock ? theme_lamp(look.theme) : TEX_LAMP_PANEL; }

    // By the way that a side faces, since a tunnel may run in any direction.
    void line_cell(int cell, Look look, bool accent)
    {
        looks_[cell] = look;
        for (int side = 0; side < SIDES_PER_SEGMENT; ++side) {
            // The ring faces out of the cell, so this is 1 for a level ceiling, -1 for a level
            // floor and 0 for an upright wall. The limit of 0.7 lies near 45 degrees: the top of a
            // tunnel climbing at 30 degrees has 0.87 and is still a ceiling, while in a vertical
            // shaft it is a wall.
            const fix upward = frame_of(mine_.ring({cell, side})).fvec.y;
            Role role = look.raw_rock ? (accent ? Role::ROCK_ACCENT : Role::ROCK_WALL)
                                      : (accent ? Role::PANEL_ACCENT : Role::PANEL_WALL);
            if (upward > 0.7_fix)
                role = look.raw_rock ? Role::ROCK_CEILING : Role::PANEL_CEILING;
            else if (upward < -0.7_fix)
                role = look.raw_rock ? Role::ROCK_FLOOR : Role::PANEL_FLOOR;
            paint({cell, side}, theme_texture(look.theme, role));
        }
    }

    void maybe_hang_fitting(Face face)
    {
        constexpr std::array MONITORS = {TEX_MONITOR_RADAR, TEX_MONITOR_WAVE, TEX_MONITOR_LOG, TEX_MONITOR_BARS};
        // Of the rolls from 0 to 99, those below 14 give a monitor, 92 to 98 a vent and 99 a fan.
        // Once the mine has its fill of monitors, the low rolls leave the side bare.
        const int roll = random_.below(100);
        if (roll < 14 && monitors_ < MOST_MONITORS)
            monitors_ += hang(face, random_.pick(MONITORS)) ? 1 : 0;
        else if (roll >= 92)
            hang(face, roll >= 99 ? TEX_FAN : TEX_VENT);
    }

    void dress_room(const Room& room)
    {
        // Compared by address, so the room must be the mine's own and not a copy.
        const bool reactor = &room == &mine_.rooms[mine_.reactor_room];
        // Chosen once, so that all the ceiling lamps of a room match.
        const int lamp = reactor ? TEX_LAMP_BEACON
                         : room.look.raw_rock
                             ? lamp_for(room.look)
                             : random_.pick(std::array{TEX_LAMP_PANEL, TEX_LAMP_TUBES, TEX_LAMP_ROUND});
        for (const int number : room.cells) {
            const Cell& cell = mine_.cells[number];
            const bool odd_storey = cell.storey % 2 == 1;
            line_cell(number, room.look, room.look.raw_rock ? random_.chance(22) : odd_storey);
            // After line_cell, which would paint the floor over again.
            if (cell.lava)
                paint({number, SIDE_BOTTOM}, TEX_LAVA);
            if (cell.lamp_spot)
                hang_lamp({number, SIDE_TOP}, lamp);
            // Storeys count from 0, so fittings hang on the lowest storey and every second one
            // above it, clear of the accented bands between them.
            for (const int side : WALL_SIDES) {
                if (reactor && odd_storey)
                    paint({number, side}, TEX_REACTOR_WALL);
                else if (!room.look.raw_rock && !odd_storey && !cell.lava)
                    maybe_hang_fitting({number, side});
            }
        }
        if (reactor)
            paint({mine_.reactor_cell, SIDE_BOTTOM}, TEX_HAZARD);
    }

    // A door stands in a lit frame.
    void frame_door(int cell, Theme theme, int lamp)
    {
        paint_cell(cell, theme_texture(theme, Role::TRIM));
        hang_lamp({cell, SIDE_TOP}, lamp);
    }

    void dress_exit(const Passage& passage, int door_cell)
    {
        frame_door(passage.cells[door_cell], passage.look.theme, TEX_LAMP_BEACON);
        hang_on_both_walls(passage.cells[door_cell], TEX_SIGN_EXIT);
        // What lies beyond the door is the tunnel. With the door in cell 1 it begins at cell 2,
        // and if the door is in the last cell there is none.
        for (const int cell : std::span(passage.cells).subspan(door_cell + 1))
            for (const int side : {SIDE_TOP, SIDE_BOTTOM})
                paint({cell, side}, TEX_EXIT_TUNNEL);
    }

    void dress_locked(const Passage& passage)
    {
        // The door into zone 1 takes the first key, the one into zone 2 the second. The room
        // behind a locked door must therefore have a zone of at least 1.
        const powerup_id key = mine_.keys[mine_.rooms[passage.to].zone - 1];
        const int collar = passage.cells.front();
        frame_door(collar, passage.look.theme,
                   key == POW_KEY_BLUE   ? TEX_LAMP_BLUE
                   : key == POW_KEY_GOLD ? TEX_LAMP_AMBER
                                         : TEX_LAMP_RED);
        paint({collar, SIDE_BOTTOM}, TEX_HAZARD);
        if (passage.to == mine_.reactor_room) {
            hang_on_both_walls(collar, TEX_SIGN_REACTOR);
            hang_on_both_walls(passage.cells.back(), TEX_SIGN_DANGER);
        }
    }

    void dress_passage(const Passage& passage)
    {
        const bool accent = random_.chance(35);
        // Panelled passages are accented as a whole or not at all, whereas raw rock decides cell
        // by cell.
        for (const int cell : passage.cells)
            line_cell(cell, passage.look, passage.look.raw_rock ? random_.chance(18) : accent);

        const int collar = passage.cells.front();
        switch (passage.kind) {
        case PassageKind::locked:
            dress_locked(passage);
            break;
        case PassageKind::exit:
        case PassageKind::secret_exit:
            dress_exit(passage, passage.kind == PassageKind::exit ? 0 : 1);
            break;
        case PassageKind::fuel_centre:
            paint_cell(collar, theme_texture(passage.look.theme, Role::TRIM));
            hang_on_both_walls(collar, TEX_SIGN_FUEL);
            paint_cell(passage.cells.back(), TEX_FUEL_WALL);
            break;
        case PassageKind::robot_maker:
            paint_cell(collar, TEX_ROBOT_MAKER);
            break;
        case PassageKind::prison:
            frame_door(collar, passage.look.theme, TEX_LAMP_GREEN);
            hang_on_both_walls(collar, TEX_SIGN_HOSTAGES);
            [[fallthrough]];
        case PassageKind::hideout:
            hang_lamp({passage.cells.back(), SIDE_TOP}, TEX_LAMP_ROUND);
            break;
        default:
            // Other passages get a frame only if a wall, such as a door, already stands at the far
            // side of their first cell.
            if (mine_.side_at({collar, SIDE_AHEAD}).wall_num != -1)
                frame_door(collar, passage.look.theme, TEX_LAMP_TUBES);
        }
    }

    // Arrows on the floors of the tunnels between the reactor and the exit.
    void signpost_escape()
    {
        // The mine must have an exit, as the result is used unchecked. Steps are counted from the
        // exit's first cell, so moving to any neighbour with a smaller count leads there, and the
        // walk ends at 0.
        const auto exit = std::ranges::find(mine_.passages, PassageKind::exit, &Passage::kind);
        const std::vector<int> steps = mine_.steps_from(exit->cells.front());
        for (int cell = mine_.reactor_cell; steps[cell] > 0;) {
            const auto& children = mine_.level.segments[cell].children;
            const auto onward =
                std::ranges::find_if(children, [&](int child) { return child >= 0 && steps[child] < steps[cell]; });
            // Every second tunnel cell gets an arrow; rooms get none. A floor's texture has its
            // top ahead, so the arrow is right as it is when the way on is ahead, and takes a half
            // turn when it leads back.
            if (mine_.cells[cell].room == -1 && steps[cell] % 2 == 0)
                hang({cell, SIDE_BOTTOM}, TEX_SIGN_ARROW, onward - children.begin() == SIDE_AHEAD ? 0 : 2);
            cell = *onward;
        }
    }

    void light_dark_places(int side)
    {
        // A lamp hung here joins the list at once, so it spares the cells after it, in this pass
        // and in the later ones.
        for (int cell = 0; cell < std::ssize(mine_.cells); ++cell) {
            const vms_vector place = centre_of(mine_.ring({cell, side}));
            if (std::ranges::none_of(
                    lamps_, [&](const vms_vector& lamp) { return vm_vec_dist_quick(lamp, place) < LAMP_SPACING; }))
                hang_lamp({cell, side}, lamp_for(looks_[cell]));
        }
    }

    Mine& mine_;
    Random& random_;
    std::vector<Look> looks_; // by cell
    std::vector<vms_vector> lamps_;
    // Over the whole mine, and only those that found a place.
    int monitors_ = 0;
};

} // namespace

void decorate(Mine& mine, Random& random)
{
    Decorator(mine, random).run();
}

} // namespace datagen
