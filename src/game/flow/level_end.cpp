// What follows the end of a level or of a ship: the next level, the next ship, or the end of the game.
// The two ways in, PlayerFinishedLevel and DoPlayerDead, are declared in game/ports/flow.h.
#include "engine/graphics/blit.h"
#include "engine/graphics/palette.h"
#include "engine/graphics/pcx.h"
#include "engine/platform/key.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/flow/level_bonus.h"
#include "game/flow/level_start.h"
#include "game/hud/cockpit.h"
#include "game/persist/high_scores.h"
#include "game/ports/demo.h"
#include "game/ports/multi.h"
#include "game/scenes/briefing.h"
#include "game/state/demo_state.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/state/player_view.h"
#include "game/ui/menu_background.h"
#include "game/ui/newmenu.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/death.h"

#include <algorithm>

namespace {

enum class Mission { goes_on, over };

bool on_last_level()
{
    return Current_level_num == Current_mission->last_level;
}

int following_level(bool secret_exit)
{
    // Entry i of the table is the level whose secret exit leads to secret level -(i + 1). With a
    // table of 10 and 21, the secret exit of 21 leads to -2, and -2 leads back to bases[1] + 1 =
    // 22. A secret exit on a level that is not in the table goes to the next number.
    const std::vector<int>& bases = Current_mission->secret_level_table;
    if (Current_level_num < 0)
        return bases[-Current_level_num - 1] + 1;
    const auto base = std::ranges::find(bases, Current_level_num);
    if (secret_exit && base != bases.end())
        return -static_cast<int>(base - bases.begin() + 1);
    return Current_level_num + 1;
}

Mission AdvanceLevel(bool secret_exit)
{
    Control_center_destroyed = false;
    key_flush();
    // When multi_endlevel returns false, neither the ending nor a new level is started here; the
    // result depends on the level number alone.
    if (is_multiplayer() && !multi_endlevel(secret_exit))
        return on_last_level() ? Mission::over : Mission::goes_on;
    key_flush();

    if (on_last_level()) {
        if (Newdemo_state == ND_STATE_RECORDING || Newdemo_state == ND_STATE_PAUSED)
            newdemo_stop_recording();
        do_end_briefing_screens(Current_mission->ending_text_filename);
        return Mission::over;
    }
    Next_level_num = following_level(secret_exit);
    StartNewLevel(Next_level_num);
    key_flush();
    return Mission::goes_on;
}

// The scores come between two levels, but after the story's ending.
Mission score_and_advance(bool secret_exit)
{
    // Elsewhere the scores must come first: StartNewLevel replaces Current_level_num, which the
    // bonus screen reads. On the last level AdvanceLevel itself loads nothing, so the bonus can
    // still be worked out afterwards.
    if (on_last_level() && !is_competitive()) {
        const Mission mission = AdvanceLevel(secret_exit);
        DoEndLevelScoreGlitz();
        return mission;
    }
    if (is_multiplayer())
        multi_endlevel_score();
    else
        DoEndLevelScoreGlitz();
    return AdvanceLevel(secret_exit);
}

void DoGameOver()
{
    // Closing the window runs on_close, which ends the game mode and brings back the menus, so the
    // high score is entered before it.
    if (Current_mission->builtin_hogsize != 0)
        scores_maybe_add_player(false);
    window_close(Game_wind);
}

// A message box on a full-screen picture; in single player only.
void do_screen_message(std::string_view text)
{
    gr_bm background;
    if (is_multiplayer() || pcx_read_bitmap(menu_picture_name(), background, &gr_palette) != PCX_OK)
        return;
    gr_palette_load(gr_palette);

    // Captures the bitmap by reference, so the box has to be gone before this function returns.
    const auto draw_rock = [&background](newmenu&, const d_event& event) {
        if (event.type == EVENT_WINDOW_DRAW) {
            gr_set_current_canvas(nullptr);
            show_fullscr(background);
        }
        return MENU_UNHANDLED;
    };
    nm_messagebox1(NO_TITLE, draw_rock, {game_text(TXT_OK)}, text);
}

void announce_secret_exit()
{
    std::array items = {nm_item_text(" ")};
    newmenu_do2(NO_TITLE, game_text(TXT_SECRET_EXIT_FOUND), items, {}, 0, menu_picture_name());
}

void die_with_the_mine()
{
    player& me = local_player();
    // level_bonus reads these, so they are cleared before the scoring: a ship lost with the mine
    // earns no shield, energy or hostage points, though the skill bonus remains.
    me.hostages_on_board = 0;
    me.energy = me.shields = 0;
    me.connected = CONNECT_DIED_IN_MINE;
    do_screen_message(game_text(TXT_DIED_IN_MINE));

    const Mission mission = score_and_advance(false);
    init_player_stats_new_ship(Player_num);
    last_drawn_cockpit.reset();
    if (mission == Mission::over)
        DoGameOver();
}

// False when it was the last.
bool lose_ship()
{
    player& me = local_player();
    if (is_multiplayer()) {
        multi_do_death();
        return true;
    }
    // With 3 lives the answer is true at 2; with 1 it is false at 0. The test keeps the count from
    // going below zero.
    if (me.lives > 0)
        --me.lives;
    return me.lives > 0;
}

void resume_play()
{
    // Showing the window lets frames run again, so this comes last, when the level and the ship
    // are ready.
    window_set_visible(Game_wind, true);
    reset_time();
}

} // namespace

void PlayerFinishedLevel(bool secret_exit)
{
    window_set_visible(Game_wind, false);
    player& me = local_player();
    me.hostages_rescued_total += me.hostages_on_board;
    if (secret_exit && !is_multiplayer())
        announce_secret_exit();
    if (game_mode_has(GM_NETWORK))
        me.connected = secret_exit ? CONNECT_FOUND_SECRET : CONNECT_WAITING;
    last_drawn_cockpit.reset();

    if (score_and_advance(secret_exit) == Mission::over)
        DoGameOver();
    resume_play();
}

void DoPlayerDead()
{
    // A window that is shown runs frames, which it must not do while the next level is half set up.
    if (!previews_spawn_point() || Control_center_destroyed)
        window_set_visible(Game_wind, false);
    reset_palette_add();
    gr_palette_load(gr_palette);
    dead_player_end();

    if (!lose_ship()) {
        DoGameOver();
        return;
    }
    // With the mine gone there is no level to return to, so play moves on; otherwise the new ship
    // starts in the same mine, without loading it again.
    if (Control_center_destroyed) {
        die_with_the_mine();
    } else {
        init_player_stats_new_ship(Player_num);
        StartLevel(true);
    }
    resume_play();
}
