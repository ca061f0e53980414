// The one reader and the one writer through which every file and packet passes, field by field.
// Both are little-endian unless told otherwise, and neither ever steps outside its bytes.
#pragma once

#include "engine/fixmath/vecmat.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView bytes_of(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view text_of(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A read past the end gives zeros and clears ok() for good, so a record is read whole and checked once.
// The reader does not own its bytes; copy it to look ahead.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(ByteView bytes, std::endian order = std::endian::little) : bytes_(bytes), order_(order) {}
    explicit ByteReader(Bytes&&, std::endian = std::endian::little) = delete;

    std::uint8_t u8() { return read<std::uint8_t>(); }
    std::int8_t i8() { return read<std::int8_t>(); }
    std::uint16_t u16() { return read<std::uint16_t>(); }
    std::int16_t i16() { return read<std::int16_t>(); }
    std::uint32_t u32() { return read<std::uint32_t>(); }
    std::int32_t i32() { return read<std::int32_t>(); } // also a fix
    std::int64_t i64() { return read<std::int64_t>(); }

    // Braces evaluate from left to right; the arguments of a call do not.
    vms_vector vector() { return {i32(), i32(), i32()}; }
    vms_matrix matrix() { return {vector(), vector(), vector()}; }
    vms_angvec angles() { return {i16(), i16(), i16()}; }

    // Empty when fewer are left.
    ByteView bytes(std::size_t count)
    {
        if (!ok_ || count > remaining()) {
            fail();
            return {};
        }
        position_ += count;
        return bytes_.subspan(position_ - count, count);
    }

    // A field of this many bytes, up to its first zero if it has one.
    std::string_view text(std::size_t width);
    // A text of any length and its terminator.
    std::string_view terminated_text();

    void skip(std::size_t count) { bytes(count); }
    void seek(std::size_t position);
    void set_byte_order(std::endian order) { order_ = order; }

    // For callers that find a value they cannot accept.
    void fail()
    {
        ok_ = false;
        position_ = bytes_.size();
    }

    bool ok() const { return ok_; }
    bool at_end() const { return remaining() == 0; }
    std::size_t position() const { return position_; }
    std::size_t size() const { return bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - position_; }

private:
    template <typename Integer>
    Integer read()
    {
        const ByteView field = bytes(sizeof(Integer));
        if (field.empty())
            return 0;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < sizeof(Integer); ++i)
            value |= std::uint64_t{field[i]} << (8 * (order_ == std::endian::little ? i : sizeof(Integer) - 1 - i));
        return static_cast<Integer>(value);
    }

    ByteView bytes_;
    std::size_t position_ = 0;
    std::endian order_ = std::endian::little;
    bool ok_ = true;
};

// Writes into memory of its own that grows, or into the caller's buffer without allocating. There a write that does
// not fit is dropped and clears ok() for good. A value wider than its field loses its high bits.
class ByteWriter {
public:
    explicit ByteWriter(std::endian order = std::endian::little) : order_(order) {}
    explicit ByteWriter(std::span<std::uint8_t> buffer) : buffer_(buffer), grows_(false) {}

    void u8(std::int64_t value) { write(value, 1); }
    void i8(std::int64_t value) { write(value, 1); }
    void u16(std::int64_t value) { write(value, 2); }
    void i16(std::int64_t value) { write(value, 2); }
    void u32(std::int64_t value) { write(value, 4); }
    void i32(std::int64_t value) { write(value, 4); }
    void i64(std::int64_t value) { write(value, 8); }

    void vector(const vms_vector& v);
    void matrix(const vms_matrix& m);
    void angles(const vms_angvec& a);

    void bytes(ByteView bytes);
    void fill(std::size_t count, std::uint8_t value = 0);
    // A field of this many bytes, padded with zeros. A text that fills it gets no terminator.
    void text(std::string_view text, std::size_t width);
    void terminated_text(std::string_view text);

    // For a length or an offset that is known only later.
    void patch_u16(std::size_t position, std::int64_t value) { patch(position, value, 2); }
    void patch_u32(std::size_t position, std::int64_t value) { patch(position, value, 4); }

    // Starts again, and keeps the memory.
    void clear();

    bool ok() const { return ok_; }
    std::size_t size() const { return size_; }
    ByteView view() const { return {grows_ ? own_.data() : buffer_.data(), size_}; }
    Bytes to_bytes() const { return {view().begin(), view().end()}; }

private:
    std::span<std::uint8_t> storage() { return grows_ ? std::span(own_) : buffer_; }
    std::span<std::uint8_t> extend(std::size_t count);
    void write(std::int64_t value, std::size_t width);
    void patch(std::size_t position, std::int64_t value, std::size_t width);

    Bytes own_;
    std::span<std::uint8_t> buffer_;
    std::size_t size_ = 0;
    std::endian order_ = std::endian::little;
    bool grows_ = true;
    bool ok_ = true;
};
