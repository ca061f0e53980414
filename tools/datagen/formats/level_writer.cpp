/*
 * Turns a Level into a file with a short header, the mine's geometry and the game data, and builds
 * the object records that go into one. The header is first written with zeros, and its two offsets
 * are patched as each section begins. Much of the data has no fixed size: masks, type bytes and
 * counts written earlier tell which fields follow. The order of the writes is therefore the format
 * itself, and a change here needs the same change in the code that reads it.
 */
#include "datagen/formats/level_writer.h"

#include "game/world/mine/level_format.h"
#include "game/world/mine/mine_records.h"
#include "game/world/objects/object_fields.h"

#include <algorithm>
#include <limits>

namespace datagen {
namespace {

constexpr std::string_view SIGNATURE = "KLVL";
constexpr int HEADER_VERSION = 1;
// The signature and the version take the first 8 bytes, so the two offsets stand at 8 and 12. The
// last 4 bytes of the header stay zero.
constexpr std::size_t MINE_OFFSET_FIELD = 8;
constexpr std::size_t GAME_DATA_OFFSET_FIELD = 12;
constexpr std::size_t HEADER_SIZE = 20;

constexpr fix HOSTAGE_SIZE = 5_fix;

void write_light(fix light, int shift, ByteWriter& out)
{
    // The shift comes before the clamp: with a shift of 1, 0x20000 becomes 0x10000 and is stored
    // as 0xFFFF. Negative light becomes 0.
    out.u16(std::clamp<int>(light >> shift, 0, std::numeric_limits<std::uint16_t>::max()));
}

void write_textures(const side& s, bool old_layout, ByteWriter& out)
{
    // The new layout leaves out an overlay of 0 and flags the first texture number when a second
    // one follows. The old layout has both numbers every time and so needs no flag.
    const bool has_overlay = old_layout || s.tmap_num2 != 0;
    out.u16(has_overlay && !old_layout ? s.tmap_num | LEVEL_HAS_OVERLAY : s.tmap_num);
    if (has_overlay)
        out.u16(s.tmap_num2);
    for (const uvl& corner : s.uvls) {
        // Only light is clamped; the coordinates must fit into 16 bits after the shift.
        out.i16(corner.u >> LEVEL_UV_SHIFT);
        out.i16(corner.v >> LEVEL_UV_SHIFT);
        write_light(corner.l, LEVEL_CORNER_LIGHT_SHIFT, out);
    }
}

// Bit n stands for side n: sides 0 and 4 give 1 + 16 = 17.
unsigned side_mask(const auto& has_bit)
{
    unsigned mask = 0;
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum)
        mask |= has_bit(sidenum) ? 1U << sidenum : 0;
    return mask;
}

// The old layout has no masks: it holds every field, and 255 for a side without a wall.
void write_segment(const segment& seg, bool old_layout, ByteWriter& out)
{
    const auto has_child = [&seg](int sidenum) { return seg.children[sidenum] != CHILD_NONE; };
    const auto has_wall = [&seg](int sidenum) { return seg.sides[sidenum].wall_num != -1; };
    // The old layout stores the special fields even for an ordinary segment.
    const bool is_special = old_layout || seg.special != SEGMENT_IS_NOTHING;

    // The flag shares a byte with the side bits. This byte has to come first, since it tells which
    // children and whether the special fields follow.
    if (!old_layout)
        out.u8(side_mask(has_child) | (is_special ? LEVEL_HAS_SPECIAL : 0));
    // Children go in the order of their sides without their side numbers, so in the new layout
    // only the mask tells which side each belongs to.
    for (const int child : seg.children) {
        if (old_layout || child != CHILD_NONE)
            out.i16(child);
    }
    for (const int vertex : seg.verts)
        out.u16(vertex);
    if (is_special) {
        out.u8(seg.special);
        out.i8(seg.matcen_num);
        out.i16(seg.value);
    }
    write_light(seg.static_light, LEVEL_STATIC_LIGHT_SHIFT, out);

    if (!old_layout)
        out.u8(side_mask(has_wall));
    for (const side& s : seg.sides) {
        // A wall number has a single byte, and LEVEL_NO_WALL is taken from its range. That value
        // is written only in the old layout, as the new one skips sides without a wall.
        if (old_layout || s.wall_num != -1)
            out.u8(s.wall_num == -1 ? LEVEL_NO_WALL : s.wall_num);
    }
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        // Textures are stored for sides that can be seen: those that lead nowhere and those with a
        // wall. An open passage to a neighbour has none, in either layout.
        if (!has_child(sidenum) || has_wall(sidenum))
            write_textures(seg.sides[sidenum], old_layout, out);
    }
}

