/*
 * Checks the PCX and IFF readers against bytes written out by hand, and the datagen writers
 * against the same bytes. Small builders assemble headers, chunks and frames, and the fixture
 * stores the result in a temporary file and passes it to a reader. Decoded pixels, palette and
 * error codes are then compared, also for files that are cut short or altered. One PCX test uses
 * ffmpeg and ImageMagick as independent judges and needs both programs installed.
 */
#include "datagen/formats/iff_writer.h"
#include "datagen/formats/pcx_writer.h"
#include "engine/graphics/iff.h"
#include "engine/graphics/pcx.h"
#include "support/child_process.h"
#include "support/fatal_error.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Two rows of three. The row of equal pixels gives the packers a run, and 200 lies in the range
// that PCX reserves for run codes.
const Bytes PIXELS{7, 7, 7, 1, 200, 2};
// Only colour 0 is given; the expected files fill the other 255 colours with zeros.
const Bytes COLORS{63, 0, 1};
const datagen::IndexedPicture PICTURE{3, 2, PIXELS, COLORS};

Bytes join(std::initializer_list<Bytes> pieces)
{
    Bytes whole;
    for (const Bytes& piece : pieces)
        whole.insert(whole.end(), piece.begin(), piece.end());
    return whole;
}

Bytes pixels_of(const gr_bm& bm)
{
    // Copies rowsize bytes for each row, so padding inside a bitmap would show up in the
    // comparison. The bitmap must have pixels.
    return {bm.data, bm.data + bm.rowsize * bm.h};
}

// Each helper overwrites the same temporary file and reads it back. The bitmap, frames and palette
// last for a whole test, so a second read meets what the first one left there; some tests depend
// on that and others reset them first.
class Pictures : public testing::Test {
protected:
    pcx_error read_pcx(const Bytes& file)
    {
        files.write("picture", file);
        return pcx_read_bitmap("picture", bm, &palette);
    }

    iff_error read_iff(const Bytes& file)
    {
        files.write("picture", file);
        return iff_read_bitmap("picture", bm, &palette);
    }

    iff_error read_animation(const Bytes& file, int max_frames = 30)
    {
        files.write("picture", file);
        return iff_read_animbrush("picture", frames, max_frames, &palette);
    }

    TempFileTree files;
    gr_bm bm;
    std::vector<gr_bm> frames;
    Palette palette{};
};

// For 3 x 2 pixels.
Bytes pcx_header()
{
    // The words at offsets 8 and 10 are the last column and last row, 2 and 1, so the size is one
    // more each way. Offset 65 holds the number of planes and offset 66 the bytes in a line.
    Bytes header{10, 5, 1, 8, 0, 0, 0, 0, 2, 0, 1, 0, 72, 0, 72, 0};
    header.resize(128);
    header[65] = 1;
    header[66] = 3;
    return header;
}

TEST_F(Pictures, PcxIsPinnedByHand)
{
    // 0xC3, 7 is a run of three. 200 is not below 0xC0 and would read as a run code, so it is
    // stored as a run of one, 0xC1, 200. After the mark 12 come eight-bit colours, of which the
    // reader keeps six bits: 255 becomes 63 and 4 becomes 1.
    const Bytes file = join({pcx_header(), {0xC3, 7, 1, 0xC1, 200, 2}, {12, 255, 0, 4}, Bytes(765)});
    EXPECT_EQ(datagen::write_pcx(PICTURE), file);
    ASSERT_EQ(read_pcx(file), PCX_OK);
    EXPECT_EQ(bm.w, 3);
    EXPECT_EQ(pixels_of(bm), PIXELS);
    EXPECT_EQ(palette[0], (PaletteColor{63, 0, 1}));
}

