/*
 * Checks model byte code before it is walked, since ModelInstruction reads without bounds. For
 * each instruction, check_list first proves that it lies within the data and only then looks at
 * its fields; sorting nodes and submodels send it recursively into the lists they name. The first
 * fault found ends the whole check and comes back as a text, while an empty string means that the
 * list passed.
 */
#include "engine/graphics/model_code.h"

#include "engine/util/bounds.h"

namespace {

using Fault = std::string_view;

constexpr Fault OUT_OF_DATA = "an instruction lies outside the model data";
constexpr std::ptrdiff_t OPCODE_SIZE = 2;
constexpr std::ptrdiff_t OPCODE_AND_COUNT_SIZE = 4;
constexpr int MAX_LIST_NESTING = 1000; // keeps the walkers' recursion within the call stack

// Passed by value, so each branch counts its own depth and nothing has to be undone on return.
struct Nesting {
    int lists = 0;
    int submodels = 0;
};

class ModelChecker {
public:
    // One step for each byte is ample for lists that are walked once, because an instruction takes
    // at least two bytes: 100 bytes hold at most 50.
    ModelChecker(std::span<const std::uint8_t> model_data, int texture_count)
        : model_data_(model_data), texture_count_(texture_count), steps_left_(model_data.size())
    {
    }

    Fault check_list(std::ptrdiff_t position, Nesting nesting)
    {
        if (nesting.submodels > MAX_SUBMODEL_NESTING || nesting.lists > MAX_LIST_NESTING)
            return "its lists are nested too deeply";
        for (;;) {
            if (!holds(position, OPCODE_SIZE))
                return OUT_OF_DATA;
            // Lists that share their sublists could otherwise take exponential time to walk.
            if (steps_left_-- == 0)
                return "its lists lead to each other over and over";
            const ModelInstruction instruction({model_data_, static_cast<std::size_t>(position)});
            // Accepted before check_extent, which wants four bytes, because an end mark has only
            // two and may be the last thing in the data.
            if (instruction.opcode() == PMOP_END)
                return {};
            if (const Fault fault = check_extent(instruction, position); !fault.empty())
                return fault;
            if (const Fault fault = check_fields(instruction, position, nesting); !fault.empty())
                return fault;
            position += instruction.size();
        }
    }

private:
    bool holds(std::ptrdiff_t position, std::ptrdiff_t size) const
    {
        // A backward jump can make the position negative, and a position past the end makes the
        // difference negative; both are refused.
        return position >= 0 && size <= std::ssize(model_data_) - position;
    }

    Fault check_extent(ModelInstruction instruction, std::ptrdiff_t position) const
    {
        if (instruction.opcode() > PMOP_GLOW)
            return "an opcode is unknown";
        if (!holds(position, OPCODE_AND_COUNT_SIZE))
            return OUT_OF_DATA;
        const int count = instruction.count();
        const model_opcode opcode = instruction.opcode();
        // A count of -1 would give a size of 4 - 12 = -8 and send the walk backwards.
        if ((opcode == PMOP_POINTS || opcode == PMOP_POINTS_AT) && count < 0)
            return "a point count is negative";
        if ((opcode == PMOP_FLATPOLY || opcode == PMOP_TMAPPOLY) &&
            (count < MIN_POLYGON_POINTS || count > MAX_POLYGON_POINTS))
            return "a polygon has too few or too many corners";
        // A flat polygon of 4 or 5 corners takes 32 + 2 * 4 = 40 bytes, so an even count leaves
        // two spare bytes behind the corners.
        return holds(position, instruction.size()) ? Fault() : OUT_OF_DATA;
    }

    Fault check_fields(ModelInstruction instruction, std::ptrdiff_t position, Nesting nesting)
    {
        switch (instruction.opcode()) {
        case PMOP_POINTS:
        case PMOP_POINTS_AT:
            if (instruction.first_slot() < 0 || instruction.first_slot() + instruction.count() > MAX_MODEL_POINTS)
                return "a point slot is out of range";
            return {};
        case PMOP_FLATPOLY:
            return check_corners(instruction);
        case PMOP_TMAPPOLY:
            if (const Fault fault = check_texture(instruction.texture()); !fault.empty())
                return fault;
            return check_corners(instruction);
        case PMOP_SORTNORM:
            ++nesting.lists;
            if (const Fault fault = check_list(position + instruction.front_offset(), nesting); !fault.empty())
                return fault;
            return check_list(position + instruction.back_offset(), nesting);
        case PMOP_ROD:
            return check_texture(instruction.rod_bitmap());
        case PMOP_SUBMODEL:
            if (!in_range(instruction.angle_number(), MAX_MODEL_ANGLES))
                return "an angle number is out of range";
            // A submodel counts as a list too, so that mixed nesting is also held to
            // MAX_LIST_NESTING.
            return check_list(position + instruction.submodel_offset(), {nesting.lists + 1, nesting.submodels + 1});
        case PMOP_GLOW:
            return in_range(instruction.glow_number(), MAX_MODEL_GLOWS) ? Fault() : "a glow number is out of range";
        case PMOP_END:
            break;
        }
        return {};
    }

    static Fault check_corners(ModelInstruction polygon)
    {
        for (int i = 0; i < polygon.count(); ++i) {
            if (!in_range(polygon.corner_slot(i), MAX_MODEL_POINTS))
                return "a polygon's point number is out of range";
        }
        return {};
    }

    Fault check_texture(int number) const
    {
        return in_range(number, texture_count_) ? Fault() : "a texture number is out of range";
    }

    std::span<const std::uint8_t> model_data_;
    int texture_count_;
    std::size_t steps_left_;
};

} // namespace

std::string_view g3_model_fault(ModelList list, int texture_count)
{
    // An offset equal to the size passes here, but check_list then finds no room for an opcode.
    // The test also keeps the cast below from turning a huge offset negative.
    if (list.offset > list.model_data.size())
        return OUT_OF_DATA;
    return ModelChecker(list.model_data, texture_count).check_list(static_cast<std::ptrdiff_t>(list.offset), {});
}