void write_mine(const Level& level, ByteWriter& out)
{
    out.u8(0); // a version, which the game skips
    // In the new layout the counts have 16 bits, so 65535 is the most that they can express.
    for (const std::int64_t count : {std::ssize(level.vertices), std::ssize(level.segments)})
        level.old_layout ? out.i32(count) : out.u16(count);
    for (const vms_vector& vertex : level.vertices)
        out.vector(vertex);
    for (const segment& seg : level.segments)
        write_segment(seg, level.old_layout, out);
}

// The fields depend on the control type, which write_object has already stored. Types without a
// case, such as the reactor's, add nothing.
void write_control_info(const object& obj, ByteWriter& out)
{
    switch (obj.control_type) {
    case CT_AI:
        write_ai_basics(obj.ai_info, out);
        out.i16(obj.ai_info.follow_path_start_seg);
        out.i16(obj.ai_info.follow_path_end_seg);
        break;
    case CT_EXPLOSION:
        out.i32(obj.explosion_info.spawn_time);
        out.i32(obj.explosion_info.delete_time);
        out.i16(obj.explosion_info.delete_objnum);
        break;
    case CT_WEAPON:
        out.i16(obj.laser_info.parent_type);
        out.i16(obj.laser_info.parent_num);
        out.i32(obj.laser_info.parent_signature);
        break;
    case CT_LIGHT:
        out.i32(obj.light_info.intensity);
        break;
    case CT_POWERUP:
        out.i32(obj.powerup_info.count);
        break;
    default:
        break;
    }
}

void write_object(const object& obj, ByteWriter& out)
{
    // These type bytes come first because they decide which of the optional parts at the end are
    // present.
    out.u8(obj.type);
    out.u8(obj.id);
    out.u8(obj.control_type);
    out.u8(obj.movement_type);
    out.u8(obj.render_type);
    out.u8(obj.flags);
    out.i16(obj.segnum);
    out.vector(obj.pos);
    out.matrix(obj.orient);
    out.i32(obj.size);
    out.i32(obj.shields);
    out.vector(obj.last_pos);
    out.i8(obj.contains_type);
    out.i8(obj.contains_id);
    out.i8(obj.contains_count);

    // Any other kind of movement stores nothing here.
    if (obj.movement_type == MT_PHYSICS)
        write_physics_info(obj.physics_info, out);
    else if (obj.movement_type == MT_SPINNING)
        out.vector(obj.spin_rate);
    write_control_info(obj, out);
    if (has_polyobj_info(obj.render_type))
        write_polyobj_basics(obj.polyobj_info, out);
    else if (has_vclip_info(obj.render_type))
        write_vclip_info(obj.vclip_info, out);
}

// Writes the header with zeros, patches in the counts, and then adds the names and the tables. The
// positions of the header's fields count from the start of this section, not of the file.
void write_game_data(const Level& level, ByteWriter& out)
{
    const std::size_t start = out.size();
    out.u16(GAME_DATA_SIGNATURE);
    out.u16(GAME_DATA_NATIVE);
    // Fills the rest of the header with zeros; what is not patched below stays zero.
    out.fill(start + GAME_DATA_HEADER_SIZE - out.size());
    out.patch_u32(start + GAME_DATA_OBJECT_COUNT, std::ssize(level.objects));
    out.patch_u32(start + GAME_DATA_WALL_COUNT, std::ssize(level.walls));
    out.patch_u32(start + GAME_DATA_TRIGGER_COUNT, std::ssize(level.triggers));
    out.patch_u32(start + GAME_DATA_ROBOT_MAKER_COUNT, std::ssize(level.robot_makers));

    out.terminated_text(level.name);
    out.i16(std::ssize(level.model_names));
    for (const std::string& name : level.model_names)
        out.text(name, LEVEL_MODEL_NAME_SIZE);

    // Unlike the positions of the fields, this value counts from the start of the file. It can be
    // set only now, because the names before the objects vary in length.
    out.patch_u32(start + GAME_DATA_OBJECT_OFFSET, static_cast<std::int64_t>(out.size()));
    for (const object& obj : level.objects)
        write_object(obj, out);
    for (const wall& w : level.walls)
        wall_write(w, out);
    for (const trigger& t : level.triggers)
        trigger_write(t, out);
    // A single record, which is there in every level and has no count in the header.
    control_center_triggers_write(level.reactor_triggers, out);
    for (const matcen_info& maker : level.robot_makers)
        matcen_info_write(maker, out);
}

