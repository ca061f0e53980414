/*
 * Converts players and objects to and from their stored records, each reader taking the fields in
 * the order and width in which its writer puts them, so the two must change together. A player is
 * one run of fields. An object starts with a common part that holds its movement, control and
 * render types, and these decide what is stored in the parts after it. Reading and checking are
 * separate steps: validate_object_rw comes after read_object_rw, and either refuses the object or
 * repairs it in place.
 */
#include "game/persist/save_records.h"

#include "engine/util/bounds.h"
#include "game/assets/polymodel.h"
#include "game/assets/robot_info.h"
#include "game/assets/textures.h"
#include "game/state/game_clock.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/object_fields.h"

#include <algorithm>

namespace {

constexpr std::size_t CALLSIGN_SIZE = CALLSIGN_LEN + 1;

// Where the parts of an object begin. Each is as long as its largest form, and padded with zeros.
constexpr std::size_t CONTROL_PART = 158;
// The control part thus has 188 - 158 = 30 bytes, and the render part 264 - 188 = 76, or 73 in the
// older record.
constexpr std::size_t RENDER_PART = 188;

// A ghost is not drawn, but keeps the model for its return.
bool stores_model(const object& obj)
{
    // The writer, the reader and can_be_drawn all ask this, so that they agree on what the render
    // part holds.
    return has_polyobj_info(obj.render_type) || (obj.render_type == RT_NONE && obj.type == OBJ_GHOST);
}

// Writing objects

void write_common_part(const object& obj, ByteWriter& out)
{
    // Every object has these fields, whatever its types.
    out.i32(obj.signature);
    out.u8(obj.type);
    out.u8(obj.id);
    out.i16(obj.next);
    out.i16(obj.prev);
    out.u8(obj.control_type);
    out.u8(obj.movement_type);
    out.u8(obj.render_type);
    out.u8(obj.flags);
    out.i16(obj.segnum);
    out.i16(obj.attached_obj);
    out.vector(obj.pos);
    out.matrix(obj.orient);
    out.i32(obj.size);
    out.i32(obj.shields);
    out.vector(obj.last_pos);
    for (const std::int8_t field : {obj.contains_type, obj.contains_id, obj.contains_count, obj.matcen_creator})
        out.i8(field);
    out.i32(obj.lifeleft);
}

void write_ai_info(const object_ai_info& ai, ByteWriter& out)
{
    write_ai_basics(ai, out);
    out.i16(ai.follow_path_start_seg);
    out.i16(ai.follow_path_end_seg);
    out.i32(ai.danger_laser_signature);
    out.i16(ai.danger_laser_num);
}

// The links are stored as they are, but a saved game trusts only next_attach when it is read:
// repair_attachments sets the parent and previous links anew.
void write_explosion_info(const explosion_info& explosion, ByteWriter& out)
{
    out.i32(explosion.spawn_time);
    out.i32(explosion.delete_time);
    out.i16(explosion.delete_objnum);
    out.i16(explosion.attach_parent);
    out.i16(explosion.prev_attach);
    out.i16(explosion.next_attach);
}

void write_laser_info(const laser_info& laser, ByteWriter& out)
{
    out.i16(laser.parent_type);
    out.i16(laser.parent_num);
    out.i32(laser.parent_signature);
    out.i32(time_for_saving(laser.creation_time));
    out.i16(laser.last_hitobj);
    out.i16(laser.track_goal);
    out.i32(laser.multiplier);
}

// Other control types store nothing, which leaves the whole part to the padding.
void write_control_part(const object& obj, ByteWriter& out)
{
    if (obj.control_type == CT_AI)
        write_ai_info(obj.ai_info, out);
    else if (obj.control_type == CT_EXPLOSION)
        write_explosion_info(obj.explosion_info, out);
    else if (obj.control_type == CT_WEAPON)
        write_laser_info(obj.laser_info, out);
    else if (obj.control_type == CT_POWERUP)
        out.i32(obj.powerup_info.count);
    else if (obj.control_type == CT_LIGHT)
        out.i32(obj.light_info.intensity);
}

// Reading objects

object read_common_part(ByteReader& in)
{
    // The type bytes may hold values that the enums do not name. Such a value matches no branch of
    // the later parts, so nothing is read for it.
    object obj;
    obj.signature = in.i32();
    obj.type = object_type{in.u8()};
    obj.id = in.u8();
    obj.next = in.i16();
    obj.prev = in.i16();
    obj.control_type = control_type{in.u8()};
    obj.movement_type = movement_type{in.u8()};
    obj.render_type = render_type{in.u8()};
    obj.flags = in.u8();
    obj.segnum = in.i16();
    obj.attached_obj = in.i16();
    obj.pos = in.vector();
    obj.orient = in.matrix();
    obj.size = in.i32();
    obj.shields = in.i32();
    obj.last_pos = in.vector();
    for (std::int8_t* field : {&obj.contains_type, &obj.contains_id, &obj.contains_count, &obj.matcen_creator})
        *field = in.i8();
    obj.lifeleft = in.i32();
    return obj;
}

void read_ai_info(object_ai_info& ai, ByteReader& in)
{
    read_ai_basics(ai, in);
    ai.follow_path_start_seg = in.i16();
    ai.follow_path_end_seg = in.i16();
    ai.danger_laser_signature = in.i32();
    ai.danger_laser_num = in.i16();
}

// Of all that a weapon has hit, only the last is stored.
void read_laser_info(laser_info& laser, ByteReader& in)
{
    laser.parent_type = in.i16();
    laser.parent_num = in.i16();
    laser.parent_signature = in.i32();
    laser.creation_time = in.i32();
    laser.last_hitobj = in.i16();
    laser.track_goal = in.i16();
    laser.multiplier = in.i32();
    // Checked here already, because the number serves as an index before repair_references gets to
    // see it.
    if (is_valid_objnum(laser.last_hitobj))
        laser.hitobj_list.set(laser.last_hitobj);
}

void read_control_part(object& obj, ByteReader& in)
{
    // The branches must match those of write_control_part. The braced list for an explosion is
    // evaluated from left to right, so its six reads keep the order of write_explosion_info.
    if (obj.control_type == CT_AI)
        read_ai_info(obj.ai_info, in);
    else if (obj.control_type == CT_EXPLOSION)
        obj.explosion_info = {in.i32(), in.i32(), in.i16(), in.i16(), in.i16(), in.i16()};
    else if (obj.control_type == CT_WEAPON)
        read_laser_info(obj.laser_info, in);
    else if (obj.control_type == CT_POWERUP)
        obj.powerup_info.count = in.i32();
    else if (obj.control_type == CT_LIGHT)
        obj.light_info.intensity = in.i32();
}

// Checking objects

bool can_be_drawn(const object& obj)
{
    // An object with a model needs one that is loaded; for any other, the render type itself must
    // suit the object.
    return stores_model(obj) ? in_range(obj.polyobj_info.model_num, N_polygon_models) : has_fitting_render_type(obj);
}

bool can_be_run(const object& obj)
{
    // An unused reactor passes without a fitting controller. Slewing is refused even where it
    // would fit.
    return is_unused_reactor(obj) || (has_fitting_controller(obj) && obj.control_type != CT_SLEW);
}

// The other types have no rule for hitting a wall.
bool can_fly(const object& obj)
{
    constexpr std::array TYPES = {OBJ_ROBOT,   OBJ_PLAYER, OBJ_WEAPON,  OBJ_DEBRIS, OBJ_FIREBALL,
                                  OBJ_HOSTAGE, OBJ_CAMERA, OBJ_POWERUP, OBJ_GHOST};
    return std::ranges::count(TYPES, obj.type) != 0;
}

void repair_ai_info(object_ai_info& ai, int num_segments)
{
    if (!in_range(ai.current_gun, MAX_GUNS))
        ai.current_gun = 0;
    // AIS_ERROR is itself a good state, hence the + 1.
    for (ai_state* state : {&ai.current_state, &ai.goal_state})
        if (!in_range(*state, AIS_ERROR + 1))
            *state = AIS_REST;
    // An owner of -1 fails the test and is set to -1 again, so having none survives the repair.
    if (!in_range(ai.remote_owner, MAX_PLAYERS))
        ai.remote_owner = -1;
    if (!in_range(ai.hide_segment, num_segments))
        ai.hide_segment = -1;
}

void repair_references(object& obj)
{
    for (std::int16_t* objnum : {&obj.attached_obj, &obj.laser_info.last_hitobj, &obj.laser_info.track_goal})
        if (!is_valid_objnum(*objnum))
            *objnum = -1;
    // Unlike the links above, a parent that names nothing becomes object 0 and not -1.
    if (!is_valid_objnum(obj.laser_info.parent_num))
        obj.laser_info.parent_num = 0;
}

void repair_render_info(object& obj)
{
    if (has_vclip_info(obj.render_type))
        repair_vclip_info(obj.vclip_info);
    if (!is_index_of(obj.polyobj_info.tmap_override, Textures))
        obj.polyobj_info.tmap_override = -1;
    // MAX_PLAYERS itself is allowed. For a saved game this changes nothing, as read_objects has
    // already put -1 here.
    if (obj.polyobj_info.alt_textures > MAX_PLAYERS)
        obj.polyobj_info.alt_textures = -1;
}

} // namespace

