/*
 * Each call appends one instruction to a buffer and returns the same object, so calls can be
 * chained. Instructions that lead to other lists keep an assembled copy of them along with the
 * place of a 16-bit offset. Only assemble() puts those lists behind the code and fills in the
 * offsets, working from the innermost lists outwards.
 */
#include "datagen/formats/model_code_writer.h"

#include <stdexcept>

namespace datagen {

ModelCode& ModelCode::points(const std::vector<vms_vector>& points)
{
    out_.u16(PMOP_POINTS);
    out_.i16(std::ssize(points));
    for (const vms_vector& point : points)
        out_.vector(point);
    return *this;
}

ModelCode& ModelCode::points_at(int first_slot, const std::vector<vms_vector>& points)
{
    out_.u16(PMOP_POINTS_AT);
    out_.i16(std::ssize(points));
    out_.i16(first_slot);
    // Keeps the points, and the instruction after them, on a multiple of four bytes.
    out_.fill(2);
    for (const vms_vector& point : points)
        out_.vector(point);
    return *this;
}

ModelCode& ModelCode::flat_polygon(const g3_plane& plane, int color, const std::vector<int>& slots)
{
    write_polygon_head(PMOP_FLATPOLY, plane, color, slots);
    return *this;
}

ModelCode& ModelCode::textured_polygon(const g3_plane& plane, int texture, const std::vector<TexturedCorner>& corners)
{
    std::vector<int> slots;
    slots.reserve(corners.size());
    for (const TexturedCorner& corner : corners)
        slots.push_back(corner.slot);
    write_polygon_head(PMOP_TMAPPOLY, plane, texture, slots);
    // These follow the padding of the polygon's head, in the same order as the slots. The third
    // component is only a filler.
    for (const TexturedCorner& corner : corners)
        out_.vector({corner.u, corner.v, 0});
    return *this;
}

ModelCode& ModelCode::sort(const g3_plane& plane, const ModelCode& front, const ModelCode& back)
{
    const std::size_t start = out_.size();
    out_.u16(PMOP_SORTNORM);
    out_.fill(2);
    out_.vector(plane.normal);
    out_.vector(plane.point);
    // Both offsets count from the start of this instruction, not from their own fields. The front
    // list is linked first.
    write_link(start, front.assemble());
    write_link(start, back.assemble());
    return *this;
}

ModelCode& ModelCode::rod(int texture, const vms_vector& bottom, fix bottom_width, const vms_vector& top, fix top_width)
{
    out_.u16(PMOP_ROD);
    out_.i16(texture);
    out_.vector(top);
    out_.i32(bottom_width);
    out_.vector(bottom);
    out_.i32(top_width);
    return *this;
}

ModelCode& ModelCode::submodel(int angle_number, const vms_vector& origin, const ModelCode& list)
{
    AssembledModel assembled = list.assemble();
    // The submodel's own list starts at 0 in its assembled code. Each enclosing assemble() adds
    // the place where it puts that code.
    assembled.submodel_offsets[angle_number] = 0;

    const std::size_t start = out_.size();
    out_.u16(PMOP_SUBMODEL);
    out_.i16(angle_number);
    out_.vector(origin);
    write_link(start, std::move(assembled));
    out_.fill(2);
    return *this;
}

ModelCode& ModelCode::glow(int number)
{
    out_.u16(PMOP_GLOW);
    out_.i16(number);
    return *this;
}

AssembledModel ModelCode::assemble() const
{
    AssembledModel model;
    // Works on a copy, so the list can be extended and assembled again afterwards.
    ByteWriter out = out_;
    out.u16(PMOP_END);
    out.fill(2);
    for (const Link& link : links_) {
        // The linked list goes to the current end of the code. An instruction at 100 whose list
        // lands at 400 gets 300, and a submodel at 20 within that list is recorded at 420.
        const std::size_t distance = out.size() - link.instruction;
        if (distance > INT16_MAX)
            throw std::length_error("a model's list lies too far from its caller");
        out.patch_u16(link.field, static_cast<std::int64_t>(distance));
        for (const auto& [number, offset] : link.list.submodel_offsets)
            model.submodel_offsets[number] = out.size() + offset;
        out.bytes(link.list.code);
    }
    model.code = out.to_bytes();
    return model;
}

void ModelCode::write_polygon_head(model_opcode opcode, const g3_plane& plane, int paint, const std::vector<int>& slots)
{
    out_.u16(opcode);
    out_.i16(std::ssize(slots));
    // The point comes before the normal here, while sort() writes them the other way round.
    out_.vector(plane.point);
    out_.vector(plane.normal);
    out_.i16(paint);
    for (const int slot : slots)
        out_.i16(slot);
    // All fields have even sizes, so the remainder is 0 or 2, and adding that many bytes reaches a
    // multiple of four.
    out_.fill(out_.size() % 4);
}

void ModelCode::write_link(std::size_t instruction, AssembledModel list)
{
    // The field's place is taken before the zero is written, so that assemble() can patch that
    // zero.
    links_.push_back({instruction, out_.size(), std::move(list)});
    out_.i16(0);
}

} // namespace datagen
