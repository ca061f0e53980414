/*
 * Digs rooms and the passages between them by trial. Each dig shapes its cells apart from the
 * mine, checks them for space, and only then adds them, so a dig that returns false has left the
 * mine as it was, though it has used up random numbers. The first room has to come first, as all
 * other digs start from the free faces of a room.
 */
#include "datagen/levels/digger.h"

#include <algorithm>

namespace datagen {
namespace {

constexpr int ROOM_TRIES = 24;
constexpr int EXIT_TRIES_PER_FACE = 6;
constexpr fix LONGEST_LINK = 240_fix;
constexpr int EXIT_STRAIGHT_CELLS = 3;

bool is_wall(int side)
{
    return side != SIDE_TOP && side != SIDE_BOTTOM;
}

vms_matrix turned_by(int heading)
{
    // A full turn is 0x10000, so 0x4000 is a quarter. Only the heading changes, which keeps rooms
    // upright.
    return vm_angles_2_matrix({0, 0, static_cast<fixang>(heading)});
}

void move_room(std::vector<RoomCell>& cells, const vms_matrix& turn, const vms_vector& shift)
{
    // The turn is about the origin and comes before the shift.
    for (RoomCell& cell : cells)
        for (vms_vector& corner : cell.shape)
            corner = vm_vec_add(vm_vec_rotate(corner, turn), shift);
}

bool overlaps(const CellShape& a, const CellShape& b)
{
    // Cells are taken as balls, which is quick and errs toward keeping them apart.
    return vm_vec_dist(centre_of(a), centre_of(b)) < radius_of(a) + radius_of(b);
}

// All but the tunnel's last two cells have to keep clear of the room that it leads to.
bool runs_into(const Tunnel& tunnel, const std::vector<RoomCell>& room)
{
    // Expects a tunnel of at least two cells.
    return std::any_of(tunnel.begin(), tunnel.end() - 2, [&](const CellShape& shape) {
        return std::ranges::any_of(room, [&](const RoomCell& cell) { return overlaps(shape, cell.shape); });
    });
}

} // namespace

Ring Digger::mouth(Face face) const
{
    const Ring ring = mine_.ring(face);
    // A tunnel through a wall begins with its top upward. Floors and ceilings face up or down
    // themselves, so their ring stays as it is.
    return is_wall(face.side) ? turned_toward(ring, WORLD_UP) : ring;
}

std::vector<Face> Digger::shuffled_faces(int room, bool walls_only)
{
    std::vector<Face> faces = mine_.rooms[room].free_faces;
    // Used faces stay in the room's list and are sorted out here by their neighbour.
    std::erase_if(
        faces, [&](Face face) { return mine_.neighbour(face) != CHILD_NONE || (walls_only && !is_wall(face.side)); });
    random_.shuffle(faces);
    return faces;
}

// The cells at either end cannot help being near the rooms that they join.
bool Digger::fits(const Tunnel& tunnel, int from, int to) const
{
    for (std::size_t i = 0; i < tunnel.size(); ++i)
        if (!mine_.has_space_for(tunnel[i], i < 2 ? from : -1, i + 2 >= tunnel.size() ? to : -1))
            return false;
    // An empty tunnel never fits, so most callers need no test of their own.
    return !tunnel.empty();
}

int Digger::add_room(const std::vector<RoomCell>& cells, Room room)
{
    const int number = static_cast<int>(mine_.rooms.size());
    for (const RoomCell& carved : cells) {
        const int cell = mine_.add_cell(carved.shape);
        mine_.cells[cell].room = number;
        mine_.cells[cell].storey = carved.storey;
        mine_.cells[cell].lava = carved.lava;
        mine_.cells[cell].lamp_spot = carved.lamp_spot;
        room.cells.push_back(cell);
        for (const int side : carved.outer_sides)
            room.free_faces.push_back({cell, side});
    }
    mine_.rooms.push_back(std::move(room));
    return number;
}

void Digger::add_passage(const Tunnel& tunnel, Passage passage)
{
    for (const CellShape& shape : tunnel)
        passage.cells.push_back(mine_.add_cell(shape));
    mine_.passages.push_back(std::move(passage));
}

void Digger::dig_first_room(const RoomDesign& design, Look look)
{
    add_room(carve_room(design, look.raw_rock, random_), {.look = look});
}

// Turns the room and moves it some way beyond the start, and returns the ring by which to enter it.
Ring Digger::place_room(std::vector<RoomCell>& cells, const Ring& start, bool through_wall)
{
    std::vector<Face> faces;
    for (int cell = 0; cell < std::ssize(cells); ++cell)
        for (const int side : cells[cell].outer_sides)
            if (!through_wall || is_wall(side))
                faces.push_back({cell, side});
    // Kept as cell and side rather than as a ring, since the room still moves twice and way_in has
    // to be worked out afresh each time.
    const Face entry = random_.pick(faces);
    const auto way_in = [&] { return reversed(side_ring(cells[entry.cell].shape, entry.side)); };

    // Of two headings, the one that bends the tunnel less.
    const vms_vector leaving = frame_of(start).fvec;
    const vms_matrix one = turned_by(random_.below(0x10000));
    const vms_matrix other = turned_by(random_.below(0x10000));
    const auto straightness = [&](const vms_matrix& turn) {
        return vm_vec_dotprod(vm_vec_rotate(frame_of(way_in()).fvec, turn), leaving);
    };
    move_room(cells, straightness(one) > straightness(other) ? one : other, {});

    // Measured after the turn, as the room's place depends on it.
    const vms_vector arriving = frame_of(way_in()).fvec;
    const fix distance = random_.between(80_fix, 150_fix);
    const vms_vector aside = random_offset(distance / 4, random_);
    // Halfway between the two directions: a tunnel that leaves eastward and arrives northward
    // finds the room to the north-east, which makes for an even bend.
    const vms_vector target = vm_vec_scale_add(vm_vec_add(centre_of(start), aside),
                                               vm_vec_normalized(vm_vec_add(leaving, arriving)), distance);
    move_room(cells, vmd_identity_matrix, vm_vec_sub(target, centre_of(way_in())));
    return way_in();
}

bool Digger::dig_room(int from, const RoomDesign& design, Look look, PassageKind kind)
{
    // The way out of the first room, and locked doors, are where nobody can miss them.
    const std::vector<Face> faces = shuffled_faces(from, from == 0 || kind == PassageKind::locked);
    // Each attempt carves a new room, and may pick the same face again.
    for (int attempt = 0; attempt < ROOM_TRIES && !faces.empty(); ++attempt) {
        const Ring start = mouth(random_.pick(faces));
        std::vector<RoomCell> cells = carve_room(design, look.raw_rock, random_);
        const Ring end = place_room(cells, start, kind == PassageKind::locked);
        const Profile profile = random_profile(look.raw_rock, random_);
        const Tunnel tunnel = dig_between(start, end, profile, random_);
        const auto cell_fits = [&](const RoomCell& cell) {
            return mine_.has_space_for(cell.shape) && is_sound(cell.shape);
        };
        // The order matters: fits rejects an empty tunnel before runs_into looks at its end.
        if (!fits(tunnel, from, -1) || !std::ranges::all_of(cells, cell_fits) || runs_into(tunnel, cells))
            continue;

        // Adding the room can move the list of rooms in memory, so this reference must not be used
        // after add_room.
        const Room& parent = mine_.rooms[from];
        // The entrance is the number that the passage is about to get, so no other may be added in
        // between. A locked door opens the zone after that of the room dug last, whichever room it
        // starts from: if that one lies in zone 1, the new room gets zone 2.
        const int to = add_room(cells, {.look = look,
                                        .zone = kind == PassageKind::locked ? mine_.rooms.back().zone + 1 : parent.zone,
                                        .depth = parent.depth + 1,
                                        .entrance = static_cast<int>(mine_.passages.size())});
        add_passage(tunnel, {kind, look, from, to});
        return true;
    }
    return false;
}

bool Digger::dig_link(int from, int to, PassageKind kind)
{
    const Look look = mine_.rooms[from].look;
    const std::vector<Face> ends = shuffled_faces(to, false);
    for (const Face start : shuffled_faces(from, false)) {
        const vms_vector leaving = frame_of(mine_.ring(start)).fvec;
        for (const Face end : ends) {
            const Bearing way = vm_vec_normalized_dir(mine_.cells[end.cell].centre, mine_.cells[start.cell].centre);
            // Skips ends too far away, and those more than about 78 degrees off the way the face
            // looks, which would bend the tunnel back past its own room.
            if (way.dist > LONGEST_LINK || vm_vec_dotprod(way.dir, leaving) < 0.2_fix)
                continue;
            const Profile profile = random_profile(look.raw_rock, random_);
            // The end is reversed because the tunnel travels into that room, while its mouth looks
            // out of it.
            if (const Tunnel tunnel = dig_between(mouth(start), reversed(mouth(end)), profile, random_);
                fits(tunnel, from, to)) {
                add_passage(tunnel, {kind, look, from, to});
                return true;
            }
        }
    }
    return false;
}

bool Digger::dig_alcove(int from, PassageKind kind, int cells, const Profile& profile)
{
    for (const Face face : shuffled_faces(from, true)) {
        if (const Tunnel tunnel = dig_straight(mouth(face), cells - 1, profile); fits(tunnel, from, -1)) {
            // Takes only the theme from the room; raw_rock keeps its default.
            add_passage(tunnel, {kind, {mine_.rooms[from].look.theme}, from});
            return true;
        }
    }
    return false;
}

bool Digger::dig_exit(int from)
{
    for (const Face face : shuffled_faces(from, true)) {
        const Ring start = mouth(face);
        const vms_vector leaving = frame_of(start).fvec;
        for (int attempt = 0; attempt < EXIT_TRIES_PER_FACE; ++attempt) {
            // It climbs, and ends level, since its last cell says which way is up outside.
            vms_matrix outward = vmd_identity_matrix;
            // Flattened first, so that the end is level, then turned by up to 56 degrees to either
            // side.
            vm_vector_2_matrix(outward,
                               vm_vec_rotate({leaving.x, 0, leaving.z}, turned_by(random_.between(-0x2800, 0x2800))));
            // The directions are added unscaled: from a level face, straight ahead, the end lies
            // 180 away, and less the more the tunnel turns.
            vms_vector end = vm_vec_scale_add(centre_of(start), vm_vec_add(leaving, outward.fvec), 90_fix);
            end.y += random_.between(10_fix, 30_fix);

            Tunnel tunnel = dig_between(start, ring_at(end, outward), {}, random_);
            // Tested here because the next step needs a last cell to go on from.
            if (tunnel.empty())
                continue;
            const Tunnel last_stretch = dig_straight(side_ring(tunnel.back(), SIDE_AHEAD), EXIT_STRAIGHT_CELLS - 1);
            tunnel.insert(tunnel.end(), last_stretch.begin(), last_stretch.end());
            if (fits(tunnel, from, -1)) {
                add_passage(tunnel, {PassageKind::exit, {mine_.rooms[from].look.theme}, from});
                // The tunnel was added just now, so the last segment is its outer end.
                mine_.level.segments.back().children[SIDE_AHEAD] = CHILD_OUTSIDE;
                return true;
            }
        }
    }
    return false;
}

} // namespace datagen
