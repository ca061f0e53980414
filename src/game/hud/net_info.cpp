/*
 * Darkens a panel in the middle of the screen and writes a multiplayer game's details on it from
 * the top down. A Sheet holds the row that is written next, and each block starts at the row where
 * the one before it left off, so the order of the blocks and the rows they take make up the
 * layout. Text takes the current font colour: advancing a row resets it to plain, while flags and
 * player rows change it until the next advance.
 */
#include "game/hud/net_info.h"

#include "game/assets/text.h"
#include "game/hud/pen.h"
#include "game/hud/player_colors.h"
#include "game/ports/multi.h"
#include "game/state/net_scores.h"
#include "game/state/player_config.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int PLAIN_COLOR = 255; // white in the game's palette
constexpr HudColor PRESENT_COLOR{50, 50, 50};
constexpr HudColor ABSENT_COLOR = HUD_GREY;

// In font units from the centre of the screen.
constexpr float HALF_WIDTH = 120;
constexpr float HALF_HEIGHT = 84;

// In font units from the left margin.
enum Column { NAME = 0, KILLS = 56, TEAM_SCORE = 64, DEATHS = 96, PING = 144, EFFICIENCY = 184 };

// Row 0 stays empty. The rules advance 8 rows, the player table 13 and the teams 4, which leaves
// rows 25 to 27 for the ranking. If a block grows without this number, the text runs off the dark
// ground.
constexpr int LINES = 28;
constexpr int PLAYER_TABLE_LINES = 10;

// Lit unless told otherwise, so a plain fact such as the packet rate is given as text alone, while
// an option that is off turns grey.
struct Flag {
    HudText text;
    bool lit = true;
};

// With a bit of 0 the test in write_allowed_items holds whatever the game allows, so such a letter
// is lit. Some letters repeat, and only their order tells them apart.
struct ItemLetter {
    const char* letter;
    std::uint32_t bit; // of Netgame.AllowedItems; 0 for what cannot be ruled out
};

// clang-format off
constexpr std::array<ItemLetter, 14> ITEM_LETTERS{{
    {"L", 0x1}, {"Q", 0x2}, {"V", 0x4}, {"A", 0x8}, {"S", 0x10}, {"P", 0x20}, {"F", 0x40},
    {"C", 0}, {"H", 0x80}, {"P", 0x100}, {"S", 0x200}, {"M", 0x400}, {"C", 0x800}, {"I", 0x1000}}};
// clang-format on

// By tenths of the efficiency.
constexpr std::array eff_strings = {"trashing", "really hurting", "seriously affecting",
                                    "hurting",  "affecting",      "tarnishing"};

// The overlay as it is written, from the top down.
class Sheet {
public:
    Sheet()
    {
        const float center_x = std::trunc(canvas_width() / 2);
        const float center_y = std::trunc(canvas_height() / 2);
        const int left = static_cast<int>(center_x - font_units_x(HALF_WIDTH));
        const int top = static_cast<int>(center_y - font_units_y(HALF_HEIGHT));
        // A font whose height is no multiple of its unit needs more room.
        const float bottom = std::max(center_y + font_units_y(HALF_HEIGHT), next_line(static_cast<float>(top), LINES));
        black_out(left, top, static_cast<int>(center_x + font_units_x(HALF_WIDTH)), static_cast<int>(bottom),
                  BACKDROP_FADE_LEVEL);
        margin_ = std::trunc(static_cast<float>(left) + font_units_x(8));
        flags_x_ = std::trunc(center_x - font_units_x(15));
        y_ = static_cast<float>(top);
    }

    // Also goes back to the plain colour.
    void advance(int lines = 1)
    {
        y_ = next_line(y_, lines);
        set_text_color(PLAIN_COLOR);
    }

    void write(Column column, std::string_view text) const { draw_text(margin_ + font_units_x(column), y_, text); }
    void write(Column column, int number) const { write(column, HudText::format("%-6d", number)); }
    void write_centered(std::string_view text) const { draw_text_centered(y_, text); }

