// A running briefing and the steps that move it on. briefing_pages.cpp has the screens and pages, briefing_script.cpp
// the script language and the typing, briefing_draw.cpp the drawing; briefing.cpp puts them into a window.
#pragma once

#include "engine/fixmath/vecmat.h"
#include "engine/graphics/bitmap.h"
#include "engine/util/fixed_string.h"
#include "engine/util/fixed_vector.h"
#include "game/scenes/briefing_screens.h"

#include <optional>
#include <string>
#include <string_view>

constexpr int NUM_BRIEFING_COLORS = 7;
constexpr int MAX_PAGE_GLYPHS = 2048;
constexpr fix TYPING_DELAY = FIX_ONE / 50;
constexpr int NO_BRIEFING_ROBOT = -1;

struct glyph {
    int x = 0;
    int y = 0;
    int color = 0;
    char character = 0;
};

enum class AnimationMode { back_and_forth, loop };

struct BriefingAnimation {
    FixedString<28> name; // of the game bitmaps "name#0" and up; empty for no animation
    int frame = 0;
    AnimationMode mode = AnimationMode::back_and_forth;
    int step = 1;
    int hold = 0; // draws until the next frame
};

struct briefing {
    briefing() = default;
    briefing(const briefing&) = delete; // `unread` looks into `script`
    briefing& operator=(const briefing&) = delete;

    std::string script;
    std::string_view unread;
    char last_char = 0; // a newline after a line with a code

    int level = 0;
    int screen_index = 0;
    gr_bm picture;
    std::string picture_name;
    std::array<int, NUM_BRIEFING_COLORS> text_colors{}; // in the picture's palette
    int erase_color = 0;

    BriefingBox box; // in pixels, as is the pen
    int pen_x = 0;
    int pen_y = 0;
    int current_color = 0; // an index of text_colors
    int tab_column = 0;
    bool cursor_on = false;
    FixedVector<glyph, MAX_PAGE_GLYPHS> glyphs;
    fix64 last_glyph_time = 0;
    fix64 glyph_delay = TYPING_DELAY; // 0 types the rest of the page at once

    // Either has the typing wait for the reader.
    bool page_done = false;
    bool screen_done = false;

    int robot_type = NO_BRIEFING_ROBOT;
    vms_angvec robot_orient;
    BriefingAnimation animation;
    gr_bm inset; // without pixels while there is none
};

// The plain text of a script file; nothing when it cannot be read.
std::optional<std::string> read_briefing_script(std::string_view filename);

// The script from just after the section's "$S" line.
std::optional<std::string_view> find_briefing_section(std::string_view script, int message);

// Starts the level's first screen or its next. False when there is none, or the script has no section for it.
bool new_briefing_screen(briefing& br, bool first);

void new_briefing_page(briefing& br);

// Loads the picture and its palette, and puts the pen at the top of the current screen's box.
void load_briefing_screen(briefing& br, std::string_view filename);

// Types what is due in this draw: a character, or the rest of the page.
void type_briefing_text(briefing& br);

// Also moves the robot and the animation on.
void draw_briefing(briefing& br);
