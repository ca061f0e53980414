// The stored forms of walls, doors, triggers and stations, shared by level files and saved games.
// The readers take the ByteReader's byte order and leave a short read to its ok(). What they return is not yet
// fit for the game: pass it through its validate_ function once the mine and the counts are in place.
#pragma once

#include "engine/util/byte_stream.h"
#include "game/world/mine/door.h"
#include "game/world/mine/matcen.h"
#include "game/world/mine/reactor.h"

#include <span>

// Level files

wall wall_read(ByteReader& in);
trigger trigger_read(ByteReader& in);
matcen_info matcen_info_read(ByteReader& in, int game_data_version);
void control_center_triggers_read_n(std::span<control_center_triggers> records, ByteReader& in);

// A stored count of links, brought into 0..MAX_WALLS_PER_LINK. The readers here do this themselves.
std::int16_t clamp_num_links(int num_links);

// Saved games

void wall_read_n_swap(std::span<wall> records, ByteReader& in);
void active_door_read_n_swap(std::span<active_door> records, ByteReader& in);
void trigger_read_n_swap(std::span<trigger> records, ByteReader& in);
void fuelcen_read_n_swap(std::span<fuelcen> records, ByteReader& in);
void matcen_info_read_n_swap(std::span<matcen_info> records, ByteReader& in);
void control_center_triggers_read_n_swap(std::span<control_center_triggers> records, ByteReader& in);

void wall_write(const wall& record, ByteWriter& out);
void active_door_write(const active_door& record, ByteWriter& out);
void trigger_write(const trigger& record, ByteWriter& out);
void fuelcen_write(const fuelcen& record, ByteWriter& out);
void matcen_info_write(const matcen_info& record, ByteWriter& out);
void control_center_triggers_write(const control_center_triggers& record, ByteWriter& out);

// Checks. The links of triggers and the station numbers of robot makers need none: they are tested when used.

// False when the wall stands on no side of the mine. A linked wall, trigger or animation that does not exist
// becomes none. Needs Num_walls and Num_triggers.
[[nodiscard]] bool validate_wall(wall& record);

// False when the door names a wall that the level does not have.
[[nodiscard]] bool validate_active_door(const active_door& record, int num_walls);
