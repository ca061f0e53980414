// The game data section of a level file: the name, the objects, walls, triggers and robot makers.
#include "engine/util/bounds.h"
#include "engine/util/log.h"
#include "engine/util/strutil.h"
#include "game/assets/clips.h"
#include "game/world/mine/level_file.h"
#include "game/world/mine/level_sections.h"
#include "game/world/mine/mine_records.h"

#include <limits>

namespace {

// The counts have passed checked_count by the time read_header returns them, so they fit the
// global tables and can serve as loop limits.
struct GameDataHeader {
    int version = 0;
    int object_offset = 0; // in the file; negative when there are no objects
    int num_objects = 0;
    int num_walls = 0;
    int num_triggers = 0;
    int num_robot_makers = 0;
};

GameDataHeader read_header(ByteReader& in)
{
    // The fields get a reader of their own, so positions count from the start of the header and
    // seeking among them does not move the main reader, which stays just behind the header.
    ByteReader fields(in.bytes(GAME_DATA_HEADER_SIZE));
    require_complete(in, "game data");
    if (fields.u16() != GAME_DATA_SIGNATURE)
        throw LevelFault("its game data has the wrong signature");
    const int version = fields.u16();
    if (version < GAME_DATA_OLDEST)
        throw LevelFault(string_printf("its game data has version %d, which is too old", version));

    const auto field_at = [&fields](std::size_t position) {
        fields.seek(position);
        return fields.i32();
    };
    return {version,
            field_at(GAME_DATA_OBJECT_OFFSET),
            checked_count(field_at(GAME_DATA_OBJECT_COUNT), MAX_OBJECTS, "objects"),
            checked_count(field_at(GAME_DATA_WALL_COUNT), MAX_WALLS, "walls"),
            checked_count(field_at(GAME_DATA_TRIGGER_COUNT), MAX_TRIGGERS, "triggers"),
            checked_count(field_at(GAME_DATA_ROBOT_MAKER_COUNT), MAX_ROBOT_CENTERS, "robot makers")};
}

// Reads up to a line end, a zero byte, the length limit or the end of the data.
FixedString<LEVEL_NAME_LENGTH> read_name_line(ByteReader& in)
{
    FixedString<LEVEL_NAME_LENGTH> name;
    while (name.size() < LEVEL_NAME_LENGTH && !in.at_end()) {
        const char c = static_cast<char>(in.u8());
        // A copy of the reader peeks at the next byte, so CR LF is consumed as one line end while
        // a lone CR leaves what follows it unread.
        if (c == '\r' && ByteReader(in).u8() == '\n')
            in.skip(1);
        if (c == '\0' || c == '\n' || c == '\r')
            break;
        name.push_back(c);
    }
    return name;
}

// The names are views that own no text, so they must not outlive the file's bytes.
std::vector<std::string_view> read_model_names(ByteReader& in)
{
    // Some editors write no list; then these are the first two bytes of whatever follows.
    constexpr std::array NO_LIST_MARKS{0x614d, 0x5547};
    const int count = in.i16();
    if (count == NO_LIST_MARKS[0] || count == NO_LIST_MARKS[1])
        return {};

    // The count comes from 16 signed bits and cannot exceed this limit; the check is there to
    // refuse a negative one before it becomes a vector size.
    std::vector<std::string_view> names(checked_count(count, std::numeric_limits<std::int16_t>::max(), "model names"));
    for (std::string_view& name : names)
        name = in.text(LEVEL_MODEL_NAME_SIZE);
    require_complete(in, "model names");
    return names;
}

void read_objects(ByteReader& in, const GameDataHeader& header, std::span<const std::string_view> model_names)
{
    Gamesave_num_org_robots = 0;
    Gamesave_num_players = 0;
    // The reset comes before the early return, so a level without objects does not keep those of
    // the previous level.
    reset_objects(0);
    if (header.object_offset < 0)
        return;

    in.seek(header.object_offset);
    for (int i = 0; i < header.num_objects; ++i) {
        object& obj = Objects[obj_allocate()];
        obj = read_object(in, header.version);
        // Checked for each object, so that one cut off by the end of the file never reaches
        // verify_object.
        require_complete(in, "objects");
        // read_object replaces the whole object, so the signature has to be set after it.
        obj.signature = obj_get_signature();
        verify_object(obj, model_names);
    }
}

// The extended format gives a trigger one numbered action instead of a mask of them.
trigger read_extended_trigger(ByteReader& in, int trigger_num)
{
    constexpr std::int16_t UNSUPPORTED = 0;
    constexpr std::array<std::int16_t, 7> ACTIONS{TRIGGER_CONTROL_DOORS, UNSUPPORTED,         TRIGGER_MATCEN,
                                                  TRIGGER_EXIT,          TRIGGER_SECRET_EXIT, TRIGGER_ILLUSION_OFF,
                                                  TRIGGER_ILLUSION_ON};
    constexpr int EXTENDED_ONE_SHOT = 2;

    trigger result;
    const int type = in.u8();
    // The type is an index into ACTIONS: 3 gives TRIGGER_EXIT, while 1 and anything from 7 up are
    // unsupported. Such a trigger still fills its slot without an action, so the triggers after it
    // keep their numbers.
    result.flags = is_index_of(type, ACTIONS) ? ACTIONS[type] : UNSUPPORTED;
    if (result.flags == UNSUPPORTED)
        con_printf(CON_URGENT, "Warning: unsupported trigger type %d (%d)\n", type, trigger_num);
    if (in.u8() & EXTENDED_ONE_SHOT)
        result.flags |= TRIGGER_ONE_SHOT;
    result.num_links = clamp_num_links(in.i16());
    result.value = in.i32();
    result.time = in.i32();
    // Every link slot is read, however many are in use, because the record has a fixed size.
    for (std::int16_t& segnum : result.seg)
        segnum = in.i16();
    for (std::int16_t& sidenum : result.side)
        sidenum = in.i16();
    return result;
}

// There is no seek here: the walls start where read_objects left the reader, and the triggers
// follow them.
void read_walls_and_triggers(ByteReader& in, const GameDataHeader& header)
{
    Num_walls = header.num_walls;
    Num_triggers = header.num_triggers;
    Num_open_doors = 0;

    for (wall& w : level_walls())
        w = wall_read(in);
    // Comes before the validation, so that a short file is reported as such and not as a misplaced
    // wall.
    require_complete(in, "walls");
    for (int i = 0; i < Num_walls; ++i) {
        if (!validate_wall(Walls[i]))
            throw LevelFault(string_printf("wall %d stands on no side of the mine", i));
    }
    reset_walls();

    // Version 25 still has the native record; from 26 on the extended one is read.
    for (int i = 0; i < Num_triggers; ++i)
        Triggers[i] = header.version > GAME_DATA_NATIVE ? read_extended_trigger(in, i) : trigger_read(in);
    control_center_triggers_read_n({&ControlCenterTriggers, 1}, in);
    require_complete(in, "triggers");
}

void read_robot_makers(ByteReader& in, const GameDataHeader& header)
{
    Num_robot_centers = header.num_robot_makers;
    for (int i = 0; i < Num_robot_centers; ++i)
        RobotCenters[i] = matcen_info_read(in, header.version);
    require_complete(in, "robot makers");

    // The stations were numbered anew when the mine was loaded.
    for (const segment& seg : level_segments()) {
        // By now create_stations has run, and seg.value holds the station's new number. A segment
        // whose matcen_num has no record in the file is passed over.
        if (seg.special == SEGMENT_IS_ROBOTMAKER && in_range(seg.matcen_num, Num_robot_centers))
            RobotCenters[seg.matcen_num].fuelcen_num = seg.value;
    }
}

// An object that names no segment of the mine is dropped, but its slot stays taken.
void link_objects()
{
    for (object& obj : object_slots()) {
        // Links from the file mean nothing here; the lists are built afresh by obj_link.
        obj.next = obj.prev = -1;
        if (obj.type != OBJ_NONE && is_valid_segment(obj.segnum)) {
            obj_link(object_number(obj), obj.segnum);
        } else {
            obj.type = OBJ_NONE;
            obj.segnum = -1;
        }
    }
}

// A door that animates its base texture starts out showing its first frame.
void dress_walls()
{
    for (segment& seg : level_segments()) {
        for (side& s : seg.sides) {
            if (s.wall_num == -1)
                continue;
            // Wall numbers come from the mine section, which is read before the number of walls is
            // known, so this is the first place to check them. With 10 walls, 9 is the highest
            // that passes. It must precede the use of Walls below.
            if (s.wall_num >= Num_walls)
                throw LevelFault(
                    string_printf("segment %d names wall %d, which does not exist", segment_number(seg), s.wall_num));
            const wclip* animation = wall_animation(Walls[s.wall_num]);
            if (animation && (animation->flags & WCF_TMAP1)) {
                s.tmap_num = animation->frames[0];
                // Without this an overlay from the file would cover the door's frame.
                s.tmap_num2 = 0;
            }
        }
    }
}

} // namespace

// Name, model names, objects, walls, triggers and robot makers are read in the order of the file,
// each from where the last one stopped, except that the objects have an offset. The steps after
// that need the complete tables. A LevelFault from any step goes up to load_level_bytes, which
// clears what was filled so far.
void load_game_data(ByteReader& in)
{
    const GameDataHeader header = read_header(in);
    if (header.version >= GAME_DATA_NAME_IS_LINE)
        Current_level_name = read_name_line(in);
    else
        Current_level_name = in.terminated_text();
    require_complete(in, "name");

    const std::vector<std::string_view> model_names = read_model_names(in);
    read_objects(in, header, model_names);
    read_walls_and_triggers(in, header);
    read_robot_makers(in, header);

    link_objects();
    clear_transient_objects(true);
    dress_walls();
    fix_object_segs();
}
