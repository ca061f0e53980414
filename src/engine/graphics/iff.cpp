/*
 * Reads IFF pictures and animated brushes into bitmaps of one byte a pixel. A file is read whole,
 * its outer FORM is opened, and the chunks inside are handled in file order, each adding to one
 * picture record: the header makes the bitmap, and the body or a delta fills it. A later frame of
 * an animation starts as a copy of the one before, which its delta then changes. Readers are
 * passed by value to the chunk handlers, so these cannot move the caller's position.
 */
#include "engine/graphics/iff.h"

#include "engine/graphics/wide_palette.h"
#include "engine/util/bounds.h"
#include "engine/util/files.h"

#include <algorithm>
#include <array>

// Both are set by each bitmap header as it is parsed, even one that is then rejected. They
// describe the last header met, so use them before reading another picture.
std::uint8_t iff_transparent_color = 0;
bool iff_has_transparency = false;

namespace {

constexpr std::size_t TAG_SIZE = 4;
constexpr int MAX_PLANES = 8;
constexpr int MAX_PIXELS = 8192 * 8192; // a header of a few bytes could otherwise claim a gigabyte

enum Masking { MASKING_NONE, MASKING_PLANE, MASKING_TRANSPARENT_COLOR };
enum Compression { COMPRESSION_NONE, COMPRESSION_BYTE_RUN };

struct iff_bitmap_header {
    bool planar = false;
    int planes = 0;
    int masking = MASKING_NONE;
    int compression = COMPRESSION_NONE;
    Palette palette;
    gr_bm bitmap; // chunky; without pixels until a header or the previous frame gives it a size
};

// How a BODY holds one row: its colour planes, then any mask plane, each padded to an even length.
struct RowLayout {
    std::size_t plane_width = 0;
    std::size_t color_planes = 0;
    std::size_t mask_planes = 0;

