/*
 * Draws the latest log lines in a panel that slides down from the top of the screen and back up.
 * con_showup opens the window and con_handler runs the rest: keys change the state or the scroll
 * offset, and a draw event first lets slide move the panel by at most one row, then either draws
 * it or, once the state is closed, closes the window. The state is kept outside the window, so the
 * scroll offset carries over from one opening to the next.
 */
#include "game/ui/console_window.h"

#include "engine/graphics/text.h"
#include "engine/platform/key.h"
#include "engine/platform/timer.h"
#include "engine/platform/window.h"
#include "engine/util/log.h"
#include "engine/util/version.h"
#include "game/ports/controls.h"
#include "game/ui/widget.h"

#include <algorithm>

namespace {

constexpr int OPEN_ROWS = 18;
constexpr int PAGE_LINES = 15;
constexpr int NEWEST_LINE = CON_LINES_MAX - 1;
constexpr fix SLIDE_STEP_TIME = 0x887; // about 1/30 s
constexpr int BACKDROP_FADE_LEVEL = 7;
constexpr int HINT_WIDTH = 110; // font units

// Levels above the palette's 63 ask for as bright a colour as it has.
constexpr int BRIGHTEST_GREY = 510;

enum class ConsoleState { closed, opening, open, closing };

// Closed goes with con_size 0: slide enters it at that size, and deactivation sets both.
// con_showup relies on this and sets just the state.
ConsoleState con_state = ConsoleState::closed;
int con_size = 0;          // rows shown
int con_scroll_offset = 0; // lines back from the newest
fix64 last_scroll_time = 0;

int color_of(con_priority priority)
{
    switch (priority) {
    case CON_CRITICAL:
        return gr_find_closest_color(56, 0, 0);
    case CON_URGENT:
        return gr_find_closest_color(108, 108, 0);
    case CON_HUD:
        return gr_find_closest_color(0, 56, 0);
    case CON_VERBOSE:
    case CON_DEBUG:
        return closest_grey(28);
    default:
        return closest_grey(BRIGHTEST_GREY);
    }
}

void draw_lines(int bottom)
{
    // Works upwards from the newest line in view, since an entry's height depends on its text. The
    // topmost one may be cut by the screen edge; the title bar is painted over the top afterwards.
    int y = bottom;
    for (int index = NEWEST_LINE - con_scroll_offset; index >= 0 && y > 0; --index) {
        const ConsoleLine& line = con_line(index);
        y -= to_pixels(font_units_y(1) + gr_get_string_size(line.text).h);
        gr_set_fontcolor(color_of(line.priority), -1);
        gr_string(to_pixels(font_units_x(1)), y, line.text);
    }
}

// From the top of the screen, across it, that many rows of pixels high. The rectangle's edges are inclusive.
void fill_band(int height)
{
    fill_grey(0, 0, 0, grd_curscreen->w - 1, height - 1);
}

void draw_title_bar()
{
    fill_band(to_pixels(font_line_spacing()));
    gr_set_fontcolor(closest_grey(BRIGHTEST_GREY), -1);
    const int y = to_pixels(font_units_y(1));
    gr_printf(to_pixels(font_units_x(1)), y, "%s LOG", VERSION_TEXT);
    gr_string(grd_curscreen->w - to_pixels(font_units_x(HINT_WIDTH)), y, "PAGE-UP/DOWN TO SCROLL");
}

void con_draw()
{
    gr_set_current_canvas(nullptr);
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    // Each product is cut to whole pixels on its own.
    const int bottom = to_pixels(font_units_y(1)) + to_pixels(font_line_spacing() * static_cast<float>(con_size));

    // The blend is for the backdrop alone. Opaque drawing has to be back before the text is drawn.
    gr_settransblend(BACKDROP_FADE_LEVEL, CANVAS_BLEND_NORMAL);
    fill_band(bottom);
    gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_NORMAL);
    draw_lines(bottom);
    draw_title_bar();
}

void slide()
{
    const bool opening = con_state == ConsoleState::opening && con_size < OPEN_ROWS;
    const bool closing = con_state == ConsoleState::closing && con_size > 0;
    // Eighteen steps, each more than 1/30 s after the last, make a full slide take at least 0.6 s.
    if ((opening || closing) && timer_query() > last_scroll_time + SLIDE_STEP_TIME) {
        last_scroll_time = timer_query();
        con_size += opening ? 1 : -1;
    }
    if (con_size >= OPEN_ROWS)
        con_state = ConsoleState::open;
    else if (con_size <= 0)
        con_state = ConsoleState::closed;
}

void con_key_command(int keycode)
{
    switch (keycode) {
    case KEY_PGDN:
        con_scroll_offset = std::max(con_scroll_offset - PAGE_LINES, 0);
        break;
    case KEY_PGUP:
        con_scroll_offset = std::min(con_scroll_offset + PAGE_LINES, NEWEST_LINE);
        // With ten lines logged, the first page up goes from 0 to 15, where the log is still
        // empty, and this loop backs up to 9, the oldest line.
        while (con_scroll_offset > 0 && con_line(NEWEST_LINE - con_scroll_offset).text.empty())
            --con_scroll_offset;
        break;
    case KEY_ESC | KEY_MOD_SHIFT: {
        // The size is left alone, so a slide turned round midway goes on from the row it has
        // reached.
        const bool going_down = con_state == ConsoleState::opening || con_state == ConsoleState::open;
        con_state = going_down ? ConsoleState::closing : ConsoleState::opening;
        break;
    }
    default:
        break;
    }
}

bool con_handler(WindowId id, const d_event& event)
{
    switch (event.type) {
    case EVENT_WINDOW_DEACTIVATED:
        // The next draw event finds the console closed and closes the window.
        con_size = 0;
        con_state = ConsoleState::closed;
        return false;
    case EVENT_KEY_COMMAND:
        con_key_command(event_key_get(event));
        return true;
    case EVENT_WINDOW_DRAW:
        timer_delay2(MENU_FPS);
        slide();
        if (con_state == ConsoleState::closed)
            window_close(id);
        else
            con_draw();
        return false;
    default:
        return false;
    }
}

} // namespace

void con_showup()
{
    game_flush_inputs();
    con_state = ConsoleState::opening;
    window_create(grd_curscreen->canvas, 0, 0, grd_curscreen->w, grd_curscreen->h, con_handler);
}
