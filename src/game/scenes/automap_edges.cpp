/*
 * Builds the wire frame from the sides of the mine and marks which edges the viewing distance
 * hides. side_look gives each side a colour and flags, or no colour if it is not to be drawn.
 * EdgeTable then merges the edges of neighbouring sides, so that each keeps the faces that meet in
 * it. Known segments go in first, unknown ones then mark the frontier, and seams in flat surfaces
 * lose EF_DEFINING last. adjust_segment_limit can be run on the finished list as often as the
 * limit changes.
 */
#include "game/scenes/automap_edges.h"

#include "engine/graphics/palette.h"
#include "engine/util/error.h"
#include "game/assets/clips.h"
#include "game/render/render.h"
#include "game/state/cheats.h"
#include "game/state/player.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/wall.h"

#include <algorithm>
#include <optional>

namespace {

constexpr PaletteColor WALL_COLOR{58, 58, 58};
constexpr PaletteColor DOOR_COLOR{10, 54, 10};
constexpr PaletteColor BLUE_DOOR_COLOR{0, 0, 62};
constexpr PaletteColor GOLD_DOOR_COLOR{62, 62, 0};
constexpr PaletteColor RED_DOOR_COLOR{62, 0, 0};
constexpr PaletteColor REACTOR_COLOR{58, 0, 0};
constexpr PaletteColor ROBOT_MAKER_COLOR{58, 0, 62};
constexpr PaletteColor FUEL_CENTER_COLOR{58, 54, 26};
constexpr PaletteColor START_COLOR{62, 0, 62};
constexpr PaletteColor UNEXPLORED_COLOR{0, 0, 50};

constexpr int EDGES_PER_SEGMENT = 12;
// As a fix this is 0.9, the cosine of about 26 degrees.
constexpr fix FLAT_SURFACE_DOT = 0xe667; // faces whose normals are closer than this count as one surface

// How a side appears on the map. One without a colour does not.
struct SideLook {
    std::optional<PaletteColor> color;
    std::uint8_t flags = 0;
    bool is_grate = false;
};

std::optional<PaletteColor> segment_color(const segment& seg)
{
    switch (seg.special) {
    case SEGMENT_IS_CONTROLCEN:
        // Without a reactor the segment has no colour of its own and is drawn like any other.
        return Control_center_present ? std::optional(REACTOR_COLOR) : std::nullopt;
    case SEGMENT_IS_ROBOTMAKER:
        return ROBOT_MAKER_COLOR;
    case SEGMENT_IS_FUELCEN:
        return FUEL_CENTER_COLOR;
    default:
        return std::nullopt;
    }
}

std::optional<SideLook> key_door_look(const wall* door)
{
    // A null door counts as one without a key.
    switch (door ? door->keys : 0) {
    case WALL_KEY_BLUE:
        return SideLook{BLUE_DOOR_COLOR, EF_NO_FADE};
    case WALL_KEY_GOLD:
        return SideLook{GOLD_DOOR_COLOR, EF_NO_FADE};
    case WALL_KEY_RED:
        return SideLook{RED_DOOR_COLOR, EF_NO_FADE};
    default:
        return std::nullopt;
    }
}

// Nothing for a door that leads nowhere.
std::optional<SideLook> door_look(const segment& seg, int sidenum, const wall& door)
{
    // The first match wins: a key on this side, then a hidden door, then a key on the far side,
    // then the plain door colour.
    if (const std::optional<SideLook> look = key_door_look(&door))
        return look;
    if (const wclip* clip = wall_animation(door); clip && (clip->flags & WCF_HIDDEN))
        return SideLook{WALL_COLOR, EF_SECRET};
    if (seg.children[sidenum] < 0)
        return std::nullopt;
    const segment& beyond = Segments[seg.children[sidenum]];
    const int back_side = find_connect_side(seg, beyond);
    // A key set only on the far side's wall still colours the door here, so a blue door looks blue
    // from either segment.
    return key_door_look(back_side < 0 ? nullptr : wall_on_side(beyond, back_side)).value_or(SideLook{DOOR_COLOR});
}

SideLook side_look(const segment& seg, int sidenum)
{
    // A special segment colours all its sides, open ones too, so that it shows as a box. Elsewhere
    // only a side with nothing beyond it is drawn, in the wall colour.
    SideLook plain{segment_color(seg)};
    if (!plain.color && seg.children[sidenum] == CHILD_NONE)
        plain.color = WALL_COLOR;

    const wall* const w = wall_on_side(seg, sidenum);
    switch (w ? w->type : WALL_NORMAL) {
    case WALL_DOOR:
        return door_look(seg, sidenum, *w).value_or(plain);
    case WALL_CLOSED:
        // A closed wall that can be seen through becomes a grate; any other passes for rock.
        if (seg.children[sidenum] >= 0 && (wall_is_doorway(seg, sidenum) & WID_RENDPAST_FLAG))
            return {.color = WALL_COLOR, .is_grate = true};
        return {WALL_COLOR, EF_SECRET};
    case WALL_BLASTABLE:
        return {DOOR_COLOR};
    default:
        return plain;
    }
}

// Collects the edges in a hash table, so that the faces of each come together.
class EdgeTable {
public:
    void add_segment_edges(int segnum)
    {
        // Only the map flag brings out the unexplored colour. Under the cheat alone, segments not
        // yet visited get their normal colours.
        const bool unexplored = (local_player().flags & PLAYER_FLAGS_MAP_ALL) && Automap_visited[segnum] == 0;
        for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
            SideLook look = side_look(Segments[segnum], sidenum);
            // Set for open sides as well, so the start segment is outlined in full. The flags of
            // the side's look are kept.
            if (segnum == Player_init[Player_num].segnum)
                look.color = START_COLOR;
            if (!look.color)
                continue;

            const int color = gr_find_closest_color(unexplored ? UNEXPLORED_COLOR : *look.color);
            const EdgeFace face{static_cast<std::int16_t>(segnum), static_cast<std::uint8_t>(sidenum)};
            const auto corners = get_side_verts(segnum, sidenum);
            // The remainder closes the loop: the last edge runs from corner 3 back to corner 0.
            for (int i = 0; i < VERTICES_PER_SIDE; ++i)
                add_one_edge(corners[i], corners[(i + 1) % VERTICES_PER_SIDE], face, color, look.flags);
            if (look.is_grate) {
                // The diagonals need EF_GRATE, since edge_role would otherwise judge them like the
                // edges of a surface.
                add_one_edge(corners[0], corners[2], face, color, look.flags | EF_GRATE);
                add_one_edge(corners[1], corners[3], face, color, look.flags | EF_GRATE);
            }
        }
    }

