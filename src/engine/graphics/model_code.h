// The byte code that holds a polygon model's geometry: its instructions, and the check that it must pass when
// loaded. docs/formats.md has the layout.
#pragma once

#include "engine/graphics/g3.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

enum model_opcode : std::uint16_t {
    PMOP_END = 0,
    PMOP_POINTS = 1,
    PMOP_FLATPOLY = 2,
    PMOP_TMAPPOLY = 3,
    PMOP_SORTNORM = 4,
    PMOP_ROD = 5,
    PMOP_SUBMODEL = 6,
    PMOP_POINTS_AT = 7,
    PMOP_GLOW = 8,
};

constexpr int MAX_MODEL_POINTS = 1000;
constexpr int MAX_MODEL_ANGLES = 10; // one for each submodel
constexpr int MAX_MODEL_GLOWS = 2;
constexpr int MAX_SUBMODEL_NESTING = 4;
constexpr int MIN_POLYGON_POINTS = 3;
constexpr int MAX_POLYGON_POINTS = 25;

// A list of instructions: a whole model at offset 0, or a submodel.
struct ModelList {
    std::span<const std::uint8_t> model_data;
    std::size_t offset = 0;
};

// What is wrong with the list and those that it leads to, or nothing. Only a list without fault may be walked.
std::string_view g3_model_fault(ModelList list, int texture_count);

// Reads one instruction where it lies, without checks. Each group of fields is valid for the opcodes above it.
class ModelInstruction {
public:
    static constexpr std::size_t COLOR_FIELD = 28;

    explicit ModelInstruction(ModelList list) : at_(list.model_data.data() + list.offset) {}

    model_opcode opcode() const { return static_cast<model_opcode>(i16(0)); }
    int size() const;
    ModelInstruction next() const { return ModelInstruction(at_ + size()); }
    ModelInstruction jump(int offset) const { return ModelInstruction(at_ + offset); }
    const std::uint8_t* address() const { return at_; }

    // PMOP_POINTS, PMOP_POINTS_AT and both polygons.
    int count() const { return i16(2); }

    // PMOP_POINTS and PMOP_POINTS_AT.
    int first_slot() const { return opcode() == PMOP_POINTS_AT ? i16(4) : 0; }
    vms_vector point(int i) const { return vector(points_field() + i * VECTOR_SIZE); }

    // PMOP_FLATPOLY and PMOP_TMAPPOLY.
    g3_plane polygon_plane() const { return {vector(4), vector(16)}; }
    int color() const { return i16(COLOR_FIELD); }
    int texture() const { return i16(COLOR_FIELD); }
    int corner_slot(int i) const { return i16(30 + 2 * i); }
    g3_uvl corner_uvl(int i) const
    {
        const vms_vector uvl = vector(corners_end() + i * VECTOR_SIZE);
        return {uvl.x, uvl.y, uvl.z};
    }

    // PMOP_SORTNORM.
    g3_plane dividing_plane() const { return {vector(16), vector(4)}; }
    int front_offset() const { return i16(28); }
    int back_offset() const { return i16(30); }

    // PMOP_ROD. Odd, and kept: each end's width follows the other end's point, and has only 16 bits.
    int rod_bitmap() const { return i16(2); }
    vms_vector rod_top() const { return vector(4); }
    fix rod_bottom_width() const { return i16(16); }
    vms_vector rod_bottom() const { return vector(20); }
    fix rod_top_width() const { return i16(32); }

    // PMOP_SUBMODEL.
    int angle_number() const { return i16(2); }
    vms_vector submodel_origin() const { return vector(4); }
    int submodel_offset() const { return i16(16); }

    // PMOP_GLOW.
    int glow_number() const { return i16(2); }

private:
    static constexpr int VECTOR_SIZE = 12;

    explicit ModelInstruction(const std::uint8_t* at) : at_(at) {}

    int points_field() const { return opcode() == PMOP_POINTS_AT ? 8 : 4; }
    int corners_end() const { return 32 + 2 * (count() & ~1); }

    std::int16_t i16(int field) const { return static_cast<std::int16_t>(at_[field] | at_[field + 1] << 8); }
    fix i32(int field) const { return i16(field + 2) * 0x10000 + static_cast<std::uint16_t>(i16(field)); }
    vms_vector vector(int field) const { return {i32(field), i32(field + 4), i32(field + 8)}; }

    const std::uint8_t* at_;
};

inline int ModelInstruction::size() const
{
    switch (opcode()) {
    case PMOP_POINTS:
    case PMOP_POINTS_AT:
        return points_field() + count() * VECTOR_SIZE;
    case PMOP_FLATPOLY:
        return corners_end();
    case PMOP_TMAPPOLY:
        return corners_end() + count() * VECTOR_SIZE;
    case PMOP_SORTNORM:
        return 32;
    case PMOP_ROD:
        return 36;
    case PMOP_SUBMODEL:
        return 20;
    case PMOP_GLOW:
        return 4;
    case PMOP_END:
        break;
    }
    return 2;
}
