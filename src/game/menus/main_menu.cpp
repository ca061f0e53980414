// The main menu, which lies at the bottom of the window stack for as long as the program runs, and the hiding of all
// menus behind a game.
#include "engine/graphics/text.h"
#include "engine/platform/event.h"
#include "engine/platform/key.h"
#include "engine/platform/timer.h"
#include "engine/util/args.h"
#include "engine/util/files.h"
#include "engine/util/fixed_vector.h"
#include "engine/util/version.h"
#include "game/assets/text.h"
#include "game/demo/playback.h"
#include "game/menus/file_lists.h"
#include "game/menus/host_setup.h"
#include "game/menus/join_game.h"
#include "game/menus/new_game.h"
#include "game/persist/high_scores.h"
#include "game/persist/save_slots.h"
#include "game/ports/menus.h"
#include "game/scenes/credits.h"
#include "game/scenes/titles.h"
#include "game/state/player.h"
#include "game/ui/menu_background.h"
#include "game/ui/newmenu.h"
#include "game/ui/select_mission.h"
#include "game/ui/widget.h"

#include <utility>

namespace {

constexpr fix ATTRACT_DELAY = 45_fix;
constexpr int MAX_HIDDEN_WINDOWS = 15;

// Filled by hide_menus and emptied by show_menus. As long as it holds anything, menus are hidden.
FixedVector<WindowId, MAX_HIDDEN_WINDOWS> hidden_menus; // the front one first

struct Entry {
    std::string_view label;
    void (*action)(); // none closes the menu
};

using Entries = std::vector<Entry>;

// `others` gets every event but the choice of an entry.
void open_menu(std::string_view subtitle, const Entries& entries, const MenuCallback& others = {},
               std::string_view picture = {})
{
    // One item for each entry, in the same order, so the number of the current line is also the
    // index into `entries`.
    std::vector<newmenu_item> items;
    for (const Entry& entry : entries)
        items.push_back(nm_item_menu(entry.label));

    // Holds copies of the entries and of `others`, because the menu is still open and calling back
    // after open_menu has returned.
    const auto callback = [entries, others](newmenu& menu, const d_event& event) {
        if (event.type != EVENT_NEWMENU_SELECTED)
            return others ? others(menu, event) : MENU_UNHANDLED;
        const auto action = entries[newmenu_get_citem(menu)].action;
        // Leaving the event to the menu lets it close. After an action, MENU_HANDLED keeps it open
        // instead, so it is there again when the action's own window has gone.
        if (action == nullptr)
            return MENU_UNHANDLED;
        action();
        return MENU_HANDLED;
    };
    newmenu_do3(NO_TITLE, subtitle, std::move(items), callback, 0, picture);
}

void do_multi_player_menu()
{
    // Hosting needs a mission first, so net_udp_setup_game is handed to select_mission as the step
    // that follows the choice. The two ways of joining need none.
    const Entries entries = {
        {"HOST GAME", [] { select_mission(true, game_text(TXT_SELECT_MULTIPLAYER_MISSION), net_udp_setup_game); }},
        {"FIND LAN/ONLINE GAMES", net_udp_list_join_game},
        {"JOIN GAME MANUALLY", net_udp_manual_join_game},
    };
    open_menu(game_text(TXT_MULTIPLAYER_TITLE), entries);
}

Entries main_menu_entries()
{
    Entries entries = {
        {game_text(TXT_NEW_GAME), [] { select_mission(false, "New Game\n\nSelect mission", do_new_game_menu); }},
        {game_text(TXT_LOAD_GAME), [] { state_restore_all(false); }},
        {game_text(TXT_MULTIPLAYER_MENU_ENTRY), do_multi_player_menu},
        {game_text(TXT_OPTIONS_MENU_ENTRY), do_options_menu},
        {game_text(TXT_CHANGE_PILOT), RegisterPlayer},
        {game_text(TXT_WATCH_DEMO), select_demo},
        {game_text(TXT_HIGH_SCORES), [] { scores_view(); }},
    };
    // This entry is offered only where warning.pcx is not found. It has to be added here, after
    // the fixed entries, to stand before the credits.
    if (!PHYSFSX_exists("warning.pcx"))
        entries.push_back({game_text(TXT_CLOSING_PICTURE), show_order_form});
    entries.push_back({game_text(TXT_CREDITS), [] { credits_show(); }});
    entries.push_back({game_text(TXT_QUIT), nullptr});
    return entries;
}

// `lines_up` counts lines of the current font from the bottom edge, so the font must be set before
// the call. With a height of 480 and a spacing of 10, 1 puts the text at 470 and 2 at 460.
void draw_bottom_line(int lines_up, PaletteColor color, std::string_view text)
{
    gr_set_fontcolor(gr_find_closest_color(color.r, color.g, color.b), -1);
    gr_string(TEXT_CENTERED, to_pixels(grd_curscreen->h - lines_up * font_line_spacing()), text);
}

void draw_copyright()
{
    constexpr PaletteColor COPYRIGHT_COLOR = {12, 12, 12};
    constexpr PaletteColor VERSION_COLOR = {50, 0, 0};
    // The lines are placed by the height of the screen, so they need the canvas of the whole
    // screen and not that of the menu.
    const CanvasScope screen(grd_curscreen->canvas);
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    draw_bottom_line(1, COPYRIGHT_COLOR, game_text(TXT_COPYRIGHT));
    draw_bottom_line(2, VERSION_COLOR, VERSION_TEXT);
}

// The wait counts from when the menu last came to the front. Keys pressed in it do not put it off.
void start_demo_when_idle()
{
    // If the stored time is 100 seconds, the demo starts at the first idle event after 145. With
    // autodemo there is no wait.
    if (timer_query() <= keyd_time_when_last_pressed + ATTRACT_DELAY && !GameArg.autodemo)
        return;
    // Set before playback starts, so that a full wait must pass before the next try even if no
    // demo began.
    keyd_time_when_last_pressed = timer_query();
    newdemo_start_playback();
}

// The choice of an entry does not arrive here, as open_menu deals with it first. MENU_HANDLED
// keeps the menu from acting on an event, which is how a right click and Esc are swallowed.
int main_menu_handler(newmenu& /*menu*/, const d_event& event)
{
    switch (event.type) {
    case EVENT_IDLE:
        start_demo_when_idle();
        return MENU_UNHANDLED;
    case EVENT_MOUSE_BUTTON_DOWN: // nothing but its last entry may close the main menu
    case EVENT_MOUSE_BUTTON_UP:
        return event_mouse_get_button(event) == MBTN_RIGHT ? MENU_HANDLED : MENU_UNHANDLED;
    case EVENT_KEY_COMMAND:
        return event_is_key(event, KEY_ESC) ? MENU_HANDLED : MENU_UNHANDLED;
    case EVENT_WINDOW_ACTIVATED:
        // A program that is ending closes the pilot list without a pilot, and would only get it back.
        if (local_player().callsign.empty() && !event_quitting())
            RegisterPlayer();
        else
            keyd_time_when_last_pressed = timer_query();
        return MENU_UNHANDLED;
    case EVENT_NEWMENU_DRAW:
        draw_copyright();
        return MENU_UNHANDLED;
    default:
        return MENU_UNHANDLED;
    }
}

} // namespace

void DoMenu()
{
    open_menu(NO_TITLE, main_menu_entries(), main_menu_handler, menu_picture_name());
}

bool hide_menus()
{
    // A second call before show_menus leaves the list as it is. The result tells the caller
    // whether this call did the hiding.
    if (!hidden_menus.empty())
        return false;
    // Once a window is hidden, the next one counts as the front, and so the loop works its way
    // down the stack until no window is left or the list takes no more.
    while (window_get_front() && hidden_menus.push_back(window_get_front()))
        window_set_visible(hidden_menus.back(), false);
    return true;
}

void show_menus()
{
    // The list is emptied before the first window is shown, so a call of hide_menus made during
    // the loop would start a new list and not be turned away.
    for (const WindowId menu : std::exchange(hidden_menus, {}))
        window_set_visible(menu, true);
}
