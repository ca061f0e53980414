/*
 * Draws the standings as rows at the bottom of the view, one for each team or each player.
 * hud_show_kill_list picks the table and counts down the timer of a temporary one. A row is a name
 * and a value, to which options add a colour mark and network figures. The width helpers add these
 * parts up, and both the shading and the place of the right column rest on the sums, so a field
 * that grows needs its width constant changed too. The text colour is shared state: names, values
 * and marks take the one that was set last.
 */
#include "game/hud/kill_list.h"

#include "game/hud/pen.h"
#include "game/hud/player_colors.h"
#include "game/hud/readings.h"
#include "game/ports/multi.h"
#include "game/state/net_links.h"
#include "game/state/net_scores.h"

#include <cmath>

namespace {

constexpr HudColor GOOD_COLOR{0, 36, 0};
constexpr HudColor BAD_COLOR{50, 0, 0};
constexpr int MAX_GOOD_PING = 100;
constexpr int UNKNOWN_PING = -1;
constexpr int MAX_ROWS = 4;

// Widths in font units.
constexpr int VALUE_WIDTH = 15;
constexpr int SCORE_WIDTH = 27;
constexpr int GOAL_WIDTH = 18;
constexpr int PING_WIDTH = 15;
constexpr int LOSS_WIDTH = 25;
constexpr int PROXY_MARK_WIDTH = 5;
constexpr int COLOR_MARK_WIDTH = 5;

// Where the fields of a row begin, in pixels.
struct Columns {
    float name = 0;
    float value = 0;
};

// The columns step by a whole number of pixels a unit.
float whole_units(int units)
{
    // Cutting the size of one unit before multiplying keeps the sums whole: at 2.5 pixels a unit,
    // 43 units make 86 pixels and not 107.5.
    return static_cast<float>(units) * std::trunc(font_units_x(1));
}

// Then the kills that count toward it are shown too.
bool has_goal()
{
    return Netgame.KillGoal != 0 || Netgame.PlayTimeAllowed != 0;
}

bool in_cockpit()
{
    return current_cockpit_mode() == CM_FULL_COCKPIT;
}

Columns left_columns()
{
    // A score is wider than a kill count, so in a cooperative game the value begins further left
    // and leaves less room for names. With a goal it begins at 43 units in either kind of game.
    const float cooperative_value = font_units_x(in_cockpit() ? 33 : 31);
    const float value = game_mode_has(GM_MULTI_COOP) ? cooperative_value : font_units_x(43);
    return {whole_units(1), has_goal() ? whole_units(43) : std::trunc(value)};
}

int value_width()
{
    return (game_mode_has(GM_MULTI_COOP) ? SCORE_WIDTH : VALUE_WIDTH) + (has_goal() ? GOAL_WIDTH : 0);
}

// Of what the options add to a row.
int extras_width()
{
    // ZorvaProtocol adds a second loss figure: 15 + 25 + 5 + 25 makes 70 units, and the colour
    // mark brings that to 75.
    const int stats = PING_WIDTH + LOSS_WIDTH + PROXY_MARK_WIDTH + (Netgame.ZorvaProtocol ? LOSS_WIDTH : 0);
    return (Show_network_stats ? stats : 0) + (Netgame.AllowPreferredColors ? COLOR_MARK_WIDTH : 0);
}

// Moved in from the right edge by all that follows the value.
Columns right_columns()
{
    // Without a goal, options or the cockpit, a competitive game starts its names 60 + 18 = 78
    // units from the right edge and its values 15 + 18 = 33.
    const float right = canvas_width() - whole_units(extras_width() + (game_mode_has(GM_MULTI_COOP) ? 0 : 18));
    return {right - whole_units(in_cockpit() ? 53 : 60), right - whole_units(value_width())};
}

void shade_rows(Columns columns, float y, int rows)
{
    if (rows > 0)
        shade_lines(columns.name, columns.value + whole_units(value_width() + extras_width()), y, rows);
}

void draw_name(Columns columns, float y, HudText name)
{
    // The name loses one character at a time until 2 units stay free before the value. It is a
    // copy, so the player's callsign stays whole.
    while (!name.empty() && text_width(name) > columns.value - columns.name - font_units_x(2))
        name.truncate(name.size() - 1);
    draw_text(columns.name, y, name);
}

void draw_value(Columns columns, float y, std::string_view value)
{
    draw_text(columns.value + (Netgame.AllowPreferredColors ? font_units_x(COLOR_MARK_WIDTH) : 0), y, value);
}

// It shows the colour of a player's missiles, where players may choose one.
void draw_color_mark(Columns columns, float y)
{
    if (Netgame.AllowPreferredColors)
        draw_text(columns.name + font_units_x(40), y, "-");
}

HudText kills_text(int kills, int toward_goal)
{
    return has_goal() ? HudText::format("%3d(%d)", kills, toward_goal) : HudText::format("%3d", kills);
}

HudText player_value(const player& who, kill_list_mode view)
{
    if (view == KILL_LIST_EFFICIENCY) {
        // Seven kills and three deaths give 70%, and two and one give 66%, as the fraction is cut.
        // Without any fights NA is shown, which avoids a division by zero.
        const int fights = who.net_kills_total + who.net_killed_total;
        return fights == 0 ? "NA" : HudText::format("%d%%", who.net_kills_total * 100 / fights);
    }
    if (game_mode_has(GM_MULTI_COOP))
        return HudText::format("%-6d", who.score);
    return kills_text(who.net_kills_total, who.kill_goal_count);
}

// Without peer-to-peer links a client reaches the others through the host, and its own entry has the way there.
int ping_to(int player_num)
{
    const int ping = Netgame.players[player_num].ping;
    if (Netgame.ZorvaProtocol || multi_i_am_master())
        return ping;
    // With 40 to the host and 60 from there on, a player shows 100, while the host itself shows
    // 40.
    return Netgame.players[Player_num].ping + (player_num == multi_who_is_master() ? 0 : ping);
}

void draw_loss(float x, float y, int percent)
{
    set_text_color(percent != 0 ? BAD_COLOR : GOOD_COLOR);
    draw_text(x, y, HudText::format("% 3d%%", percent));
}

void draw_network_stats(Columns columns, float y, int player_num)
{
    const float ping_x = columns.value + whole_units(VALUE_WIDTH + (has_goal() ? GOAL_WIDTH : 0));
    const float first_loss_x = ping_x + whole_units(PING_WIDTH);
    // Without ZorvaProtocol the reported loss is not drawn, and this figure moves up into its
    // column.
    const float own_loss_x = first_loss_x + whole_units(Netgame.ZorvaProtocol ? LOSS_WIDTH : 0);

    if (const int ping = ping_to(player_num); ping != UNKNOWN_PING) {
        set_text_color(ping <= MAX_GOOD_PING ? GOOD_COLOR : BAD_COLOR);
        draw_text(ping_x, y, HudText::format("% 3d", ping));
    }

    const netplayer_info& peer = Netgame.players[player_num];
    // Under ZorvaProtocol one loss is enough to show both figures, and the one that is zero
    // appears in green.
    const bool lossy = peer.loss != 0 || peer.reported_loss != 0;
    if (lossy && Netgame.ZorvaProtocol)
        draw_loss(first_loss_x, y, peer.reported_loss);
    if (lossy)
        draw_loss(own_loss_x, y, peer.loss);

    if (connection_statuses[player_num].type == LinkType::proxy) {
        set_text_color(BAD_COLOR);
        // The mark follows the loss figures, or takes the first loss column when there are none.
        draw_text(lossy ? own_loss_x + whole_units(LOSS_WIDTH) + font_units_x(5) : first_loss_x, y, "P");
    }
}

void draw_player_row(Columns columns, float y, int player_num, kill_list_mode view)
{
    const player& who = Players[player_num];
    const bool playing = who.connected == CONNECT_PLAYING;
    set_text_color(playing ? player_palette_color(player_color_index(player_num)) : palette_color(HUD_GREY));
    const bool flash_target = game_mode_has(GM_BOUNTY) && player_num == Bounty_target && blink(1_fix);
    draw_name(columns, y, flash_target ? "[TARGET]" : who.callsign.c_str());
    draw_value(columns, y, player_value(who, view));

    // Name and value are drawn by now, so this changes the colour mark alone. In a team game, or
    // for someone who is not playing, the mark keeps the row's colour.
    if (Netgame.AllowPreferredColors && playing && !game_mode_has(GM_TEAM))
        set_text_color(player_palette_color(Netgame.players[player_num].missilecolor));
    draw_color_mark(columns, y);

    if (Show_network_stats && player_num != Player_num && who.connected != CONNECT_DISCONNECTED)
        draw_network_stats(columns, y, player_num);
}

// The list is anchored at the bottom, so more rows begin higher up.
float first_row_y(int rows)
{
    const float y = std::trunc(lines_above_bottom(rows));
    return in_cockpit() ? std::trunc(y - font_units_x(6)) : y;
}

void draw_teams()
{
    const Columns columns = left_columns();
    float y = first_row_y(std::ssize(team_kills));
    shade_rows(columns, y, std::ssize(team_kills));
    for (int team = 0; team < std::ssize(team_kills); ++team) {
        set_text_color(player_palette_color(team));
        draw_name(columns, y, Netgame.team_name[team].c_str());
        draw_value(columns, y, kills_text(team_kills[team], Netgame.killgoal_counts[team]));
        draw_color_mark(columns, y);
        y = next_line(y);
    }
}

void draw_players(kill_list_mode view)
{
    const KillList order = multi_get_kill_list();
    const int count = static_cast<int>(order.size());
    // Five players make 3 rows, split 3 and 2; seven make 4, split 4 and 3. Both columns start at
    // the height for this number, so their first rows line up even when the right one is shorter.
    const int rows = count <= MAX_ROWS ? count : (count + 1) / 2;
    const auto draw_column = [&](Columns columns, std::span<const int> players) {
        float y = first_row_y(rows);
        shade_rows(columns, y, static_cast<int>(players.size()));
        for (const int player_num : players) {
            draw_player_row(columns, y, player_num, view);
            y = next_line(y);
        }
    };
    draw_column(left_columns(), std::span(order).first(rows));
    draw_column(right_columns(), std::span(order).subspan(rows));
}

} // namespace

void hud_show_kill_list()
{
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    if (Show_kill_list == KILL_LIST_TEAMS)
        draw_teams();
    else
        draw_players(Show_kill_list);

    // A timer of 0 sets no time limit. It is counted down after the drawing, so the list still
    // shows in the frame in which it runs out.
    if (Show_kill_list_timer > 0) {
        Show_kill_list_timer -= FrameTime;
        if (Show_kill_list_timer <= 0)
            Show_kill_list = KILL_LIST_OFF;
    }
}
