// The colours that stand for the players of a multiplayer game in texts, on the map and in the score tables.
#pragma once

#include <array>
#include <cstdint>

constexpr int NUM_PLAYER_COLORS = 8;

// 0 to 31 each.
struct PlayerRgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

using PlayerRgbTable = std::array<PlayerRgb, NUM_PLAYER_COLORS>;

// The table that no option changes.
const PlayerRgbTable& standard_player_rgb();

// The table in which no two players are alike, as the map needs it.
const PlayerRgbTable& distinct_player_rgb();

// The player's entry in it: the team in a team game, else the ship's colour.
int player_color_index(int player_num);

// The palette colour for a colour of any table, and for an entry of the chosen one.
int palette_color_of(PlayerRgb color);
int player_palette_color(int color_index);
