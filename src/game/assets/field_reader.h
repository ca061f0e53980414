// Reads the fields of a data file that the game cannot do without: running out of bytes is fatal, and the message
// names the file.
#pragma once

#include "engine/util/byte_stream.h"

#include <string>
#include <string_view>

enum class Field { byte, int16, int32, fixed, angle };

constexpr std::size_t field_size(Field type)
{
    return type == Field::byte ? 1 : type == Field::int16 || type == Field::angle ? 2 : 4;
}

class FieldReader {
public:
    FieldReader(ByteView bytes, std::string_view filename) : bytes_(bytes), filename_(filename) {}

    // A byte comes back unsigned, all else signed.
    int read(Field type);

    template <typename Value>
    void number(Field type, Value& value)
    {
        value = static_cast<Value>(read(type));
    }

    void name(auto& text, std::size_t width)
    {
        text = bytes_.text(width);
        check(Field::byte);
    }

    void unused(Field type, int count);
    // The number of entries in a table; one that the table cannot hold is fatal.
    void count(int& value, std::size_t capacity, const char* what);
    void block(Bytes& destination, int size);

    // For reads whose failure the caller deals with.
    ByteReader& bytes() { return bytes_; }
    const std::string& filename() const { return filename_; }

private:
    void check(Field type) const;

    ByteReader bytes_;
    std::string filename_;
};
