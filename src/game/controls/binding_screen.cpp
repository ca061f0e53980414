/*
 * Runs the screens on which bindings are changed. kconfig loads the tables from PlayerCfg, opens a
 * window and returns; from then on kconfig_handler gets the window's events. A row is either just
 * selected or, with menu.changing set, waiting for an input of its own type, and the handlers for
 * keys, mouse and joystick ask waits_for before they pass one to assign. Edits go into the live
 * tables, and PlayerCfg gets them when the window closes.
 */
#include "game/controls/binding_screen.h"

#include "engine/graphics/text.h"
#include "engine/platform/key.h"
#include "engine/platform/timer.h"
#include "engine/util/args.h"
#include "engine/util/log.h"
#include "game/controls/binding_draw.h"
#include "game/controls/binding_layout.h"
#include "game/ports/controls.h"
#include "game/ports/flow.h"
#include "game/ui/widget.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// In layout units.
constexpr int WINDOW_W = 320;
constexpr int WINDOW_H = 200;

constexpr fix FRAME_TIME_WHILE_WAITING = 0.01_fix;

// How far an axis must move to count as the one that the player means.
constexpr int JOYSTICK_THRESHOLD = 32;
// Compared with the movement in a single event, while the joystick's threshold is compared with
// the axis's position before the waiting began.
constexpr int MOUSE_THRESHOLD = 5;

// Keys that cannot be bound. Among them are Escape, which ends the waiting, and F12, which writes
// the listing.
constexpr std::array system_keys = {KEY_ESC, KEY_F1, KEY_F2,  KEY_F3,  KEY_F4,  KEY_F5,    KEY_F6,    KEY_F7,
                                    KEY_F8,  KEY_F9, KEY_F10, KEY_F11, KEY_F12, KEY_MINUS, KEY_EQUAL, KEY_PRSCR};

bool is_reserved(int key)
{
    // Lock keys can be bound only if GameArg.nostickykeys is set.
    if (key_ismodlck(key) == KeyClass::lock)
        return !GameArg.nostickykeys;
    return std::ranges::find(system_keys, key) != system_keys.end();
}

// Checks the type too, so that moving the mouse while a key is awaited binds nothing.
bool waits_for(const kc_menu& menu, kc_item_type type)
{
    return menu.changing && menu.current().type == type;
}

// Several joysticks together can have more buttons than the byte of a binding can number.
void assign(kc_menu& menu, int input)
{
    // Leaves menu.changing set, so the screen goes on waiting for an input that fits.
    if (input >= UNBOUND)
        return;
    kc_bind(menu.table, menu.citem, static_cast<std::uint8_t>(input));
    menu.changing = false;
}

void start_changing(kc_menu& menu)
{
    kc_item& row = menu.current();
    // An invert row has only two values, so it flips at once and waits for nothing. Any value but
    // 1, UNBOUND included, becomes 1.
    menu.changing = row.type != BT_INVERT;
    menu.question_fade = 0;
    if (row.type == BT_INVERT)
        row.value = row.value == 1 ? 0 : 1;
}

std::optional<Arrow> arrow_of(int keycode)
{
    switch (keycode) {
    case KEY_UP:
    case KEY_PAD8:
        return Arrow::up;
    case KEY_DOWN:
    case KEY_PAD2:
        return Arrow::down;
    case KEY_LEFT:
    case KEY_PAD4:
        return Arrow::left;
    case KEY_RIGHT:
    case KEY_PAD6:
        return Arrow::right;
    default:
        return std::nullopt;
    }
}

bool obey_key(kc_menu& menu, int keycode)
{
    if (const std::optional<Arrow> arrow = arrow_of(keycode)) {
        menu.citem = kc_neighbour(menu.items(), menu.citem, *arrow);
        return true;
    }
    switch (keycode) {
    case KEY_ENTER:
    case KEY_PADENTER:
        start_changing(menu);
        return true;
    case KEY_ESC:
        window_close(menu.wind);
        return true;
    case KEY_DEL:
    case KEY_D | KEY_MOD_CTRL:
        menu.current().value = UNBOUND;
        return true;
    case KEY_R | KEY_MOD_CTRL:
        // Resets the rows of this screen only; the other three tables keep theirs.
        kc_restore_defaults(menu.table);
        return true;
    case KEY_F12:
        kc_dump_tables();
        return true;
    default:
        return false;
    }
}

bool on_key(kc_menu& menu, const d_event& event)
{
    const int keycode = event_key_get(event) & ~KEY_MOD_DEBUG; // the Delete key is its own modifier
    if (!menu.changing)
        return obey_key(menu, keycode);
    // While an input is awaited, Escape only calls that off. It closes the screen when pressed
    // again.
    if (keycode == KEY_ESC) {
        menu.changing = false;
        return true;
    }
    // The raw code leaves out held modifiers, so keys such as the left Ctrl can be bound
    // themselves and the number fits the byte of a binding.
    if (const int key = event_key_get_raw(event); waits_for(menu, BT_KEY) && !is_reserved(key))
        assign(menu, key);
    return false;
}

// Keeps the current row if the pointer is on no box, so citem stays a valid index.
void follow_pointer(kc_menu& menu)
{
    for (int row = 0; row < std::ssize(menu.items()); ++row)
        if (pointer_is_on_box(menu, menu.items()[row]))
            menu.citem = row;
}

