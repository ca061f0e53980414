/*
 * Writes an object of the running game as a compact demo record and builds an object back from
 * one. The two leading bytes, render type and type, decide through the stores_ functions which
 * fields follow, and both directions ask the same functions. What a record leaves out,
 * derive_fields fills in from the game's tables; the writer runs it too, on a copy, to see the
 * object as the reader will. The reader checks robot ids and model numbers before it uses them as
 * indexes.
 */
#include "game/demo/object_record.h"

#include "engine/util/bounds.h"
#include "game/assets/object_info.h"
#include "game/assets/polymodel.h"
#include "game/assets/robot_info.h"
#include "game/state/game_clock.h"
#include "game/state/player.h"
#include "game/world/objects/object_fields.h"
#include "game/world/objects/packed_position.h"
#include "game/world/robots/boss.h"

#include <algorithm>

namespace {

constexpr fix HOSTAGE_RADIUS = 5_fix;
// A fix has 16 bits of fraction, so the shift leaves sixteenths of a second: 2.5 s is 163840,
// stored as 40 and read back as 163840.
constexpr int LIFE_SHIFT = 12;
constexpr int ENDLESS_LIFE = 255; // odd, and kept: so is any life of 15.9375 s or more

// Which fields a record has

bool ends_after_type(const object& obj)
{
    // Such a record is just two bytes long. A camera's goes on even when it is not drawn.
    return obj.render_type == RT_NONE && obj.type != OBJ_CAMERA;
}

bool stores_orientation(const object& obj)
{
    return has_polyobj_info(obj.render_type) || obj.render_type == RT_HOSTAGE || obj.type == OBJ_CAMERA;
}

// These three take their model from derive_fields: a robot by its id, a player from the ship, and
// clutter with its id as the model number.
bool stores_model(const object& obj)
{
    return obj.type != OBJ_ROBOT && obj.type != OBJ_PLAYER && obj.type != OBJ_CLUTTER;
}

bool stores_control_and_size(const object& obj)
{
    return stores_model(obj) && obj.type != OBJ_HOSTAGE && obj.type != OBJ_POWERUP;
}

bool stores_movement(const object& obj)
{
    return stores_control_and_size(obj) || obj.type == OBJ_POWERUP;
}

bool stores_exact_life(const object& obj)
{
    return obj.type == OBJ_WEAPON && obj.render_type == RT_WEAPON_VCLIP;
}

bool is_model(int model_num)
{
    return in_range(model_num, N_polygon_models);
}

int stored_angle_count(const object& obj)
{
    const int model_num = obj.polyobj_info.model_num;
    // Needs the final model_num, so the reader may ask only once that is known. A number out of
    // range gives 0 instead of an index past Polygon_models.
    if (obj.type == OBJ_PLAYER || obj.type == OBJ_DEBRIS || !is_model(model_num))
        return 0;
    return Polygon_models[model_num].n_models;
}

// What the tables supply

void give_model(object& obj, control_type control, movement_type movement, int model_num)
{
    obj.control_type = control;
    obj.movement_type = movement;
    obj.polyobj_info.model_num = model_num;
    obj.size = is_model(model_num) ? Polygon_models[model_num].rad : 0;
}

// A robot's id must be in its table.
void derive_fields(object& obj)
{
    switch (obj.type) {
    case OBJ_ROBOT:
        give_model(obj, CT_AI, MT_PHYSICS, Robot_info[obj.id].model_num);
        // For a boss, read_state may replace this with the stored byte, so this has to run first.
        obj.ai_info.cloaked = Robot_info[obj.id].cloak_type != 0;
        break;
    case OBJ_PLAYER:
        give_model(obj, CT_NONE, MT_PHYSICS, Player_ship->model_num);
        break;
    case OBJ_CLUTTER:
        give_model(obj, CT_NONE, MT_NONE, obj.id);
        break;
    case OBJ_HOSTAGE:
        obj.control_type = CT_POWERUP;
        obj.movement_type = MT_NONE;
        obj.size = HOSTAGE_RADIUS;
        break;
    case OBJ_POWERUP:
        obj.control_type = CT_POWERUP;
        obj.size = is_index_of(obj.id, Powerup_info) ? Powerup_info[obj.id].size : 0;
        break;
    default:
        break;
    }
}

// Writing

void nd_write_shortpos(const object& obj, ByteWriter& out)
{
    const shortpos packed = create_shortpos(obj);
    if (stores_orientation(obj)) {
        for (const std::int8_t element : packed.bytemat)
            out.i8(element);
    }
    for (const std::int16_t field :
         {packed.xo, packed.yo, packed.zo, packed.segment, packed.velx, packed.vely, packed.velz})
        out.i16(field);
}

void write_state(const object& obj, ByteWriter& out)
{
    if (stores_control_and_size(obj))
        out.u8(obj.control_type);
    if (stores_movement(obj))
        out.u8(obj.movement_type);
    if (stores_control_and_size(obj))
        out.i32(obj.size);
    out.vector(obj.last_pos);
    if (stores_exact_life(obj))
        out.i32(obj.lifeleft);
    else
        out.u8(std::min(obj.lifeleft >> LIFE_SHIFT, ENDLESS_LIFE));
    // A boss counts as cloaked only strictly between the two times. Records of version 5 lack this
    // byte, and read_state does not look for it there.
    if (is_boss(obj))
        out.u8(GameTime64 > Boss_cloak_start_time && GameTime64 < Boss_cloak_end_time);
}

void write_behavior(const object& obj, ByteWriter& out)
{
    if (obj.movement_type == MT_PHYSICS) {
        out.vector(obj.physics_info.velocity);
        out.vector(obj.physics_info.thrust);
    } else if (obj.movement_type == MT_SPINNING) {
        out.vector(obj.spin_rate);
    }

    if (obj.control_type == CT_EXPLOSION) {
        out.i32(obj.explosion_info.spawn_time);
        out.i32(obj.explosion_info.delete_time);
        out.i16(obj.explosion_info.delete_objnum);
    } else if (obj.control_type == CT_LIGHT) {
        out.i32(obj.light_info.intensity);
    }
}

void write_model(const object& obj, ByteWriter& out)
{
    const polyobj_info& model = obj.polyobj_info;
    if (stores_model(obj)) {
        // The reader must know the model before it can tell how many angles follow, so the number
        // comes first.
        out.i32(model.model_num);
        out.i32(model.subobj_flags);
    }
    for (const vms_angvec& angles : std::span(model.anim_angles).first(stored_angle_count(obj)))
        out.angles(angles);
    out.i32(model.tmap_override);
}

// Reading

void read_place(object& obj, DemoInput& in)
{
    shortpos packed;
    if (stores_orientation(obj)) {
        for (std::int8_t& element : packed.bytemat)
            element = in.i8();
    }
    for (std::int16_t* field :
         {&packed.xo, &packed.yo, &packed.zo, &packed.segment, &packed.velx, &packed.vely, &packed.velz})
        *field = in.i16();
    // A position that cannot be unpacked leaves the object without a segment, and does not fail
    // the input.
    obj.segnum = unpack_shortpos(obj, packed) ? packed.segment : std::int16_t{-1};
}

fix life_from_byte(int coarse)
{
    // 254 becomes 15.875 s, while 255 stands for an endless life and not for 15.9375 s.
    return coarse == ENDLESS_LIFE ? IMMORTAL_TIME : coarse << LIFE_SHIFT;
}

void read_state(object& obj, DemoInput& in)
{
    if (stores_control_and_size(obj))
        obj.control_type = control_type{in.u8()};
    if (stores_movement(obj))
        obj.movement_type = movement_type{in.u8()};
    if (stores_control_and_size(obj))
        obj.size = in.i32();
    obj.last_pos = in.vector();
    obj.lifeleft = stores_exact_life(obj) ? in.i32() : life_from_byte(in.u8());
    if (is_boss(obj) && !in.shareware)
        obj.ai_info.cloaked = in.u8() != 0;
}

void read_behavior(object& obj, DemoInput& in)
{
    if (obj.movement_type == MT_PHYSICS) {
        obj.physics_info.velocity = in.vector();
        obj.physics_info.thrust = in.vector();
    } else if (obj.movement_type == MT_SPINNING) {
        obj.spin_rate = in.vector();
    }

    if (obj.control_type == CT_EXPLOSION) {
        obj.explosion_info = read_unattached_explosion(in);
    } else if (obj.control_type == CT_LIGHT) {
        obj.light_info.intensity = in.i32();
    }
}

void read_model(object& obj, DemoInput& in)
{
    polyobj_info& model = obj.polyobj_info;
    if (stores_model(obj)) {
        model.model_num = in.i32();
        model.subobj_flags = in.i32();
    }
    // Without a model the number of angles can be unknown, and with it the end of the record, so
    // the input fails. Debris stores no angles: its record can still be read to the end, and
    // can_be_drawn then drops just that object.
    if (!is_model(model.model_num) && obj.type != OBJ_DEBRIS)
        in.fail();
    for (vms_angvec& angles : std::span(model.anim_angles).first(stored_angle_count(obj)))
        angles = in.angles();
    model.tmap_override = in.i32();
}

// The id must be known.
bool can_be_drawn(const object& obj)
{
    return has_polyobj_info(obj.render_type) ? is_model(obj.polyobj_info.model_num) : has_fitting_render_type(obj);
}

void read_rest(object& obj, DemoInput& in)
{
    obj.id = in.u8();
    obj.flags = in.u8();
    obj.signature = in.i16();
    // derive_fields uses the id as an index into Robot_info without a test of its own.
    if (obj.type == OBJ_ROBOT && !in_range(obj.id, N_robot_types)) {
        in.fail();
        return;
    }
    derive_fields(obj);
    read_place(obj, in);
    read_state(obj, in);
    // Depends on the control and movement types, which derive_fields sets for some objects and
    // read_state reads for others, so it comes after both.
    read_behavior(obj, in);
    if (has_polyobj_info(obj.render_type))
        read_model(obj, in);
    if (has_vclip_info(obj.render_type)) {
        // Braces evaluate their parts in order, so the three are read as listed.
        obj.vclip_info = {.vclip_num = in.i32(), .frametime = in.i32(), .framenum = in.i8()};
        repair_vclip_info(obj.vclip_info);
    }
}

} // namespace

void nd_write_object(const object& obj, ByteWriter& out)
{
    out.u8(obj.render_type);
    out.u8(obj.type);
    if (ends_after_type(obj))
        return;
    out.u8(obj.id);
    out.u8(obj.flags);
    out.i16(obj.signature);
    nd_write_shortpos(obj, out);

    // The fields are chosen by what the reader will take the object for, even while it dies in another shape.
    object stored = obj;
    derive_fields(stored);
    write_state(stored, out);
    write_behavior(stored, out);
    if (has_polyobj_info(stored.render_type))
        write_model(stored, out);
    if (has_vclip_info(stored.render_type))
        write_vclip_info(stored.vclip_info, out);
}

std::optional<object> nd_read_object(DemoInput& in)
{
    object obj;
    obj.attached_obj = -1;
    obj.render_type = render_type{in.u8()};
    obj.type = object_type{in.u8()};
    if (!ends_after_type(obj))
        read_rest(obj, in);
    // Nothing comes back both for a failed input and for an object that cannot be used. in.ok()
    // tells the two apart, and in the second case the next event can still be read.
    if (!in.ok() || !has_known_id(obj) || !can_be_drawn(obj))
        return std::nullopt;
    return obj;
}