    // A plane of 3 bytes takes 4. With 4 colour planes and a mask, a 20-pixel row then takes 20
    // bytes, and its last colour byte ends at 4 x 3 + 3 = 15.
    std::size_t plane_size() const { return plane_width + plane_width % 2; }
    std::size_t row_size() const { return plane_size() * (color_planes + mask_planes); }
    std::size_t last_color_end() const { return plane_size() * (color_planes - 1) + plane_width; }
};

std::string_view get_sig(ByteReader& in)
{
    return text_of(in.bytes(TAG_SIZE));
}

// The data that follows a tag. A negative length reads as a huge one, and fails `in` like any that is too long.
ByteReader read_chunk_data(ByteReader& in)
{
    return ByteReader(in.bytes(in.u32()), std::endian::big);
}

bool is_picture_type(std::string_view type)
{
    return type == "ILBM" || type == "PBM ";
}

struct Form {
    iff_error error = IFF_OK;
    std::string_view type;
    ByteReader chunks;
    bool whole = false; // it lies within what holds it
};

// Opens a FORM and moves `in` past it. The caller should look at the error first, then the type,
// then `whole`.
Form read_form(ByteReader& in)
{
    Form form;
    if (get_sig(in) != "FORM") {
        form.error = IFF_ERR_NOT_IFF;
        return form;
    }
    // The type is read through a copy, leaving `in` at the length. It is thus known even when the
    // length is wrong, and a file of the wrong kind is reported as such and not as corrupt.
    ByteReader ahead = in;
    ahead.skip(sizeof(std::uint32_t));
    form.type = get_sig(ahead);
    form.chunks = read_chunk_data(in);
    form.chunks.skip(TAG_SIZE);
    form.whole = form.chunks.ok();
    return form;
}

iff_error parse_bmhd(ByteReader in, iff_bitmap_header& picture)
{
    const int w = in.i16();
    const int h = in.i16();
    in.skip(4); // x and y
    picture.planes = in.u8();
    picture.masking = in.u8();
    picture.compression = in.u8();
    in.skip(1);
    // The file stores 16 bits, of which the low byte is the palette index.
    iff_transparent_color = static_cast<std::uint8_t>(in.u16());
    iff_has_transparency = picture.masking == MASKING_TRANSPARENT_COLOR;
    in.skip(6); // the aspect and the page size

    if (picture.masking > MASKING_TRANSPARENT_COLOR)
        return IFF_ERR_MASK;
    if (!in.ok() || w <= 0 || h <= 0)
        return IFF_ERR_CORRUPT;
    // The bitmap exists already when the previous frame was copied. Its pixels are needed for the
    // delta, so the header may only confirm the size.
    if (picture.bitmap.data)
        return w == picture.bitmap.w && h == picture.bitmap.h ? IFF_OK : IFF_ERR_SIZE;
    // Both sides come from signed 16-bit values, so the product is at most 32767 x 32767 and fits
    // an int.
    if (w * h > MAX_PIXELS)
        return IFF_ERR_MEMORY;
    picture.bitmap = gr_create_bitmap(w, h);
    return IFF_OK;
}

iff_error parse_cmap(ByteReader in, iff_bitmap_header& picture)
{
    // Three bytes a colour. A short map is allowed, and the colours it leaves out keep the white
    // set by iff_parse_bitmap.
    const std::size_t count = in.size() / 3;
    if (count > picture.palette.size())
        return IFF_ERR_CORRUPT;
    read_wide_palette(in, std::span(picture.palette).first(count));
    return IFF_OK;
}

// One ByteRun1 step.
void unpack_run(ByteReader& in, Bytes& out)
{
    // A control of 2 copies the next 3 bytes, -4 repeats the next byte 5 times, and -128 does
    // nothing.
    const std::int8_t control = in.i8();
    if (control >= 0) {
        const ByteView literal = in.bytes(static_cast<std::size_t>(control) + 1);
        out.insert(out.end(), literal.begin(), literal.end());
    } else if (control != INT8_MIN) {
        out.insert(out.end(), static_cast<std::size_t>(1 - control), in.u8());
    }
}

// The rows as RowLayout describes them. What follows the last row's last colour byte may be missing.
std::optional<Bytes> unpack_rows(ByteReader in, int compression, const RowLayout& layout, std::size_t height)
{
    // Ten rows of 20 bytes whose last colour byte ends at 15 make a full size of 200 and a least
    // size of 195.
    const std::size_t full_size = layout.row_size() * height;
    const std::size_t least_size = full_size - layout.row_size() + layout.last_color_end();
    const std::size_t most_left_over = 1 + layout.mask_planes;

    Bytes rows;
    if (compression == COMPRESSION_NONE) {
        const ByteView stored = in.bytes(std::min(full_size, in.size()));
        rows.assign(stored.begin(), stored.end());
    } else if (compression == COMPRESSION_BYTE_RUN) {
        // Up to the least size every byte is needed. After that, unpacking goes on only while more
        // input remains than may be left over, so that a pad byte is not taken for a control byte.
        while (!in.at_end() &&
               (rows.size() < least_size || (rows.size() < full_size && in.remaining() > most_left_over)))
            unpack_run(in, rows);
    }
    // Also catches a run that spills past the last row, and an unknown compression, which leaves
    // `rows` empty.
    if (!in.ok() || in.remaining() > most_left_over || rows.size() < least_size || rows.size() > full_size)
        return std::nullopt;
    return rows;
}

// Plane k gives bit k of each pixel, the leftmost pixel in a byte's top bit.
void convert_ilbm_to_pbm(ByteView planes, const RowLayout& layout, std::span<std::uint8_t> row)
{
    for (std::size_t x = 0; x < row.size(); ++x) {
        int pixel = 0;
        // Pixel 10 is in byte 1 of each plane, at bit 5: 10 / 8 is 1, and 7 - 10 % 8 is 5.
        for (std::size_t plane = 0; plane < layout.color_planes; ++plane)
            pixel |= (planes[plane * layout.plane_size() + x / 8] >> (7 - x % 8) & 1) << plane;
        row[x] = static_cast<std::uint8_t>(pixel);
    }
}

iff_error parse_body(ByteReader in, iff_bitmap_header& picture)
{
    const gr_bm& bm = picture.bitmap;
    // A body needs the size from a header or previous frame. The plane count matters only to
    // planar pictures, where zero would make last_color_end() wrap around.
    if (!bm.data || (picture.planar && (picture.planes < 1 || picture.planes > MAX_PLANES)))
        return IFF_ERR_CORRUPT;
    const RowLayout layout{.plane_width = static_cast<std::size_t>(picture.planar ? (bm.w + 7) / 8 : bm.w),
                           .color_planes = static_cast<std::size_t>(picture.planar ? picture.planes : 1),
                           .mask_planes = picture.masking == MASKING_PLANE ? 1U : 0U};
    const std::optional<Bytes> rows = unpack_rows(in, picture.compression, layout, bm.h);
    if (!rows)
        return IFF_ERR_CORRUPT;

    for (int y = 0; y < bm.h; ++y) {
        // Rows are a full row_size() apart, but the view stops at the last colour byte. This drops
        // the mask plane and the padding, and stays inside `rows` when the tail of the last row is
        // missing.
        const ByteView stored = ByteView(*rows).subspan(y * layout.row_size(), layout.last_color_end());
        if (picture.planar)
            convert_ilbm_to_pbm(stored, layout, gr_bitmap_row(bm, y));
        else
            std::ranges::copy(stored, gr_bitmap_row(bm, y).begin());
    }
    return IFF_OK;
}

// The steps must cover the row, and may cover one pad position beyond it.
bool apply_delta_row(ByteReader& in, std::span<std::uint8_t> row)
{
    constexpr std::size_t RUN = 0;
    constexpr std::size_t LONGEST_LITERAL = 0x80; // above it, a code skips pixels

    std::size_t x = 0;
    for (int steps = in.u8(); steps > 0; --steps) {
        const std::size_t code = in.u8();
        // `x` counts every position a step claims, even past the end, while writes are cut to what
        // is left of the row. An overlong row is therefore harmless here and refused at the end.
        const std::span<std::uint8_t> rest = row.subspan(std::min(x, row.size()));
        if (code > LONGEST_LITERAL) {
            x += code - LONGEST_LITERAL;
        } else if (code == RUN) {
            const std::size_t count = in.u8();
            std::fill_n(rest.begin(), std::min(count, rest.size()), in.u8());
            x += count;
        } else {
            const ByteView literal = in.bytes(code);
            std::copy_n(literal.begin(), std::min(literal.size(), rest.size()), rest.begin());
            x += code;
        }
    }
    return in.ok() && (x == row.size() || x == row.size() + 1);
}

iff_error parse_delta(ByteReader in, const gr_bm& bm)
{
    if (!bm.data)
        return IFF_ERR_CORRUPT;
    in.skip(4);
    for (int y = 0; y < bm.h; ++y) {
        if (!apply_delta_row(in, gr_bitmap_row(bm, y)))
            return IFF_ERR_CORRUPT;
    }
    // One spare byte may follow the last row.
    return in.remaining() <= 1 ? IFF_OK : IFF_ERR_CORRUPT;
}

// Copies the frame so that the delta can change it without touching `previous`. The copy holds one
// byte a pixel, so the picture stops being planar. A first frame has nothing to start from and
// fails.
iff_error start_from_previous_frame(const gr_bm* previous, iff_bitmap_header& picture)
{
    if (!previous)
        return IFF_ERR_CORRUPT;
    picture.planar = false;
    picture.bitmap = gr_create_bitmap(previous->w, previous->h);
    std::copy_n(previous->data, previous->w * previous->h, picture.bitmap.data);
    return IFF_OK;
}

iff_error iff_parse_ilbm_pbm(ByteReader chunks, const gr_bm* previous, iff_bitmap_header& picture)
{
    while (!chunks.at_end()) {
        const std::string_view tag = get_sig(chunks);
        const ByteReader data = read_chunk_data(chunks);
        // Chunks start at even offsets: one of 5 bytes is followed by a pad byte that its length
        // does not count.
        chunks.skip(data.size() % 2);

        iff_error error = IFF_OK;
        // Checked before the tag, so no handler gets a chunk that runs past its FORM. Tags not
        // listed below are passed over.
        if (!chunks.ok())
            error = IFF_ERR_CORRUPT;
        else if (tag == "BMHD")
            error = parse_bmhd(data, picture);
        else if (tag == "CMAP")
            error = parse_cmap(data, picture);
        else if (tag == "BODY")
            error = parse_body(data, picture);
        else if (tag == "ANHD")
            error = start_from_previous_frame(previous, picture);
        else if (tag == "DLTA")
            error = parse_delta(data, picture.bitmap);
        if (error != IFF_OK)
            return error;
    }
    return picture.bitmap.data ? IFF_OK : IFF_ERR_CORRUPT;
}

// Reads the FORM that comes next: a picture, or the frame that follows `previous`.
iff_error iff_parse_bitmap(ByteReader& in, const gr_bm* previous, gr_bm& bm, Palette* palette)
{
    const Form form = read_form(in);
    if (form.error != IFF_OK)
        return form.error;
    if (!is_picture_type(form.type))
        return form.type == "ANIM" ? IFF_ERR_IS_ANIM : IFF_ERR_FORM_TYPE;
    if (!form.whole)
        return IFF_ERR_CORRUPT;

    iff_bitmap_header picture;
    picture.planar = form.type == "ILBM";
    // White until a colour map replaces it.
    picture.palette.fill({PALETTE_MAX_VALUE, PALETTE_MAX_VALUE, PALETTE_MAX_VALUE});
    if (const iff_error error = iff_parse_ilbm_pbm(form.chunks, previous, picture))
        return error;
    // The caller's bitmap and palette are written only after the whole picture has parsed.
    bm = std::move(picture.bitmap);
    if (palette)
        *palette = picture.palette;
    return IFF_OK;
}

} // namespace

