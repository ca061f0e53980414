/*
 * Copies the parts of an object record between memory and a byte stream, and judges whether a
 * loaded object's numbers fit the game's tables. Each reader takes the fields in the order in
 * which its writer puts them out, so the two must change together, and old files stop loading if
 * they do. Doubtful input passes through the readers as it is. The repair and the three has_
 * checks work afterwards, on the filled record, and need the game's tables to be loaded.
 */
#include "game/world/objects/object_fields.h"

#include "engine/util/bounds.h"
#include "game/assets/clip_ids.h"
#include "game/assets/clips.h"
#include "game/assets/object_info.h"
#include "game/assets/robot_info.h"
#include "game/assets/weapon_info.h"
#include "game/state/player.h"

physics_info read_physics_info(ByteReader& in)
{
    // Braces evaluate their initializers from left to right, so the reads happen in the order
    // written here. Arguments in ordinary parentheses would have no such guarantee.
    return {.velocity = in.vector(),
            .thrust = in.vector(),
            .mass = in.i32(),
            .drag = in.i32(),
            .brakes = in.i32(),
            .rotvel = in.vector(),
            .rotthrust = in.vector(),
            .turnroll = in.i16(),
            .flags = in.u16()};
}

void write_physics_info(const physics_info& physics, ByteWriter& out)
{
    out.vector(physics.velocity);
    out.vector(physics.thrust);
    out.i32(physics.mass);
    out.i32(physics.drag);
    out.i32(physics.brakes);
    out.vector(physics.rotvel);
    out.vector(physics.rotthrust);
    out.i16(physics.turnroll);
    out.u16(physics.flags);
}

void read_ai_basics(object_ai_info& ai, ByteReader& in)
{
    ai.behavior = ai_behavior{in.u8()};
    ai.current_gun = in.i8();
    ai.current_state = ai_state{in.i8()};
    ai.goal_state = ai_state{in.i8()};
    // The order of both lists is the order in the file. One byte of behavior, eleven more and four
    // 16-bit numbers make the 20; the members after cur_path_index keep what they held.
    for (std::int8_t* field : {&ai.path_dir, &ai.submode, &ai.goal_side, &ai.cloaked, &ai.skip_ai_count,
                               &ai.remote_owner, &ai.remote_slot, &ai.spare})
        *field = in.i8();
    for (std::int16_t* field : {&ai.hide_segment, &ai.hide_index, &ai.path_length, &ai.cur_path_index})
        *field = in.i16();
}

void write_ai_basics(const object_ai_info& ai, ByteWriter& out)
{
    out.u8(ai.behavior);
    out.i8(ai.current_gun);
    out.i8(ai.current_state);
    out.i8(ai.goal_state);
    for (const std::int8_t field : {ai.path_dir, ai.submode, ai.goal_side, ai.cloaked, ai.skip_ai_count,
                                    ai.remote_owner, ai.remote_slot, ai.spare})
        out.i8(field);
    for (const std::int16_t field : {ai.hide_segment, ai.hide_index, ai.path_length, ai.cur_path_index})
        out.i16(field);
}

polyobj_info read_polyobj_basics(ByteReader& in)
{
    // alt_textures is not in the stream and stays 0.
    polyobj_info polyobj;
    polyobj.model_num = in.i32();
    for (vms_angvec& angles : polyobj.anim_angles)
        angles = in.angles();
    polyobj.subobj_flags = in.i32();
    polyobj.tmap_override = in.i32();
    return polyobj;
}

void write_polyobj_basics(const polyobj_info& polyobj, ByteWriter& out)
{
    out.i32(polyobj.model_num);
    for (const vms_angvec& angles : polyobj.anim_angles)
        out.angles(angles);
    out.i32(polyobj.subobj_flags);
    out.i32(polyobj.tmap_override);
}

vclip_info read_vclip_info(ByteReader& in)
{
    return {.vclip_num = in.i32(), .frametime = in.i32(), .framenum = in.i8()};
}

void write_vclip_info(const vclip_info& clip, ByteWriter& out)
{
    out.i32(clip.vclip_num);
    out.i32(clip.frametime);
    out.i8(clip.framenum);
}

void repair_vclip_info(vclip_info& clip)
{
    // The clip has to be settled first, because the frame is then checked against the length of
    // that clip, the fallback included.
    if (!is_index_of(clip.vclip_num, Vclip) || Vclip[clip.vclip_num].num_frames < 0)
        clip.vclip_num = VCLIP_FALLBACK;
    if (!in_range(clip.framenum, Vclip[clip.vclip_num].num_frames))
        clip.framenum = 0;
}

bool has_known_id(const object& obj)
{
    switch (obj.type) {
    case OBJ_ROBOT:
        return obj.id < N_robot_types;
    case OBJ_WEAPON:
        return obj.id < N_weapon_types;
    case OBJ_POWERUP:
        return obj.id < N_powerup_types;
    case OBJ_PLAYER:
    case OBJ_GHOST:
        // The reactor's ghost keeps a reactor id, which need not be a player number.
        return obj.id < MAX_PLAYERS || is_unused_reactor(obj);
    default:
        // These types have no table here, so only the type number counts: OBJ_COOP (14) passes,
        // OBJ_NONE (255) does not.
        return obj.type < MAX_OBJECT_TYPES;
    }
}

bool has_fitting_controller(const object& obj)
{
    switch (obj.control_type) {
    case CT_NONE:
    case CT_LIGHT:
    case CT_REMOTE:
    case CT_POWERUP:
    case CT_ANIMATED:
        return true;
    case CT_AI:
    case CT_MORPH:
        return obj.type == OBJ_ROBOT;
    case CT_FLYING:
    case CT_SLEW:
        return obj.type == OBJ_PLAYER || obj.type == OBJ_COOP || obj.type == OBJ_GHOST;
    case CT_EXPLOSION:
        return obj.type == OBJ_FIREBALL;
    case CT_WEAPON:
        return obj.type == OBJ_WEAPON;
    case CT_DEBRIS:
        return obj.type == OBJ_DEBRIS;
    case CT_CNTRLCEN:
        return obj.type == OBJ_CNTRLCEN;
    }
    // A byte from a file can hold a number that is no enumerator; it matches no case and ends
    // here.
    return false;
}

bool has_fitting_render_type(const object& obj)
{
    switch (obj.render_type) {
    case RT_NONE:
    case RT_POLYOBJ:
    case RT_MORPH:
    case RT_HOSTAGE:
    case RT_POWERUP:
        return true;
    case RT_FIREBALL:
        return is_index_of(obj.id, Vclip);
    case RT_LASER:
        // The id is used as an index, so has_known_id() must have accepted the object before.
        // Testing the type first keeps the ids of other kinds out of the weapon table.
        return obj.type == OBJ_WEAPON && Weapon_info[obj.id].render_type == WEAPON_RENDER_BLOB;
    case RT_WEAPON_VCLIP:
        return obj.type == OBJ_WEAPON;
    }
    return false;
}
