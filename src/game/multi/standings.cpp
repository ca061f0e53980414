/*
 * Keeps the order of the players and ends a level early when a kill goal or the play time runs
 * out. Kills, scores and goal counts live in shared state; sorted_kills turns them into an order
 * that multi_get_kill_list reads, so it has to be sorted again after a change. Both limits end in
 * end_the_level, which destroys the reactor on this machine.
 */
#include "game/multi/standings.h"

#include "game/multi/outgoing.h"
#include "game/multi/receivers.h"
#include "game/ports/demo.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/state/net_scores.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/collide.h"
#include "game/world/objects/object.h"

#include <utility>

namespace {

// The goal is set in tens: with KillGoal at 2, a count of 19 gives 1 and play goes on, while 20
// gives 2 and ends the level.
constexpr int KILLS_PER_GOAL_STEP = 10;
constexpr fix KILL_LIST_GLIMPSE = 5_fix;

constexpr PerPlayer<int> JOINING_ORDER{0, 1, 2, 3, 4, 5, 6, 7};

// Always holds each player number once, since sorting only swaps entries. The best comes first
// among the first N_players.
PerPlayer<int> sorted_kills = JOINING_ORDER;

int standing_of(int player_num)
{
    return game_mode_has(GM_MULTI_COOP) ? Players[player_num].score : Players[player_num].net_kills_total;
}

void end_the_level()
{
    HUD_init_message_literal(HUD_MSG_MULTI, "The control center has been destroyed!");
    net_destroy_controlcen(obj_find_first_of_type(OBJ_CNTRLCEN));
}

void announce_best_player()
{
    int best = 0;
    int best_count = 0;
    for (int player_num = 0; player_num < N_players; ++player_num) {
        // Only a higher count takes the lead, so the lowest player number wins a tie. If nobody
        // has a kill, player 0 is named with 0.
        if (Players[player_num].kill_goal_count > best_count) {
            best = player_num;
            best_count = Players[player_num].kill_goal_count;
        }
    }
    if (best == Player_num)
        HUD_init_message(HUD_MSG_MULTI, "You have the best score at %d kills!", best_count);
    else
        HUD_init_message(HUD_MSG_MULTI, "%s has the best score with %d kills!", Players[best].callsign.c_str(),
                         best_count);
}

} // namespace

void multi_reset_standings()
{
    kill_matrix = {};
    team_kills = {};
    sorted_kills = JOINING_ORDER;
    Unheard_players = {};
    Show_kill_list = KILL_LIST_KILLS;
    multi_reset_kill_goal_counts();
}

void multi_reset_kill_goal_counts()
{
    for (player& pilot : Players)
        pilot.kill_goal_count = 0;
    Netgame.killgoal_counts = {};
}

// An insertion sort: equals keep their order, and unlike std::stable_sort it does not allocate.
void multi_sort_kill_list()
{
    // The part before sorted is already in order, and each new entry moves up past those with a
    // lower standing. Standings of 5, 9 and 7 for players 0, 1 and 2 give the order 1, 2, 0.
    for (int sorted = 1; sorted < N_players; ++sorted)
        for (int i = sorted; i > 0 && standing_of(sorted_kills[i]) > standing_of(sorted_kills[i - 1]); --i)
            std::swap(sorted_kills[i], sorted_kills[i - 1]);
}

KillList multi_get_kill_list()
{
    KillList list;
    for (int place = 0; place < N_players; ++place) {
        // Players marked as unheard keep their place in the order but are left out of the list.
        if (!Unheard_players[sorted_kills[place]])
            list.push_back(sorted_kills[place]);
    }
    return list;
}

void multi_show_player_list()
{
    if (is_competitive() && Show_kill_list == KILL_LIST_OFF) {
        Show_kill_list = KILL_LIST_KILLS;
        Show_kill_list_timer = KILL_LIST_GLIMPSE;
    }
}

void multi_check_kill_goal(int player_num)
{
    const bool teams = game_mode_has(GM_TEAM);
    const int team = get_team(player_num);
    const int count = teams ? Netgame.killgoal_counts[team] : Players[player_num].kill_goal_count;
    // A goal of zero or less means that there is none.
    if (Netgame.KillGoal <= 0 || count / KILLS_PER_GOAL_STEP < Netgame.KillGoal)
        return;

    if (teams)
        HUD_init_message(HUD_MSG_MULTI, "Kill goal reached by %s!", Netgame.team_name[team].c_str());
    else if (player_num == Player_num)
        HUD_init_message_literal(HUD_MSG_MULTI, "You reached the kill goal!");
    else
        HUD_init_message(HUD_MSG_MULTI, "%s has reached the kill goal!", Players[player_num].callsign.c_str());
    end_the_level();
}

void multi_check_for_killgoal_winner()
{
    // A reactor that is already destroyed means the level is ending, so no second winner is
    // announced.
    if (Control_center_destroyed)
        return;
    if (game_mode_has(GM_TEAM)) {
        // Team 0 wins a tie.
        const int team = Netgame.killgoal_counts[0] < Netgame.killgoal_counts[1] ? 1 : 0;
        HUD_init_message(HUD_MSG_MULTI, "The winner is %s, with the most kills!", Netgame.team_name[team].c_str());
    } else {
        announce_best_player();
    }
    end_the_level();
}

// First come the counts of all players, then those of the teams, each as a signed byte.
// multi_do_kill_goal_counts has to read them in the same order.
void multi_send_kill_goal_counts()
{
    OutgoingMessage message(MULTI_KILLGOALS);
    for (const player& pilot : Players)
        message.i8(pilot.kill_goal_count);
    for (const std::int8_t count : Netgame.killgoal_counts)
        message.i8(count);
    multi_send_data(message, SendPriority::reliable);
}

void multi_do_kill_goal_counts(int, ByteReader in)
{
    for (player& pilot : Players)
        pilot.kill_goal_count = in.i8();
    for (std::int8_t& count : Netgame.killgoal_counts)
        count = in.i8();
}

void multi_send_heartbeat()
{
    OutgoingMessage message(MULTI_HEARTBEAT);
    message.i32(ThisLevelTime);
    multi_send_data(message, SendPriority::buffered);
}

void multi_do_heartbeat(int, ByteReader in)
{
    ThisLevelTime = in.i32();
}

void multi_send_score()
{
    if (!game_mode_has(GM_MULTI_COOP))
        return;
    // The local score may have changed, so the order is brought up to date here; the receivers
    // sort when the message arrives.
    multi_sort_kill_list();

    OutgoingMessage message(MULTI_SCORE);
    message.i32(local_player().score);
    multi_send_data(message, SendPriority::buffered);
}

void multi_do_score(int sender, ByteReader in)
{
    if (sender >= N_players)
        return;
    const int score = in.i32();
    newdemo_record_multi_score(sender, score); // first: it records the difference
    Players[sender].score = score;
    multi_sort_kill_list();
}
