/*
 * Decodes a saved game in three calls that follow the order of the file: header, progress, world.
 * The first two advance the caller's reader, while the third works on copies, so that it can begin
 * again from the same place. A failed check does not return at once: reading runs on over zeros,
 * and the last two calls look at ok() before they give a result. Doors and sides are checked
 * against the number of walls, so the walls must be read before them.
 */
#include "game/persist/save_format.h"

#include "engine/util/bounds.h"
#include "game/assets/textures.h"
#include "game/persist/save_records.h"
#include "game/state/game_mode.h"
#include "game/world/mine/segment.h"
#include "game/world/robots/ai_save.h"

namespace {

// A failed check ends the reading like the end of the file: all that follows reads as zeros, and is thrown away.
void require(bool condition, ByteReader& in)
{
    if (!condition)
        in.fail();
}

// With room for 10 records, 10 passes while 11 and -1 fail. After any failure so far the count is
// 0, so a damaged one never sizes a vector.
int read_count(ByteReader& in, int capacity)
{
    const int count = in.i32();
    require(in_range(count, capacity + 1), in);
    return in.ok() ? count : 0;
}

template <typename Record>
std::vector<Record> read_list(ByteReader& in, int capacity, void (*read_records)(std::span<Record>, ByteReader&))
{
    std::vector<Record> records(read_count(in, capacity));
    read_records(records, in);
    return records;
}

bool read_flag(ByteReader& in)
{
    return in.i32() != 0;
}

// A laser level or connection state out of range condemns the file, while a killer that names no
// object is just forgotten.
player read_player(ByteReader& in)
{
    player record = read_player_rw(in);
    require(record.laser_level <= MAX_LASER_LEVEL && record.connected <= CONNECT_END_MENU, in);
    if (!is_valid_objnum(record.killer_objnum))
        record.killer_objnum = -1;
    return record;
}

// The chain of explosions that hang on an object ends where it would leave the explosions or run in a ring. The flags
// and the links back are made to agree with it: an explosion that ends unhooks itself by them.
void repair_attachments(std::vector<object>& objects)
{
    // All marks must be off before the walk, which uses them to tell which explosions already hang
    // in a chain.
    for (object& obj : objects)
        obj.flags &= ~OF_ATTACHED;
    const auto is_loose_explosion = [&](int objnum) {
        return is_index_of(objnum, objects) && objects[objnum].control_type == CT_EXPLOSION &&
               !(objects[objnum].flags & OF_ATTACHED);
    };

    // Say object 3 links to explosion 5, 5 to 8, and 8 back to 5. Both get parent 3, and 8 gets 5
    // as previous; then 5 is already marked, so the link of 8 becomes -1. Each step marks one more
    // explosion, so the walk ends.
    for (std::size_t parent = 0; parent < objects.size(); ++parent) {
        std::int16_t previous = -1;
        std::int16_t* link = &objects[parent].attached_obj;
        while (is_loose_explosion(*link)) {
            object& explosion = objects[*link];
            explosion.flags |= OF_ATTACHED;
            explosion.explosion_info.attach_parent = static_cast<std::int16_t>(parent);
            explosion.explosion_info.prev_attach = previous;
            previous = *link;
            link = &explosion.explosion_info.next_attach;
        }
        *link = -1;
    }
}

std::vector<object> read_objects(ByteReader& in, std::size_t record_size, int num_segments)
{
    // Replaces each unused slot whole. Slots keep their places, since objects are referred to by
    // index.
    object free_slot;
    free_slot.type = OBJ_NONE;
    free_slot.signature = free_slot.segnum = free_slot.attached_obj = -1;

    std::vector<object> objects(read_count(in, MAX_OBJECTS));
    for (object& obj : objects) {
        obj = read_object_rw(in, record_size);
        // Overrides what the record gave, so that both record sizes leave the same value.
        obj.polyobj_info.alt_textures = -1;
        if (obj.type == OBJ_NONE)
            obj = free_slot;
        else
            require(in_range(obj.segnum, num_segments) && validate_object_rw(obj, num_segments), in);
    }
    // Must wait for the whole list, as a link may name an object further on.
    repair_attachments(objects);
    return objects;
}

std::vector<wall> read_walls(ByteReader& in, int num_segments)
{
    std::vector<wall> walls = read_list(in, MAX_WALLS, wall_read_n_swap);
    for (wall& w : walls) {
        // Older builds gave a wall that is not in use no side.
        if (w.sidenum == -1)
            w.sidenum = 0;
        require(in_range(w.segnum, num_segments) && is_valid_side(w.sidenum), in);
    }
    return walls;
}

// A texture that this game's data lacks is no reason to lose the game.
std::vector<SavedSide> read_sides(ByteReader& in, int num_segments, int num_walls)
{
    std::vector<SavedSide> sides(static_cast<std::size_t>(num_segments) * SIDES_PER_SEGMENT);
    for (SavedSide& s : sides) {
        // Braces make the three reads happen from left to right, in the order of the file.
        s = {in.i16(), in.i16(), in.i16()};
        require(s.wall_num == -1 || in_range(s.wall_num, num_walls), in);
        if (!in_range(s.tmap_num, NumTextures))
            s.tmap_num = 0;
        // Only the masked bits are the texture's number; a value that fits is kept with its other
        // bits.
        if (!in_range(s.tmap_num2 & OVERLAY_TEXTURE_MASK, NumTextures))
            s.tmap_num2 = 0;
    }
    return sides;
}

void read_reactor_and_stations(ByteReader& in, int num_segments, SavedLevel& level)
{
    SavedReactor& reactor = level.reactor;
    reactor.destroyed = read_flag(in);
    reactor.seconds_left = in.i32();
    level.robot_makers = read_list(in, MAX_ROBOT_CENTERS, matcen_info_read_n_swap);
    control_center_triggers_read_n_swap({&reactor.triggers, 1}, in);
    level.stations = read_list(in, MAX_FUELCENTERS, fuelcen_read_n_swap);
    for (const fuelcen& station : level.stations)
        require(in_range(station.segnum, num_segments) && in_range(station.Type, SEGMENT_IS_ROBOTMAKER + 1), in);

    reactor.been_hit = read_flag(in);
    reactor.player_been_seen = in.i32();
    reactor.next_fire_time = in.i32();
    reactor.present = read_flag(in);
    reactor.dead_object = in.i32();
    require(reactor.dead_object == -1 || is_valid_objnum(reactor.dead_object), in);
}

SavedLevel read_level(ByteReader& in, std::size_t object_size, int num_segments)
{
    SavedLevel level;
    level.objects = read_objects(in, object_size, num_segments);
    level.walls = read_walls(in, num_segments);
    const int num_walls = static_cast<int>(level.walls.size());
    level.doors = read_list(in, MAX_DOORS, active_door_read_n_swap);
    for (const active_door& door : level.doors)
        require(validate_active_door(door, num_walls), in);
    level.triggers = read_list(in, MAX_TRIGGERS, trigger_read_n_swap);
    level.sides = read_sides(in, num_segments, num_walls);
    read_reactor_and_stations(in, num_segments, level);

    // The AI block is only stepped over here; this copy of the reader marks where it begins.
    level.ai_state = in;
    in.skip(AI_STATE_SIZE);
    // A level of 100 segments still has 900 bytes here, one of 1200 has 1200.
    level.automap = in.bytes(saved_automap_size(num_segments));
    return level;
}

SavedTeam read_team(ByteReader& in)
{
    SavedTeam team;
    for (player& record : team.players)
        record = read_player(in);
    team.mission_title = in.text(FIELD_SIZE<decltype(team.mission_title)>);
    team.mission_name = in.text(FIELD_SIZE<decltype(team.mission_name)>);
    team.levelnum = in.i32();
    team.difficulty = in.u8();
    team.game_status = network_status{in.u8()};
    for (std::uint8_t* count : {&team.num_players, &team.max_players, &team.num_connected}) {
        *count = in.u8();
        require(*count <= MAX_PLAYERS, in);
    }
    team.level_time = in.i32();
    require(team.difficulty < NUM_DIFFICULTY_LEVELS && team.game_status <= NETSTAT_ENDLEVEL, in);
    return team;
}

bool has_ship_of(const SavedLevel& level, const player& pilot)
{
    // Also guards the index below, for pilot.objnum has not been checked before.
    if (!level.is_ship(pilot.objnum))
        return false;
    const object& ship = level.objects[pilot.objnum];
    // Outside multiplayer the pilot must be player 0 and no ghost; in it, either kind of ship will
    // do, with any id.
    return is_multiplayer() || (ship.type == OBJ_PLAYER && ship.id == 0);
}

std::optional<SavedWorld> read_world(ByteReader in, int version, const SavedProgress& progress, int num_segments,
                                     std::size_t object_size)
{
    SavedWorld world;
    if (!progress.between_levels) {
        world.level = read_level(in, object_size, num_segments);
        require(has_ship_of(*world.level, progress.pilot), in);
    }
    if (version > OLDEST_SAVE_VERSION) {
        world.game_id = in.u32();
        world.rapid_fire = read_flag(in);
        // The skipped numbers are not used but keep their room: the whole block is 4 + 4 + 8 + 4 +
        // 4 = 24 bytes.
        in.skip(2 * sizeof(std::int32_t));
        world.ghosty = read_flag(in);
        in.skip(sizeof(std::int32_t));
    }
    if (game_mode_has(GM_MULTI_COOP)) {
        require(world.level.has_value(), in);
        world.team = read_team(in);
    }
    return in.ok() ? std::optional(std::move(world)) : std::nullopt;
}

// Nothing when the file is no saved game.
std::optional<int> read_version(ByteReader& in)
{
    if (in.text(SAVE_MAGIC.size()) != SAVE_MAGIC)
        return std::nullopt;
    // A version is a small number, so a large one was written the other way round.
    if (ByteReader(in).u32() > 0xFFFF)
        in.set_byte_order(std::endian::big);
    // The test above read from a copy, so the number is still ahead. Version 7 with its high byte
    // first looked like 0x07000000 there, and now reads as 7.
    const int version = in.i32();
    return in.ok() ? std::optional(version) : std::nullopt;
}

} // namespace