    // Three slots of 46 units, starting 15 units left of the centre. The colour of the last flag
    // stays set, so the text at the left of the same row has to be written first.
    void write_flags(const std::array<Flag, 3>& flags) const
    {
        float x = flags_x_;
        for (const Flag& flag : flags) {
            draw_flag(flag, x);
            x += std::trunc(font_units_x(46));
        }
    }

    void write_allowed_items() const
    {
        draw_text(flags_x_, y_, "Items: ");
        float x = std::trunc(flags_x_ + font_units_x(30));
        for (const auto& [letter, bit] : ITEM_LETTERS) {
            draw_flag({letter, (Netgame.AllowedItems & bit) == bit}, x);
            x += std::trunc(font_units_x(7));
        }
    }

private:
    void draw_flag(const Flag& flag, float x) const
    {
        set_text_color(flag.lit ? PRESENT_COLOR : ABSENT_COLOR);
        draw_text(x, y_, flag.text);
    }

    float margin_ = 0;
    float flags_x_ = 0;
    float y_ = 0;
};

const char* protocol_name()
{
    if (Netgame.ZorvaProtocol)
        return "ZorvaP2P";
    return Netgame.ShortPackets ? "ShortPkt" : "LongPkt";
}

const char* spawn_style_name()
{
    constexpr std::array NAMES = {"NoInvul", "ShortInv", "LongInv", "Preview"};
    return NAMES[std::min(Netgame.SpawnStyle, SPAWN_STYLE_PREVIEW)];
}

const char* difficulty_name()
{
    return game_text(TXT_DIFFICULTY_1 + (Netgame.difficulty < NUM_DIFFICULTY_LEVELS ? Netgame.difficulty : 0));
}

Flag duplicates_flag(const char* name, int copies)
{
    return {HudText::format("%s x%d", name, std::max(copies, 1)), copies > 1};
}

// The cap indexes the texts: 0 gives a grey ALL, 1 a lit 6, and 2 or more a lit 2.
Flag missile_cap_flag()
{
    constexpr std::array CAPS = {"ALL", "6", "2"};
    return {HudText::format("Mcap %s", CAPS[std::min<int>(Netgame.SecondaryCap, 2)]), Netgame.SecondaryCap != 0};
}

// The hours come from their own counter, so the time only supplies minutes and seconds: 1 hour and
// 754 seconds give 1:12:34.
HudText time_text(const char* label, int hours, fix time)
{
    const int seconds = fix_to_int(time);
    return HudText::format("%s: %i:%02i:%02i", label, hours, seconds / 60 % 60, seconds % 60);
}

void write_rules(Sheet& sheet)
{
    const player& local = local_player();
    sheet.advance();
    sheet.write_centered(Netgame.game_name);
    sheet.advance();
    sheet.write_centered(HudText::format("%s - lvl: %i", Netgame.mission_title.c_str(), Netgame.levelnum));

    sheet.advance(2);
    sheet.write(NAME, HudText::format("game mode: %s", netgame_mode_name(Netgame.gamemode)));
    sheet.write_flags({{{protocol_name()}, {HudText::format("PPS %d", Netgame.PacketsPerSec)}, {spawn_style_name()}}});

    sheet.advance();
    sheet.write(NAME, HudText::format("difficulty: %s", difficulty_name()));
    sheet.write_flags({{{"ColorLgt", Netgame.AllowColoredLighting != 0},
                        {"BrtShips", Netgame.BrightPlayers != 0},
                        {"ConcResp", Netgame.RespawnConcs != 0}}});

    sheet.advance();
    sheet.write(NAME, time_text("level time", local.hours_level, local.time_level));
    sheet.write_flags({duplicates_flag("Guns", Netgame.DuplicatePrimaries),
                       duplicates_flag("Msls", Netgame.DuplicateSecondaries), missile_cap_flag()});

    sheet.advance();
    sheet.write(NAME, time_text("total time", local.hours_total, local.time_total));

    sheet.advance();
    // The goal is stored in tens, so 3 shows as 30. Without a goal the row is still used, by the
    // items.
    if (Netgame.KillGoal != 0)
        sheet.write(NAME, HudText::format("Kill goal: %d", Netgame.KillGoal * 10));
    sheet.write_allowed_items();
}

