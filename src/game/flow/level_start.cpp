/*
 * Takes a game from a level number to a ship ready to fly. StartNewGame resets the player and
 * calls StartNewLevel, which shows the briefing and calls StartNewLevelSub; that loads the level,
 * checks start positions, agrees with the other machines and prepares players and mine. StartLevel
 * then places the ship; it also runs alone when a new ship enters a mine already in play. The game
 * window is opened at the very end if there is none yet.
 */
#include "game/flow/level_start.h"

#include "engine/audio/songs.h"
#include "engine/graphics/palette.h"
#include "engine/util/log.h"
#include "engine/util/strutil.h"
#include "game/assets/mission.h"
#include "game/flow/exit_path.h"
#include "game/flow/game_window.h"
#include "game/flow/level_load.h"
#include "game/flow/player_stats.h"
#include "game/flow/start_positions.h"
#include "game/hud/cockpit.h"
#include "game/persist/pilot.h"
#include "game/persist/save_slots.h"
#include "game/ports/demo.h"
#include "game/ports/hud.h"
#include "game/ports/menus.h"
#include "game/ports/multi.h"
#include "game/render/preload.h"
#include "game/scenes/automap.h"
#include "game/scenes/briefing.h"
#include "game/state/cheats.h"
#include "game/state/demo_state.h"
#include "game/state/firing.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/state/player_view.h"
#include "game/ui/menu_background.h"
#include "game/world/mine/effects.h"
#include "game/world/mine/level_file.h"
#include "game/world/mine/matcen.h"
#include "game/world/mine/reactor.h"
#include "game/world/robots/ai.h"
#include "game/world/robots/boss.h"
#include "game/world/robots/morph.h"
#include "game/world/robots/path_store.h"

#include <utility>

namespace {

void record_level_change(int level)
{
    // A paused recording resumes at a level change, so the demo does not miss the new level.
    if (Newdemo_state == ND_STATE_PAUSED)
        Newdemo_state = ND_STATE_RECORDING;
    if (Newdemo_state == ND_STATE_RECORDING) {
        newdemo_set_new_level(level);
        newdemo_record_start_frame(FrameTime);
    }
}

bool has_start_for(int pnum)
{
    if (pnum < NumNetPlayerPositions)
        return true;
    // Player numbers count from 0 but are shown from 1: with 3 positions, 0 to 2 pass and 3 is
    // reported as player 4.
    report_level_problem(string_printf("Level %d has no start position\nfor player %d.", Current_level_num, pnum + 1));
    return false;
}

// The host deals out the player numbers meanwhile.
bool synchronise_machines()
{
    // The order matters: Player_num is settled during multi_level_sync, so its start position can
    // be checked only after that.
    return !game_mode_has(GM_NETWORK) || (multi_level_sync() && has_start_for(Player_num));
}

void prepare_players()
{
    HUD_clear_messages();
    automap_clear_visited();
    init_player_stats_level();
    gr_use_palette_table(GAME_PALETTE_FILE);
    gr_palette_load(gr_palette);

    // Network_rejoined must still be set here; StartNewLevelSub clears it later. The flags are
    // merged, so this step takes none away from a player.
    if (game_mode_has(GM_MULTI_COOP) && Network_rejoined) {
        for (int pnum = 0; pnum < N_players; ++pnum)
            Players[pnum].flags |= Netgame.player_flags[pnum];
    }
    Viewer = ConsoleObject = &Objects[local_player().objnum];
    if (is_multiplayer())
        multi_prep_level();
    gameseq_remove_unused_players();
}

void prepare_mine()
{
    Game_suspended = 0;
    Control_center_destroyed = false;
    init_cockpit();
    init_robots_for_level();
    init_ai_objects();
    init_morphs();
    init_all_matcens();
    reset_palette_add();
    reset_special_effects();
    // A menu reads its pictures again when it opens: until then their textures would only crowd the level's.
    newmenu_free_background();
    ogl_cache_level_textures();
    forget_special_path();
}

void copy_defaults_to_robot_all()
{
    for (object& obj : object_slots()) {
        if (obj.type == OBJ_ROBOT)
            obj.shields = robot_type_of(obj).strength;
    }
}

void announce_new_ship()
{
    if (game_mode_has(GM_MULTI_COOP))
        multi_send_score();
    multi_send_reappear();
    multi_do_protocol_frame(true, true);
}

} // namespace

bool StartNewGame(int start_level)
{
    state_quick_item = -1;
    // Set before StartNewLevel, which asks is_multiplayer to decide on the briefing and more.
    Game_mode = GM_SINGLE_PLAYER;
    Next_level_num = 0;
    InitPlayerObject();
    init_player_stats_game(Player_num);
    N_players = 1;

    if (!StartNewLevel(start_level)) {
        Game_mode = GM_GAME_OVER;
        return false;
    }
    local_player().starting_level = static_cast<std::int8_t>(start_level);
    game_disable_cheats();
    return true;
}

bool StartNewLevel(int level)
{
    hide_menus();
    GameTime64 = 0;
    ThisLevelTime = 0;
    // A level that the mission lacks gets no briefing; LoadLevel then reports the problem.
    if (!is_multiplayer() && !get_level_file(level).empty())
        do_briefing_screens(Current_mission->briefing_text_filename, level);
    if (StartNewLevelSub(level, true))
        return true;

    window_close(Game_wind);
    show_menus();
    return false;
}

bool StartNewLevelSub(int level, bool page_in_textures)
{
    if (!is_multiplayer())
        last_drawn_cockpit.reset();
    record_level_change(level);

    const bool loaded = LoadLevel(level, page_in_textures);
    if (loaded)
        gameseq_init_network_players();
    // The checks stop at the first failure, so machines are not synchronised over a level that did
    // not load or has no start position at all.
    if (!loaded || !has_start_for(0) || !synchronise_machines()) {
        songs_play_song(SONG_TITLE, true);
        return false;
    }

    prepare_players();
    prepare_mine();
    if (!is_multiplayer() && !cheats.enabled)
        set_highest_level(Current_level_num);
    // Someone who rejoins gets a random start, and the flag is cleared in the same step so that it
    // does not affect the next level.
    StartLevel(std::exchange(Network_rejoined, false));
    copy_defaults_to_robot_all();
    init_controlcen_for_level();
    if (!is_multiplayer() || Newdemo_state == ND_STATE_PLAYBACK)
        palette_save();

    con_printf(CON_VERBOSE, "Level %d begins: %s\n", level, Current_level_name.c_str());
    if (!Game_wind)
        game();
    return true;
}

void StartLevel(bool random)
{
    ConsoleObject = &Objects[local_player().objnum];
    InitPlayerPosition(random);
    ConsoleObject->control_type = CT_FLYING;
    ConsoleObject->movement_type = MT_PHYSICS;
    Do_appearance_effect = true;

    if (is_multiplayer()) {
        announce_new_ship();
    } else {
        // In multiplayer the others may still be flying in this mine, so its matcens and transient
        // objects are left alone there.
        disable_matcens();
        clear_transient_objects(false);
    }
    ai_reset_all_paths();
    ai_init_boss_for_ship();
    reset_rear_view();
    // A charge built up by the previous ship must not carry over to the new one.
    Auto_fire_fusion_cannon_time = 0;
    Fusion_charge = 0;
}
