// The values that a demo is made of. docs/formats.md describes the file.
// Whatever reads through a DemoInput can also convert: it copies each value, in our byte order, as it is read.
#pragma once

#include "engine/util/byte_stream.h"

constexpr int DEMO_VERSION = 13;
constexpr int DEMO_VERSION_SHAREWARE = 5;

// Like a ByteReader, it gives zeros once it has failed, and a copy of it can look ahead.
class DemoInput {
public:
    DemoInput() = default;
    explicit DemoInput(ByteView file) : in_(file) {}
    // For a file of the other byte order.
    DemoInput(ByteView file, ByteWriter& converted) : in_(file, std::endian::big), converted_(&converted) {}

    std::uint8_t u8() { return pass(in_.u8(), &ByteWriter::u8); }
    std::int8_t i8() { return pass(in_.i8(), &ByteWriter::i8); }
    std::uint16_t u16() { return pass(in_.u16(), &ByteWriter::u16); }
    std::int16_t i16() { return pass(in_.i16(), &ByteWriter::i16); }
    std::uint32_t u32() { return pass(in_.u32(), &ByteWriter::u32); }
    std::int32_t i32() { return pass(in_.i32(), &ByteWriter::i32); }
    vms_vector vector() { return {i32(), i32(), i32()}; }
    vms_angvec angles() { return {i16(), i16(), i16()}; }
    // Points into the file.
    std::string_view string();

    std::uint8_t next_byte() const { return ByteReader(in_).u8(); }
    void seek(std::size_t position) { in_.seek(position); }
    void fail() { in_.fail(); }

    // Odd, and kept: reaching the end is a failure too. A whole demo has a spare last byte that is never played.
    bool ok() const { return in_.ok() && !in_.at_end(); }
    std::size_t position() const { return in_.position(); }
    std::size_t size() const { return in_.size(); }

    bool shareware = false; // version 5, whose records are shorter

private:
    template <typename Integer>
    Integer pass(Integer value, void (ByteWriter::*write)(std::int64_t))
    {
        if (converted_)
            (converted_->*write)(value);
        return value;
    }

    ByteReader in_;
    ByteWriter* converted_ = nullptr;
};

// Cuts the text to what its length byte can count.
void nd_write_string(std::string_view text, ByteWriter& out);
