// The three forms in which an object's place and motion travel over the network and into demos, from the
// coarsest to the exact one. docs/formats.md has their bytes.
#pragma once

#include "engine/util/byte_stream.h"
#include "game/world/objects/object.h"

#include <array>
#include <cstdint>

struct shortpos {
    std::array<std::int8_t, 9> bytemat{}; // the x of rvec, uvec and fvec, then their y, then their z
    std::int16_t xo = 0;                  // from the segment's first corner
    std::int16_t yo = 0;
    std::int16_t zo = 0;
    std::int16_t segment = 0;
    std::int16_t velx = 0;
    std::int16_t vely = 0;
    std::int16_t velz = 0;
};

struct quaternionpos {
    vms_quaternion orient;
    vms_vector pos;
    vms_vector vel;
    vms_vector rotvel;
};

struct uncompressedpos {
    vms_matrix orient;
    vms_vector pos;
    vms_vector vel;
    vms_vector rotvel;
};

shortpos create_shortpos(const object& obj);
quaternionpos create_quaternionpos(const object& obj);
uncompressedpos create_uncompressedpos(const object& obj);

// Sets orientation, position and velocity, but neither links the object nor sets its segment. False, and nothing
// changes, when the record's segment is not in the mine.
bool unpack_shortpos(object& obj, const shortpos& packed);

// The same, and links the object into the record's segment.
bool extract_shortpos(object& obj, const shortpos& packed);

// These carry no segment and return what update_object_seg() says.
bool extract_quaternionpos(object& obj, const quaternionpos& packed);
bool extract_uncompressedpos(object& obj, const uncompressedpos& packed);

shortpos read_shortpos(ByteReader& in);
quaternionpos read_quaternionpos(ByteReader& in);
uncompressedpos read_uncompressedpos(ByteReader& in);

void write_shortpos(const shortpos& packed, ByteWriter& out);
void write_quaternionpos(const quaternionpos& packed, ByteWriter& out);
void write_uncompressedpos(const uncompressedpos& packed, ByteWriter& out);