void write_player(const Sheet& sheet, int player_num)
{
    const player& who = Players[player_num];
    set_text_color(player_palette_color(player_color_index(player_num)));
    sheet.write(NAME, who.callsign);
    if (game_mode_has(GM_MULTI_COOP)) {
        sheet.write(KILLS, who.score);
    } else {
        sheet.write(KILLS, who.net_kills_total);
        sheet.write(DEATHS, who.net_killed_total);
    }
    sheet.write(PING, Netgame.players[Player_num].ping + Netgame.players[player_num].ping);
    // The score between this player and the local one, with the local player's row of kill_matrix
    // first, so the local player's own line has none.
    if (player_num != Player_num) {
        sheet.write(EFFICIENCY,
                    HudText::format("%d/%d", kill_matrix[Player_num][player_num], kill_matrix[player_num][Player_num]));
    }
}

void write_players(Sheet& sheet)
{
    sheet.advance(3);
    sheet.write(NAME, "player");
    if (game_mode_has(GM_MULTI_COOP)) {
        sheet.write(KILLS, "score");
    } else {
        sheet.write(KILLS, "kills");
        sheet.write(DEATHS, "deaths");
    }
    sheet.write(PING, "ping");
    sheet.write(EFFICIENCY, "efficiency");

    for (int player_num = 0; player_num < MAX_PLAYERS; ++player_num) {
        if (Players[player_num].connected != CONNECT_DISCONNECTED) {
            sheet.advance();
            write_player(sheet, player_num);
        }
    }
    // Fills the table up to ten rows, so that what follows stays in place: with three players, all
    // connected, the block advances 3 + 3 + 7 = 13 rows.
    sheet.advance(PLAYER_TABLE_LINES - N_players);
}

// Takes the same room without teams.
void write_teams(Sheet& sheet)
{
    if (!game_mode_has(GM_TEAM)) {
        sheet.advance(4);
        return;
    }
    sheet.write(NAME, "team");
    sheet.write(TEAM_SCORE, "score");
    for (const int team : {0, 1}) {
        sheet.advance();
        // Set after the advance, which resets the colour. The team number serves as the colour
        // index, as it does for the players in player_color_index.
        set_text_color(player_palette_color(team));
        sheet.write(NAME, HudText::format("%s:", Netgame.team_name[team].c_str()));
        sheet.write(TEAM_SCORE, HudText::format("%i", team_kills[team]));
    }
    sheet.advance(2);
}

void write_ranking(Sheet& sheet)
{
    const int kills = PlayerCfg.LifetimeKills;
    const int deaths = PlayerCfg.LifetimeKilled;
    // In 64 bits, since kills * 100 overflows 32 bits above about 21 million kills. A pilot
    // without any fights gets 0 instead of a division by zero.
    const std::int64_t fights = std::int64_t{kills} + deaths;
    const int efficiency = fights > 0 ? static_cast<int>(std::int64_t{kills} * 100 / fights) : 0;
    sheet.write_centered(HudText::format("Your lifetime efficiency of %d%% (%d/%d)", efficiency, kills, deaths));

    sheet.advance();
    // Each remark covers ten percent: 45 gives index 4, "affecting", and from 60 on the index is
    // past the end and the praise is shown. The maximum is taken before the conversion to
    // unsigned, which would make a negative value huge.
    const std::size_t remark = std::max(efficiency / 10, 0);
    sheet.write_centered(remark < eff_strings.size() ? HudText::format("is %s your ranking.", eff_strings[remark])
                                                     : "is serving you well.");
    sheet.advance();
    sheet.write_centered(HudText::format("your rank is: %s", RankStrings[GetMyNetRanking()]));
}

} // namespace

void show_netplayerinfo()
{
    gr_set_current_canvas(nullptr);
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    Sheet sheet;
    write_rules(sheet);
    write_players(sheet);
    write_teams(sheet);
    if (!PlayerCfg.NoRankings)
        write_ranking(sheet);
}
