/*
 * Reads a level file into the global mine tables, or refuses it with a message for the player. The
 * header gives the offsets of two sections: the mine is parsed into a MineSection of its own and
 * then copied into the globals, while the game data is written straight into them. Faults travel
 * as LevelFault exceptions to load_level_bytes, which turns them into a LevelLoad. Mine_generation
 * tells it whether the old mine has been replaced by then, and so whether the tables must be
 * stripped. Counting segments uses the same parser but leaves the globals alone.
 */
#include "game/world/mine/level_file.h"

#include "engine/util/files.h"
#include "engine/util/log.h"
#include "game/assets/mission.h"
#include "game/assets/textures.h"
#include "game/state/game_mode.h"
#include "game/state/net_powerups.h"
#include "game/world/mine/door.h"
#include "game/world/mine/exploding_wall.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/level_sections.h"
#include "game/world/mine/matcen.h"
#include "game/world/mine/reactor.h"

#include <algorithm>

FixedString<LEVEL_NAME_LENGTH> Current_level_name;
int Gamesave_num_org_robots = 0;
int Gamesave_num_players = 0;

namespace {

bool has_old_layout(std::string_view path)
{
    const std::size_t dot = path.find('.');
    return dot != std::string_view::npos && path.substr(dot) == ".skl";
}

// Names the mission too, since its file is where the name was written.
std::string missing_level_problem(const std::string& path)
{
    const std::string mission = mission_in_words();
    return "Can't open file <" + path + ">" + (mission.empty() ? "" : ", which " + mission + " names") + ".";
}

struct LevelHeader {
    MineLayout layout;
    std::uint32_t mine_offset = 0;
    std::uint32_t game_data_offset = 0;
};

// The braces matter: a braced list is evaluated from left to right, so the version is read before
// the two offsets, in the order of the file.
LevelHeader read_level_header(ByteReader& in, std::string_view path)
{
    in.skip(sizeof(std::uint32_t)); // a signature that files do not agree on
    const LevelHeader header{{in.i32(), has_old_layout(path)}, in.u32(), in.u32()};
    require_complete(in, "header");
    return header;
}

// Takes a mine that has been parsed and checked in full, so nothing here can run past the tables.
// The generation goes up first, which marks the old level as gone for load_level_bytes.
void install_mine(const MineSection& mine)
{
    ++Mine_generation;
    init_exploding_walls();
    fuelcen_reset();

    std::ranges::copy(mine.vertices, Vertices.begin());
    std::ranges::copy(mine.segments, Segments.begin());
    Num_vertices = static_cast<int>(mine.vertices.size());
    Num_segments = static_cast<int>(mine.segments.size());
    Highest_segment_index = Num_segments - 1;
    validate_segment_all();
}

void create_stations()
{
    for (segment& seg : level_segments()) {
        if (!fuelcen_activate(seg, seg.special))
            throw LevelFault(string_printf("it has more than %d stations or more than %d robot makers", MAX_FUELCENTERS,
                                           MAX_ROBOT_CENTERS));
    }
}

// One published edition of this level has a vertex out of place.
void repair_known_level(std::string_view path, std::size_t file_size)
{
    constexpr std::size_t FAULTY_FILE_SIZE = 136706;
    constexpr int FAULTY_VERTEX = 1905;
    if (file_size == FAULTY_FILE_SIZE && d_stricmp(path, "level19.rkl") == 0 && Current_mission &&
        d_stricmp(Current_mission->mission_name, "Keldran: Iron Vantage") == 0) {
        Vertices[FAULTY_VERTEX].z = -385_fix;
        // install_mine has already derived planes and bounding boxes from the vertex's old place,
        // so they must be renewed.
        prepare_point_location();
    }
}

// After a refusal: the bare mine with a ship in it, so that nothing refers to what was read only in part.
void strip_to_bare_mine()
{
    // Sides must forget their walls because the wall count drops to zero below.
    for (segment& seg : level_segments()) {
        for (side& s : seg.sides)
            s.wall_num = -1;
    }
    Num_walls = Num_open_doors = Num_triggers = 0;
    ControlCenterTriggers = {};
    fuelcen_reset();
    init_objects();
    // Segment 0 exists, since read_mine_section refuses a mine without segments.
    ConsoleObject->pos = compute_segment_center(Segments[0]);
    ConsoleObject->orient = vmd_identity_matrix;
}

} // namespace

void require_complete(const ByteReader& in, const char* what)
{
    if (!in.ok())
        throw LevelFault(string_printf("the file ends within its %s", what));
}

// Returns the count unchanged, so it can wrap a value on its way into a resize or a loop limit. A
// count equal to the capacity passes.
int checked_count(int count, int capacity, const char* what)
{
    if (count < 0 || count > capacity)
        throw LevelFault(string_printf("it has %d %s, and the limit is %d", count, what, capacity));
    return count;
}

// Wraps a number beyond the loaded textures: with 800 of them, 805 becomes 5. The max avoids a
// division by zero when none are loaded.
int convert_tmap(int texture)
{
    return texture % std::max(NumTextures, 1);
}

LevelLoad load_level(std::string_view name)
{
    const std::string path = mission_file(name);
    const std::optional<Bytes> file = read_whole_file(path);
    if (!file)
        return {LEVEL_MISSING, missing_level_problem(path)};
    return load_level_bytes(path, *file);
}

LevelLoad load_level_bytes(std::string_view path, ByteView file)
{
    const int generation = Mine_generation;
    LevelLoad refusal{LEVEL_BAD_MINE, {}};
    try {
        ByteReader in(file);
        const LevelHeader header = read_level_header(in, path);
        in.seek(header.mine_offset);
        // The section is parsed before install_mine starts, so a fault in it leaves the previous
        // level untouched.
        install_mine(read_mine_section(in, header.layout));
        create_stations();
        repair_known_level(path, file.size());

        // From here on the mine is in place, and a fault belongs to the game data.
        refusal.status = LEVEL_BAD_GAME_DATA;
        if (game_mode_has(GM_NETWORK)) {
            PowerupsInMine.fill(0);
            MaxPowerupsAllowed.fill(0);
        }
        in.seek(header.game_data_offset);
        load_game_data(in);
        return {};
    } catch (const LevelFault& fault) {
        refusal.problem = "Can't use level <" + std::string(path) + ">: " + fault.what() + ".";
    }

    con_printf(CON_URGENT, "%s\n", refusal.problem.c_str());
    // A changed generation means that the old mine has been overwritten.
    if (Mine_generation != generation)
        strip_to_bare_mine();
    return refusal;
}

std::optional<int> count_level_segments(std::string_view name)
{
    const std::string path = mission_file(name);
    // A missing file becomes an empty one, whose header is then incomplete, so both cases end in
    // the catch below.
    const Bytes file = read_whole_file(path).value_or(Bytes{});
    try {
        ByteReader in(file);
        const LevelHeader header = read_level_header(in, path);
        in.seek(header.mine_offset);
        return static_cast<int>(read_mine_section(in, header.layout).segments.size());
    } catch (const LevelFault&) {
        return std::nullopt;
    }
}
