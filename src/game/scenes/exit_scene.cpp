/*
 * Turns a level's exit file into the scene that Exit_scene holds. The file is found, reduced to
 * its meaningful lines, and handed to build_scene, which loads the pictures and places ground,
 * satellite and station around the mine's exit. The mine keeps its own axes; the world outside is
 * turned to fit them. The mine must be loaded first, since the exit is looked up in its segments.
 * If a part is lacking, Exit_scene stays empty.
 */
#include "game/scenes/exit_scene.h"

#include "engine/graphics/iff.h"
#include "engine/util/bounds.h"
#include "engine/util/files.h"
#include "engine/util/log.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/scenes/endlevel.h"
#include "game/world/mine/gameseg.h"

std::optional<ExitScene> Exit_scene;

namespace {

constexpr std::size_t LINE_SIZE = 80;
constexpr std::size_t LONGEST_STEM = 8;
constexpr fixang EXIT_PITCH = -2560; // the tunnel comes up out of the ground at 14 degrees
constexpr fix GROUND_BELOW_EXIT = 20_fix;
constexpr fix SKY_DISTANCE = 1024_fix;

// The order is that of the file once comments and blank lines are dropped, so a value indexes both
// the lines read and DEFAULT_LINES.
enum ExitFileLine : std::size_t {
    LINE_TERRAIN_TEXTURE,
    LINE_HEIGHT_MAP,
    LINE_EXIT_POINT,
    LINE_EXIT_HEADING,
    LINE_SATELLITE_PICTURE,
    LINE_SATELLITE_DIRECTION,
    LINE_SATELLITE_SIZE,
    LINE_STATION_DIRECTION,
    LINE_COUNT,
};

// For a file that ends early. The pictures have no default.
constexpr std::array<const char*, LINE_COUNT> DEFAULT_LINES{"", "", "", "", "", "0,0", "400", "89,44"};

// Without comments, blank lines and the white space at both ends.
string_array read_lines(const File& file, bool scrambled)
{
    constexpr const char* WHITE_SPACE = " \t\n\v\f\r";
    string_array lines;
    std::string line;
    while (lines.size() < LINE_COUNT && PHYSFSX_fgets(line, LINE_SIZE, file)) {
        // Decoding comes first, since semicolons and white space can be told only in the decoded
        // text.
        if (scrambled)
            decode_text_line(line);
        // A find without a match gives npos, the largest value, so the line's own size wins.
        // Below, npos + 1 wraps to 0 and empties a line of nothing but white space.
        line.resize(std::min({line.find(';'), line.find('\0'), line.size()}));
        line.erase(line.find_last_not_of(WHITE_SPACE) + 1);
        line.erase(0, line.find_first_not_of(WHITE_SPACE));
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// Level 1 is index 0 of the normal names, level -1 index 0 of the secret ones. Level 0 and numbers
// past the end give an empty name.
std::string_view level_file_name(int level_num)
{
    const auto& names = level_num < 0 ? Current_mission->secret_level_names : Current_mission->level_names;
    const int index = std::abs(level_num) - 1;
    return is_index_of(index, names) ? names[index].view() : std::string_view();
}

struct ExitFile {
    std::string name;
    string_array lines;
};

// The plain .end file goes before the scrambled .txb, and a level with neither takes the files of
// level 1, where the recursion stops. A .txb that is the mission's briefing or ending text is no
// exit file, and then level 1 is not tried either.
std::optional<ExitFile> read_exit_file(int level_num)
{
    const std::string_view level_file = level_file_name(level_num);
    const std::size_t dot = level_file.find('.');
    // Without a dot the position is npos, which is over the limit too, so an empty name ends here.
    if (dot > LONGEST_STEM)
        return std::nullopt;
    const std::string stem(level_file.substr(0, dot));
    if (const File file = PHYSFSX_openReadBuffered(mission_file(stem + ".end")))
        return ExitFile{stem + ".end", read_lines(file, false)};

    const std::string scrambled = stem + ".txb";
    if (Current_mission->briefing_text_filename.view() == scrambled ||
        Current_mission->ending_text_filename.view() == scrambled)
        return std::nullopt;
    if (const File file = PHYSFSX_openReadBuffered(mission_file(scrambled)))
        return ExitFile{scrambled, read_lines(file, true)};
    return level_num == 1 ? std::nullopt : read_exit_file(1);
}

std::optional<gr_bm> load_picture(const std::string& name, const char* role)
{
    gr_bm picture;
    Palette palette{};
    if (const iff_error error = iff_read_bitmap(mission_file(name), picture, &palette); error != IFF_OK) {
        con_printf(CON_DEBUG, "Can't load exit %s from file %s: IFF error: %s\n", role, name.c_str(),
                   iff_errormsg(error));
        return std::nullopt;
    }
    gr_remap_bitmap_good(picture, palette, iff_transparent_color, -1);
    return picture;
}

// Unlike the pictures, the height map has no way round it: the level cannot be played.
std::optional<Terrain> load_terrain(const std::string& name, const std::string& exit_file, std::string& problem)
{
    gr_bm height_map;
    if (const iff_error error = iff_read_bitmap(mission_file(name), height_map, nullptr); error != IFF_OK) {
        problem = string_printf("File %s - IFF error: %s\nIt is the height map that %s names, for %s.", name.c_str(),
                                iff_errormsg(error), exit_file.c_str(), mission_in_words().c_str());
        return std::nullopt;
    }
    return Terrain(height_map);
}

std::optional<MineExit> find_mine_exit()
{
    for (const segment& seg : level_segments()) {
        for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
            if (seg.children[sidenum] == CHILD_OUTSIDE)
                return MineExit{segment_number(seg), compute_segment_center(seg),
                                compute_center_point_on_side(seg, sidenum), extract_orient_from_segment(seg)};
        }
    }
    return std::nullopt;
}

// A number that is missing counts as 0.
std::pair<int, int> parse_pair(std::string_view line)
{
    const int first = parse_int(splitword(line, ','));
    return {first, parse_int(line)};
}

fixang from_degrees(std::int64_t degrees)
{
    // A full circle is 65536 steps: 90 degrees give 16384, and 270 give 49152, which wraps to
    // -16384, the same direction. The 64-bit product leaves room for any int.
    return static_cast<fixang>(degrees * 0x10000 / 360);
}

// From a heading and an elevation over the ground.
vms_vector parse_direction(std::string_view line, const vms_matrix& surface)
{
    const auto [heading, pitch] = parse_pair(line);
    // A negative pitch points up, hence the sign. The transposed matrix then takes the direction
    // from the ground's frame into the mine's.
    const vms_matrix toward = vm_angles_2_matrix({from_degrees(-std::int64_t{pitch}), 0, from_degrees(heading)});
    return vm_vec_rotate(toward.fvec, vm_copy_transpose_matrix(surface));
}

// Turns the ground so that the exit segment, seen from it, climbs at EXIT_PITCH along the file's
// heading. The file gives the column before the row; the placement takes the row first.
TerrainPlacement place_ground(const MineExit& exit, const string_array& lines)
{
    const auto [column, row] = parse_pair(lines[LINE_EXIT_POINT]);
    const vms_matrix on_ground = vm_angles_2_matrix({EXIT_PITCH, 0, from_degrees(parse_int(lines[LINE_EXIT_HEADING]))});
    return {{row, column},
            vm_vec_scale_add(exit.center, exit.orient.uvec, -GROUND_BELOW_EXIT),
            vm_matrix_x_matrix(exit.orient, vm_copy_transpose_matrix(on_ground))};
}

Satellite place_satellite(const gr_bm& picture, const MineExit& exit, const vms_matrix& surface,
                          const string_array& lines)
{
    const vms_vector direction = parse_direction(lines[LINE_SATELLITE_DIRECTION], surface);
    const fix size = int_to_fix(parse_int(lines[LINE_SATELLITE_SIZE]));
    vms_matrix facing = surface;
    vm_vector_2_matrix(facing, direction, &surface.uvec);
    // The picture's foot, not its centre, lies in the given direction. A size of 400 makes it 800
    // units wide and 900 high.
    return {picture, vm_vec_scale_add(exit.center, direction, SKY_DISTANCE),
            vm_vec_copy_scale(facing.uvec, size * 9 / 4), size};
}

std::optional<ExitScene> build_scene(const std::string& exit_file, string_array lines, std::string& problem)
{
    if (lines.size() <= LINE_SATELLITE_PICTURE)
        return std::nullopt;
    // At least five lines are present by now, so the empty defaults are not used. A file with six
    // lines gets the last two, 400 and 89,44.
    lines.insert(lines.end(), DEFAULT_LINES.begin() + lines.size(), DEFAULT_LINES.end());

    const std::optional<gr_bm> texture = load_picture(lines[LINE_TERRAIN_TEXTURE], "terrain");
    if (!texture)
        return std::nullopt;
    // A terrain texture that fails has already ended the attempt, so a bad height map is reported
    // only after that picture has loaded.
    std::optional<Terrain> terrain = load_terrain(lines[LINE_HEIGHT_MAP], exit_file, problem);
    const std::optional<gr_bm> satellite = load_picture(lines[LINE_SATELLITE_PICTURE], "satellite");
    const std::optional<MineExit> exit = find_mine_exit();
    if (!terrain || !satellite || !exit)
        return std::nullopt;

    const TerrainPlacement ground = place_ground(*exit, lines);
    const vms_vector to_station = parse_direction(lines[LINE_STATION_DIRECTION], ground.orient);
    return ExitScene{*exit,
                     std::move(*terrain),
                     *texture,
                     ground,
                     place_satellite(*satellite, *exit, ground.orient, lines),
                     vm_vec_scale_add(exit->center, to_station, SKY_DISTANCE)};
}

} // namespace

std::optional<std::string> load_endlevel_data(int level_num)
{
    // Dropped first, so that no early return leaves the previous level's scene in place.
    Exit_scene.reset();
    if (!Current_mission)
        return std::nullopt;
    std::string problem;
    if (std::optional<ExitFile> file = read_exit_file(level_num))
        Exit_scene = build_scene(file->name, std::move(file->lines), problem);
    return problem.empty() ? std::nullopt : std::optional(problem);
}

void free_endlevel_data()
{
    Exit_scene.reset();
}
