/*
 * Keeps, for each game font, a list of the font files that exist and the screen size each was
 * drawn for. On start-up and after a mode change it picks the file that suits the screen, sets the
 * text scale and loads the file into Gamefonts. The installed flag guards all of this, so calls
 * before gamefont_init or after gamefont_close do nothing.
 */
#include "game/assets/gamefont.h"

#include "engine/graphics/canvas.h"
#include "engine/graphics/font.h"
#include "engine/graphics/gl/texture.h"
#include "engine/util/args.h"
#include "engine/util/error.h"
#include "engine/util/files.h"
#include "engine/util/game_config.h"
#include "game/state/game_mode.h"

#include <algorithm>
#include <vector>

namespace {

using FontFileNames = std::array<const char*, NUM_GAME_FONTS>;

constexpr FontFileNames Gamefont_filenames_l{"font1-1.fnt", "font2-1.fnt", "font2-2.fnt", "font2-3.fnt", "font3-1.fnt"};
constexpr FontFileNames Gamefont_filenames_h{"font1-1h.fnt", "font2-1h.fnt", "font2-2h.fnt", "font2-3h.fnt",
                                             "font3-1h.fnt"};

struct ScreenSize {
    int w = 0;
    int h = 0;

    bool operator==(const ScreenSize&) const = default;
};

constexpr ScreenSize LOW_RESOLUTION{320, 200};
constexpr ScreenSize HIGH_RESOLUTION{640, 480};

// A font's file, and the screen that it was drawn for.
struct FontFile {
    ScreenSize screen;
    const char* name = nullptr;
};

std::array<std::vector<FontFile>, NUM_GAME_FONTS> font_conf;
bool Gamefont_installed = false;

void addfontconf(int font, ScreenSize screen, const char* name)
{
    if (!PHYSFSX_exists(name))
        return;
    std::vector<FontFile>& files = font_conf[font];
    // One file per screen size, and the last one added wins. With high-resolution fonts on and
    // large Mac letters, both files claim 640x480 and the second replaces the first.
    if (const auto same = std::ranges::find(files, screen, &FontFile::screen); same != files.end())
        same->name = name;
    else
        files.push_back({screen, name});
}

// The file made for the largest screen that fits into this one.
FontFile best_file(int font, ScreenSize screen)
{
    FontFile best;
    for (const FontFile& file : font_conf[font]) {
        // A file must fit in both directions and beat the best so far in both. At 800x600 the
        // 640x480 file wins; at 640x400 it is too tall, so the 320x200 file is taken.
        if (file.screen.w <= screen.w && file.screen.w > best.screen.w && file.screen.h <= screen.h &&
            file.screen.h > best.screen.h)
            best = file;
    }
    if (best.name == nullptr)
        Error("no gamefont found for %ix%i\n", screen.w, screen.h);
    return best;
}

// Without filtering, only whole multiples keep the letters even.
float text_scale(ScreenSize screen, ScreenSize drawn_for)
{
    // Integer division gives the whole multiple, at least 1 because best_file only returns files
    // that fit. For a 640x480 font at 1024x768 this gives 1, while the filtered branch below gives
    // 1.6. The smaller ratio keeps the text within the screen both ways.
    if (GameCfg.TexFilt == TEXFILT_NEAREST)
        return static_cast<float>(std::min(screen.w / drawn_for.w, screen.h / drawn_for.h));
    return std::min(static_cast<float>(screen.w) / drawn_for.w, static_cast<float>(screen.h) / drawn_for.h);
}

void gamefont_unloadfont(int font)
{
    gr_close_font(Gamefonts[font]);
    Gamefonts[font] = nullptr;
}

void gamefont_loadfont(int font, const char* name)
{
    // If the wanted file is missing, a font that is already loaded stays in use; only an empty
    // slot falls back to the low-resolution file.
    if (!PHYSFSX_exists(name)) {
        if (Gamefonts[font] != nullptr)
            return;
        name = Gamefont_filenames_l[font];
    }
    gamefont_unloadfont(font);
    Gamefonts[font] = gr_init_font(name);
    if (Gamefonts[font] == nullptr)
        Error("Cannot use font file <%s>", name);
}

} // namespace

void gamefont_init()
{
    if (Gamefont_installed)
        return;
    // Set before the fonts are chosen, because gamefont_choose_game_font returns at once while it
    // is false.
    Gamefont_installed = true;
    for (int font = 0; font < NUM_GAME_FONTS; ++font) {
        Gamefonts[font] = nullptr;
        font_conf[font].clear();
        if (GameArg.hiresfont)
            addfontconf(font, HIGH_RESOLUTION, Gamefont_filenames_h[font]);
        // The Mac data keeps large letters in these files, in all but the title font.
        const bool large = MacHog && font != GFONT_TITLE;
        addfontconf(font, large ? HIGH_RESOLUTION : LOW_RESOLUTION, Gamefont_filenames_l[font]);
    }
    gamefont_choose_game_font(grd_curscreen->w, grd_curscreen->h);
}

void gamefont_close()
{
    if (!Gamefont_installed)
        return;
    Gamefont_installed = false;
    for (int font = 0; font < NUM_GAME_FONTS; ++font)
        gamefont_unloadfont(font);
}

void gamefont_choose_game_font(int screen_width, int screen_height)
{
    if (!Gamefont_installed)
        return;
    const ScreenSize screen{screen_width, screen_height};
    for (int font = 0; font < NUM_GAME_FONTS; ++font) {
        const FontFile file = best_file(font, screen);
        // With a fixed font the scale stays as it was, but the best file is still loaded.
        if (!GameArg.gl_fixedfont)
            FNTScaleX = FNTScaleY = text_scale(screen, file.screen);
        gamefont_loadfont(font, file.name);
    }
}
