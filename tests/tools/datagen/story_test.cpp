/*
 * Runs the story texts through the game's own layout on two screen sizes and fails where a glyph
 * leaves its place or lands on a bright part of the picture. One function steps through a script
 * screen by screen and page by page, and another inspects the glyphs that typing left in the
 * briefing. Both rely on the fixture for the screen, the game data and the fonts, since positions
 * depend on all three.
 */
#include "datagen/levels/campaign.h"
#include "engine/graphics/text.h"
#include "engine/util/files.h"
#include "game/assets/gamefont.h"
#include "game/assets/piggy.h"
#include "game/scenes/briefing_record.h"
#include "support/generated_data.h"
#include "support/test_screen.h"

#include <gtest/gtest.h>

namespace {

// The text is largest against the picture on these screens, one for each size of the fonts.
class Story : public testing::TestWithParam<std::pair<int, int>> {
protected:
    Story() { gamefont_init(); }
    ~Story() override { gamefont_close(); }

    TestScreen screen{GetParam().first, GetParam().second};
    LoadedGameData data;
};

// Scales a screen position to the picture: on a 640 x 480 screen over a 320 x 200 picture, (100,
// 240) reads pixel (50, 100). Text is readable only on a dark ground.
bool is_dark(const gr_bm& picture, int x, int y)
{
    constexpr int BRIGHTEST_SUM = 40;
    const PaletteColor color =
        gr_palette[gr_bitmap_row(picture, y * picture.h / grd_curscreen->h)[x * picture.w / grd_curscreen->w]];
    return color.r + color.g + color.b <= BRIGHTEST_SUM;
}

void check_page(const briefing& br)
{
    std::string text;
    for (const glyph& typed : br.glyphs)
        text += typed.character;
    SCOPED_TRACE(text);
    ASSERT_FALSE(text.empty());

    int right = std::min<int>(br.box.left + br.box.width, grd_curscreen->w);
    // Text above the robot's box may use the full width, while text that reaches below its top
    // must stop at its left edge. An inset or animation narrows the whole page instead.
    int right_below_heading = right;
    const BriefingBox robot = to_screen_pixels(BRIEFING_ROBOT_BOX);
    if (br.robot_type != NO_BRIEFING_ROBOT)
        right_below_heading = robot.left;
    if (br.inset.data || !br.animation.name.empty())
        right = right_below_heading = to_screen_pixels(BRIEFING_ANIMATION_CORNER).left;
    if (!br.animation.name.empty()) {
        EXPECT_NE(piggy_find_bitmap(std::string(br.animation.name) + "#14"), PLACEHOLDER_BITMAP);
    }

    for (const glyph& typed : br.glyphs) {
        const StringSize size = gr_get_string_size({&typed.character, 1});
        ASSERT_LE(typed.x + size.w, typed.y + size.h > robot.top ? right_below_heading : right);
        ASSERT_LE(typed.y + size.h, std::min<int>(br.box.top + br.box.height, grd_curscreen->h));
        ASSERT_TRUE(is_dark(br.picture, typed.x, typed.y + size.h / 2)) << typed.x << ", " << typed.y;
    }
    // Glyphs on one line share a y; a smaller y later on would mean that the text had jumped back
    // up over itself.
    EXPECT_TRUE(std::is_sorted(br.glyphs.begin(), br.glyphs.end(), [](auto& a, auto& b) { return a.y < b.y; }));
}

// Returns the number of screens.
int check_briefing(const char* filename, int level)
{
    briefing br;
    br.script = read_briefing_script(filename).value();
    br.level = level;
    int screens = 0;
    // The flag is true only for the first screen of the script, and the loop ends when there is no
    // further screen.
    for (; new_briefing_screen(br, screens == 0); ++screens) {
        for (;; new_briefing_page(br)) {
            // Without a delay one call types the whole page, so the check sees it complete.
            br.glyph_delay = 0;
            type_briefing_text(br);
            check_page(br);
            if (br.screen_done)
                break;
        }
    }
    return screens;
}

TEST_P(Story, EveryPageFitsItsPlace)
{
    int screens = 0;
    for (const datagen::LevelPlan& plan : datagen::campaign())
        screens += check_briefing("briefing.txb", plan.number == 1 ? BRIEFING_INTRODUCTION : plan.number);
    EXPECT_EQ(screens, 40);
    EXPECT_EQ(check_briefing("endreg.txb", BRIEFING_FULL_ENDING), 3);
}

TEST_P(Story, EveryLineOfTheCreditsFitsTheScreen)
{
    const Bytes file = read_whole_file("credits.tex").value();
    // Ending on a newline means that every line is closed, so the loop leaves no remainder.
    ASSERT_TRUE(text_of(file).ends_with('\n'));
    for (std::string_view rest = text_of(file); !rest.empty();) {
        const std::string_view line = splitword(rest, '\n');
        gr_set_curfont(Gamefonts[line.starts_with('$') ? GFONT_TITLE : GFONT_SUBTITLE]);
        EXPECT_LE(gr_get_string_size(line).w, grd_curscreen->w) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Story, testing::Values(std::pair{320, 200}, std::pair{640, 480}));

} // namespace