void write_player_rw(const player& record, ByteWriter& out)
{
    out.text(record.callsign, CALLSIGN_SIZE);
    out.bytes(record.net_address);
    out.u8(record.connected);
    // The lists in these loops give the order in the file, and the pointer lists in read_player_rw
    // must name the same fields in the same order.
    for (const int field : {record.objnum, record.n_packets_got, record.n_packets_sent})
        out.i32(field);
    out.u32(record.flags);
    out.i32(record.energy);
    out.i32(record.shields);
    out.u8(record.lives);
    out.i8(record.level);
    out.u8(record.laser_level);
    out.i8(record.starting_level);
    out.i16(record.killer_objnum);
    out.u8(record.primary_weapon_flags);
    out.u8(record.secondary_weapon_flags);
    for (const std::uint16_t count : record.primary_ammo)
        out.u16(count);
    for (const std::uint16_t count : record.secondary_ammo)
        out.u16(count);

    for (const int field : {record.last_score, record.score, record.time_level, record.time_total})
        out.i32(field);
    // These two are converted for the clock, while time_level and time_total above are written
    // unchanged.
    out.i32(time_for_saving(record.cloak_time));
    out.i32(time_for_saving(record.invulnerable_time));
    for (const std::int16_t count : {record.net_killed_total, record.net_kills_total, record.num_kills_level,
                                     record.num_kills_total, record.num_robots_level, record.num_robots_total})
        out.i16(count);
    out.u16(record.hostages_rescued_total);
    out.u16(record.hostages_total);
    out.u8(record.hostages_on_board);
    out.u8(record.hostages_level);
    out.i32(record.homing_object_dist);
    out.u8(record.hours_level);
    out.u8(record.hours_total);
}

