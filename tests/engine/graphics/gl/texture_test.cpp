/*
 * Loads palette bitmaps as GL textures and examines the uploads, draws and call counts that the
 * fixture's GlRecording has caught. Pixels are written as palette indexes and read back as RGB or
 * RGBA bytes from the latest upload, so a test looks at a texture before it loads the next one.
 * Loading goes through ogl_loadbmtexture or, where reuse matters, through gr_bitmap. Tests that
 * change GameArg or gr_hooks reset them on their last lines.
 */
#include "engine/graphics/gl/texture.h"

#include "datagen/formats/rle_writer.h"
#include "engine/graphics/blit.h"
#include "engine/graphics/video.h"
#include "engine/util/args.h"
#include "support/fatal_error.h"
#include "support/gl_recording.h"
#include "support/test_screen.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Texture : public testing::Test {
protected:
    // The size of a texel is worked out from the upload itself: 3 bytes for plain bitmaps, 4 once
    // there is alpha. In a 128x4 RGB upload, texel(65, 2) starts at byte (2 * 128 + 65) * 3 = 963.
    // There must have been at least one upload.
    Bytes texel(int x, int y) const
    {
        const RecordedUpload& upload = gl.uploads.back();
        const auto size = std::ssize(upload.texels) / (upload.w * upload.h);
        const auto first = upload.texels.begin() + (y * upload.w + x) * size;
        return {first, first + size};
    }

    // A failed ASSERT leaves this helper but not the calling test, whose texel checks would then
    // read the previous upload.
    void upload_ship(const RleBlock& block)
    {
        ASSERT_TRUE(rle_is_valid(block.bytes, 64, 64, BMF_RLE));
        gr_bm bm = gr_create_bitmap_raw(64, 64, nullptr);
        gr_copy_bitmap_data(bm, block.bytes);
        gr_set_bitmap_flags(bm, BMF_RLE);
        ogl_loadbmtexture(bm);
    }

    TestScreen screen;
    GlRecording gl;
};

TEST_F(Texture, IsPaddedToPowersOfTwoWithItsEdgesRepeatedOnce)
{
    const gr_bm bm = gr_create_bitmap(65, 3);
    gr_bitmap_row(bm, 2)[0] = TEST_BLUE;
    gr_bitmap_row(bm, 2)[64] = TEST_RED;
    ogl_loadbmtexture(bm);
    EXPECT_EQ(gl.uploads.at(0).w, 128);
    EXPECT_EQ(gl.uploads.at(0).h, 4);
    // Three rows of picture in a texture four rows high end at 3 / 4.
    EXPECT_EQ(bm.texture->v_max, 0.75F);
    EXPECT_THAT(texel(65, 2), ElementsAre(252, 0, 0));
    EXPECT_THAT(texel(0, 3), ElementsAre(0, 0, 252));
    // The corner beyond both repeated edges stays black, as does the second column past the
    // picture.
    EXPECT_THAT(texel(65, 3), ElementsAre(0, 0, 0));
    EXPECT_THAT(texel(66, 2), ElementsAre(0, 0, 0));

    ogl_loadbmtexture(gr_create_bitmap(1, 1));
    EXPECT_EQ(gl.uploads.at(1).w, 2);
    EXPECT_THAT(fatal_message([] { ogl_loadbmtexture(gr_create_bitmap(1, 481)); }),
                HasSubstr("Texture is too big: 1x481"));
}