TEST_F(Pictures, PcxGoesIntoExistingPixelsAndItsRunsStopAtTheRowsEnd)
{
    // 0xFF asks for 63 copies, but only two pixels of the first row and three of the second are
    // left to fill. The last byte is not the palette mark 12, so the palette keeps its 9.
    const Bytes file = join({pcx_header(), {1, 0xFF, 2, 0xFF, 3}, {0}});
    palette[0].r = 9;
    // One column wider than the picture, to show that rows are placed by the bitmap's own width
    // and the spare column stays 0.
    bm = gr_create_bitmap(4, 2);
    ASSERT_EQ(read_pcx(file), PCX_OK);
    EXPECT_THAT(pixels_of(bm), ElementsAre(1, 2, 2, 0, 3, 3, 3, 0));
    EXPECT_EQ(palette[0].r, 9);

    // The picture has two rows and this bitmap only one.
    bm = gr_create_bitmap(3, 1);
    EXPECT_EQ(read_pcx(file), PCX_ERR_READ);
}

TEST_F(Pictures, BrokenPcxGivesItsCodeAndNoPixels)
{
    const Bytes good = datagen::write_pcx(PICTURE);
    const auto cut = [&](std::size_t size) { return Bytes(good.data(), good.data() + size); };
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        Bytes file = good;
        file[at] = value;
        return file;
    };
    // The altered bytes are the version, the number of planes, a left edge that is not 0 and the
    // high byte of the last column, which makes the picture over 32000 wide. The pixels end at
    // byte 134: a cut at 133 loses a pixel, one at 134 loses the palette mark, and one at 900 ends
    // within the colours.
    const std::pair<Bytes, pcx_error> cases[] = {
        {changed(1, 3), PCX_ERR_VERSION}, {changed(65, 3), PCX_ERR_VERSION}, {changed(4, 3), PCX_ERR_VERSION},
        {changed(9, 0x7F), PCX_ERR_READ}, {cut(100), PCX_ERR_READ},          {cut(133), PCX_ERR_READ},
        {cut(134), PCX_ERR_PALETTE},      {cut(900), PCX_ERR_READ},
    };
    for (const auto& [file, error] : cases) {
        EXPECT_EQ(read_pcx(file), error) << file.size();
        EXPECT_EQ(bm.data, nullptr);
    }
    EXPECT_EQ(pcx_read_bitmap("missing", bm, nullptr), PCX_ERR_OPEN);
    // A header that ends among its leading fields stops the program with a fatal error, while the
    // cut at 100 above returns a code.
    EXPECT_THAT(fatal_message([&] { read_pcx(cut(9)); }), HasSubstr("Error reading short"));
    EXPECT_THAT(fatal_message([&] { read_pcx(cut(40)); }), HasSubstr("Error reading byte"));
    EXPECT_STREQ(pcx_errormsg(PCX_ERR_VERSION), "Unsupported PCX version.");
    EXPECT_STREQ(pcx_errormsg(PCX_ERR_MEMORY), "");
}

// Writers pad rows to an even length: ffmpeg stores 322 bytes a line for 321 pixels. ImageMagick says what they show.
TEST_F(Pictures, PcxOfOtherProgramsKeepsTheWidthOfEachPaddedRow)
{
    const std::filesystem::path made = files.path() / "made.pcx";
    const std::filesystem::path shown = files.path() / "shown.rgb";
    ASSERT_EQ(ChildProcess({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=321x17", "-frames",
                            "1", "-pix_fmt", "pal8", made})
                  .wait_for_exit(),
              0);
    ASSERT_EQ(ChildProcess({"convert", made, "rgb:" + shown.string()}).wait_for_exit(), 0);
    const Bytes file = files.read("made.pcx");
    constexpr std::size_t BYTES_PER_LINE_AT = 66; // a little-endian word of the header
    ASSERT_EQ(file[BYTES_PER_LINE_AT] | file[BYTES_PER_LINE_AT + 1] << 8, 322);

    ASSERT_EQ(read_pcx(file), PCX_OK);
    ASSERT_EQ(bm.w, 321);
    ASSERT_EQ(bm.h, 17);
    const Bytes expected = files.read("shown.rgb");
    ASSERT_EQ(expected.size(), 321U * 17 * 3);
    int wrong = 0;
    for (std::size_t i = 0; i < 321U * 17; ++i) {
        const PaletteColor color = palette[bm.data[i]];
        // The converted picture has eight bits for each part of a colour and the palette six, so
        // the two low bits are dropped before comparing.
        const std::array<int, 3> shows{expected[3 * i] >> 2, expected[3 * i + 1] >> 2, expected[3 * i + 2] >> 2};
        wrong += shows != std::array<int, 3>{color.r, color.g, color.b};
    }
    EXPECT_EQ(wrong, 0) << "pixels of another colour than ImageMagick shows";

    // A line shorter than the picture cannot hold its pixels.
    Bytes narrow = file;
    // 64 + 256 is 320, one less than the width of 321.
    narrow[BYTES_PER_LINE_AT] = 64;
    narrow[BYTES_PER_LINE_AT + 1] = 1;
    // The earlier read left pixels here, which would defeat the null check below.
    bm = {};
    EXPECT_EQ(read_pcx(narrow), PCX_ERR_READ);
    EXPECT_EQ(bm.data, nullptr);
}

