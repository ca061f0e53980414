/*
 * Shows a scrolling list in a window and lets the player move through it and choose by key or
 * mouse. newmenu_listbox1 builds the shared state, lays it out and opens the window, whose handler
 * holds that state. An event goes to the callback first and gets its normal handling only if the
 * callback declines it and the window still exists. Moves by key, wheel or click go through
 * move_to, which keeps the current entry valid and in view. The layout is made before the window
 * opens and again by the first draw after the screen's metrics change.
 */
#include "game/ui/listbox.h"

#include "engine/graphics/text.h"
#include "engine/platform/key.h"
#include "engine/platform/timer.h"
#include "engine/util/bounds.h"
#include "engine/util/strutil.h"
#include "game/ports/flow.h"
#include "game/ui/menu_background.h"
#include "game/ui/widget.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr int NO_ENTRY = -1;
constexpr int ROWS = 8;
constexpr fix MARQUEE_STEP_TIME = FIX_ONE / 3;

// In font units.
constexpr int ENTRY_INDENT = 5;
constexpr int GAP_BELOW_TITLE = 5;

} // namespace

// The handler's shared pointer owns this. citem is an index into items, or NO_ENTRY when the list
// is empty or was aborted; first_item is the entry in the top row and is never negative once
// move_to has run.
struct listbox {
    // The current entry slides to and fro when it is too long for the box.
    struct Marquee {
        int entry = NO_ENTRY;
        int charpos = 0; // the first character shown
        int direction = 1;
        fix64 lasttime = 0;
    };

    std::string title;
    std::vector<std::string> items;
    bool allow_abort_flag = false;
    ListboxCallback callback;
    WindowId wind;
    int citem = 0;
    int first_item = 0;

    ScreenMetrics laid_out_for;
    int box_x = 0; // the rows on the screen
    int box_y = 0;
    int box_w = 0;
    int height = 0;
    int title_height = 0;

    int marquee_maxchars = 0; // 0 while every entry fits
    Marquee marquee;

    int nitems() const { return static_cast<int>(items.size()); }
};