// Tall enough to go over in several bands of rows, with the repeated last row opening a band of its own.
TEST_F(Texture, ALargePictureArrivesWholeWhenItGoesOverInBands)
{
    constexpr int WIDTH = 600;
    constexpr int HEIGHT = 147;
    // Neighbouring rows differ in colour, so a row that is lost, doubled or shifted where two
    // bands meet shows up.
    const auto color = [](int y) { return y % 2 ? TEST_RED : TEST_BLUE; };
    const gr_bm bm = gr_create_bitmap(WIDTH, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y)
        gr_bitmap_row(bm, y)[0] = gr_bitmap_row(bm, y)[WIDTH - 1] = color(y);
    ogl_loadbmtexture(bm);
    ASSERT_EQ(gl.uploads.size(), 1U);
    ASSERT_EQ(gl.uploads[0].h, 256);

    const auto rgb = [](std::uint8_t index) { return index == TEST_RED ? Bytes{252, 0, 0} : Bytes{0, 0, 252}; };
    const Bytes black{0, 0, 0};
    for (int y = 0; y < gl.uploads[0].h; ++y) {
        SCOPED_TRACE(y);
        // Row 147 repeats row 146, which is blue because 146 is even; rows 148 to 255 are padding.
        // Column 600 repeats the right edge for rows 0 to 146 and is black at row 147, the corner.
        const Bytes edge = y < HEIGHT ? rgb(color(y)) : y == HEIGHT ? rgb(color(HEIGHT - 1)) : black;
        EXPECT_EQ(texel(0, y), edge);
        EXPECT_EQ(texel(WIDTH, y), y < HEIGHT ? edge : black);
        EXPECT_EQ(texel(WIDTH + 1, y), black);
    }
}

TEST_F(Texture, TheLastTwoColoursAreSeeThroughOnlyWithTheirFlags)
{
    Bytes pixels{254, 255};
    gr_bm bm = gr_create_bitmap_raw(2, 1, pixels.data());
    gr_set_bitmap_flags(bm, BMF_TRANSPARENT);
    ogl_loadbmtexture(bm);
    EXPECT_THAT(texel(0, 0), ElementsAre(244, 244, 244, 255));
    EXPECT_THAT(texel(1, 0), ElementsAre(0, 0, 0, 0));

    // The texture holds colours worked out under the old flags, so it is dropped before the bitmap
    // is loaded again.
    ogl_freebmtexture(bm);
    gr_set_bitmap_flags(bm, BMF_SUPER_TRANSPARENT);
    ogl_loadbmtexture(bm);
    EXPECT_THAT(texel(0, 0), ElementsAre(255, 255, 255, 0));
    EXPECT_THAT(texel(1, 0), ElementsAre(252, 252, 252, 255));
}

TEST_F(Texture, GlyphMasksTakeTheFirstFormatThatTheDriverAllows)
{
    const auto mask_format = [] {
        return ogl_get_free_texture(1, 1, OGL_TEXFLAG_ALPHA | OGL_TEXFLAG_NOCOLOR)->internal_format;
    };
    std::vector formats{mask_format()};
    // The options are switched off one by one and stay off, so every pass rules out one more
    // format and the last has just GL_RGBA8 left.
    for (bool* option : {&GameArg.DbgGlIntensity4Ok, &GameArg.DbgGlLuminance4Alpha4Ok, &GameArg.DbgGlRGBA2Ok}) {
        *option = false;
        formats.push_back(mask_format());
    }
    GameArg = {};
    EXPECT_THAT(formats, ElementsAre(GL_INTENSITY4, GL_LUMINANCE4_ALPHA4, GL_RGBA2, GL_RGBA8));
}

TEST_F(Texture, FilteringBuildsMipmapsAndUsesAnisotropyOnlyAboveOne)
{
    // There is no gl.clear() between the passes, so the one that expects no call has to come
    // first.
    for (const float anisotropy : {1.0F, 16.0F}) {
        ogl_maxanisotropy = anisotropy;
        ogl_loadbmtexture_f(gr_create_bitmap(4, 4), TEXFILT_ANISOTROPIC);
        EXPECT_TRUE(gl.uploads.back().mipmapped);
        EXPECT_EQ(gl.calls()["glTexParameterf"], anisotropy > 1);
    }
}