bool on_mouse_button(kc_menu& menu, int button, bool pressed)
{
    // Checked first, so that a press counts as the awaited input even for the left and right
    // buttons, which otherwise select and close.
    if (pressed && waits_for(menu, BT_MOUSE_BUTTON)) {
        assign(menu, button);
        menu.mouse_state = true;
        return true;
    }
    if (button == MBTN_RIGHT && !menu.changing)
        window_close(menu.wind);
    if (button != MBTN_LEFT)
        return button == MBTN_RIGHT;

    // A press selects the row under the pointer, and while the button is held EVENT_IDLE lets the
    // selection follow. Letting go on the current box starts the change, letting go elsewhere
    // calls off any waiting.
    menu.mouse_state = pressed;
    if (pressed)
        follow_pointer(menu);
    else if (pointer_is_on_box(menu, menu.current()))
        start_changing(menu);
    else
        menu.changing = false;
    return true;
}

void on_mouse_moved(kc_menu& menu, MouseDelta delta)
{
    if (!waits_for(menu, BT_MOUSE_AXIS))
        return;
    // The first axis over the threshold wins, not the largest: a movement of 12 across and 6 along
    // y binds MOUSE_AXIS_Y. Exactly 5 is not enough.
    if (std::abs(delta.dz) > MOUSE_THRESHOLD)
        assign(menu, MOUSE_AXIS_WHEEL);
    else if (std::abs(delta.dy) > MOUSE_THRESHOLD)
        assign(menu, MOUSE_AXIS_Y);
    else if (std::abs(delta.dx) > MOUSE_THRESHOLD)
        assign(menu, MOUSE_AXIS_X);
}

void on_joystick_moved(kc_menu& menu, d_event_joystick_axis moved)
{
    if (!waits_for(menu, BT_JOY_AXIS)) {
        // Notes the resting place only while no axis is awaited. During the wait it stays fixed,
        // so a slow movement adds up over many events: from 10, the axis is bound on reaching 42
        // or -22.
        menu.old_joy_axis[moved.axis] = moved.value;
    } else if (std::abs(moved.value - menu.old_joy_axis[moved.axis]) >= JOYSTICK_THRESHOLD) {
        con_printf(CON_DEBUG, "Axis Movement detected: Axis %i\n", moved.axis);
        assign(menu, moved.axis);
    }
}

void pace_and_draw(kc_menu& menu)
{
    if (menu.changing)
        timer_delay(FRAME_TIME_WHILE_WAITING);
    else
        timer_delay2(MENU_FPS);
    kconfig_draw(menu);
}

bool kconfig_handler(kc_menu& menu, const d_event& event)
{
    switch (event.type) {
    case EVENT_KEY_COMMAND:
        return on_key(menu, event);
    case EVENT_MOUSE_BUTTON_DOWN:
    case EVENT_MOUSE_BUTTON_UP:
        return on_mouse_button(menu, event_mouse_get_button(event), event.type == EVENT_MOUSE_BUTTON_DOWN);
    case EVENT_MOUSE_MOVED:
        on_mouse_moved(menu, event_mouse_get_delta(event));
        return true;
    case EVENT_JOYSTICK_BUTTON_DOWN:
        if (waits_for(menu, BT_JOY_BUTTON))
            assign(menu, event_joystick_get_button(event));
        return true;
    case EVENT_JOYSTICK_MOVED:
        on_joystick_moved(menu, event_joystick_get_axis(event));
        return true;
    case EVENT_IDLE:
        if (menu.mouse_state)
            follow_pointer(menu);
        return true;
    case EVENT_WINDOW_ACTIVATED:
        game_flush_inputs();
        return true;
    case EVENT_WINDOW_DEACTIVATED:
        // The release of the button may go to another window. Without this, the selection would
        // still follow the pointer on return.
        menu.mouse_state = false;
        return true;
    case EVENT_WINDOW_DRAW:
        pace_and_draw(menu);
        return true;
    case EVENT_WINDOW_CLOSE:
        kc_store_controls();
        return false;
    default:
        return false;
    }
}

} // namespace

void kconfig(binding_table table, std::string_view title)
{
    set_screen_mode(SCREEN_MENU);
    // Loads all four tables, not just the one shown, because closing writes all four back. A table
    // left out here would overwrite the pilot's settings with whatever it last held.
    kc_set_controls();

    kc_menu menu{.table = table, .title = std::string(title)};
    // The title is drawn on one line, so its first line break becomes a space.
    if (const std::size_t line_end = menu.title.find('\n'); line_end != std::string::npos)
        menu.title[line_end] = ' ';

    const int w = to_pixels(font_units_x(WINDOW_W));
    const int h = to_pixels(font_units_y(WINDOW_H));
    // The handler owns a copy of the menu, since the local one is gone as soon as kconfig returns.
    window_create(grd_curscreen->canvas, (grd_curscreen->w - w) / 2, (grd_curscreen->h - h) / 2, w, h,
                  [menu](WindowId id, const d_event& event) mutable {
                      menu.wind = id; // the first event comes before window_create returns
                      return kconfig_handler(menu, event);
                  });
}
