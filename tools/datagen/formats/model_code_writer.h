// Builds the byte code of a polygon model, one instruction after another. docs/formats.md has the layout.
#pragma once

#include "engine/graphics/model_code.h"
#include "engine/util/byte_stream.h"

#include <map>
#include <vector>

namespace datagen {

struct AssembledModel {
    Bytes code;
    std::map<int, std::size_t> submodel_offsets; // where each submodel's list starts, by its angle number
};

struct TexturedCorner {
    int slot = 0;
    fix u = 0;
    fix v = 0;
};

// One list of instructions, with the lists that it leads to.
class ModelCode {
public:
    ModelCode& points(const std::vector<vms_vector>& points);
    ModelCode& points_at(int first_slot, const std::vector<vms_vector>& points);
    // The colour has 15 bits in a model file, and is a palette index in the game tables.
    ModelCode& flat_polygon(const g3_plane& plane, int color, const std::vector<int>& slots);
    ModelCode& textured_polygon(const g3_plane& plane, int texture, const std::vector<TexturedCorner>& corners);
    ModelCode& sort(const g3_plane& plane, const ModelCode& front, const ModelCode& back);
    // The widths are below 0.5.
    ModelCode& rod(int texture, const vms_vector& bottom, fix bottom_width, const vms_vector& top, fix top_width);
    ModelCode& submodel(int angle_number, const vms_vector& origin, const ModelCode& list);
    // Lights the next textured polygon that is drawn.
    ModelCode& glow(int number);

    // Throws std::length_error when a list lies too far from its caller for a 16-bit offset.
    AssembledModel assemble() const;

private:
    struct Link {
        std::size_t instruction = 0;
        std::size_t field = 0;
        AssembledModel list;
    };

    void write_polygon_head(model_opcode opcode, const g3_plane& plane, int paint, const std::vector<int>& slots);
    void write_link(std::size_t instruction, AssembledModel list);

    ByteWriter out_;
    std::vector<Link> links_;
};

} // namespace datagen
