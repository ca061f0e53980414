/*
 * Writes fields of several kinds to bytes and reads them back, then checks that readers and
 * writers stay within their data and remember a failure.
 */
#include "engine/util/byte_stream.h"

#include <gtest/gtest.h>

#include <array>

TEST(ByteStream, FieldsAreLittleEndianUnlessToldOtherwise)
{
    const Bytes bytes = {0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 'a', 'b', 0, 0, 'c', 'd', 'e', 0};
    ByteWriter out;
    out.i16(-2);
    out.u32(0);
    out.text("ab", 4);
    out.text("cdxx", 2);
    out.terminated_text("e");
    // Offset 2 is just past the i16, where the zero was written to hold the place.
    out.patch_u32(2, 0x12345678);
    EXPECT_EQ(out.to_bytes(), bytes);

    ByteReader in(bytes);
    EXPECT_EQ(in.i16(), -2);
    EXPECT_EQ(in.u32(), 0x12345678U);
    EXPECT_EQ(in.text(4), "ab");
    EXPECT_EQ(in.text(2), "cd");
    EXPECT_EQ(in.terminated_text(), "e");
    EXPECT_TRUE(in.ok() && in.at_end());

    EXPECT_EQ(ByteReader(bytes, std::endian::big).u32(), 0xFEFF7856U);
}

TEST(ByteStream, AReaderThatRanOutStaysFailed)
{
    const Bytes bytes = {1, 2, 3};
    ByteReader in(bytes);
    EXPECT_EQ(in.u32(), 0U);
    // Going back to the start does not clear the failure, so the next read gives 0 and not 1.
    in.seek(0);
    EXPECT_EQ(in.u8(), 0);
    EXPECT_FALSE(in.ok());

    ByteReader unterminated(bytes);
    EXPECT_EQ(unterminated.terminated_text(), "");
    EXPECT_FALSE(unterminated.ok());

    ByteReader huge(bytes);
    huge.skip(1);
    // 1 plus this count wraps round to 0, so a plain sum would seem to fit.
    huge.skip(static_cast<std::size_t>(-1));
    EXPECT_FALSE(huge.ok());
}

TEST(ByteStream, AWriterStaysInsideTheCallersBuffer)
{
    std::array<std::uint8_t, 4> buffer{};
    ByteWriter out{std::span(buffer).first(3)};
    out.u16(0x0201);
    // Only one byte is left, so neither half is written, and the later single byte is refused too.
    out.u16(0x0403);
    out.u8(5);
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{1, 2, 0, 0}));
}
