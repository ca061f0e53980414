/*
 * Turns a 256-colour PCX file held in memory into pixels and, on request, a palette. Both public
 * readers load the whole file and then share read_picture, which checks the header, decodes the
 * rows into a temporary buffer, reads the palette and fills the bitmap last. One ByteReader
 * carries the position through these steps, so the palette is looked for right where the pixel
 * data stopped. Its ok() state tells whether the data ran out on the way.
 */
#include "engine/graphics/pcx.h"

#include "engine/graphics/draw2d.h"
#include "engine/graphics/wide_palette.h"
#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "engine/util/files.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t HEADER_SIZE = 128;
constexpr std::uint8_t RUN_MARK = 0xC0;
constexpr std::uint8_t RUN_COUNT_MASK = 0x3F;
constexpr std::uint8_t PALETTE_MARK = 12;

enum class PaletteMark { checked, ignored };

struct pcx_header {
    int manufacturer = 0;
    int version = 0;
    int encoding = 0;
    int bits_per_pixel = 0;
    int width = 0;
    int height = 0;
    int planes = 0;
    int bytes_per_line = 0; // at least the width: writers pad rows to an even length
};

pcx_header read_header(ByteReader& in)
{
    // Reads inside braces run from left to right, so the fields get their bytes in file order.
    pcx_header header{in.u8(), in.u8(), in.u8(), in.u8()};
    const int xmin = in.i16();
    const int ymin = in.i16();
    // Both corners belong to the picture, hence the 1: an xmin of 0 and an xmax of 319 make a
    // width of 320.
    header.width = in.i16() - xmin + 1;
    header.height = in.i16() - ymin + 1;
    in.skip(53); // the resolution, a map for 16 colours and a reserved byte
    header.planes = in.u8();
    header.bytes_per_line = in.u16();
    in.seek(HEADER_SIZE);
    return header;
}

bool is_supported(const pcx_header& header)
{
    return header.manufacturer == 10 && header.version == 5 && header.encoding == 1 && header.bits_per_pixel == 8 &&
           header.planes == 1 && in_range(header.width - 1, INT16_MAX) && in_range(header.height - 1, INT16_MAX);
}

// A file that ends before the header's last field is fatal, in the words for the field that cannot be read.
void require_header_fields(std::size_t file_size)
{
    constexpr std::size_t FIRST_WORDS = 4;
    constexpr std::size_t COLOR_MAP = 16;
    constexpr std::size_t LAST_WORD = 66;
    if (file_size >= LAST_WORD + 2)
        return;
    // A file of 10 or 67 bytes gets the message for a 16-bit field, one of 2 or 40 bytes the
    // message for a byte.
    if ((file_size >= FIRST_WORDS && file_size < COLOR_MAP) || file_size >= LAST_WORD)
        Error("Error reading short in PHYSFSX_readShort()");
    Error("Error reading byte in PHYSFSX_readByte()");
}

// A stored row holds bytes-per-line pixels, of which the first `width` are the picture's. It grows as it goes, so a
// header cannot claim more memory than its data fills. A run ends with its stored row.
Bytes decode_pixels(ByteReader& in, const pcx_header& header)
{
    Bytes pixels;
    // Reused for every row. It must hold at least `width` bytes, which read_picture has checked,
    // or the copy at the end of each row would run past it.
    Bytes stored(header.bytes_per_line);
    for (int y = 0; y < header.height && in.ok(); ++y) {
        for (std::span row = std::span(stored); !row.empty() && in.ok();) {
            std::uint8_t value = in.u8();
            std::size_t count = 1;
            // The low six bits count how often the next byte repeats: 0xC5 0x07 gives five pixels
            // of 7. A pixel of 0xC0 or more can therefore only be stored as a run, if need be a
            // run of one.
            if (value >= RUN_MARK) {
                count = std::min<std::size_t>(value & RUN_COUNT_MASK, row.size());
                value = in.u8();
            }
            std::fill_n(row.begin(), count, value);
            row = row.subspan(count);
        }
        pixels.insert(pixels.end(), stored.begin(), stored.begin() + header.width);
    }
    return pixels;
}