player read_player_rw(ByteReader& in)
{
    player record;
    record.callsign = in.text(CALLSIGN_SIZE);
    for (std::uint8_t& byte : record.net_address)
        byte = in.u8();
    // Any byte is accepted here, as for the laser level below; read_player refuses those out of
    // range when a saved game is read.
    record.connected = player_connected{in.u8()};
    // Pointers in one list must share a type, so changing the type of a single member stops the
    // build instead of shifting the record.
    for (int* field : {&record.objnum, &record.n_packets_got, &record.n_packets_sent})
        *field = in.i32();
    record.flags = in.u32();
    record.energy = in.i32();
    record.shields = in.i32();
    record.lives = in.u8();
    record.level = in.i8();
    record.laser_level = in.u8();
    record.starting_level = in.i8();
    record.killer_objnum = in.i16();
    record.primary_weapon_flags = in.u8();
    record.secondary_weapon_flags = in.u8();
    for (std::uint16_t& count : record.primary_ammo)
        count = in.u16();
    for (std::uint16_t& count : record.secondary_ammo)
        count = in.u16();

    for (int* field : {&record.last_score, &record.score, &record.time_level, &record.time_total})
        *field = in.i32();
    record.cloak_time = in.i32();
    record.invulnerable_time = in.i32();
    for (std::int16_t* count : {&record.net_killed_total, &record.net_kills_total, &record.num_kills_level,
                                &record.num_kills_total, &record.num_robots_level, &record.num_robots_total})
        *count = in.i16();
    record.hostages_rescued_total = in.u16();
    record.hostages_total = in.u16();
    record.hostages_on_board = in.u8();
    record.hostages_level = in.u8();
    record.homing_object_dist = in.i32();
    record.hours_level = in.u8();
    record.hours_total = in.u8();
    return record;
}