bool made_by_newer_version(ByteView file)
{
    ByteReader in(file);
    return read_version(in).value_or(0) > SAVE_VERSION;
}

bool SavedLevel::is_ship(int objnum) const
{
    return is_index_of(objnum, objects) && (objects[objnum].type == OBJ_PLAYER || objects[objnum].type == OBJ_GHOST);
}

std::optional<SaveHeader> read_save_header(ByteReader& in)
{
    SaveHeader header;
    // 0 stands for an unreadable version and falls below the oldest, so one test refuses both.
    header.version = read_version(in).value_or(0);
    if (header.version < OLDEST_SAVE_VERSION || header.version > SAVE_VERSION)
        return std::nullopt;

    // In the wrong mode, everything from the description on would be read from the wrong place.
    if (game_mode_has(GM_MULTI_COOP)) {
        header.game_id = in.u32();
        header.callsign = in.text(FIELD_SIZE<Callsign>);
    }
    header.description = in.text(FIELD_SIZE<SaveDescription>);
    header.thumbnail = in.bytes(THUMBNAIL_SIZE);
    return header;
}

std::optional<SavedProgress> read_saved_progress(ByteReader& in)
{
    // Initialisers in braces run in the order written, here that of the file. The language also
    // ties them to the order of SavedProgress's members, so neither can be rearranged alone.
    const SavedProgress progress = {.between_levels = read_flag(in),
                                    .mission = in.text(FIELD_SIZE<SavedMissionName>),
                                    .level = in.i32(),
                                    .next_level = in.i32(),
                                    .game_time = in.i32(),
                                    .pilot = read_player(in),
                                    .primary_weapon = in.u8(),
                                    .secondary_weapon = in.u8(),
                                    .difficulty = in.i32(),
                                    .cheated = read_flag(in),
                                    .turbo = read_flag(in)};
    require(progress.primary_weapon < MAX_PRIMARY_WEAPONS && progress.secondary_weapon < MAX_SECONDARY_WEAPONS, in);
    require(in_range(progress.difficulty, NUM_DIFFICULTY_LEVELS), in);
    return in.ok() ? std::optional(progress) : std::nullopt;
}

// Nothing in the file tells which size its objects have, except that with the wrong one the rest makes no sense.
std::optional<SavedWorld> read_saved_world(ByteReader in, int version, const SavedProgress& progress, int num_segments)
{
    // Records of 261 bytes read as 264 put the second object 3 bytes too far on and the eleventh
    // 30, until some check fails. Each try gets a fresh copy of the reader, so the failure of the
    // first does not reach the second.
    for (const std::size_t object_size : {OBJECT_RW_SIZE, OLD_OBJECT_RW_SIZE})
        if (std::optional<SavedWorld> world = read_world(in, version, progress, num_segments, object_size))
            return world;
    return std::nullopt;
}