// Under `checked`, a missing mark byte is an error, but a byte other than the mark means that the
// file has no palette, and the caller's stays as it is. Under `ignored` the byte is skipped
// whatever it holds.
pcx_error read_palette(ByteReader& in, PaletteMark mark_rule, Palette& palette)
{
    const std::uint8_t mark = in.u8();
    if (mark_rule == PaletteMark::checked && !in.ok())
        return PCX_ERR_PALETTE;
    if (mark_rule == PaletteMark::checked && mark != PALETTE_MARK)
        return PCX_OK;
    // Tested before anything is stored, so that a palette cut short leaves the caller's untouched.
    if (in.remaining() < PALETTE_BYTES)
        return PCX_ERR_READ;
    read_wide_palette(in, palette);
    return PCX_OK;
}

void store_pixels(ByteView pixels, const pcx_header& header, gr_bm& bm)
{
    if (bm.type == BM_MEMORY8 && !bm.data)
        gr_init_bitmap_alloc(bm, BM_MEMORY8, 0, 0, header.width, header.height, header.width);
    for (int y = 0; y < header.height; ++y) {
        // Decoding has already dropped the padding, so rows lie `width` apart here, not
        // bytes_per_line.
        const ByteView row = pixels.subspan(static_cast<std::size_t>(y) * header.width, header.width);
        if (bm.type == BM_MEMORY8) {
            std::ranges::copy(row, gr_bitmap_row(bm, y).begin());
        } else {
            for (int x = 0; x < header.width; ++x)
                gr_bm_pixel(bm, x, y, row[x]);
        }
    }
}

pcx_error read_picture(ByteView file, PaletteMark mark_rule, gr_bm& bm, Palette* palette)
{
    ByteReader in(file);
    const pcx_header header = read_header(in);
    if (!is_supported(header))
        return PCX_ERR_VERSION;
    if (header.bytes_per_line < header.width)
        return PCX_ERR_READ;
    if (bm.type == BM_MEMORY8 && bm.data && (bm.w < header.width || bm.h < header.height))
        return PCX_ERR_READ;

    const Bytes pixels = decode_pixels(in, header);
    if (!in.ok())
        return PCX_ERR_READ;
    // The last step that can fail, which is why the bitmap is filled after it.
    if (const pcx_error error = palette ? read_palette(in, mark_rule, *palette) : PCX_OK)
        return error;
    store_pixels(pixels, header, bm);
    return PCX_OK;
}

} // namespace

pcx_error pcx_read_bitmap(std::string_view filename, gr_bm& bm, Palette* palette)
{
    const std::optional<Bytes> file = read_whole_file(filename);
    if (!file)
        return PCX_ERR_OPEN;
    require_header_fields(file->size());
    return read_picture(*file, PaletteMark::checked, bm, palette);
}

pcx_error pcx_read_scrambled(std::string_view filename, gr_bm& bm, Palette* palette)
{
    std::optional<Bytes> file = read_whole_file(filename);
    if (!file)
        return PCX_ERR_OPEN;
    if (file->empty())
        return PCX_ERR_READ;

    // The last byte is the key for the byte before it, and the key grows by one for each byte
    // further towards the front. With a key of 255 the next one is 0, as it wraps at 8 bits.
    std::uint8_t key = file->back();
    file->pop_back();
    std::ranges::reverse(*file);
    for (std::uint8_t& byte : *file)
        byte ^= key++;
    return read_picture(*file, PaletteMark::ignored, bm, palette);
}

const char* pcx_errormsg(pcx_error code)
{
    // Indexed by the error code, so the order must follow pcx_error.
    static constexpr std::array TEXTS{
        "No error.",
        "Error opening file.",
        "Couldn't read PCX header.",
        "Unsupported PCX version.",
        "Error reading data.",
        "Couldn't find palette information.",
        "Error writing data.",
    };
    return is_index_of(code, TEXTS) ? TEXTS[code] : "";
}
