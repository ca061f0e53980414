/*
 * Draws the high score table in a window of its own and enters a finished game's result into it.
 * scores_maybe_add_player finds the place, enter_result changes and saves the table, and
 * scores_view then opens the window on a fresh read of it. The window's handler owns its state:
 * draw events go to draw_scores, while keys and mouse buttons close the window or reset the table.
 * Places count from 0, and SCORES_EXTRA_ROW stands for a result below the table.
 */
#include "game/persist/high_scores.h"

#include "engine/graphics/text.h"
#include "engine/platform/key.h"
#include "engine/platform/timer.h"
#include "engine/util/bounds.h"
#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "game/ports/controls.h"
#include "game/ports/flow.h"
#include "game/ports/menus.h"
#include "game/state/game_mode.h"
#include "game/ui/menu_background.h"
#include "game/ui/newmenu.h"
#include "game/ui/widget.h"

#include <algorithm>

namespace {

// Positions are in layout units.
constexpr int WINDOW_WIDTH = 320;
constexpr int WINDOW_HEIGHT = 200;
constexpr int BOX_WIDTH = 290;
constexpr int BOX_HEIGHT = 170;

constexpr int TITLE_Y = 15;
constexpr int SAYING_Y = 31;
constexpr int HEADINGS_Y = 50;
constexpr int FIRST_PLACE_Y = 66;
constexpr int OTHER_PLACES_Y = 74;
constexpr int ROW_HEIGHT = 9;
// Nearly the same height as HINT_Y, but the two never meet: the hint is drawn only without a
// highlight, and this row only with one.
constexpr int EXTRA_ROW_Y = 172;
constexpr int HINT_Y = 175;

// A RIGHT is where right-aligned text ends, for scores_rprintf; a LEFT is where text starts, for
// draw_text.
constexpr int PLACE_RIGHT = 57;
constexpr int NAME_LEFT = 66;
constexpr int SCORE_RIGHT = 149;
constexpr int DIFFICULTY_LEFT = 166;
constexpr int LEVELS_RIGHT = 232;
constexpr int TIME_RIGHT = 276;

struct Heading {
    int x;
    text_id text;
};
constexpr std::array<Heading, 5> HEADINGS = {{{71, TXT_COLUMN_NAME},
                                              {122, TXT_SCORE},
                                              {167, TXT_COLUMN_DIFFICULTY},
                                              {210, TXT_COLUMN_LEVELS},
                                              {253, TXT_COLUMN_TIME}}};

// With ten places the greys run from 56 down to 56 - 9 * 4 = 20.
constexpr int FIRST_PLACE_GREY = 56;
constexpr int GREY_STEP = 4; // each place is darker than the one above

// One period of a cosine, from dark to bright and back.
constexpr std::array<int, 64> BLINK_TABLE = {1,  1,  1,  2,  2,  3,  4,  4,  5,  6,  8,  9,  10, 12, 13, 15,
                                             16, 17, 19, 20, 22, 23, 24, 26, 27, 28, 28, 29, 30, 30, 31, 31,
                                             31, 31, 31, 30, 30, 29, 28, 28, 27, 26, 24, 23, 22, 20, 19, 17,
                                             16, 15, 13, 12, 10, 9,  8,  6,  5,  4,  4,  3,  2,  2,  1,  1};
constexpr int BLINK_BASE_GREY = 14;
// A full period is 64 steps, so at least half a second; a slow frame rate stretches it, as a draw
// advances one step at most.
constexpr fix BLINK_STEP_TIME = FIX_ONE / 128;

// A one as wide as the other digits, which keeps the columns straight.
constexpr char WIDE_ONE = '\x84';

constexpr int MAX_SAYING_LENGTH = 45;

using Cell = FixedString<127>;

struct scores_view_state {
    int citem = SCORES_NO_HIGHLIGHT;
    fix64 last_blink_time = 0;
    std::size_t blink_step = 0;
    all_scores scores;
    stats_info last_game;
};

// Drawing

void draw_text(int x, int y, std::string_view text)
{
    gr_string(x == TEXT_CENTERED ? x : to_pixels(font_units_x(x)), to_pixels(font_units_y(y)), text);
}

// Takes the text by value since it alters it. The ones are widened before the width is measured,
// or the text would miss its right edge.
void scores_rprintf(int right, int y, Cell text)
{
    std::ranges::replace(text, '1', WIDE_ONE);
    gr_string(to_pixels(font_units_x(right)) - gr_get_string_size(text).w, to_pixels(font_units_y(y)), text);
}

void use_grey(int level)
{
    gr_set_fontcolor(closest_grey(level), -1);
}

int row_y(int row)
{
    if (row == SCORES_EXTRA_ROW)
        return EXTRA_ROW_Y;
    // Row 1 lands at 74 + 9 = 83 and row 9 at 155, which sets the first place at 66 apart from the
    // rest.
    return row == 0 ? FIRST_PLACE_Y : OTHER_PLACES_Y + row * ROW_HEIGHT;
}

// A negative level is shown with an S in place of its sign: 1 and -2 give "1-S2".
Cell levels_text(int first, int last)
{
    const auto mark = [](int level) { return level < 0 ? "S" : ""; };
    return Cell::format("%s%d-%s%d", mark(first), std::abs(first), mark(last), std::abs(last));
}

// Uses the font and colour that the caller has set, so that the highlight can repeat a row in
// another grey.
void scores_draw_item(int row, const stats_info& entry)
{
    const int y = row_y(row);
    if (row != SCORES_EXTRA_ROW)
        scores_rprintf(PLACE_RIGHT, y, Cell::format("%d.", row + 1));
    if (entry.name.empty()) {
        draw_text(NAME_LEFT, y, game_text(TXT_EMPTY));
        return;
    }

    draw_text(NAME_LEFT, y, entry.name);
    scores_rprintf(SCORE_RIGHT, y, int_to_string(entry.score).view());
    // Keeps the index within the difficulty names when the entry holds a value out of range.
    const int difficulty = in_range(entry.diff_level, NUM_DIFFICULTY_LEVELS) ? entry.diff_level : 0;
    draw_text(DIFFICULTY_LEFT, y, game_text(TXT_DIFFICULTY_1 + difficulty));
    if (entry.starting_level != 0 && entry.ending_level != 0)
        scores_rprintf(LEVELS_RIGHT, y, levels_text(entry.starting_level, entry.ending_level));
    // 3725 seconds make 62 minutes, shown as 1:02:05.
    const int minutes = entry.seconds / 60;
    scores_rprintf(TIME_RIGHT, y, Cell::format("%d:%02d:%02d", minutes / 60, minutes % 60, entry.seconds % 60));
}

void draw_box()
{
    const int w = to_pixels(font_units_x(BOX_WIDTH));
    const int h = to_pixels(font_units_y(BOX_HEIGHT));
    const int x = (grd_curscreen->w - w) / 2;
    const int y = (grd_curscreen->h - h) / 2;
    gr_set_current_canvas(nullptr);
    nm_draw_background(x - nm_border_x(), y - nm_border_y(), x + w + nm_border_x(), y + h + nm_border_y());
}

void draw_headings(const scores_view_state& view)
{
    gr_set_curfont(Gamefonts[GFONT_SUBTITLE]);
    use_grey(FIRST_PLACE_GREY);
    draw_text(TEXT_CENTERED, TITLE_Y, game_text(TXT_SCORE_TABLE_TITLE));

    gr_set_curfont(Gamefonts[GFONT_HUD]);
    draw_text(TEXT_CENTERED, SAYING_Y,
              Cell::format("\"%s\"  - %s", view.scores.cool_saying.c_str(), view.scores.stats[0].name.c_str()));

    const int gold = gr_find_closest_color(62, 52, 10);
    gr_set_fontcolor(gold, -1);
    for (const Heading& heading : HEADINGS)
        draw_text(heading.x, HEADINGS_Y, game_text(heading.text));
    if (view.citem == SCORES_NO_HIGHLIGHT)
        draw_text(TEXT_CENTERED, HINT_Y, game_text(TXT_RESET_SCORES_HINT));
}

void draw_highlight(scores_view_state& view)
{
    // The table's 1 to 31 give greys from 16 to 76.
    use_grey(BLINK_BASE_GREY + 2 * BLINK_TABLE[view.blink_step]);
    scores_draw_item(view.citem, view.citem == SCORES_EXTRA_ROW ? view.last_game : view.scores.stats[view.citem]);
    if (timer_query() - view.last_blink_time >= BLINK_STEP_TIME) {
        view.last_blink_time = timer_query();
        view.blink_step = (view.blink_step + 1) % BLINK_TABLE.size();
    }
}

// Centres the window anew each time, since the video mode can change while it is open.
void place_canvas(gr_canvas& canvas)
{
    const int w = to_pixels(font_units_x(WINDOW_WIDTH));
    const int h = to_pixels(font_units_y(WINDOW_HEIGHT));
    gr_init_sub_canvas(canvas, grd_curscreen->canvas, (grd_curscreen->w - w) / 2, (grd_curscreen->h - h) / 2, w, h);
}

void draw_scores(gr_canvas& canvas, scores_view_state& view)
{
    draw_box();
    place_canvas(canvas);
    const CanvasScope scope(canvas);
    draw_headings(view);
    for (int place = 0; place < MAX_HIGH_SCORES; ++place) {
        use_grey(FIRST_PLACE_GREY - place * GREY_STEP);
        scores_draw_item(place, view.scores.stats[place]);
    }
    if (view.citem != SCORES_NO_HIGHLIGHT)
        draw_highlight(view);
}

// Input

void offer_reset(scores_view_state& view)
{
    // The harmless answer comes first, where the cursor starts.
    constexpr int YES = 1;
    if (nm_messagebox(NO_TITLE, {game_text(TXT_NO), game_text(TXT_YES)}, game_text(TXT_RESET_SCORES_QUESTION)) == YES) {
        scores_reset();
        // The view holds its own copy, which would otherwise go on showing the old scores.
        view.scores = scores_read();
    }
}

bool handle_key(WindowId window, int key, scores_view_state& view)
{
    if (key == KEY_ENTER || key == KEY_SPC || key == KEY_ESC)
        return window_close(window);
    if (key != (KEY_MOD_CTRL | KEY_R))
        return false;
    // With a highlight Ctrl+R still counts as handled, but resets nothing.
    if (view.citem == SCORES_NO_HIGHLIGHT)
        offer_reset(view);
    return true;
}

bool scores_handler(WindowId window, const d_event& event, scores_view_state& view)
{
    switch (event.type) {
    case EVENT_WINDOW_ACTIVATED:
        game_flush_inputs();
        return false;
    case EVENT_KEY_COMMAND:
        return handle_key(window, event_key_get(event), view);
    case EVENT_MOUSE_BUTTON_DOWN:
    case EVENT_MOUSE_BUTTON_UP: {
        const int button = event_mouse_get_button(event);
        return (button == MBTN_LEFT || button == MBTN_RIGHT) && window_close(window);
    }
    case EVENT_IDLE:
        timer_delay2(MENU_FPS);
        return false;
    case EVENT_WINDOW_DRAW:
        draw_scores(window_get_canvas(window), view);
        return false;
    default:
        return false;
    }
}

// Entering a result

std::string ask_for_saying()
{
    std::array items = {nm_item_text(game_text(TXT_ENTER_SAYING)), nm_item_input("", MAX_SAYING_LENGTH)};
    newmenu_do(game_text(TXT_HIGH_SCORE), game_text(TXT_FIRST_PLACE), items);
    return items.back().text.empty() ? "No Comment" : items.back().text;
}

void enter_result(all_scores& scores, int place, const stats_info& result)
{
    scores_report_damage();
    if (place == 0)
        scores.cool_saying = ask_for_saying();
    else
        nm_messagebox(game_text(TXT_HIGH_SCORE), {game_text(TXT_OK)},
                      string_printf("%s %s!", game_text(TXT_PLACE_REACHED), game_text(TXT_ORDINAL + place)));

    // Moves the lower places down by one and drops the last; place must lie inside the table. With
    // place 8 of ten, entry 8 moves to 9 and the old 9 is lost.
    std::shift_right(scores.stats.begin() + place, scores.stats.end(), 1);
    scores.stats[place] = result;
    scores_write(scores);
}

} // namespace