namespace {

// Makes the nearest entry current and brings it into view.
void move_to(listbox& lb, int index)
{
    // An empty list gives -1 here, which is NO_ENTRY. std::clamp would not do, as its upper bound
    // would lie below its lower one.
    lb.citem = std::min(std::max(index, 0), lb.nitems() - 1);
    // Scrolls no further than needed: going to entry 10 with first_item 0 gives 3, which puts the
    // entry in the last of the eight rows.
    lb.first_item = std::clamp(lb.first_item, lb.citem - (ROWS - 1), lb.citem);
    // Leaves no blank rows at the end while there are entries to fill them: with 19 entries
    // first_item is at most 11. A list shorter than the box starts at 0.
    lb.first_item = std::max(std::min(lb.first_item, lb.nitems() - ROWS), 0);
}

void listbox_create_structure(listbox& lb)
{
    // Text sizes depend on the current font, so the canvas and font are set before anything is
    // measured.
    gr_set_current_canvas(nullptr);
    gr_set_curfont(Gamefonts[GFONT_SUBTITLE]);

    lb.box_w = 0;
    for (const std::string& item : lb.items)
        if (const int width = gr_get_string_size(item).w; width > lb.box_w)
            lb.box_w = to_pixels(width + font_units_x(2 * ENTRY_INDENT));
    const StringSize title = gr_get_string_size(lb.title);
    lb.box_w = std::max(lb.box_w, title.w);
    lb.height = to_pixels(font_line_spacing() * ROWS);
    lb.title_height = to_pixels(title.h + font_units_y(GAP_BELOW_TITLE));

    lb.marquee = {};
    lb.marquee_maxchars = 0;
    if (const int widest = grd_curscreen->w - 2 * nm_border_x(); lb.box_w > widest) {
        lb.box_w = widest;
        // On a screen 640 wide with borders of 30, widest is 580; if an "O" is 10 pixels wide,
        // that makes 58 characters. The lower bound of 1 prevents a division by zero.
        lb.marquee_maxchars = widest / std::max(gr_get_string_size("O").w, 1);
    }

    lb.box_x = (grd_curscreen->w - lb.box_w) / 2;
    // Centres the title and rows together, then steps past the title, because box_y is the top of
    // the rows. With a screen height of 480, a title of 20 and rows of 160, it is 150 + 20 = 170.
    lb.box_y = std::max((grd_curscreen->h - lb.title_height - lb.height) / 2, 0) + lb.title_height;
    lb.first_item = 0;
    // A current index outside the list, such as a bad default_item, becomes entry 0.
    move_to(lb, is_index_of(lb.citem, lb.items) ? lb.citem : 0);
    lb.laid_out_for = current_screen_metrics();
}

// In the entries' font.
int row_y(const listbox& lb, int index)
{
    return to_pixels(lb.box_y + (index - lb.first_item) * font_line_spacing());
}

void advance_marquee(listbox::Marquee& marquee, int last_charpos)
{
    if (timer_query() <= marquee.lasttime + MARQUEE_STEP_TIME)
        return;
    // Restarts from the present time instead of adding one step, so a slow frame is not followed
    // by a burst of catching up.
    marquee.lasttime = timer_query();
    const int next = marquee.charpos + marquee.direction;
    marquee.charpos = std::clamp(next, 0, last_charpos);
    // The clamp holds the text still for one step while the direction turns. With last_charpos 3
    // the positions run 0, 1, 2, 3, 3, 2, 1, 0, 0, 1.
    if (marquee.charpos != next)
        marquee.direction = -marquee.direction;
}

std::string_view shown_text(listbox& lb, int index)
{
    const std::string_view text = lb.items[index];
    const int length = static_cast<int>(text.size());
    if (lb.marquee_maxchars == 0 || length <= lb.marquee_maxchars)
        return text;

    // If 58 characters fit, a text of 60 shows 57 at a time and its start slides between 0 and 3.
    // The other long entries just show their first 57.
    const int shown = lb.marquee_maxchars - 1;
    if (index != lb.citem)
        return text.substr(0, shown);
    advance_marquee(lb.marquee, length - shown);
    return text.substr(lb.marquee.charpos, shown);
}

void draw_row(listbox& lb, int index)
{
    gr_set_curfont(Gamefonts[index == lb.citem ? GFONT_MENU_CURRENT : GFONT_MENU]);
    const int y = row_y(lb, index);
    const int top = to_pixels(y - font_units_y(1));
    const int bottom = to_pixels(y + font_line_spacing());
    const int right = lb.box_x + lb.box_w;
    const int well_right = to_pixels(right - font_units_x(1));
    // The well is filled last because it shares its outermost columns with both edges and must win
    // there. Rows past the last entry get a well too, so a short list still fills the box.
    fill_grey(WELL_RIGHT_EDGE_GREY, well_right, top, right, bottom);
    fill_grey(WELL_LEFT_EDGE_GREY, to_pixels(lb.box_x - font_units_x(1)), top, lb.box_x, bottom);
    fill_grey(WELL_GREY, lb.box_x, top, well_right, bottom);
    if (index < lb.nitems())
        gr_string(to_pixels(lb.box_x + font_units_x(ENTRY_INDENT)), y, shown_text(lb, index));
}

bool notify(listbox& lb, const d_event& event)
{
    // Without a callback the answer is false, so events get their normal handling and a choice
    // closes the list.
    return lb.callback && lb.callback(lb, event);
}

void listbox_draw(listbox& lb)
{
    if (lb.laid_out_for != current_screen_metrics())
        listbox_create_structure(lb);
    // A new current entry starts unshifted, and its first slide waits a full step from now.
    if (lb.marquee.entry != lb.citem)
        lb.marquee = {.entry = lb.citem, .lasttime = timer_query()};

    gr_set_current_canvas(nullptr);
    const int title_y = lb.box_y - lb.title_height;
    nm_draw_background(lb.box_x - nm_border_x(), title_y - nm_border_y(), lb.box_x + lb.box_w + nm_border_x(),
                       lb.box_y + lb.height + nm_border_y());
    gr_set_curfont(Gamefonts[GFONT_SUBTITLE]);
    gr_string(TEXT_CENTERED, title_y, lb.title);
    for (int row = 0; row < ROWS; ++row)
        draw_row(lb, lb.first_item + row);
    notify(lb, {EVENT_NEWMENU_DRAW});
}

// With no entry to choose, this is a way out of the list.
void choose(listbox& lb)
{
    // The test for NO_ENTRY comes first, so the callback is never asked about a choice that has no
    // entry.
    if (lb.citem == NO_ENTRY || !notify(lb, {EVENT_NEWMENU_SELECTED}))
        window_close(lb.wind);
}

void abort_if_allowed(listbox& lb)
{
    if (!lb.allow_abort_flag)
        return;
    // Set before closing, so that a callback told of the close can already tell an abort from a
    // choice.
    lb.citem = NO_ENTRY;
    window_close(lb.wind);
}

void jump_to_typed_initial(listbox& lb)
{
    const int character = key_ascii();
    if (character == NO_CHARACTER)
        return;
    // Starts after the current entry and tries that one last, so typing a letter again goes on to
    // the next match. With five entries and entry 3 current, the order is 4, 0, 1, 2, 3. An empty
    // list skips the loop and with it the division by zero.
    for (int step = 1; step <= lb.nitems(); ++step) {
        const int index = (lb.citem + step) % lb.nitems();
        if (ascii_upper(lb.items[index][0]) == ascii_upper(static_cast<char>(character))) {
            move_to(lb, index);
            return;
        }
    }
}

// The result may lie outside the list, as move_to brings it back in. Other keys give nullopt
// rather than a negative number, because moving up from entry 0 already gives -1.
std::optional<int> destination_of(const listbox& lb, int keycode)
{
    switch (keycode) {
    case KEY_UP:
    case KEY_PAD8:
        return lb.citem - 1;
    case KEY_DOWN:
    case KEY_PAD2:
        return lb.citem + 1;
    case KEY_PGUP:
    case KEY_PAD9:
        return lb.citem - ROWS;
    case KEY_PGDN:
    case KEY_PAD3:
        return lb.citem + ROWS;
    case KEY_HOME:
    case KEY_PAD7:
        return 0;
    case KEY_END:
    case KEY_PAD1:
        return lb.nitems() - 1;
    default:
        return std::nullopt;
    }
}

bool listbox_key_command(listbox& lb, int keycode)
{
    if (const std::optional<int> destination = destination_of(lb, keycode)) {
        move_to(lb, *destination);
    } else if (keycode == KEY_ENTER || keycode == KEY_PADENTER) {
        choose(lb);
    } else if (keycode == KEY_ESC) {
        abort_if_allowed(lb);
    } else {
        jump_to_typed_initial(lb);
        // Reported as unhandled even when the letter moved the list.
        return false;
    }
    return true;
}

int entry_under_pointer(const listbox& lb)
{
    // row_y and the text height both use the current font. An entry can be hit across the whole
    // width of the box, but only as far down as its text is high.
    gr_set_current_canvas(nullptr);
    gr_set_curfont(Gamefonts[GFONT_MENU]);
    for (int i = lb.first_item; i < std::min(lb.first_item + ROWS, lb.nitems()); ++i) {
        const int top = row_y(lb, i);
        if (pointer_is_inside(lb.box_x, top, lb.box_x + lb.box_w, top + gr_get_string_size(lb.items[i]).h))
            return i;
    }
    return NO_ENTRY;
}

bool press_button(listbox& lb, int button)
{
    switch (button) {
    case MBTN_LEFT: {
        const int hit = entry_under_pointer(lb);
        if (hit != NO_ENTRY)
            move_to(lb, hit);
        return hit != NO_ENTRY;
    }
    case MBTN_RIGHT:
        abort_if_allowed(lb);
        return lb.allow_abort_flag;
    case MBTN_WHEEL_UP:
    case MBTN_WHEEL_DOWN:
        move_to(lb, lb.citem + (button == MBTN_WHEEL_UP ? -1 : 1));
        return false;
    default:
        return false;
    }
}

// Pressing makes an entry current and releasing over that same entry chooses it, so sliding off
// before letting go cancels the click.
bool release_button(listbox& lb, int button)
{
    if (button != MBTN_LEFT || lb.citem == NO_ENTRY || entry_under_pointer(lb) != lb.citem)
        return false;
    choose(lb);
    return true;
}

bool listbox_handler(listbox& lb, const d_event& event)
{
    if (event.type == EVENT_WINDOW_CLOSED)
        return false;
    // The callback may have closed the window itself, in which case the event must go no further.
    if (notify(lb, event) || !window_exists(lb.wind))
        return true;

    switch (event.type) {
    case EVENT_MOUSE_BUTTON_DOWN:
        return press_button(lb, event_mouse_get_button(event));
    case EVENT_MOUSE_BUTTON_UP:
        return release_button(lb, event_mouse_get_button(event));
    case EVENT_KEY_COMMAND:
        return listbox_key_command(lb, event_key_get(event));
    case EVENT_WINDOW_DRAW:
        listbox_draw(lb);
        return true;
    default:
        menu_window_event(event);
        return false;
    }
}

} // namespace

