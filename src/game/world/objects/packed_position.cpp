/*
 * Converts an object's place, orientation and motion to three records and back, and those records
 * to bytes. The short form is lossy and counts from a corner of the object's segment, so both ends
 * need the same mine; the other two hold the full position and no segment. The extract functions
 * also put the object into the right segment list, while unpack_shortpos() leaves that to its
 * caller. Readers and writers share one field order.
 */
#include "game/world/objects/packed_position.h"

#include "game/world/mine/segment.h"

namespace {

// Low bits that a shortpos drops.
constexpr int MATRIX_SHIFT = 9;
// Steps of 1/64 unit; sixteen bits reach 512 units either way.
constexpr int OFFSET_SHIFT = 10;
// Steps of 1/16 unit a second, up to 2048 either way.
constexpr int VELOCITY_SHIFT = 12;

std::int8_t pack_element(fix value)
{
    // 1.0 shifted by 9 gives 128, one more than the byte holds, so it becomes 127 and comes back
    // as 65024 / 65536, about 0.992.
    constexpr std::int8_t ONE = 127;
    if (value >= FIX_ONE)
        return ONE;
    return value <= -FIX_ONE ? std::int8_t{-ONE} : static_cast<std::int8_t>(value >> MATRIX_SHIFT);
}

std::int16_t narrow(fix value, int shift)
{
    // Rounds down, also below zero: -1 stays -1 and widens to -1024 with a shift of 10. Higher
    // bits are cut off, not clamped, so the value must be in range.
    return static_cast<std::int16_t>(value >> shift);
}

vms_vector widen(int x, int y, int z, int shift)
{
    return {x << shift, y << shift, z << shift};
}

const vms_vector& first_corner(int segnum)
{
    return Vertices[Segments[segnum].verts[0]];
}

} // namespace

shortpos create_shortpos(const object& obj)
{
    const auto& [r, u, f] = obj.orient;
    // Measured from the segment that is sent along; the reader needs that number to find the same
    // corner.
    const vms_vector offset = vm_vec_sub(obj.pos, first_corner(obj.segnum));
    const vms_vector& velocity = obj.physics_info.velocity;
    return {.bytemat = {pack_element(r.x), pack_element(u.x), pack_element(f.x), pack_element(r.y), pack_element(u.y),
                        pack_element(f.y), pack_element(r.z), pack_element(u.z), pack_element(f.z)},
            .xo = narrow(offset.x, OFFSET_SHIFT),
            .yo = narrow(offset.y, OFFSET_SHIFT),
            .zo = narrow(offset.z, OFFSET_SHIFT),
            .segment = obj.segnum,
            .velx = narrow(velocity.x, VELOCITY_SHIFT),
            .vely = narrow(velocity.y, VELOCITY_SHIFT),
            .velz = narrow(velocity.z, VELOCITY_SHIFT)};
}

quaternionpos create_quaternionpos(const object& obj)
{
    return {vms_quaternion_from_matrix(obj.orient), obj.pos, obj.physics_info.velocity, obj.physics_info.rotvel};
}

uncompressedpos create_uncompressedpos(const object& obj)
{
    return {obj.orient, obj.pos, obj.physics_info.velocity, obj.physics_info.rotvel};
}

bool unpack_shortpos(object& obj, const shortpos& packed)
{
    // Tested before the number is used as an index and before the object is touched, so a refusal
    // changes nothing.
    if (!is_valid_segment(packed.segment))
        return false;

    // The bytes hold the x of all three axes, then the y, then the z. Axis 0 is therefore made of
    // elements 0, 3 and 6.
    const auto row = [&m = packed.bytemat](int i) { return widen(m[i], m[i + 3], m[i + 6], MATRIX_SHIFT); };
    obj.orient = {row(0), row(1), row(2)};
    obj.pos = vm_vec_add(first_corner(packed.segment), widen(packed.xo, packed.yo, packed.zo, OFFSET_SHIFT));
    // The short form has no rotation speed; the object keeps its own.
    obj.physics_info.velocity = widen(packed.velx, packed.vely, packed.velz, VELOCITY_SHIFT);
    return true;
}

bool extract_shortpos(object& obj, const shortpos& packed)
{
    if (!unpack_shortpos(obj, packed))
        return false;
    // The segment comes with the record, so no search is needed.
    obj_relink(object_number(obj), packed.segment);
    return true;
}

bool extract_quaternionpos(object& obj, const quaternionpos& packed)
{
    return extract_uncompressedpos(obj,
                                   {vms_matrix_from_quaternion(packed.orient), packed.pos, packed.vel, packed.rotvel});
}

bool extract_uncompressedpos(object& obj, const uncompressedpos& packed)
{
    obj.orient = packed.orient;
    obj.pos = packed.pos;
    obj.physics_info.velocity = packed.vel;
    obj.physics_info.rotvel = packed.rotvel;
    // The record names no segment, so it is searched for. When that fails, the object has its new
    // values already but stays linked where it was.
    return update_object_seg(obj);
}

shortpos read_shortpos(ByteReader& in)
{
    shortpos packed;
    for (std::int8_t& element : packed.bytemat)
        element = in.i8();
    for (std::int16_t* field :
         {&packed.xo, &packed.yo, &packed.zo, &packed.segment, &packed.velx, &packed.vely, &packed.velz})
        *field = in.i16();
    return packed;
}

quaternionpos read_quaternionpos(ByteReader& in)
{
    // Braces fix the order of the reads. The four components have to arrive as
    // write_quaternionpos() sends them: w, x, y, z.
    return {{in.i16(), in.i16(), in.i16(), in.i16()}, in.vector(), in.vector(), in.vector()};
}

uncompressedpos read_uncompressedpos(ByteReader& in)
{
    return {in.matrix(), in.vector(), in.vector(), in.vector()};
}

void write_shortpos(const shortpos& packed, ByteWriter& out)
{
    for (const std::int8_t element : packed.bytemat)
        out.i8(element);
    // Seven 16-bit numbers after nine bytes: 23 in all, against 44 for the quaternion form and 72
    // for the uncompressed one.
    for (const std::int16_t field :
         {packed.xo, packed.yo, packed.zo, packed.segment, packed.velx, packed.vely, packed.velz})
        out.i16(field);
}

void write_quaternionpos(const quaternionpos& packed, ByteWriter& out)
{
    for (const std::int16_t component : {packed.orient.w, packed.orient.x, packed.orient.y, packed.orient.z})
        out.i16(component);
    out.vector(packed.pos);
    out.vector(packed.vel);
    out.vector(packed.rotvel);
}

void write_uncompressedpos(const uncompressedpos& packed, ByteWriter& out)
{
    out.matrix(packed.orient);
    out.vector(packed.pos);
    out.vector(packed.vel);
    out.vector(packed.rotvel);
}