// The common ground of all the object builders. It leaves the control and movement types as a new
// object has them, so a builder that needs others sets them itself.
object placed_object(object_type type, int id, render_type render, int segnum, const vms_vector& pos)
{
    object obj;
    obj.type = type;
    obj.id = static_cast<std::uint8_t>(id);
    obj.render_type = render;
    obj.segnum = static_cast<std::int16_t>(segnum);
    // Both positions are stored in the file, so they start out equal, as for an object that has
    // not moved.
    obj.pos = obj.last_pos = pos;
    obj.orient = vmd_identity_matrix;
    // Here and in the texture override below, -1 stands for none, because 0 is a valid number.
    obj.contains_type = -1;
    obj.polyobj_info.tmap_override = -1;
    return obj;
}

// Powerups and hostages share this record: both are drawn from a video clip and carry a powerup's
// count.
object collectable(object_type type, int id, render_type render, int vclip_num, int segnum, const vms_vector& pos)
{
    object obj = placed_object(type, id, render, segnum, pos);
    obj.control_type = CT_POWERUP;
    obj.powerup_info.count = 1;
    obj.vclip_info.vclip_num = vclip_num;
    return obj;
}

} // namespace

Bytes write_level(const Level& level)
{
    ByteWriter out;
    out.bytes(bytes_of(SIGNATURE));
    out.i32(HEADER_VERSION);
    out.fill(HEADER_SIZE - out.size());

    // The header is complete at this point, so the mine's offset is 20.
    out.patch_u32(MINE_OFFSET_FIELD, static_cast<std::int64_t>(out.size()));
    write_mine(level, out);
    out.patch_u32(GAME_DATA_OFFSET_FIELD, static_cast<std::int64_t>(out.size()));
    write_game_data(level, out);
    return out.to_bytes();
}

object player_object(fix ship_size, int segnum, const vms_vector& pos)
{
    object start = placed_object(OBJ_PLAYER, 0, RT_POLYOBJ, segnum, pos);
    start.movement_type = MT_PHYSICS;
    start.size = ship_size;
    return start;
}

object coop_object(fix ship_size, int segnum, const vms_vector& pos)
{
    object start = player_object(ship_size, segnum, pos);
    // Only the type differs from the player's start; the size and the physics movement are kept.
    start.type = OBJ_COOP;
    return start;
}

object robot_object(int robot_type, ai_behavior behavior, int segnum, const vms_vector& pos)
{
    object robot = placed_object(OBJ_ROBOT, robot_type, RT_POLYOBJ, segnum, pos);
    robot.control_type = CT_AI;
    robot.movement_type = MT_PHYSICS;
    robot.physics_info.flags = PF_LEVELLING;
    robot.ai_info.behavior = behavior;
    // The robot's own segment serves as the hiding place, with no index into a path.
    robot.ai_info.hide_segment = robot.segnum;
    robot.ai_info.hide_index = -1;
    return robot;
}

object powerup_object(int powerup_type, int vclip_num, int segnum, const vms_vector& pos)
{
    return collectable(OBJ_POWERUP, powerup_type, RT_POWERUP, vclip_num, segnum, pos);
}

object hostage_object(int vclip_num, int segnum, const vms_vector& pos)
{
    object hostage = collectable(OBJ_HOSTAGE, 0, RT_HOSTAGE, vclip_num, segnum, pos);
    // A hostage gets its size here, whereas a powerup's is left as it was.
    hostage.size = HOSTAGE_SIZE;
    return hostage;
}

object reactor_object(fix size, int segnum, const vms_vector& pos)
{
    object reactor_obj = placed_object(OBJ_CNTRLCEN, 0, RT_POLYOBJ, segnum, pos);
    reactor_obj.control_type = CT_CNTRLCEN;
    reactor_obj.size = size;
    return reactor_obj;
}

} // namespace datagen