WindowId newmenu_listbox1(std::string_view title, std::vector<std::string> items, bool allow_abort_flag,
                          int default_item, ListboxCallback callback)
{
    const auto lb = std::make_shared<listbox>();
    lb->title = title;
    lb->items = std::move(items);
    lb->allow_abort_flag = allow_abort_flag;
    lb->citem = default_item;
    lb->callback = std::move(callback);

    // The order matters: the screen mode is set before the layout measures the screen, and the
    // layout supplies the window's rectangle.
    newmenu_free_background();
    set_screen_mode(SCREEN_MENU);
    listbox_create_structure(*lb);
    return window_create(grd_curscreen->canvas, lb->box_x - nm_border_x(), lb->box_y - lb->title_height - nm_border_y(),
                         lb->box_w + 2 * nm_border_x(), lb->height + 2 * nm_border_y(),
                         [lb](WindowId id, const d_event& event) {
                             lb->wind = id; // the first event comes before window_create returns
                             return listbox_handler(*lb, event);
                         });
}

// The span looks into the list's own vector, so listbox_delete_item makes it stale.
std::span<const std::string> listbox_get_items(const listbox& lb)
{
    return lb.items;
}

int listbox_get_citem(const listbox& lb)
{
    return lb.citem;
}

WindowId listbox_get_window(const listbox& lb)
{
    return lb.wind;
}

void listbox_delete_item(listbox& lb, int index)
{
    if (!is_index_of(index, lb.items))
        return;
    lb.items.erase(lb.items.begin() + index);
    // The draw code restarts the slide only when the index changes, but here another text can take
    // over the same index.
    lb.marquee = {};
    // The index stays, so after the current entry is deleted the one behind it takes its place.
    // Deleting the last entry makes the new last one current, or NO_ENTRY if none is left.
    move_to(lb, lb.citem);
}