void write_object_rw(const object& obj, ByteWriter& out)
{
    // Offsets count from where this record starts, so start must be taken before anything is
    // written. If the record begins at byte 1000 and the writer stands at 1110, pad_to(158) adds
    // 48 zeros. A part may not run past the next offset: the difference is unsigned and would wrap
    // to a huge number.
    const auto pad_to = [&out, start = out.size()](std::size_t offset) { out.fill(start + offset - out.size()); };

    write_common_part(obj, out);
    if (obj.movement_type == MT_PHYSICS)
        write_physics_info(obj.physics_info, out);
    else if (obj.movement_type == MT_SPINNING)
        out.vector(obj.spin_rate);

    pad_to(CONTROL_PART);
    write_control_part(obj, out);

    pad_to(RENDER_PART);
    if (stores_model(obj)) {
        write_polyobj_basics(obj.polyobj_info, out);
        out.i32(obj.polyobj_info.alt_textures);
    } else if (has_vclip_info(obj.render_type)) {
        write_vclip_info(obj.vclip_info, out);
    }
    pad_to(OBJECT_RW_SIZE);
}

object read_object_rw(ByteReader& in, std::size_t record_size)
{
    const std::size_t start = in.position();

    object obj = read_common_part(in);
    if (obj.movement_type == MT_PHYSICS)
        obj.physics_info = read_physics_info(in);
    else if (obj.movement_type == MT_SPINNING)
        obj.spin_rate = in.vector();

    // Seeking from the start, rather than reading on, passes over the padding however much the
    // movement type took.
    in.seek(start + CONTROL_PART);
    read_control_part(obj, in);

    in.seek(start + RENDER_PART);
    if (stores_model(obj)) {
        obj.polyobj_info = read_polyobj_basics(in);
        // From the shorter record the member keeps what read_polyobj_basics gave it.
        if (record_size == OBJECT_RW_SIZE)
            obj.polyobj_info.alt_textures = in.i32();
    } else if (has_vclip_info(obj.render_type)) {
        obj.vclip_info = read_vclip_info(in);
    }
    // Leaves the reader at the next record, even when this object's types selected nothing to
    // read.
    in.seek(start + record_size);
    return obj;
}

bool validate_object_rw(object& obj, int num_segments)
{
    // Only these two faults refuse an object; what follows repairs it instead. The model number
    // counts only for an object that stores a model.
    if (!has_known_id(obj) || !can_be_drawn(obj))
        return false;

    // An object with an unfit controller stays in the mine, but nothing controls it.
    if (!can_be_run(obj))
        obj.control_type = CT_NONE;
    if (obj.movement_type == MT_PHYSICS && !can_fly(obj))
        obj.movement_type = MT_NONE;
    // Only powerups and robots can be held inside an object; with a count of 0 any other content
    // type has no effect.
    if (obj.contains_type != OBJ_POWERUP && obj.contains_type != OBJ_ROBOT)
        obj.contains_count = 0;
    // Comes after the controller has been checked, so a reactor that just lost its controller is
    // passed over.
    if (obj.control_type == CT_CNTRLCEN)
        calc_controlcen_gun_points(obj);
    // These run whatever the object's types are, so the parts that its record did not store are
    // put in order too.
    repair_ai_info(obj.ai_info, num_segments);
    repair_references(obj);
    repair_render_info(obj);
    return true;
}