TEST_F(Texture, IsUploadedOnceComesBackAfterAModeChangeAndGoesWithItsLastBitmap)
{
    gr_bm bm = gr_create_bitmap(8, 8);
    // Drawing the part loads the texture of the whole bitmap, which the next draw finds already
    // bound. The part ends at column 2 + 4 of 8, hence u = 0.75.
    gr_bitmap(0, 0, gr_create_sub_bitmap(bm, 2, 2, 4, 4));
    gr_bitmap(0, 0, bm);
    EXPECT_EQ(gl.uploads.size(), 1U);
    EXPECT_EQ(gl.calls()["glBindTexture"], 1);
    EXPECT_EQ(gl.draws().at(0).vertices[2].u, 0.75F);

    gr_set_mode(screen_mode(800, 600));
    gl.clear();
    gr_bitmap(0, 0, bm);
    EXPECT_EQ(gl.uploads.size(), 1U);
    EXPECT_TRUE(gl.draws().at(0).uses(bm));
    EXPECT_EQ(gl.calls()["glTexParameteri"], 4) << "two filters and two wrap modes";

    // The copy shares the texture record, so freeing bm alone deletes nothing; the GL texture goes
    // when the copy is cleared too.
    gr_bm copy = bm;
    gr_free_bitmap_data(bm);
    EXPECT_EQ(r_texcount, 1);
    copy = {};
    EXPECT_EQ(r_texcount, 0);
    EXPECT_EQ(gl.calls()["glDeleteTextures"], 1);
}

TEST_F(Texture, AFullTableIsFatalUntilARecordIsFreed)
{
    std::vector<std::shared_ptr<ogl_texture>> held;
    const auto take = [&] { held.push_back(ogl_get_free_texture(1, 1, 0)); };
    // The condition does the work: it takes records until one is refused. They are kept in held
    // because dropping a pointer gives its record back, as held[7] shows below.
    while (fatal_message(take).empty()) {
    }
    EXPECT_EQ(std::ssize(held), 20000 - std::ssize(Gamefonts));
    held[7].reset();
    EXPECT_EQ(fatal_message(take), "");
    EXPECT_THAT(fatal_message(take), HasSubstr("OGL: texture list full!"));
}

TEST_F(Texture, FingerprintedShipsAreRecolouredOnlyUnderTheOption)
{
    constexpr std::uint8_t ORANGE = 198;  // 63, 37, 0
    constexpr std::uint8_t HALF_BLUE = 2; // 0, 0, 25
    Bytes pixels(64 * 64, HALF_BLUE);
    pixels[10] = ORANGE;
    pixels[11] = TEST_GREEN;
    const auto expect_colours = [&](const RleBlock& block, const Bytes& orange, const Bytes& green) {
        upload_ship(block);
        EXPECT_EQ(texel(10, 0), orange);
        EXPECT_EQ(texel(11, 0), green);
    };
    // Palette levels run to 63 and arrive times four: 63, 37, 0 becomes 252, 148, 0.
    const Bytes orange{252, 148, 0};
    const Bytes green{0, 252, 0};
    expect_colours(datagen::write_rle_ship_tex1(pixels, blackship_tex1), orange, green);

    // Recolouring needs both the option and a fingerprint in the coded data. The upload above had
    // the fingerprint alone, the next one has the option alone, and both keep their colours.
    gr_hooks.black_and_white_ships = [] { return true; };
    expect_colours(datagen::write_rle(pixels, 64), orange, green);
    expect_colours(datagen::write_rle_ship_tex1(pixels, blackship_tex1), {48, 0, 100}, green);
    expect_colours(datagen::write_rle_ship_tex2(pixels, blackship_tex2), {48, 0, 100}, green);
    expect_colours(datagen::write_rle_ship_tex1(pixels, whiteship_tex1), orange, {252, 252, 252});
    expect_colours(datagen::write_rle_ship_tex2(pixels, whiteship_tex2), orange, {252, 252, 252});

    // The flag covers a single upload, which clears it. Column 23 of row 58 is still filtered and
    // column 24 is not.
    filter_blueship_wing = true;
    upload_ship(datagen::write_rle(pixels, 64));
    EXPECT_FALSE(filter_blueship_wing);
    EXPECT_THAT(texel(0, 6), ElementsAre(48, 48, 100));
    EXPECT_THAT(texel(23, 58), ElementsAre(100, 100, 200));
    EXPECT_THAT(texel(24, 58), ElementsAre(0, 0, 100));
    gr_hooks = {};
}

} // namespace
