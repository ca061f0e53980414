/*
 * Turns walls, doors, triggers, stations and robot makers into bytes and back, one field at a
 * time. The functions for whole spans call the readers of single records, and the length of the
 * span decides how many records are taken. Each writer repeats the order, widths and padding of
 * its reader, so the two must be changed together. Apart from the number of links, values are
 * taken as they are stored; the validate_ functions judge walls and doors afterwards.
 */
#include "game/world/mine/mine_records.h"

#include "engine/util/bounds.h"
#include "game/assets/clips.h"
#include "game/world/mine/segment.h"

#include <algorithm>

namespace {

// The fields of a wall take 22 bytes, and these two bring the record to 24.
constexpr int WALL_PADDING = 2;
// Two 32-bit numbers and three single bytes make 11, so this byte puts Capacity at offset 12.
constexpr int STATION_PADDING = 1;

// Later versions of the game data have a second word of robot flags, for types that do not exist here.
constexpr int LAST_VERSION_WITH_ONE_FLAG_WORD = 25;

// The size of the span decides how much is read, so a fixed array is filled whole.
void read_shorts(std::span<std::int16_t> values, ByteReader& in)
{
    for (std::int16_t& value : values)
        value = in.i16();
}

void write_shorts(std::span<const std::int16_t> values, ByteWriter& out)
{
    for (const std::int16_t value : values)
        out.i16(value);
}

// Triggers and the reactor store their links alike.
void read_links(auto& record, ByteReader& in)
{
    // The count is clamped, but both arrays are read in full whatever it says. The record thus has
    // one size, and a bad count cannot shift what follows.
    record.num_links = clamp_num_links(in.i16());
    read_shorts(record.seg, in);
    read_shorts(record.side, in);
}

// Unused entries are written too, because read_links() expects the whole arrays.
void write_links(const auto& record, ByteWriter& out)
{
    out.i16(record.num_links);
    write_shorts(record.seg, out);
    write_shorts(record.side, out);
}

active_door active_door_read(ByteReader& in)
{
    active_door record;
    // The number of parts is stored unchecked. It must pass validate_active_door() before it
    // serves as the bound of a loop over the arrays.
    record.n_parts = in.i32();
    read_shorts(record.front_wallnum, in);
    read_shorts(record.back_wallnum, in);
    record.time = in.i32();
    return record;
}

fuelcen fuelcen_read(ByteReader& in)
{
    fuelcen record;
    record.Type = in.i32();
    record.segnum = in.i32();
    record.Flag = in.i8();
    record.Enabled = in.i8();
    record.Lives = in.i8();
    // The padding lies in the middle of the record; without this skip Capacity and all that
    // follows would be one byte off.
    in.skip(STATION_PADDING);
    record.Capacity = in.i32();
    record.MaxCapacity = in.i32();
    record.Timer = in.i32();
    record.Disable_time = in.i32();
    record.Center = in.vector();
    return record;
}

} // namespace

wall wall_read(ByteReader& in)
{
    wall record;
    record.segnum = in.i32();
    record.sidenum = in.i32();
    record.hps = in.i32();
    record.linked_wall = in.i32();
    record.type = static_cast<wall_type>(in.u8());
    record.flags = in.u8();
    record.state = static_cast<wall_state>(in.u8());
    // The byte is signed, so a stored 255 reads as -1, which means no trigger.
    record.trigger = in.i8();
    record.clip_num = in.i8();
    record.keys = in.u8();
    in.skip(WALL_PADDING);
    return record;
}

// There is no padding here: the flags begin right after the single byte of the type.
trigger trigger_read(ByteReader& in)
{
    trigger record;
    record.type = in.u8();
    record.flags = in.i16();
    record.value = in.i32();
    record.time = in.i32();
    record.link_num = in.i8();
    read_links(record, in);
    return record;
}

matcen_info matcen_info_read(ByteReader& in, int game_data_version)
{
    matcen_info record;
    record.robot_flags = in.u32();
    // From version 26 on a second word follows. If it were not skipped, hit_points would be taken
    // from it.
    if (game_data_version > LAST_VERSION_WITH_ONE_FLAG_WORD)
        in.skip(sizeof record.robot_flags);
    record.hit_points = in.i32();
    record.interval = in.i32();
    record.segnum = in.i16();
    record.fuelcen_num = in.i16();
    return record;
}

void control_center_triggers_read_n(std::span<control_center_triggers> records, ByteReader& in)
{
    for (control_center_triggers& record : records)
        read_links(record, in);
}