void scores_view(const stats_info& last_game, int citem)
{
    scores_report_damage();
    scores_view_state view = {
        .citem = citem, .last_blink_time = timer_query(), .scores = scores_read(), .last_game = last_game};
    newmenu_free_background();
    set_screen_mode(SCREEN_MENU);
    show_menus();
    // The handler keeps its own copy of the view, mutable so that the blinking and a reset last
    // from one event to the next; the local one ends with this function.
    window_create(
        grd_curscreen->canvas, 0, 0, grd_curscreen->w, grd_curscreen->h,
        [view](WindowId window, const d_event& event) mutable { return scores_handler(window, event, view); });
}

void scores_maybe_add_player(bool only_if_placed)
{
    if (is_competitive())
        return;

    all_scores scores = scores_read();
    const stats_info result = scores_fill_struct();
    // Only a lower score is beaten, so a tie ranks below the older entry: 3000 against 5000, 3000
    // and 1000 takes place 2. When nothing is beaten the search ends at MAX_HIGH_SCORES, which is
    // SCORES_EXTRA_ROW.
    const auto beaten =
        std::ranges::find_if(scores.stats, [&](const stats_info& entry) { return entry.score < result.score; });
    const int place = static_cast<int>(beaten - scores.stats.begin());
    if (place != SCORES_EXTRA_ROW)
        enter_result(scores, place, result);
    else if (only_if_placed)
        return;

    // Must come before window_close, which throws and so lets nothing after it run.
    scores_view(result, place);
    window_close(Game_wind);
}

FixedString<15> int_to_string(int number)
{
    constexpr int GROUP = 3;
    std::string text = std::to_string(number);
    const int sign_length = number < 0 ? 1 : 0;
    // Works from the right, so the positions still to come stay valid: 1234567 gets commas at 4
    // and then at 1. Stopping at sign_length keeps -123456 from becoming -,123,456.
    for (int position = static_cast<int>(text.size()) - GROUP; position > sign_length; position -= GROUP)
        text.insert(position, 1, ',');
    return std::string_view(text);
}
