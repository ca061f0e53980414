// What the cockpit and the HUD cost at their busiest, with an OpenGL that does nothing.
#include "benchmarks/support/figures.h"
#include "engine/util/args.h"
#include "engine/util/log.h"
#include "game/hud/cockpit.h"
#include "game/hud/gauges.h"
#include "game/hud/net_info.h"
#include "game/hud/view_gauges.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/net_scores.h"
#include "support/whole_game.h"

namespace {

void draw_everything_but_the_mine()
{
    update_cockpits();
    if (has_instrument_panel(current_cockpit_mode()))
        render_gauges();
    // Set on each pass, so the HUD goes to the 3D window whichever canvas was current before.
    gr_set_current_canvas(&Screen_3d_window);
    draw_hud();
    show_netplayerinfo();
}

void draw_the_hud_of_an_eight_player_game(benchmark::State& state)
{
    WholeGame game;
    // Leaves before any of the globals below are changed, so there is nothing to put back.
    if (!game.start_level(1))
        return state.SkipWithError("the level did not start");
    GameArg.verbosity = CON_URGENT; // keeps the messages out of the figures
    select_cockpit(static_cast<cockpit_mode>(state.range(0)));
    for (const char* line : {"One", "Two", "Three", "Four"})
        HUD_init_message(HUD_MSG_DEFAULT, "%s of the messages at the top", line);
    // Whatever advances by the frame time stands still, so that repeated draws have the same work
    // to do.
    FrameTime = 0;
    local_player().energy = 40_fix;
    // Only now, so that the level above is started before the game counts as a network game.
    Game_mode = GM_NETWORK;
    Show_network_stats = true;
    N_players = MAX_PLAYERS;
    for (player& each : Players) {
        each.callsign = "opponent";
        each.connected = CONNECT_PLAYING;
    }

    // Keeps first-time work out of the timings and out of the count after the loop.
    draw_everything_but_the_mine();
    for ([[maybe_unused]] auto _ : state)
        draw_everything_but_the_mine();

    const std::uint64_t before = allocation_count();
    draw_everything_but_the_mine();
    report_at_most("allocations while drawing the HUD", static_cast<double>(allocation_count() - before), "", 0);

    // These globals outlive the function, which runs once for each cockpit, and they are put back
    // before the game is destroyed.
    Game_mode = GM_SINGLE_PLAYER;
    N_players = 1;
}
BENCHMARK(draw_the_hud_of_an_eight_player_game)
    ->ArgName("cockpit")
    ->Arg(CM_FULL_COCKPIT)
    ->Arg(CM_STATUS_BAR)
    ->Arg(CM_FULL_SCREEN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