// The number is clamped before it is narrowed, so that 70000 becomes the maximum and does not wrap
// to 4464. A count of -3 becomes 0.
std::int16_t clamp_num_links(int num_links)
{
    return static_cast<std::int16_t>(std::clamp(num_links, 0, MAX_WALLS_PER_LINK));
}

void wall_read_n_swap(std::span<wall> records, ByteReader& in)
{
    for (wall& record : records)
        record = wall_read(in);
}

void active_door_read_n_swap(std::span<active_door> records, ByteReader& in)
{
    for (active_door& record : records)
        record = active_door_read(in);
}

void trigger_read_n_swap(std::span<trigger> records, ByteReader& in)
{
    for (trigger& record : records)
        record = trigger_read(in);
}

void fuelcen_read_n_swap(std::span<fuelcen> records, ByteReader& in)
{
    for (fuelcen& record : records)
        record = fuelcen_read(in);
}

void matcen_info_read_n_swap(std::span<matcen_info> records, ByteReader& in)
{
    // Saved games hold one flag word, as matcen_info_write() writes it, so the version passed here
    // is one that makes the reader skip nothing.
    for (matcen_info& record : records)
        record = matcen_info_read(in, LAST_VERSION_WITH_ONE_FLAG_WORD);
}

void control_center_triggers_read_n_swap(std::span<control_center_triggers> records, ByteReader& in)
{
    control_center_triggers_read_n(records, in);
}

void wall_write(const wall& record, ByteWriter& out)
{
    out.i32(record.segnum);
    out.i32(record.sidenum);
    out.i32(record.hps);
    out.i32(record.linked_wall);
    out.u8(record.type);
    out.u8(record.flags);
    out.u8(record.state);
    out.i8(record.trigger);
    out.i8(record.clip_num);
    out.u8(record.keys);
    // The fill must be as long as what wall_read() skips, or each further wall would be read two
    // bytes off.
    out.fill(WALL_PADDING);
}

void active_door_write(const active_door& record, ByteWriter& out)
{
    out.i32(record.n_parts);
    write_shorts(record.front_wallnum, out);
    write_shorts(record.back_wallnum, out);
    out.i32(record.time);
}

void trigger_write(const trigger& record, ByteWriter& out)
{
    out.u8(record.type);
    out.i16(record.flags);
    out.i32(record.value);
    out.i32(record.time);
    out.i8(record.link_num);
    write_links(record, out);
}

void fuelcen_write(const fuelcen& record, ByteWriter& out)
{
    out.i32(record.Type);
    out.i32(record.segnum);
    out.i8(record.Flag);
    out.i8(record.Enabled);
    out.i8(record.Lives);
    out.fill(STATION_PADDING);
    out.i32(record.Capacity);
    out.i32(record.MaxCapacity);
    out.i32(record.Timer);
    out.i32(record.Disable_time);
    out.vector(record.Center);
}

void matcen_info_write(const matcen_info& record, ByteWriter& out)
{
    out.u32(record.robot_flags);
    out.i32(record.hit_points);
    out.i32(record.interval);
    out.i16(record.segnum);
    out.i16(record.fuelcen_num);
}

void control_center_triggers_write(const control_center_triggers& record, ByteWriter& out)
{
    write_links(record, out);
}

bool validate_wall(wall& record)
{
    // References to things that do not exist are cut here, and the wall itself may stay.
    if (!in_range(record.linked_wall, Num_walls))
        record.linked_wall = -1;
    if (!in_range(record.trigger, Num_triggers))
        record.trigger = -1;
    if (!is_index_of(record.clip_num, WallAnims))
        record.clip_num = -1;
    // Only the position decides the result. The repairs above have been made even when it is
    // false.
    return is_valid_segment(record.segnum) && is_valid_side(record.sidenum);
}

bool validate_active_door(const active_door& record, int num_walls)
{
    // Subtracting 1 tests for a count from 1 to the size of the array in one step: 0 becomes -1
    // and is refused. This must come before the loop, which uses the count as its bound.
    if (!is_index_of(record.n_parts - 1, record.front_wallnum) || record.time < 0)
        return false;
    // Each part needs a front wall that exists, while a back wall of -1 means that the part has
    // none. Entries past n_parts are not looked at.
    for (int part = 0; part < record.n_parts; ++part)
        if (!in_range(record.front_wallnum[part], num_walls) ||
            (record.back_wallnum[part] != -1 && !in_range(record.back_wallnum[part], num_walls)))
            return false;
    return true;
}
