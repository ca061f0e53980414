/*
 * Reads first and checks afterwards: once the byte reader has run out, check ends the game with a
 * message that names the file and the kind of field. No value is therefore handed on before its
 * check.
 */
#include "game/assets/field_reader.h"

#include "engine/util/error.h"

namespace {

const char* short_read_message(Field type)
{
    switch (type) {
    case Field::byte:
        return "Error reading byte in PHYSFSX_readByte()";
    case Field::int16:
        return "Error reading short in PHYSFSX_readShort()";
    case Field::fixed:
        return "Error reading fix in PHYSFSX_readFix()";
    case Field::angle:
        return "Error reading fixang in PHYSFSX_readFixAng()";
    case Field::int32:
        break;
    }
    return "Error reading int in PHYSFSX_readInt()";
}

} // namespace

int FieldReader::read(Field type)
{
    const std::size_t size = field_size(type);
    // An angle is two bytes wide and so takes the signed 16-bit branch.
    const int value = size == 1 ? bytes_.u8() : size == 2 ? bytes_.i16() : bytes_.i32();
    check(type);
    return value;
}

void FieldReader::unused(Field type, int count)
{
    bytes_.skip(field_size(type) * count);
    check(type);
}

void FieldReader::count(int& value, std::size_t capacity, const char* what)
{
    const int stored = read(Field::int32);
    // A count equal to the capacity still fits. The caller's value changes only once the count has
    // passed.
    if (stored < 0 || static_cast<std::size_t>(stored) > capacity)
        Error("%s has %d %s; there is room for %zu", filename_.c_str(), stored, what, capacity);
    value = stored;
}

void FieldReader::block(Bytes& destination, int size)
{
    // The check comes before the copy, so a block cut short never reaches the destination.
    const ByteView stored = bytes_.bytes(static_cast<std::size_t>(size));
    check(Field::byte);
    destination.assign(stored.begin(), stored.end());
}

void FieldReader::check(Field type) const
{
    if (!bytes_.ok())
        Error("%s: %s", filename_.c_str(), short_read_message(type));
}