    // Marks where the known mine goes on into this segment, so that the tunnel is drawn open there.
    void add_unknown_segment_edges(int segnum)
    {
        for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
            if (Segments[segnum].children[sidenum] != CHILD_NONE)
                continue;
            const auto corners = get_side_verts(segnum, sidenum);
            for (int i = 0; i < VERTICES_PER_SIDE; ++i) {
                automap_edge& edge = automap_find_edge(corners[i], corners[(i + 1) % VERTICES_PER_SIDE]);
                // Only edges that a known segment has already added are marked, so all of those
                // must be in the table by now. An empty slot that the search returns still has no
                // faces and stays unused.
                if (edge.num_faces > 0)
                    edge.flags |= EF_FRONTIER;
            }
        }
    }

    // Without the empty slots, which drawing would step over in every frame.
    AutomapEdges take_edges()
    {
        // Removing slots moves the others from their hashed places, so no edge can be looked up
        // after this.
        std::erase_if(slots_, [](const automap_edge& edge) { return !(edge.flags & EF_USED); });
        return std::move(slots_);
    }

private:
    // The edge, or the empty slot that is kept for it.
    automap_edge& automap_find_edge(int va, int vb)
    {
        // Neighbouring sides may run along an edge in opposite directions; sorting makes 7-3 and
        // 3-7 the same key.
        const std::array verts{std::min(va, vb), std::max(va, vb)};
        // Vertices 3 and 7 give 22, and so do 2 and 12. Whichever comes second moves on to slot 23
        // or the next that is free, wrapping round at the end.
        const std::size_t hash = verts[0] * 5 + verts[1];
        for (std::size_t probe = 0; probe < slots_.size(); ++probe) {
            automap_edge& edge = slots_[(hash + probe) % slots_.size()];
            // Writing the vertices into an empty slot makes the comparison below succeed. The slot
            // counts as taken only once it gets a face.
            if (edge.num_faces == 0)
                edge.verts = verts;
            if (edge.verts == verts)
                return edge;
        }
        Error("Edge list full!");
    }

    void add_one_edge(int va, int vb, EdgeFace face, int color, int flags)
    {
        // Once the table is full, further faces are dropped, so that the search does not end the
        // program with an error.
        if (num_edges_ == slots_.size())
            return;
        automap_edge& edge = automap_find_edge(va, vb);
        const bool is_new = edge.num_faces == 0;
        if (is_new) {
            edge.flags = EF_USED | EF_DEFINING;
            ++num_edges_;
        }
        // The wall colour never replaces another, so a door keeps its colour whether the rock
        // beside it is added before or after. Between two other colours the later one wins.
        if (is_new || color != wall_color_)
            edge.color = static_cast<std::uint8_t>(color);
        // Faces beyond the fourth are not stored, though their colour and flags still count.
        if (edge.num_faces < edge.faces.size())
            edge.faces[edge.num_faces++] = face;
        edge.flags |= flags;
    }

    // Sized from Num_segments when the table is made, so the level must be loaded by then.
    AutomapEdges slots_ = AutomapEdges(Num_segments * EDGES_PER_SEGMENT);
    std::size_t num_edges_ = 0;
    int wall_color_ = automap_wall_color();
};

