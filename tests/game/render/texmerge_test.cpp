/*
 * Merges bitmaps of 2 x 2 pixels and compares the result pixel by pixel, row after row. The
 * fixture starts each test with a cache of two entries and freshly painted sources. A source that
 * is repainted later does not renew a cached result, which is how the tests tell a kept entry from
 * a new merge.
 */
#include "game/render/texmerge.h"

#include "engine/graphics/rle.h"
#include "engine/platform/timer.h"
#include "game/assets/piggy.h"
#include "game/assets/textures.h"
#include "support/fake_clock.h"
#include "support/fatal_error.h"
#include "support/test_tables.h"

#include <gmock/gmock.h>

namespace {

constexpr int BASE = 1;
constexpr int OVERLAY = 2;
constexpr int TURN = 0x4000;

using Pixels = std::vector<int>;

void paint(int texture, const Pixels& pixels)
{
    GameBitmaps[texture] = gr_create_bitmap(2, static_cast<int>(pixels.size()) / 2);
    std::ranges::copy(pixels, GameBitmaps[texture].data);
}

Pixels merged(int overlay)
{
    // The cast keeps the rotation bits: OVERLAY + 3 * TURN is 0xC002, which becomes a negative
    // number with the same 16 bits.
    const gr_bm& bm = texmerge_get_cached_bitmap(BASE, static_cast<std::int16_t>(overlay));
    return {bm.data, bm.data + 4};
}

class Texmerge : public testing::Test {
protected:
    Texmerge()
    {
        install_test_tables();
        texmerge_init(2);
        paint(BASE, {1, 2, 3, 4});
        paint(OVERLAY, {7, 8, 254, 255});
    }
};

TEST_F(Texmerge, TheOverlayIsTurnedAndCutsHolesOnlyWhenFlaggedTo)
{
    // Pixel 255 lets the base through, here its 4. A turn is a quarter counterclockwise: 7 8 over
    // 254 255 becomes 8 255 over 7 254. Without the flag 254 is an ordinary colour.
    EXPECT_EQ(merged(OVERLAY), (Pixels{7, 8, 254, 4}));
    EXPECT_EQ(merged(OVERLAY + TURN), (Pixels{8, 2, 7, 254}));
    EXPECT_EQ(merged(OVERLAY + 2 * TURN), (Pixels{1, 254, 8, 7}));
    EXPECT_EQ(merged(OVERLAY + 3 * TURN), (Pixels{254, 7, 3, 8}));

    GameBitmaps[OVERLAY].flags = BMF_SUPER_TRANSPARENT;
    // Without the flush the entry merged before the flag was set would be returned.
    texmerge_flush();
    EXPECT_EQ(merged(OVERLAY), (Pixels{7, 8, 255, 4}));
    EXPECT_EQ(texmerge_get_cached_bitmap(BASE, OVERLAY).flags, BMF_TRANSPARENT);
}

TEST_F(Texmerge, TheEntryUsedLongestAgoGivesWay)
{
    FakeClock clock;
    // The third request renews OVERLAY, so the fourth pushes out OVERLAY + TURN, last used at the
    // second step. Only that one is merged again and shows the 5.
    for (const int overlay : {OVERLAY, OVERLAY + TURN, OVERLAY, OVERLAY + 2 * TURN}) {
        clock.now_ms += 10;
        timer_update();
        merged(overlay);
    }
    paint(BASE, {5, 5, 5, 5});
    EXPECT_EQ(merged(OVERLAY), (Pixels{7, 8, 254, 4}));
    EXPECT_EQ(merged(OVERLAY + TURN), (Pixels{8, 5, 7, 254}));

    // With no entries nothing is kept, so the new base shows at once.
    texmerge_init(0);
    merged(OVERLAY);
    paint(BASE, {6, 6, 6, 6});
    EXPECT_EQ(merged(OVERLAY), (Pixels{7, 8, 254, 6}));
}

TEST_F(Texmerge, CodedSourcesGiveAPlainBitmapAndUnequalOnesAreFatal)
{
    constexpr int CODED = 3;
    gr_bitmap_row(GameBitmaps[CODED], 0)[1] = 9;
    ASSERT_TRUE(gr_bitmap_rle_compress(GameBitmaps[CODED]));
    const gr_bm& both = texmerge_get_cached_bitmap(CODED, CODED);
    EXPECT_EQ(both.flags, 0);
    EXPECT_EQ(both.data[1], 9);

    EXPECT_THAT(fatal_message([] { merged(CODED); }), testing::HasSubstr("different size"));
    // Now 2 x 1, which also differs from the base in size; the message shows that squareness is
    // checked first.
    paint(OVERLAY, {1, 2});
    EXPECT_THAT(fatal_message([] { merged(OVERLAY); }), testing::HasSubstr("width != texture height"));
}

} // namespace
