/*
 * Bounds-checked access to byte records, for reading and for writing. Texts are read through
 * bytes(), which fails the whole reader when too little is left. Output goes through extend(),
 * which makes room, or clears ok_ and hands back an empty span, so that its callers then write
 * nothing. Numbers are laid down by patch(), which also fills in fields that were left open
 * earlier.
 */
#include "engine/util/byte_stream.h"

#include <algorithm>

std::string_view ByteReader::text(std::size_t width)
{
    const std::string_view field = text_of(bytes(width));
    return field.substr(0, field.find('\0'));
}

std::string_view ByteReader::terminated_text()
{
    // Without a zero, find() gives npos, the width becomes remaining() + 1 and the read fails.
    // With "ab", a zero and "c" left, length is 2, three bytes are consumed and "ab" is returned.
    const std::size_t length = text_of(bytes_.subspan(position_)).find('\0');
    return text(std::min(length, remaining()) + 1);
}

void ByteReader::seek(std::size_t position)
{
    if (ok_ && position <= bytes_.size())
        position_ = position;
    else
        fail();
}

void ByteWriter::vector(const vms_vector& v)
{
    i32(v.x);
    i32(v.y);
    i32(v.z);
}

void ByteWriter::matrix(const vms_matrix& m)
{
    vector(m.rvec);
    vector(m.uvec);
    vector(m.fvec);
}

void ByteWriter::angles(const vms_angvec& a)
{
    i16(a.p);
    i16(a.b);
    i16(a.h);
}

void ByteWriter::bytes(ByteView bytes)
{
    const std::span<std::uint8_t> room = extend(bytes.size());
    std::copy_n(bytes.begin(), room.size(), room.begin());
}

void ByteWriter::fill(std::size_t count, std::uint8_t value)
{
    std::ranges::fill(extend(count), value);
}

void ByteWriter::text(std::string_view text, std::size_t width)
{
    text = text.substr(0, width);
    bytes(bytes_of(text));
    fill(width - text.size());
}

void ByteWriter::terminated_text(std::string_view text)
{
    bytes(bytes_of(text));
    u8(0);
}

void ByteWriter::clear()
{
    size_ = 0;
    ok_ = true;
}

std::span<std::uint8_t> ByteWriter::extend(std::size_t count)
{
    // own_.size() is the room and size_ the part written: with 10 of 16 bytes used, 8 more resize
    // to max(18, 32) = 32.
    if (grows_ && size_ + count > own_.size())
        own_.resize(std::max(size_ + count, 2 * own_.size()));
    ok_ = ok_ && count <= storage().size() - size_;
    if (!ok_)
        return {};
    size_ += count;
    return storage().subspan(size_ - count, count);
}

void ByteWriter::write(std::int64_t value, std::size_t width)
{
    if (!extend(width).empty())
        patch(size_ - width, value, width);
}

void ByteWriter::patch(std::size_t position, std::int64_t value, std::size_t width)
{
    // Compared in two steps because position + width could wrap around.
    if (position > size_ || width > size_ - position) {
        ok_ = false;
        return;
    }
    const std::span<std::uint8_t> field = storage().subspan(position, width);
    for (std::size_t i = 0; i < width; ++i)
        field[order_ == std::endian::little ? i : width - 1 - i] = static_cast<std::uint8_t>(value >> (8 * i));
}