bool lies_in_flat_surface(const automap_edge& edge)
{
    for (int i = 0; i < edge.num_faces; ++i) {
        for (int j = 0; j < i; ++j) {
            const EdgeFace a = edge.faces[i];
            const EdgeFace b = edge.faces[j];
            // One pair from different segments is enough. Two floor tiles side by side have a
            // product near 1 and form a seam; a floor and a wall at right angles have 0 and form a
            // corner.
            if (a.segnum != b.segnum && vm_vec_dotprod(a.normal(), b.normal()) > FLAT_SURFACE_DOT)
                return true;
        }
    }
    return false;
}

} // namespace

int automap_wall_color()
{
    // Found by the same search as the edges' colours, so the two indices can be compared directly.
    return gr_find_closest_color(WALL_COLOR);
}

AutomapEdges automap_build_edge_list()
{
    const bool whole_mine = cheats.full_automap || (local_player().flags & PLAYER_FLAGS_MAP_ALL);
    EdgeTable table;
    for (int segnum = 0; segnum < Num_segments; ++segnum) {
        if (whole_mine || Automap_visited[segnum] != 0)
            table.add_segment_edges(segnum);
    }
    // Has to follow the first loop, and is not needed when the whole mine is in the table.
    for (int segnum = 0; segnum < Num_segments && !whole_mine; ++segnum) {
        if (Automap_visited[segnum] == 0)
            table.add_unknown_segment_edges(segnum);
    }

    AutomapEdges edges = table.take_edges();
    for (automap_edge& edge : edges) {
        if (lies_in_flat_surface(edge))
            edge.flags &= ~EF_DEFINING;
    }
    return edges;
}

void adjust_segment_limit(AutomapEdges& edges, int limit)
{
    // An entry of 0, which is a segment not visited, passes at any limit.
    const auto is_near = [limit](EdgeFace face) { return Automap_visited[face.segnum] <= limit; };
    for (automap_edge& edge : edges) {
        // Each edge is judged afresh, so a larger limit brings back what a smaller one hid. One
        // face within the limit is enough to show it.
        edge.flags |= EF_TOO_FAR;
        if (std::ranges::any_of(edge.used_faces(), is_near))
            edge.flags &= ~EF_TOO_FAR;
    }
}
