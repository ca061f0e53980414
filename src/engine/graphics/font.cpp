/*
 * Loads bitmap fonts from a file or from memory into a fixed table of slots. gr_init_font checks
 * the magic, and read_font fills a local gr_font and returns the glyph pixels. Only a complete
 * result is moved to a free slot, made the canvas's font and packed into an atlas. A file that
 * contradicts itself gives null, while a header that ends early, a negative glyph width or a full
 * table goes to Error.
 */
#include "engine/graphics/font.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/graphics/font_atlas.h"
#include "engine/graphics/palette.h"
#include "engine/graphics/text.h"
#include "engine/util/error.h"
#include "engine/util/files.h"
#include "engine/util/log.h"

std::array<gr_font*, NUM_GAME_FONTS> Gamefonts{};
float FNTScaleX = 1;
float FNTScaleY = 1;

namespace {

constexpr std::string_view FONT_MAGIC = "QSFN";
constexpr std::size_t BODY_START = 8; // the size and all offsets count from here
// Counted from BODY_START: four shorts, two bytes, another short and four ints, so 8 + 2 + 2 + 16
// = 28 bytes.
constexpr std::size_t HEADER_SIZE = 28;
constexpr std::uint8_t END_OF_KERNING = 0xFF;
constexpr std::size_t MAX_OPEN_FONTS = 50;

std::array<gr_font, MAX_OPEN_FONTS> open_font;

struct FontLayout {
    std::size_t size = 0;
    std::size_t glyphs = 0;
    std::size_t widths = 0;
    std::size_t kerning = 0;
};

template <typename Value>
Value required(Value value, const ByteReader& in, const char* message)
{
    // The argument was read before this call began, so the reader's state already tells whether
    // that read succeeded.
    if (!in.ok())
        Error("%s", message);
    return value;
}

FontLayout read_header(ByteReader& in, gr_font& font)
{
    const auto read_int = [&] { return required(in.u32(), in, "Error reading int in PHYSFSX_readInt()"); };
    const auto read_short = [&] { return required(in.i16(), in, "Error reading short in PHYSFSX_readShort()"); };
    const auto read_byte = [&] { return required(in.u8(), in, "Error reading byte in PHYSFSX_readByte()"); };

    FontLayout layout;
    layout.size = read_int();
    font.w = read_short();
    font.h = read_short();
    font.flags = read_short();
    font.baseline = read_short();
    font.minchar = read_byte();
    font.maxchar = read_byte();
    read_short(); // the bytes in a row, which follow from the width
    layout.glyphs = read_int();
    read_int(); // a table of pointers to the glyphs, likewise
    layout.widths = read_int();
    layout.kerning = read_int();
    // In a fixed-width font the glyphs directly follow the header, whatever offset the file gives.
    if (!(font.flags & FT_PROPORTIONAL))
        layout.glyphs = HEADER_SIZE;
    return layout;
}

// A reader of the body from `offset` on; one that has failed when the offset is outside the data block.
ByteReader table_at(ByteView body, std::size_t offset)
{
    ByteReader in(body);
    in.skip(offset);
    if (offset < HEADER_SIZE)
        in.fail();
    return in;
}

bool read_widths(ByteReader in, gr_font& font)
{
    for (std::int16_t& width : font.widths)
        width = in.i16();
    return in.ok();
}

bool read_kerning(ByteReader in, gr_font& font)
{
    const int count = font.glyph_count();
    font.kerndata.assign(static_cast<std::size_t>(count) * count, gr_font::NO_KERNING);
    // Entries are three bytes: first glyph, second glyph, spacing. They are glyph indices, not
    // character codes, and the end mark stands in place of a first glyph. The ok() test ends the
    // loop when the data runs out before the mark.
    for (int first = in.u8(); first != END_OF_KERNING && in.ok(); first = in.u8()) {
        const int second = in.u8();
        const std::uint8_t spacing = in.u8();
        // The first entry for a pair wins, and pairs outside the font are passed over. With 96
        // glyphs, the pair (2, 5) goes to 2 * 96 + 5 = 197. A spacing is 0 to 255, so it cannot be
        // mistaken for NO_KERNING.
        if (first < count && second < count && font.kerndata[first * count + second] == gr_font::NO_KERNING)
            font.kerndata[first * count + second] = spacing;
    }
    return in.ok();
}

std::optional<Bytes> read_glyphs(ByteReader in, const gr_font& font)
{
    std::size_t size = 0;
    for (const int width : font.widths) {
        // A negative width would turn into a huge size in the unsigned sum below.
        if (width < 0)
            Error("heh?\n");
        size += static_cast<std::size_t>(glyph_row_size(font, width)) * font.h;
    }
    const ByteView glyphs = in.bytes(size);
    return in.ok() ? std::optional(Bytes(glyphs.begin(), glyphs.end())) : std::nullopt;
}

void remap_glyphs(Bytes& glyphs, ByteView palette_bytes)
{
    Palette palette;
    palette_from_bytes(palette, palette_bytes);
    ColorMap colormap = build_colormap_good(palette);
    // The transparent index has to map to itself, or the empty parts of the glyphs would take on
    // whatever colour the map gives it.
    colormap[TRANSPARENT_COLOR] = TRANSPARENT_COLOR;
    ColorCounts counts{};
    decode_data(glyphs, colormap, counts);
}

// Fills in all of the font but its atlas and returns the glyphs, or nothing when the file contradicts itself.
std::optional<Bytes> read_font(ByteView file, gr_font& font)
{
    ByteReader in(file);
    in.skip(FONT_MAGIC.size());
    const FontLayout layout = read_header(in, font);
    // Back to the start of the header fields: the body includes them, so the offsets in the file
    // can be used on it unchanged. The palette of a colour font comes right after the body.
    in.seek(BODY_START);
    const ByteView body = in.bytes(layout.size);
    const ByteView palette = in.bytes(font.flags & FT_COLOR ? PALETTE_BYTES : 0);
    if (!in.ok() || font.w < 0 || font.h <= 0 || font.glyph_count() <= 0)
        return std::nullopt;

    // Must come before read_widths, which overwrites the elements that are there and adds none.
    // Fixed-width fonts keep the nominal width throughout. The glyphs are read last because their
    // total size follows from the widths.
    font.widths.assign(font.glyph_count(), font.w);
    if ((font.flags & FT_PROPORTIONAL) && !read_widths(table_at(body, layout.widths), font))
        return std::nullopt;
    if ((font.flags & FT_KERNED) && !read_kerning(table_at(body, layout.kerning), font))
        return std::nullopt;
    std::optional<Bytes> glyphs = read_glyphs(table_at(body, layout.glyphs), font);
    if (glyphs && (font.flags & FT_COLOR))
        remap_glyphs(*glyphs, palette);
    return glyphs;
}

gr_font& free_font_slot()
{
    // A default gr_font runs from character 1 to 0, which makes 0 - 1 + 1 = 0 glyphs and marks the
    // slot as free.
    const auto slot = std::ranges::find_if(open_font, [](const gr_font& font) { return font.glyph_count() == 0; });
    if (slot == open_font.end())
        Error("Too many fonts are open");
    return *slot;
}

} // namespace