iff_error iff_read_bitmap(std::string_view filename, gr_bm& bm, Palette* palette)
{
    // Emptied first, so a failed read leaves no old picture behind.
    bm = {};
    const std::optional<Bytes> file = read_whole_file(filename);
    if (!file)
        return IFF_ERR_OPEN;
    ByteReader in(*file, std::endian::big);
    return iff_parse_bitmap(in, nullptr, bm, palette);
}

// Frames read before an error stay in `frames`; the caller has to check the result.
iff_error iff_read_animbrush(std::string_view filename, std::vector<gr_bm>& frames, int max_frames, Palette* palette)
{
    frames.clear();
    const std::optional<Bytes> file = read_whole_file(filename);
    if (!file)
        return IFF_ERR_OPEN;
    ByteReader in(*file, std::endian::big);
    Form animation = read_form(in);
    if (animation.error != IFF_OK)
        return animation.error;
    if (animation.type != "ANIM")
        return is_picture_type(animation.type) ? IFF_ERR_NOT_ANIM : IFF_ERR_FORM_TYPE;
    if (!animation.whole)
        return IFF_ERR_CORRUPT;

    while (!animation.chunks.at_end()) {
        // Tested only when another frame follows, so an animation of exactly max_frames is
        // accepted.
        if (std::ssize(frames) >= max_frames)
            return IFF_ERR_TOO_MANY;
        // Points into the vector, so it is good only until the push_back below, which may move the
        // frames.
        const gr_bm* previous = frames.empty() ? nullptr : &frames.back();
        gr_bm frame;
        // Only the first frame gives the palette; for later ones it is parsed and dropped.
        if (const iff_error error = iff_parse_bitmap(animation.chunks, previous, frame, previous ? nullptr : palette))
            return error;
        frames.push_back(std::move(frame));
    }
    return IFF_OK;
}

const char* iff_errormsg(iff_error code)
{
    // Indexed by the error code, so the order must match iff_error. A code outside the list gives
    // an empty text.
    static constexpr std::array TEXTS{
        "No error.",
        "Not enough mem for loading or processing bitmap.",
        "IFF file has unknown FORM type.",
        "Not an IFF file.",
        "Cannot open file.",
        "Tried to save invalid type, like BM_RGB15.",
        "Bad data in file.",
        "ANIM file cannot be loaded with normal bitmap loader.",
        "Normal bitmap file cannot be loaded with anim loader.",
        "Array not big enough on anim brush read.",
        "Unknown mask type in bitmap header.",
        "Error reading file.",
    };
    return is_index_of(code, TEXTS) ? TEXTS[code] : "";
}