TEST_F(Pictures, ScrambledPcxIsStoredBackwardsUnderARisingKey)
{
    // The key stands at the end of the file and counts up from there towards the front: 10 is
    // combined with 0xFF, 5 with 0 after the byte wraps round, and 1 with 1.
    EXPECT_THAT(datagen::scramble_pcx(Bytes{10, 5, 1}, 0xFF), ElementsAre(1 ^ 1, 5 ^ 0, 10 ^ 0xFF, 0xFF));

    Bytes plain = datagen::write_pcx(PICTURE);
    plain[134] = 0; // the palette's mark, which does not matter here
    files.write("hidden", datagen::scramble_pcx(plain, 0xF0));
    ASSERT_EQ(pcx_read_scrambled("hidden", bm, &palette), PCX_OK);
    EXPECT_EQ(pixels_of(bm), PIXELS);
    EXPECT_EQ(palette[0].r, 63);

    // The sizes fall, because growing the data again would add zeros. They end within the colours,
    // within the pixels, within the header, and at an empty picture of which only the key is
    // stored. Here even a short header has to give a code and not a fatal error.
    for (const std::size_t size : {500, 130, 5, 0}) {
        plain.resize(size);
        files.write("hidden", datagen::scramble_pcx(plain, 1));
        EXPECT_THAT(pcx_read_scrambled("hidden", bm, &palette), testing::AnyOf(PCX_ERR_READ, PCX_ERR_VERSION));
    }
}

// The length is big-endian and its two upper bytes are fixed at 0, so data must stay below 65536
// bytes. Data of odd length gets a zero byte behind it which the length does not count.
Bytes chunk(std::string_view tag, const Bytes& data)
{
    const auto high = static_cast<std::uint8_t>(data.size() >> 8);
    const auto low = static_cast<std::uint8_t>(data.size());
    return join({{tag.begin(), tag.end()}, {0, 0, high, low}, data, Bytes(data.size() % 2)});
}

// A form is itself a chunk whose data starts with a four-letter type, so forms can be nested, as
// the animations do.
Bytes form(std::string_view type, std::initializer_list<Bytes> chunks)
{
    return chunk("FORM", join({{type.begin(), type.end()}, join(chunks)}));
}

// The transparent colour is 9.
Bytes bmhd(std::uint8_t w, std::uint8_t h, std::uint8_t planes, std::uint8_t masking, std::uint8_t compression)
{
    // Words are big-endian with a high byte of 0, which limits width and height to 255.
    return chunk("BMHD", {0, w, 0, h, 0, 0, 0, 0, planes, masking, compression, 0, 0, 9, 1, 1, 0, w, 0, h});
}

// Rows of three are padded to four bytes, hence the 0 after 7, 7, 7 and after 1, 200, 2. Masking 2
// is the kind that names a transparent colour.
const Bytes FIRST_FRAME = form("PBM ", {bmhd(3, 2, 8, 2, 0), chunk("CMAP", join({{255, 0, 4}, Bytes(765)})),
                                        chunk("BODY", {7, 7, 7, 0, 1, 200, 2, 0})});

Bytes delta_frame(const Bytes& rows)
{
    // Four zero bytes stand before the row codes, and there is no header chunk, so such a frame
    // takes its size from the one before it.
    return form("PBM ", {chunk("ANHD", {}), chunk("DLTA", join({Bytes(4), rows}))});
}