gr_font* gr_init_font(std::string_view filename)
{
    const std::optional<Bytes> file = read_whole_file(filename);
    if (!file) {
        con_printf(CON_VERBOSE, "Can't open font file %s\n", std::string(filename).c_str());
        return nullptr;
    }
    return gr_init_font(*file, filename);
}

gr_font* gr_init_font(std::span<const std::uint8_t> file, std::string_view name)
{
    if (!text_of(file).starts_with(FONT_MAGIC)) {
        con_printf(CON_NORMAL, "File %s is not a font file\n", std::string(name).c_str());
        return nullptr;
    }
    // Loading into a local leaves the table and the current font untouched when the file turns out
    // to be damaged.
    gr_font loaded;
    const std::optional<Bytes> glyphs = read_font(file, loaded);
    if (!glyphs) {
        con_printf(CON_NORMAL, "Font file %s is damaged\n", std::string(name).c_str());
        return nullptr;
    }
    gr_font& font = free_font_slot();
    // The font has to be in its slot before ogl_init_font runs, because the glyph windows are made
    // from the atlas inside it.
    font = std::move(loaded);
    gr_set_curfont(&font);
    gr_set_fontcolor(0, 0);
    ogl_init_font(font, *glyphs);
    return &font;
}

void gr_close_font(gr_font* font)
{
    // Resetting the slot frees it for the next load. The table is static, so old pointers to it
    // still point at a gr_font, now one without characters.
    if (font)
        *font = {};
}
