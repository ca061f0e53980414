// The generated texts, fonts, pictures and cockpit, as the game's own loaders see them.

#include "named_numbers.h"

#include "engine/graphics/blit.h"
#include "engine/graphics/pcx.h"
#include "engine/graphics/rle.h"
#include "engine/graphics/text.h"
#include "game/assets/gamefont.h"
#include "game/assets/gauge_ids.h"
#include "game/assets/piggy.h"
#include "game/assets/text.h"
#include "game/assets/textures.h"
#include "game/assets/weapon_info.h"
#include "game/state/player_config.h"
#include "game/world/weapons/firing.h"
#include "support/generated_data.h"
#include "support/test_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Takes two characters from each percent sign, so "%d of %s" gives "%d%s". Both the text and the
// comment of its enumerator pass through here, which makes their arguments comparable in kind and
// order.
std::string conversions_in(std::string_view text)
{
    std::string conversions;
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1))
        conversions += text.substr(at, 2);
    return conversions;
}

TEST(GeneratedTexts, EveryNamedTextIsThereAndTakesTheArgumentsThatItsNameLists)
{
    const GeneratedData data;
    load_text();
    const std::vector<NamedNumber> texts = numbers_named_in("text_ids.h");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GT(texts.size(), 250U);
    for (const auto& [name, number, comment] : texts) {
        EXPECT_STRNE(game_text(number), "") << name;
        EXPECT_EQ(conversions_in(game_text(number)), conversions_in(comment)) << name;
    }
}

// By the width of the screen.
class GeneratedFonts : public testing::TestWithParam<int> {
protected:
    // The members are built before this body runs, so the data folder and the screen already exist
    // when the texts and fonts are loaded. On the way out the fonts are closed before either
    // member goes.
    GeneratedFonts()
    {
        load_text();
        gamefont_init();
    }
    ~GeneratedFonts() override { gamefont_close(); }

    // On a screen 320 wide.
    static int width_of(std::string_view text, game_font font)
    {
        gr_set_curfont(Gamefonts[font]);
        // A text 64 pixels wide on the 640 screen counts as 32, so one set of limits serves both
        // screens. The division rounds down.
        return gr_get_string_size(text).w * 320 / GetParam();
    }

private:
    GeneratedData data_;
    TestScreen screen_{GetParam(), GetParam() == 320 ? 200 : 480};
};

TEST_P(GeneratedFonts, GiveTheLayoutUnitsAndSymbolsThatTheScreensCountOn)
{
    EXPECT_EQ(FNTScaleX, 1);
    // The layout is given in units of 1/320 of the screen's width, and the vertical units must
    // have the same size as the horizontal ones.
    EXPECT_EQ(font_units_x(320), GetParam());
    EXPECT_EQ(font_units_y(320), GetParam());
    for (const game_font font : {GFONT_TITLE, GFONT_MENU, GFONT_MENU_CURRENT, GFONT_SUBTITLE})
        EXPECT_GE(Gamefonts[font]->maxchar, 0x86);
    // The two menu fonts must agree in width, so that a line does not change its length when it
    // becomes the current one.
    EXPECT_EQ(Gamefonts[GFONT_MENU]->widths, Gamefonts[GFONT_MENU_CURRENT]->widths);
    EXPECT_EQ(width_of("\x85\x85", GFONT_MENU), width_of("\x86\x86", GFONT_MENU)) << "a slider's cell and knob";
    EXPECT_EQ(width_of("\x84\x84", GFONT_HUD), width_of("00", GFONT_HUD)) << "the digit one of the score table";
}

