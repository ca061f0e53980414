// The pieces of an object that level files and saved games store alike, read and written field by field.
// The readers check nothing; a short read is left to the ByteReader's ok().
#pragma once

#include "engine/util/byte_stream.h"
#include "game/world/objects/object.h"

// 64 bytes, in the order of the record.
physics_info read_physics_info(ByteReader& in);
void write_physics_info(const physics_info& physics, ByteWriter& out);

// 20 bytes: the record from behavior to cur_path_index.
void read_ai_basics(object_ai_info& ai, ByteReader& in);
void write_ai_basics(const object_ai_info& ai, ByteWriter& out);

// 72 bytes: the record without alt_textures.
polyobj_info read_polyobj_basics(ByteReader& in);
void write_polyobj_basics(const polyobj_info& polyobj, ByteWriter& out);

// 9 bytes.
vclip_info read_vclip_info(ByteReader& in);
void write_vclip_info(const vclip_info& clip, ByteWriter& out);

// 10 bytes, as levels and demos store it: they keep no attachments. From a ByteReader or a demo's input.
template <typename Input>
explosion_info read_unattached_explosion(Input& in)
{
    return {.spawn_time = in.i32(),
            .delete_time = in.i32(),
            .delete_objnum = in.i16(),
            .attach_parent = -1,
            .prev_attach = -1,
            .next_attach = -1};
}

// A clip or a frame that the game's data lacks becomes one that it has.
void repair_vclip_info(vclip_info& clip);

// Where a boss takes the reactor's place, the reactor stays as a ghost that keeps its id and its controller.
inline bool is_unused_reactor(const object& obj)
{
    return obj.type == OBJ_GHOST && obj.control_type == CT_CNTRLCEN;
}

// Whether the type exists, and the id is in the table of that type.
bool has_known_id(const object& obj);

// Most controllers look the object's id up in the table of their own kind, and must not run another.
bool has_fitting_controller(const object& obj);

// Likewise the ways of drawing that go by the id, which must be known. An unknown way fits no object.
bool has_fitting_render_type(const object& obj);

constexpr bool has_polyobj_info(render_type type)
{
    return type == RT_POLYOBJ || type == RT_MORPH;
}

constexpr bool has_vclip_info(render_type type)
{
    return type == RT_FIREBALL || type == RT_HOSTAGE || type == RT_POWERUP || type == RT_WEAPON_VCLIP;
}
