/*
 * Builds IFF files out of nested chunks whose lengths are filled in once their contents are
 * written. A still picture is one form; an animation wraps a full first picture and then one form
 * of changes for each later frame. Each of those is worked out against the frame just before it,
 * so the order of the frames matters.
 */
#include "datagen/formats/iff_writer.h"

#include <algorithm>

namespace datagen {
namespace {

constexpr int MASKING_NONE = 0;
constexpr int MASKING_TRANSPARENT_COLOR = 2;
constexpr std::size_t ANIMATION_HEADER_SIZE = 40;
// Marks a step that leaves pixels alone. The low seven bits hold the count, which is why no step
// is longer than 127.
constexpr int DELTA_SKIP = 0x80;
constexpr std::size_t LONGEST_DELTA_STEP = 127;

// `write_contents` adds the chunk's data to `out`.
void write_chunk(ByteWriter& out, std::string_view tag, const auto& write_contents)
{
    out.bytes(bytes_of(tag));
    // Holds the place of the length, which is known only after the contents are written.
    out.u32(0);
    const std::size_t start = out.size();
    write_contents();
    const std::size_t length = out.size() - start;
    out.patch_u32(start - sizeof(std::uint32_t), static_cast<std::int64_t>(length));
    // Chunks start at even offsets. The pad byte is not in the chunk's own length, but it does
    // count in that of the chunk around it: 5 bytes of data give a length of 5 and take up 6.
    out.fill(length % 2);
}

void write_form(ByteWriter& out, std::string_view type, const auto& write_chunks)
{
    write_chunk(out, "FORM", [&] {
        out.bytes(bytes_of(type));
        write_chunks();
    });
}

void write_header(ByteWriter& out, const IndexedPicture& picture, std::optional<std::uint8_t> transparent_color)
{
    out.i16(picture.width);
    out.i16(picture.height);
    out.fill(4); // x and y
    out.u8(8);   // planes
    out.u8(transparent_color ? MASKING_TRANSPARENT_COLOR : MASKING_NONE);
    out.fill(2); // no compression, and a pad byte
    // Without a transparent colour this is 0 too; the masking byte above tells the two cases
    // apart.
    out.u16(transparent_color.value_or(0));
    out.fill(2, 1); // square pixels
    out.i16(picture.width);
    out.i16(picture.height);
}

void write_picture(ByteWriter& out, const IndexedPicture& picture, std::optional<std::uint8_t> transparent_color)
{
    write_form(out, "PBM ", [&] {
        write_chunk(out, "BMHD", [&] { write_header(out, picture, transparent_color); });
        write_chunk(out, "CMAP", [&] { write_wide_palette(out, picture.palette); });
        write_chunk(out, "BODY", [&] {
            for (int y = 0; y < picture.height; ++y) {
                out.bytes(picture.row(y));
                // Rows of the body have an even size, so an odd width gets a zero byte.
                out.fill(picture.width % 2);
            }
        });
    });
}

// Steps of one length keep their number within the byte that counts them, however wide the row.
void write_delta_row(ByteWriter& out, ByteView before, ByteView after)
{
    // The number of steps, rounded up: a row of 300 pixels takes 3 steps, of 127, 127 and 46. The
    // byte is enough for widths up to 255 * 127 = 32385.
    out.u8(static_cast<int>((after.size() + LONGEST_DELTA_STEP - 1) / LONGEST_DELTA_STEP));
    for (std::size_t x = 0; x < after.size(); x += LONGEST_DELTA_STEP) {
        const std::size_t count = std::min(LONGEST_DELTA_STEP, after.size() - x);
        const ByteView pixels = after.subspan(x, count);
        // A step is skipped only when all its pixels are unchanged; a single different one stores
        // the whole step.
        if (std::ranges::equal(pixels, before.subspan(x, count))) {
            out.u8(DELTA_SKIP + static_cast<int>(count));
        } else {
            out.u8(static_cast<int>(count));
            out.bytes(pixels);
        }
    }
}

void write_delta_frame(ByteWriter& out, const IndexedPicture& before, const IndexedPicture& after)
{
    write_form(out, "PBM ", [&] {
        write_chunk(out, "ANHD", [&] { out.fill(ANIMATION_HEADER_SIZE); });
        write_chunk(out, "DLTA", [&] {
            out.u32(0);
            for (int y = 0; y < after.height; ++y)
                write_delta_row(out, before.row(y), after.row(y));
        });
    });
}

} // namespace

Bytes write_iff(const IndexedPicture& picture, std::optional<std::uint8_t> transparent_color)
{
    ByteWriter out(std::endian::big);
    // IFF numbers have their high byte first.
    write_picture(out, picture, transparent_color);
    return out.to_bytes();
}

Bytes write_iff_animation(std::span<const IndexedPicture> frames, std::optional<std::uint8_t> transparent_color)
{
    ByteWriter out(std::endian::big);
    write_form(out, "ANIM", [&] {
        // There must be at least one frame. This one alone carries the header and the palette.
        write_picture(out, frames.front(), transparent_color);
        for (std::size_t i = 1; i < frames.size(); ++i)
            write_delta_frame(out, frames[i - 1], frames[i]);
    });
    return out.to_bytes();
}

} // namespace datagen