TEST_P(GeneratedFonts, LetEveryTextFitItsPlace)
{
    for (int id = 0; id < N_TEXT_STRINGS; ++id) {
        // These two texts are measured in the small font; all others must fit in the menu font.
        const bool is_small = id == TXT_GRAPHICS_START_FAILED || id == TXT_CHEATS_ENABLED;
        EXPECT_LE(width_of(game_text(id), is_small ? GFONT_HUD : GFONT_MENU), 290) << game_text(id);
    }

    // A run of texts with consecutive ids, what is written after each of them, and the width they
    // may take on a screen 320 wide. The laser level, for one, is measured together with ": 4" and
    // may take 31.
    struct Place {
        int first_text;
        int count;
        const char* suffix;
        int width;
    };
    for (const Place place : {Place{TXT_PRIMARY_SHORT_NAME, 5, "", 31},
                              {TXT_SECONDARY_SHORT_NAME, 5, "", 27},
                              {TXT_LASER_LEVEL, 1, ": 4", 31},
                              {TXT_DEATHS, 2, ":", 29},
                              {TXT_DIFFICULTY_1, 5, "", 43},
                              {TXT_AXIS, 2, "", 30}}) {
        for (int id = place.first_text; id < place.first_text + place.count; ++id)
            EXPECT_LE(width_of(std::string(game_text(id)) + place.suffix, GFONT_HUD), place.width) << game_text(id);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenWidth, GeneratedFonts, testing::Values(320, 640));

// Several of them replace the game's palette with their own.
TEST(GeneratedPictures, LoadAndCarryTheGamePalette)
{
    const LoadedGameData data;
    for (const std::string name : {"tblogo1", "logo", "logoh", "keldran", "keldranh", "menu", "menuh", "scores", "map",
                                   "maph", "stars", "starsb", "order01"}) {
        gr_bm picture;
        Palette palette;
        ASSERT_EQ(pcx_read_bitmap(name + ".pcx", picture, &palette), PCX_OK) << name;
        // A name ending in h or b marks a picture for the tall screen: "menuh" must have 480 rows
        // and "menu" 200.
        EXPECT_EQ(picture.h, name.ends_with('h') || name.ends_with('b') ? 480 : 200) << name;
        EXPECT_TRUE(palette == gr_palette) << name;
    }

    SDL_Surface* icon = SDL_LoadBMP((generated_data_folder() / "krx-pelwick.bmp").c_str());
    // SDL returns null when the file is missing or unreadable, so this must stop the test before
    // the width is read.
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 32);
    SDL_FreeSurface(icon);
}

TEST(GeneratedCockpit, HasEveryGaugeAndWeaponPicture)
{
    const LoadedGameData data;
    const std::vector<NamedNumber> gauges = numbers_named_in("gauge_ids.h");
    ASSERT_GT(gauges.size(), 40U);
    for (const NamedNumber& gauge : gauges)
        EXPECT_NE(Gauges[gauge.number], PLACEHOLDER_BITMAP) << gauge.name;
    // The parts of the reticle are picked by adding to a base number, so the whole run is walked
    // here and not just the numbers that have names.
    for (int gauge = RETICLE_CROSS; gauge < RETICLE_SECONDARY + 5; ++gauge)
        EXPECT_NE(Gauges[gauge], PLACEHOLDER_BITMAP) << gauge;
    for (const auto& weapons : {Primary_weapon_to_weapon_info, Secondary_weapon_to_weapon_info}) {
        for (const weapon_id weapon : weapons)
            EXPECT_NE(Weapon_info[weapon].picture, PLACEHOLDER_BITMAP) << weapon;
    }
}

TEST(GeneratedCockpit, IsOpenOnlyOverTheViewAndBlackWhereTheGameBlanksIt)
{
    const LoadedGameData data;
    // The pictures are stored run-length coded; they are expanded so that single pixels can be
    // looked at.
    const auto panel = [](cockpit_mode mode) { return rle_expand_bitmap(resident_bitmap(cockpit_bitmap[mode])); };
    // A cockpit without any opening makes value() throw, which fails the test too.
    EXPECT_LT(gr_bitblt_find_transparent_area(panel(CM_FULL_COCKPIT)).value().maxy, 133);
    EXPECT_EQ(gr_bitblt_find_transparent_area(panel(CM_REAR_VIEW)), (PixelBounds{16, 12, 303, 171}));
    EXPECT_EQ(gr_bitblt_find_transparent_area(panel(CM_STATUS_BAR)), std::nullopt);

    // The cover of the cloaked ship, in the cockpit and on the status bar.
    for (const auto& [mode, left, top] : {std::tuple{CM_FULL_COCKPIT, 148, 157}, {CM_STATUS_BAR, 125, 165 - 147}}) {
        const gr_bm picture = panel(mode);
        for (int y = top; y <= top + 32; ++y)
            EXPECT_EQ(std::count(&picture.data[y * picture.w + left], &picture.data[y * picture.w + left + 33], 0), 33);
    }
}

} // namespace
