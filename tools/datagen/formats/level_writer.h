// Writes level files (".rkl", and ".skl" in the old layout; header version 1, game data version 25) from the
// game's own records. docs/formats.md describes the file.
#pragma once

#include "engine/util/byte_stream.h"
#include "game/world/mine/matcen.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/segment.h"
#include "game/world/mine/wall.h"
#include "game/world/objects/object.h"

#include <string>
#include <vector>

namespace datagen {

// The file keeps texture coordinates within +-16.0, corner light below 2.0 and static light below 16.0; light
// beyond that is clamped. Side types, normals, station numbers and the objects' links are the loader's business.
struct Level {
    std::string name; // at most 35 characters
    std::vector<vms_vector> vertices;
    std::vector<segment> segments;
    std::vector<object> objects; // the first is the player's start
    std::vector<wall> walls;
    std::vector<trigger> triggers;
    control_center_triggers reactor_triggers;
    std::vector<matcen_info> robot_makers; // in the order of their segments
    std::vector<std::string> model_names;  // by the objects' model numbers; without them those are the game's own
    // The mine as the oldest editions lay it out, which the game expects of a ".skl" file: every field of a segment
    // is there, with counts of 32 bits.
    bool old_layout = false;
};

// Checks nothing, so that tests can write faulty levels too.
Bytes write_level(const Level& level);

// The records of the objects that levels hold, looking along +z. What they leave out comes from the game's
// tables when the level is loaded; a cooperative start needs the ship's model number set.
object player_object(fix ship_size, int segnum, const vms_vector& pos);
object coop_object(fix ship_size, int segnum, const vms_vector& pos);
object robot_object(int robot_type, ai_behavior behavior, int segnum, const vms_vector& pos);
object powerup_object(int powerup_type, int vclip_num, int segnum, const vms_vector& pos);
object hostage_object(int vclip_num, int segnum, const vms_vector& pos);
object reactor_object(fix size, int segnum, const vms_vector& pos);

} // namespace datagen
