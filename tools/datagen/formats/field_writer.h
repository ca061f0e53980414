// The counterpart of the game's FieldReader: walked through table_layout, it writes the records.
#pragma once

#include "engine/util/byte_stream.h"
#include "game/assets/field_reader.h"

#include <stdexcept>
#include <string>

namespace datagen {

// Passes each field straight on to the caller's ByteWriter, which it only refers to and which must
// outlive it.
class FieldWriter {
public:
    explicit FieldWriter(ByteWriter& out) : out_(out) {}

    void number(Field type, std::int64_t value)
    {
        // The lowest byte goes first: 0x1234 in a field of two bytes becomes 34 12.
        for (std::size_t i = 0; i < field_size(type); ++i)
            out_.u8(value >> (8 * i));
    }

    void name(std::string_view text, std::size_t width) { out_.text(text, width); }
    void unused(Field type, int count) { out_.fill(field_size(type) * count); }
    void block(ByteView bytes, int /*size*/) { out_.bytes(bytes); }

    void count(int value, std::size_t capacity, const char* what)
    {
        // The cast turns a negative count into a huge number, so that it throws as well.
        if (static_cast<std::size_t>(value) > capacity)
            throw std::length_error(std::string("too many ") + what);
        out_.i32(value);
    }

private:
    ByteWriter& out_;
};

} // namespace datagen
