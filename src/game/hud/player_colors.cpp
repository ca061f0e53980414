/*
 * Picks a colour table by the game's options, an entry in it by player or team, and the closest
 * palette colour for that entry. FairColors overrules BlackAndWhiteShips and gives every entry the
 * same blue.
 */
#include "game/hud/player_colors.h"

#include "engine/graphics/palette.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"

namespace {

constexpr PlayerRgb BLUE{15, 15, 23};

constexpr PlayerRgbTable player_rgb{
    {BLUE, {27, 0, 0}, {0, 23, 0}, {30, 11, 31}, {31, 16, 0}, {24, 17, 6}, {14, 21, 12}, {29, 29, 0}}};
// Differs from player_rgb in entries 5 and 6 only.
constexpr PlayerRgbTable player_rgb_alt{
    {BLUE, {27, 0, 0}, {0, 23, 0}, {30, 11, 31}, {31, 16, 0}, {12, 4, 20}, {23, 23, 23}, {29, 29, 0}}};
constexpr PlayerRgbTable player_rgb_all_blue{BLUE, BLUE, BLUE, BLUE, BLUE, BLUE, BLUE, BLUE};

} // namespace

const PlayerRgbTable& standard_player_rgb()
{
    return player_rgb;
}

const PlayerRgbTable& distinct_player_rgb()
{
    return Netgame.BlackAndWhiteShips ? player_rgb_alt : player_rgb;
}

namespace {

// The table that the game's colour options choose.
const PlayerRgbTable& selected_player_rgb()
{
    return Netgame.FairColors ? player_rgb_all_blue : distinct_player_rgb();
}

} // namespace

int player_color_index(int player_num)
{
    return game_mode_has(GM_TEAM) ? get_team(player_num) : Netgame.players[player_num].shipcolor;
}

// Doubling takes the 0 to 31 scale to the palette's six bits: 31 becomes 62.
int palette_color_of(PlayerRgb color)
{
    return gr_find_closest_color(2 * color.r, 2 * color.g, 2 * color.b);
}

int player_palette_color(int color_index)
{
    return palette_color_of(selected_player_rgb()[color_index]);
}
