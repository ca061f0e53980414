#include "support/fresh_state.h"

#include "engine/audio/music/mixer_music.h"
#include "engine/graphics/palette.h"
#include "engine/graphics/video.h"
#include "engine/platform/event.h"
#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "game/persist/save_game.h"
#include "game/ports/render.h"
#include "game/render/lighting.h"
#include "game/render/render.h"
#include "game/render/visibility.h"
#include "game/state/chat.h"
#include "game/state/cheats.h"
#include "game/state/controls.h"
#include "game/state/demo_state.h"
#include "game/state/firing.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/game_window.h"
#include "game/state/net_links.h"
#include "game/state/net_powerups.h"
#include "game/state/net_scores.h"
#include "game/state/netgame.h"
#include "game/state/player.h"
#include "game/state/player_config.h"
#include "game/state/player_view.h"
#include "game/world/objects/death.h"
#include "game/world/objects/object.h"
#include "game/world/weapons/firing.h"
#include "game/world/weapons/weapon.h"

#include <gtest/gtest.h>

namespace {

// With what the settings file sets beyond its record: the screen mode and the gamma of a program's start.
void reset_options()
{
    GameArg = {};
    GameCfg = {};
    PlayerCfg = {};
    Game_screen_mode = screen_mode(GameCfg.ResolutionX, GameCfg.ResolutionY);
    gr_palette_set_gamma(GameCfg.GammaLevel);
    mix_set_music_volume(MAX_VOLUME_SETTING); // the mixer's own, which it keeps from one song to the next
}

void reset_game_mode()
{
    Game_mode = GM_GAME_OVER;
    Game_suspended = 0;
    Difficulty_level = 1;
    Current_level_num = Next_level_num = 0;
    Endlevel_sequence = ENDLEVEL_OFF;
    MacHog = false;
    Game_wind = {};
    Automap_active = false;
    Screen_mode = SCREEN_UNSET;
    FrameTime = 0x1000;
    GameTime64 = 0;
    d_tick_count = 0;
    d_tick_step = false;
    ThisLevelTime = 0;
    cheats = {};
    Newdemo_state = Newdemo_vcr_state = ND_STATE_NORMAL;
    Newdemo_game_mode = 0;
    Newdemo_show_percentage = true;
    Newdemo_num_written = 0;
}

void reset_ship()
{
    Players = {};
    Player_num = 0;
    N_players = 1;
    Player_init = {};
    NumNetPlayerPositions = -1;
    StartingShields = INITIAL_SHIELDS;
    Controls = {};
    Cruise_speed = 0;
    Global_laser_firing_count = Global_missile_firing_count = 0;
    Next_laser_fire_time = Next_missile_fire_time = Next_flare_fire_time = 0;
    Fusion_charge = 0;
    Auto_fire_fusion_cannon_time = 0;
    Last_laser_fired_time = 0;
    Missile_gun = Proximity_dropped = 0;
    Network_laser_track = Player_fired_laser_this_frame = -1;
    Primary_weapon = LASER_INDEX;
    Secondary_weapon = CONCUSSION_INDEX;
    Player_is_dead = Player_exploded = Player_eggs_dropped = false;
    Dead_player_camera = nullptr;
    Viewer = ConsoleObject;
    Rear_view = false;
    Do_appearance_effect = false;
    PaletteRedAdd = PaletteGreenAdd = PaletteBlueAdd = 0;
    Automap_visited.fill(0);
}

void reset_view()
{
    Render_depth = MAX_RENDER_SEGS;
    Do_dynamic_light = true;
    Dynamic_light.fill({});
    Clear_window = CLEAR_FAR_OPENINGS;
    flash_scale = 0;
    Ordered_rendered_object_list.clear();
}

void reset_network_game()
{
    Network_message = ChatText{};
    multi_sending_message = {};
    multi_defining_message = 0;
    connection_statuses = {};
    PowerupsInMine = {};
    MaxPowerupsAllowed = {};
    RespawningConcussions = {};
    Net_create_objnums = {};
    Net_create_loc = 0;
    kill_matrix = {};
    team_kills = {};
    Bounty_target = 0;
    Show_kill_list = KILL_LIST_KILLS;
    Show_kill_list_timer = 0;
    Show_network_stats = false;
    Show_reticle_name = true;
    Netgame = {};
    Network_status = NETSTAT_MENU;
    multi_quit_game = false;
    StartAbortMenuTime = 0;
    Network_rejoined = false;
    multi_received_objects = false;
    my_segments_checksum = 0;
    WaitForRefuseAnswer = RefuseThisPlayer = false;
    RefuseTeam = 0;
    state_game_id = 0;
}

class ResetState : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& /*test*/) override
    {
        reset_options();
        reset_shared_state();
        set_default_handler({}); // which also ends a quit that the test began
    }
};

} // namespace

void reset_shared_state()
{
    reset_game_mode();
    reset_ship();
    reset_view();
    reset_network_game();
}

void reset_state_after_each_test()
{
    testing::UnitTest::GetInstance()->listeners().Append(new ResetState); // which gtest owns from now on
}
