// The fixed-size forms in which saved games, old profiles and the transfer to a joining player hold players and
// objects. Times are stored relative to the game clock and read back as they stand, for a clock that starts again at 0.
#pragma once

#include "engine/util/byte_stream.h"
#include "game/state/player.h"
#include "game/world/objects/object.h"

constexpr std::size_t OBJECT_RW_SIZE = 264;
constexpr std::size_t OLD_OBJECT_RW_SIZE = 261; // an older build left off the last three bytes

// kill_goal_count is not stored, and reads as 0.
void write_player_rw(const player& record, ByteWriter& out);
player read_player_rw(ByteReader& in);

// Only the parts that the movement, control and render types select are stored; the others read as zeros.
// The reader checks nothing and leaves a short read to the ByteReader's ok().
void write_object_rw(const object& obj, ByteWriter& out);
object read_object_rw(ByteReader& in, std::size_t record_size = OBJECT_RW_SIZE);

// Makes an object that was read fit for a mine of that many segments. False when its type, id or model does not
// exist. Other numbers that name nothing are replaced by harmless ones, and a reactor gets its gun points. Its own
// segment number and the links of that segment's list are left to the caller.
[[nodiscard]] bool validate_object_rw(object& obj, int num_segments);
