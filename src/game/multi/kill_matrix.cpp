/*
 * Shows the standings in a full-screen window and blocks until it closes. The draw event drives
 * everything: it serves the network, looks whether somebody is still in the level, starts or
 * checks the closing time, and only then paints the table and the status line. Escape takes the
 * other way out, through a question, and ends the whole game. The screen's state lives in
 * kmatrix_view, and the handler may refer to it because that function does not return while the
 * window is open.
 */
#include "game/multi/kill_matrix.h"

#include "engine/graphics/blit.h"
#include "engine/graphics/pcx.h"
#include "engine/graphics/text.h"
#include "engine/platform/key.h"
#include "engine/platform/timer.h"
#include "game/assets/text.h"
#include "game/hud/player_colors.h"
#include "game/multi/players.h"
#include "game/ports/controls.h"
#include "game/ports/flow.h"
#include "game/ports/net.h"
#include "game/scenes/scene_screen.h"
#include "game/state/net_scores.h"
#include "game/ui/menu_background.h"
#include "game/ui/newmenu.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/sound_objects.h"

#include <algorithm>
#include <optional>

namespace {

constexpr fix CLOSING_TIME = 7_fix;
constexpr int CHOICE_YES = 0;

// In the layout units of the small font. Those across count from the table's left margin.
constexpr int TITLE_Y = 10;
constexpr int HEADING_Y = 40;
constexpr int FIRST_ROW_Y = 50;
constexpr int ROW_HEIGHT = 9;
constexpr int SPARE_WIDTH = 230; // shared between the columns and the two margins
constexpr int FIRST_COLUMN_X = 70;
constexpr int COLUMN_WIDTH = 25;
constexpr int TOTALS_HEADING_SHIFT = 2; // from where one more column would be
constexpr int TOTALS_SHIFT = -10;
constexpr int DEATHS_X = 50; // from the middle of the screen

constexpr PaletteColor HEADING_COLOR{62, 62, 62};
constexpr PaletteColor ABSENT_COLOR{31, 31, 31};
constexpr PaletteColor COUNT_COLOR{50, 50, 50};
constexpr PaletteColor ZERO_COLOR{20, 20, 20};
// Beyond the palette's range: they pick the colour that is strongest in that direction.
constexpr PaletteColor COOP_HEADING_COLOR{126, 62, 62};
constexpr PaletteColor COOP_COUNT_COLOR{120, 80, 20};
constexpr PaletteColor STATUS_COLOR{255, 255, 255};

struct kmatrix_screen {
    gr_bm background;
    bool network = false;
    std::optional<fix64> end_time; // on the program clock; set once everybody has finished
};

// Centres the table by the number of players. Four columns take 100 units and leave a margin of
// 65; eight take 200 and leave 15.
int table_x(int units)
{
    const int margin = (SPARE_WIDTH - COLUMN_WIDTH * N_players) / 2; // in whole units, rounded toward zero
    return static_cast<int>(font_units_x(static_cast<float>(margin + units)));
}

// A column equal to N_players is the place of the totals, one beyond the last player, which the
// shift then adjusts.
int column_x(int column, int shift = 0)
{
    return table_x(FIRST_COLUMN_X + COLUMN_WIDTH * column + shift);
}

int screen_y(int units)
{
    return static_cast<int>(font_units_y(static_cast<float>(units)));
}

int row_y(int row)
{
    return screen_y(FIRST_ROW_Y + ROW_HEIGHT * row);
}

void use_color(PaletteColor color)
{
    gr_set_fontcolor(gr_find_closest_color(color), -1);
}

// Absent players are grey in every mode. A cooperative game takes the colour straight from the
// player number, the others go through player_color_index.
void use_color_of(int player_num)
{
    if (!is_connected(player_num))
        use_color(ABSENT_COLOR);
    else if (game_mode_has(GM_MULTI_COOP))
        gr_set_fontcolor(palette_color_of(standard_player_rgb()[player_num]), -1);
    else
        gr_set_fontcolor(player_palette_color(player_color_index(player_num)), -1);
}

// Leaves the small font selected for the rows that follow, so the title has to be drawn before
// them.
void draw_title(std::string_view title)
{
    gr_set_curfont(Gamefonts[GFONT_SUBTITLE]);
    gr_string(TEXT_CENTERED, screen_y(TITLE_Y), title);
    gr_set_curfont(Gamefonts[GFONT_HUD]);
}

void draw_callsign(int row, int player_num)
{
    use_color_of(player_num);
    gr_string(table_x(0), row_y(row), Players[player_num].callsign);
}

// The columns follow the same order as the rows, which puts each player's suicides on the
// diagonal. Only the first letter of a callsign is used as a heading.
void kmatrix_draw_names(const KillList& order)
{
    for (int column = 0; column < N_players; ++column) {
        use_color_of(order[column]);
        gr_string(column_x(column), screen_y(HEADING_Y), Players[order[column]].callsign.view().substr(0, 1));
    }
    use_color(HEADING_COLOR);
    gr_string(column_x(N_players, TOTALS_HEADING_SHIFT), screen_y(HEADING_Y), "K/E");
}

// Three kills and one death give 300 / 4, or 75%. The sum can be 0 after a fight too: a lone
// suicide leaves -1 kills and 1 death, which shows as NA instead of dividing by zero.
FixedString<15> efficiency_of(const player& pilot)
{
    const int fights = pilot.net_kills_total + pilot.net_killed_total;
    return fights == 0 ? "NA" : FixedString<15>::format("%d%%", 100 * pilot.net_kills_total / fights);
}

void kmatrix_draw_item(int row, const KillList& order)
{
    const int killer = order[row];
    draw_callsign(row, killer);
    for (int column = 0; column < N_players; ++column) {
        // The first index is the killer and the second the victim, both of them player numbers and
        // not places in the list.
        const int count = kill_matrix[killer][order[column]];
        use_color(count > 0 ? COUNT_COLOR : ZERO_COLOR);
        // Suicides are stored as a positive count and shown as a loss, so two of them read -2. The
        // colour was chosen from the stored count and stays bright.
        gr_printf(column_x(column), row_y(row), "%d", column == row ? -count : count);
    }
    use_color(COUNT_COLOR);
    // The total need not match the row's sum, since deaths by the reactor and kills of team mates
    // are taken off it.
    gr_printf(column_x(N_players, TOTALS_SHIFT), row_y(row), "%4d/%s", Players[killer].net_kills_total,
              efficiency_of(Players[killer]).c_str());
}

void draw_matrix(const KillList& order)
{
    draw_title(game_text(TXT_KILL_MATRIX_TITLE));
    kmatrix_draw_names(order);
    for (int row = 0; row < N_players; ++row)
        kmatrix_draw_item(row, order);
}

// Shows no kills, only the score and the deaths, in the order of the kill list.
void kmatrix_redraw_coop(const KillList& order)
{
    const int score_x = grd_curscreen->w / 2;
    const int deaths_x = score_x + static_cast<int>(font_units_x(DEATHS_X));

    draw_title("COOPERATIVE SUMMARY");
    use_color(COOP_HEADING_COLOR);
    gr_string(score_x, screen_y(HEADING_Y), "SCORE");
    gr_string(deaths_x, screen_y(HEADING_Y), "DEATHS");
    for (int row = 0; row < N_players; ++row) {
        const player& pilot = Players[order[row]];
        draw_callsign(row, order[row]);
        use_color(COOP_COUNT_COLOR);
        gr_printf(score_x, row_y(row), "%d", pilot.score);
        gr_printf(deaths_x, row_y(row), "%d", pilot.net_killed_total);
    }
}

void kmatrix_redraw(const kmatrix_screen& screen)
{
    gr_set_current_canvas(nullptr);
    show_fullscr(screen.background);
    // Sorted for every frame, because results can still arrive while the screen is up. Both tables
    // read the list afterwards.
    multi_sort_kill_list();
    if (game_mode_has(GM_MULTI_COOP))
        kmatrix_redraw_coop(multi_get_kill_list());
    else
        draw_matrix(multi_get_kill_list());
    gr_palette_load(gr_palette);
}

void kmatrix_status_msg(std::optional<fix64> time_left)
{
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    use_color(STATUS_COLOR);
    // One line's height above the bottom edge, measured in the font selected just before.
    const auto y = static_cast<int>(static_cast<float>(grd_curscreen->h) - font_line_spacing());
    if (time_left)
        gr_printf(TEXT_CENTERED, y, "Level finished. Wait (%d) to proceed or ESC to Quit.",
                  fix_to_int(static_cast<fix>(*time_left)));
    else
        gr_printf(TEXT_CENTERED, y, "Waiting for players to finish level. Reactor time: T-%d", Countdown_seconds_left);
}

// Leaving, reaching the end menu and dying in the mine all count as finished; every other status
// keeps the screen waiting.
bool is_still_in_level(const player& pilot)
{
    return pilot.connected != CONNECT_DISCONNECTED && pilot.connected != CONNECT_END_MENU &&
           pilot.connected != CONNECT_DIED_IN_MINE;
}

void on_draw(WindowId wind, kmatrix_screen& screen)
{
    timer_delay2(MENU_FPS);
    if (screen.network)
        multi_do_protocol_frame(false, true);
    // The network frame can close this window, and then it must be neither drawn nor closed a
    // second time.
    if (!window_exists(wind)) // the host has left
        return;

    const bool waiting = std::ranges::any_of(Players, is_still_in_level);
    if (!waiting) {
        Countdown_seconds_left = -1;
        // Set on the first draw that finds nobody left in the level. Later draws leave it alone,
        // or the countdown would never run out.
        if (!screen.end_time)
            screen.end_time = timer_query() + CLOSING_TIME;
    }
    // Asks for the closing time alone, so once it is set the screen closes on time even if a
    // player's status changes again.
    if (screen.end_time && timer_query() >= *screen.end_time) {
        if (screen.network)
            net_udp_send_endlevel_packet();
        window_close(wind);
        return;
    }
    kmatrix_redraw(screen);
    // The closing time was set above whenever nobody is waited for, so it can be read here. The
    // status line shows whole seconds: 6.5 left reads 6.
    kmatrix_status_msg(waiting ? std::nullopt : std::optional(*screen.end_time - timer_query()));
}

void offer_to_leave(WindowId wind, bool network)
{
    StartAbortMenuTime = timer_query();
    // A network game gives the box a poll function to run while it is open. Any result other than
    // Yes goes back to the score screen.
    if (nm_messagebox1(NO_TITLE, network ? net_udp_kmatrix_poll2 : MenuCallback(),
                       {game_text(TXT_YES), game_text(TXT_NO)}, game_text(TXT_ABANDON_GAME)) != CHOICE_YES)
        return;

    // The status changes before the packet goes out and the game is left, so that both steps find
    // this player marked as gone.
    local_player().connected = CONNECT_DISCONNECTED;
    if (network)
        net_udp_send_endlevel_packet();
    multi_leave_game();
    window_close(wind);
    // The game window lies behind this one and has to go too, or the player would return to a game
    // already left.
    window_close(Game_wind);
}

bool kmatrix_handler(WindowId wind, const d_event& event, kmatrix_screen& screen)
{
    if (event_is_key(event, KEY_ESC)) {
        offer_to_leave(wind, screen.network);
        return true;
    }
    if (event.type == EVENT_WINDOW_DRAW) {
        on_draw(wind, screen);
    } else if (event.type == EVENT_WINDOW_CLOSE) {
        // Drops the keys pressed on this screen, so that they do not act in the game.
        game_flush_inputs();
        newmenu_free_background();
    }
    return false;
}

} // namespace

void kmatrix_view(bool network)
{
    kmatrix_screen screen;
    screen.network = network;
    // Without the picture there is no screen and no waiting. Reading it also fills gr_palette,
    // which is loaded next.
    if (pcx_read_bitmap(choose_picture("starsb.pcx", "stars.pcx"), screen.background, &gr_palette) != PCX_OK)
        return;

    gr_palette_load(gr_palette);
    set_screen_mode(SCREEN_MENU);
    game_flush_inputs();
    // Sounds tied to the ships would otherwise go on playing behind the scores.
    for (const player& pilot : Players)
        digi_kill_sound_linked_to_object(pilot.objnum);
    window_run(open_full_screen_window(
        [&screen](WindowId wind, const d_event& event) { return kmatrix_handler(wind, event, screen); }));
}
