/*
 * Moves a briefing from screen to screen and from page to page. A new screen finds its row in the
 * table, loads the picture, and points the unread text at its section of the script; a new page
 * loads the picture again and lets the text run on from where it stopped. Both take their colours
 * from the palette that was loaded with the picture.
 */
#include "game/scenes/briefing_record.h"

#include "engine/graphics/blit.h"
#include "engine/graphics/pcx.h"
#include "engine/util/files.h"
#include "game/assets/mission.h"
#include "game/assets/piggy.h"
#include "game/scenes/scene_screen.h"
#include "game/state/cheats.h"
#include "game/ui/menu_background.h"

#include <algorithm>

namespace {

// Scripts count these from 1, so "$C3" gives {63, 0, 0}.
constexpr std::array<PaletteColor, NUM_BRIEFING_COLORS> TEXT_COLORS{
    {{0, 54, 0}, {42, 38, 32}, {63, 0, 0}, {0, 0, 54}, {14, 14, 14}, {54, 54, 0}, {0, 54, 54}}};

bool is_one_of(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::ranges::any_of(names, [name](std::string_view other) { return d_stricmp(name, other) == 0; });
}

bool lies_in_main_archive(const std::string& filename)
{
    // This names the archive or directory that the file would be read from, or is null when there
    // is none, which counts as not in the archive.
    const char* const holder = PHYSFS_getRealDir(filename.c_str());
    std::string path = holder ? holder : "";
    d_strlwr(path);
    return path.find(MAIN_ARCHIVE_NAME) != std::string::npos;
}

// A mission that replaces a picture must not be shown the large form of the original.
std::string best_picture_name(std::string_view filename)
{
    const std::string plain(filename);
    const std::string large = std::string(removeext(filename)) + "h.pcx";
    // "moon01.pcx" becomes "moon01h.pcx". A new page passes the large name in again; as there is
    // no "moon01hh.pcx", it stays as it is.
    return screen_is_high_resolution() && lies_in_main_archive(plain) && PHYSFSX_exists(large) ? large : plain;
}

// The Mac data has black and white at the opposite ends of the palette in these pictures.
void correct_mac_picture(briefing& br)
{
    if (!MacPig || gr_palette.front().r != PALETTE_MAX_VALUE ||
        !is_one_of(br.picture_name, {"brief03.pcx", "end01.pcx", "brief03h.pcx", "end01h.pcx"}))
        return;
    // Pixels and palette entries are swapped together, so the picture looks the same while black
    // moves to index 0 and white to 255.
    swap_0_255(br.picture);
    gr_palette.front() = {};
    gr_palette.back() = {PALETTE_MAX_VALUE, PALETTE_MAX_VALUE, PALETTE_MAX_VALUE};
}

void read_picture(briefing& br)
{
    br.picture = {};
    // The toggle is looked at on each load, so it takes effect with the next page or screen. If
    // this file cannot be read, the usual picture follows.
    if (cheats.briefing_toggle && is_one_of(br.picture_name, {"brief02.pcx", "brief02h.pcx"}) &&
        pcx_read_scrambled("btexture.xxx", br.picture, &gr_palette) == PCX_OK)
        return;
    br.picture = read_scene_picture(br.picture_name);
    correct_mac_picture(br);
}

// Moves on to the first screen of the level at or after the current one. The introduction runs on into level 1.
bool find_screen(briefing& br)
{
    const std::span<const briefing_screen> table = briefing_screen_table();
    for (; br.screen_index < std::ssize(table); ++br.screen_index) {
        if (table[br.screen_index].level == br.level)
            return true;
    }
    if (br.level != BRIEFING_INTRODUCTION)
        return false;
    // The search has run off the end of the table, so it starts over. It can do so only once,
    // because the level is no longer the introduction.
    br.level = 1;
    br.screen_index = 0;
    return find_screen(br);
}

void clear_page(briefing& br)
{
    br.page_done = false;
    br.glyphs.clear();
    br.inset = {};
    // Makes the first character due at once.
    br.last_glyph_time = 0;
    br.glyph_delay = TYPING_DELAY;
}

} // namespace

void load_briefing_screen(briefing& br, std::string_view filename)
{
    br.robot_type = NO_BRIEFING_ROBOT;
    // The name passed in may be a view of br.picture_name itself, so it must not be used after
    // this assignment.
    br.picture_name = best_picture_name(filename);
    read_picture(br);
    show_fullscr(br.picture);
    // The colour searches below look in the current palette, so it has to be loaded first.
    gr_palette_load(gr_palette);
    std::ranges::transform(TEXT_COLORS, br.text_colors.begin(),
                           [](PaletteColor c) { return gr_find_closest_color_current(c.r, c.g, c.b); });
    br.erase_color = gr_find_closest_color_current(0, 0, 0);

    br.box = to_screen_pixels(briefing_screen_table()[br.screen_index].box);
    br.pen_x = br.box.left;
    br.pen_y = br.box.top;
}

bool new_briefing_screen(briefing& br, bool first)
{
    br.screen_done = false;
    // Steps past the row just shown, or find_screen() would stop there again. Level 6 of the full
    // table stops at row 9, then at row 10, and then finds no more.
    if (!first)
        ++br.screen_index;
    if (!find_screen(br))
        return false;

    const briefing_screen& screen = briefing_screen_table()[br.screen_index];
    load_briefing_screen(br, screen.picture);
    const std::optional<std::string_view> section = find_briefing_section(br.script, screen.message);
    if (!section)
        return false;

    br.unread = *section;
    br.last_char = 0;
    br.current_color = 0;
    br.tab_column = 0;
    br.cursor_on = false;
    br.animation.name.clear();
    clear_page(br);
    return true;
}

// The colour, the tab column, the cursor and the animation carry over.
void new_briefing_page(briefing& br)
{
    load_briefing_screen(br, br.picture_name);
    clear_page(br);
}