TEST_F(Pictures, IffIsPinnedByHand)
{
    EXPECT_EQ(datagen::write_iff(PICTURE, 9), FIRST_FRAME);
    ASSERT_EQ(read_iff(FIRST_FRAME), IFF_OK);
    EXPECT_EQ(pixels_of(bm), PIXELS);
    EXPECT_EQ(palette[0], (PaletteColor{63, 0, 1}));
    EXPECT_TRUE(iff_has_transparency);
    EXPECT_EQ(iff_transparent_color, 9);
}

TEST_F(Pictures, IffBodiesComePackedPlanarAndMasked)
{
    // Packed, 0xFD repeats the next byte 257 - 253 = 4 times, 0x80 does nothing and 3 copies four
    // bytes. In the second case a mask row of two bytes follows each pixel row and is dropped. In
    // the third, the planes 101 and 011 give the pixels 1, 2, 3. In the last, a run of 14 zeros
    // crosses seven planes, and the eighth sets bit 7 in the last two pixels.
    const std::pair<Bytes, Bytes> cases[] = {
        {form("PBM ", {bmhd(3, 2, 8, 0, 1), chunk("NOTE", {1}), chunk("BODY", {0xFD, 7, 0x80, 3, 1, 200, 2, 0})}),
         PIXELS},
        {form("PBM ", {bmhd(2, 2, 8, 1, 1), chunk("BODY", {1, 1, 2, 0xFF, 9, 1, 3, 4, 1, 9, 9})}), {1, 2, 3, 4}},
        {form("ILBM", {bmhd(3, 2, 2, 1, 0), chunk("BODY", {0xA0, 0, 0x60, 0, 0xFF, 0, 0, 0, 0x80, 0, 0xFF, 0})}),
         {1, 2, 3, 2, 0, 0}},
        {form("ILBM", {bmhd(9, 1, 8, 0, 1), chunk("BODY", {0xF3, 0, 1, 0x01, 0x80})}), {0, 0, 0, 0, 0, 0, 0, 128, 128}},
    };
    for (const auto& [file, pixels] : cases) {
        ASSERT_EQ(read_iff(file), IFF_OK);
        EXPECT_EQ(pixels_of(bm), pixels);
        EXPECT_FALSE(iff_has_transparency);
    }
}

TEST_F(Pictures, BrokenIffGivesItsCodeAndNoPixels)
{
    // Among the less obvious cases, 771 bytes are 257 colours, one too many, and 0x81 asks for 128
    // pixels in a row of two. The length 0xFFFFFFF8 plus the eight bytes of tag and length is 0 in
    // 32 bits, so a reader that adds them up that way would not move on.
    const std::pair<Bytes, iff_error> cases[] = {
        {{}, IFF_ERR_NOT_IFF},
        {form("8SVX", {}), IFF_ERR_FORM_TYPE},
        {form("ANIM", {FIRST_FRAME}), IFF_ERR_IS_ANIM},
        {form("PBM ", {bmhd(2, 1, 8, 3, 0)}), IFF_ERR_MASK},
        {form("PBM ", {bmhd(0, 1, 8, 0, 0)}), IFF_ERR_CORRUPT},
        {form("PBM ", {bmhd(2, 1, 8, 0, 0), bmhd(2, 2, 8, 0, 0)}), IFF_ERR_SIZE},
        {form("PBM ", {chunk("BODY", {1, 2})}), IFF_ERR_CORRUPT},
        {form("PBM ", {chunk("DLTA", Bytes(4))}), IFF_ERR_CORRUPT},
        {delta_frame({}), IFF_ERR_CORRUPT},
        {form("PBM ", {bmhd(2, 1, 8, 0, 0), chunk("CMAP", Bytes(771))}), IFF_ERR_CORRUPT},
        {form("PBM ", {bmhd(2, 1, 8, 0, 1), chunk("BODY", {0x81, 1})}), IFF_ERR_CORRUPT},
        {form("PBM ", {bmhd(2, 2, 8, 0, 0), chunk("BODY", {1, 2})}), IFF_ERR_CORRUPT},
        {form("PBM ", {bmhd(2, 1, 8, 0, 0), {'N', 'O', 'T', 'E', 0xFF, 0xFF, 0xFF, 0xF8}}), IFF_ERR_CORRUPT},
    };
    for (const auto& [file, error] : cases) {
        // Starts with real pixels, so the null check shows that a failed read has dropped them.
        bm = gr_create_bitmap(1, 1);
        EXPECT_EQ(read_iff(file), error) << testing::PrintToString(file);
        EXPECT_EQ(bm.data, nullptr);
    }
    EXPECT_EQ(iff_read_bitmap("missing", bm, nullptr), IFF_ERR_OPEN);
    EXPECT_STREQ(iff_errormsg(IFF_ERR_MASK), "Unknown mask type in bitmap header.");
    EXPECT_STREQ(iff_errormsg(IFF_ERR_SIZE), "");
}

// Its second frame skips, runs and copies, each row onto its pad position.
const Bytes ANIMATION = form("ANIM", {FIRST_FRAME, delta_frame({2, 0x81, 0, 3, 5, 2, 0x82, 2, 6, 99})});

TEST_F(Pictures, AnimationFramesAreChangesToTheOneBefore)
{
    ASSERT_EQ(read_animation(ANIMATION), IFF_OK);
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(pixels_of(frames[0]), PIXELS);
    // Each row starts with its number of codes. Row one skips a pixel with 0x81, then 0, 3, 5
    // writes three fives, the last on the pad byte. Row two skips two with 0x82, then 2 copies 6
    // and 99, the latter again on the pad byte.
    EXPECT_THAT(pixels_of(frames[1]), ElementsAre(7, 5, 5, 1, 200, 6));
    EXPECT_EQ(palette[0], (PaletteColor{63, 0, 1}));

    // Frames decoded before the failure are kept, here the first one.
    EXPECT_EQ(read_animation(ANIMATION, 1), IFF_ERR_TOO_MANY);
    EXPECT_EQ(frames.size(), 1U);
    EXPECT_EQ(read_animation(FIRST_FRAME), IFF_ERR_NOT_ANIM);
    // The second row asks for five pixels where its padded width is four.
    EXPECT_EQ(read_animation(form("ANIM", {FIRST_FRAME, delta_frame({1, 0x83, 1, 0, 5, 1})})), IFF_ERR_CORRUPT);
    EXPECT_EQ(frames.size(), 1U);
}

TEST_F(Pictures, WrittenAnimationReadsBack)
{
    const Bytes before(600, 1);
    Bytes after = before;
    // A code can skip at most 127 pixels, so reaching pixel 130 takes more than one. Pixel 599 is
    // the very last of the second row.
    after[130] = after[599] = 2;
    const datagen::IndexedPicture pictures[] = {{300, 2, before, COLORS}, {300, 2, after, COLORS}};
    ASSERT_EQ(read_animation(datagen::write_iff_animation(pictures)), IFF_OK);
    EXPECT_EQ(pixels_of(frames.at(1)), after);
}

// The sanitizers have the last word here.
TEST_F(Pictures, DamagedAnimationGivesWholeFramesOrAnError)
{
    const Bytes good = form("ANIM", {form("ILBM", {bmhd(3, 2, 1, 0, 1), chunk("BODY", {0xFF, 7, 1, 2, 0})}),
                                     delta_frame({2, 0x81, 0, 3, 5, 2, 0x82, 2, 6, 99})});
    ASSERT_EQ(read_animation(good), IFF_OK);
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Every shorter piece must fail. With a changed byte the result is left open, because some
        // changes still give a valid file.
        EXPECT_NE(read_animation(Bytes(good.data(), good.data() + at)), IFF_OK) << at;
        for (const std::uint8_t value : {0, 1, 9, 0x7F, 0x80, 0xFF}) {
            Bytes file = good;
            file[at] = value;
            read_animation(file);
            // Copying out the pixels reads the whole of each frame, so a bitmap with too little
            // memory behind it is noticed.
            for (const gr_bm& frame : frames)
                EXPECT_FALSE(pixels_of(frame).empty());
        }
    }
}

} // namespace
