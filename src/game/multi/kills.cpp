// Who killed whom. A client reports its own death to the host, the host tells everybody, and only then does each
// machine count it, so that all of them count the same deaths in the same order.
#include "engine/util/bounds.h"
#include "game/assets/sound_ids.h"
#include "game/assets/text.h"
#include "game/multi/object_numbers.h"
#include "game/multi/outgoing.h"
#include "game/multi/ranks.h"
#include "game/multi/receivers.h"
#include "game/multi/robot_control.h"
#include "game/multi/ships.h"
#include "game/multi/standings.h"
#include "game/multi/teams_and_bounty.h"
#include "game/ports/demo.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/net_scores.h"
#include "game/world/objects/sound_objects.h"

namespace {

constexpr fix KILL_SOUND_VOLUME = 3_fix;
// Taken from a player who kills another in a cooperative game.
constexpr int COOP_KILL_PENALTY = 1000; // points

using PlayerName = FixedString<31>;

// In a team game the team's name follows in brackets, as in "bob (Red)".
PlayerName name_of(int player_num)
{
    const Callsign& callsign = Players[player_num].callsign;
    if (!game_mode_has(GM_TEAM))
        return callsign.view();
    return PlayerName::format("%s (%s)", callsign.c_str(), Netgame.team_name[get_team(player_num)].c_str());
}

// Two counts move together here: the total shown in the standings and the one that races for the
// kill goal. The cases that change only the total do not come through this function.
void add_to_player(int player_num, int kills)
{
    Players[player_num].net_kills_total += kills;
    Players[player_num].kill_goal_count += kills;
}

// Does the same for the player's team, and nothing outside a team game.
void add_to_team_of(int player_num, int kills)
{
    if (!game_mode_has(GM_TEAM))
        return;
    team_kills[get_team(player_num)] += kills;
    Netgame.killgoal_counts[get_team(player_num)] += kills;
}

// The reactor costs a kill, but leaves the race for the kill goal alone.
void penalise_reactor_death(int victim)
{
    --Players[victim].net_kills_total;
    if (game_mode_has(GM_TEAM))
        --team_kills[get_team(victim)];
    newdemo_record_multi_kill(victim, -1);
}

// The lifetime record is touched only when the victim is the local player, so each machine keeps
// that of its own player.
void announce_death_by(const char* cause, int victim)
{
    if (victim == Player_num) {
        HUD_init_message(HUD_MSG_MULTI, "%s %s.", game_text(TXT_YOU_WERE_KILLED_BY), cause);
        multi_add_lifetime_killed();
    } else {
        HUD_init_message(HUD_MSG_MULTI, "%s %s %s.", name_of(victim).c_str(), game_text(TXT_WAS_KILLED_BY), cause);
    }
}

void announce_kill(const char* killer, const char* victim)
{
    HUD_init_message(HUD_MSG_MULTI, "%s %s %s!", killer, game_text(TXT_KILLED), victim);
}

// Costs the victim and the team one kill each, toward the goal as well: a goal count of 5 falls to
// 4.
void count_suicide(int victim)
{
    add_to_team_of(victim, -1);
    add_to_player(victim, -1);
    newdemo_record_multi_kill(victim, -1);

    if (victim == Player_num) {
        announce_kill(game_text(TXT_YOU), game_text(TXT_YOURSELF));
        multi_add_lifetime_killed();
    } else {
        HUD_init_message(HUD_MSG_MULTI, "%s %s", name_of(victim).c_str(), game_text(TXT_SUICIDE));
    }
    // The new target is drawn at random by the one machine that decides, since separate draws
    // would not agree.
    if (multi_decides_bounty() && victim == Bounty_target)
        multi_draw_bounty_target();
}

void credit_killer(int killer, int victim)
{
    const bool bounty = game_mode_has(GM_BOUNTY);
    // In a bounty game a kill between two players who are not the target earns nothing, although
    // the death and the matrix entry have been counted already.
    if (bounty && killer != Bounty_target && victim != Bounty_target)
        return;

    const bool team_mate = game_mode_has(GM_TEAM) && get_team(killer) == get_team(victim);
    add_to_team_of(killer, team_mate ? -1 : 1);
    // Killing a team mate lowers the killer's total but not the killer's own goal count. The team
    // loses one in both of its counts.
    if (team_mate)
        --Players[killer].net_kills_total;
    else
        add_to_player(killer, 1);
    newdemo_record_multi_kill(killer, team_mate ? -1 : 1);

    // Whoever kills the target becomes the next one, so this comes after the test above, which
    // needs the old target.
    if (bounty && victim == Bounty_target)
        multi_new_bounty_target(killer);
}

void count_kill(int killer, int victim)
{
    credit_killer(killer, victim);
    if (killer == Player_num) {
        announce_kill(game_text(TXT_YOU), name_of(victim).c_str());
        multi_add_lifetime_kills();
        // Only a score that covers the penalty is reduced: 1500 falls to 500, while 900 stays 900.
        if (game_mode_has(GM_MULTI_COOP) && local_player().score >= COOP_KILL_PENALTY)
            add_points_to_score(-COOP_KILL_PENALTY);
    } else if (victim == Player_num) {
        announce_kill(name_of(killer).c_str(), game_text(TXT_YOU));
        multi_add_lifetime_killed();
    } else {
        announce_kill(name_of(killer).c_str(), name_of(victim).c_str());
    }
}

// Odd, and kept: a death whose killer is unknown here counts nowhere, and one by a robot or the reactor leaves the
// list unsorted.
void multi_compute_kill(int killer_objnum, int victim)
{
    // The highest index is itself in use, hence the added one. Nothing has been recorded or
    // counted yet when this returns.
    if (!in_range(killer_objnum, Highest_object_index + 1) || find_ship(victim) == nullptr)
        return;
    const object& killer = Objects[killer_objnum];

    newdemo_record_multi_death(victim);
    digi_play_sample(SOUND_HUD_KILL, KILL_SOUND_VOLUME);
    // Counted before the cause is known, so deaths by robots and by the reactor are included.
    ++Players[victim].net_killed_total;

    if (killer.type == OBJ_CNTRLCEN) {
        penalise_reactor_death(victim);
        announce_death_by(game_text(TXT_THE_REACTOR), victim);
        return;
    }
    if (!is_ship_or_ghost(killer)) {
        announce_death_by(game_text(TXT_A_ROBOT), victim);
        return;
    }

    // A ship's id is its player number, and can therefore index the matrix.
    ++kill_matrix[killer.id][victim];
    if (killer.id == victim)
        count_suicide(victim);
    else
        count_kill(killer.id, victim);
    // The goal, the order and the list on the screen all depend on the counts, so they come after
    // them.
    multi_check_kill_goal(killer.id);
    multi_sort_kill_list();
    multi_show_player_list();
}

// Object 0 is the first ship on every machine.
int local_number_of(RemoteObject killer)
{
    return killer.objnum == 0 ? 0 : objnum_remote_to_local(killer);
}

// The teams and the target go along as they were before the death, so that every machine judges it alike.
void write_verdict(int victim, RemoteObject killer, ByteWriter& out)
{
    out.u8(victim);
    write_remote_object(killer, out);
    out.u8(Netgame.team_vector);
    out.u8(Bounty_target);
}

} // namespace

// The host judges its own death at once. A client only reports to the host and counts nothing
// here; its count changes when the verdict comes back to multi_do_kill_host.
void multi_send_kill()
{
    const int killer_objnum = local_player().killer_objnum;
    const RemoteObject killer = objnum_local_to_remote(killer_objnum);
    if (multi_i_am_master()) {
        OutgoingMessage verdict(MULTI_KILL_HOST);
        // Written before the death is counted, because counting can change the target. If player 3
        // kills target 2, the verdict must still say 2, or the receivers would judge the kill by
        // the new target.
        write_verdict(Player_num, killer, verdict);
        multi_compute_kill(killer_objnum, Player_num);
        multi_send_data(verdict, SendPriority::reliable);
    } else {
        OutgoingMessage report(MULTI_KILL_CLIENT);
        write_remote_object(killer, report);
        multi_send_data_direct(report, multi_who_is_master());
    }
    // A dead player gives up the robots under that player's control.
    multi_strip_robots(Player_num);
    multi_send_bounty();
}

void multi_do_kill_client(int sender, ByteReader in)
{
    const RemoteObject killer = read_remote_object(in);
    if (!multi_i_am_master() || sender >= N_players)
        return;

    OutgoingMessage verdict(MULTI_KILL_HOST);
    // The killer is passed on as it was received, since object numbers differ between machines;
    // the host translates it only for its own count.
    write_verdict(sender, killer, verdict);
    multi_send_data(verdict, SendPriority::reliable);
    multi_compute_kill(local_number_of(killer), sender);
    // The verdict carried the old target, so the current one follows after the count.
    multi_send_bounty();
}

void multi_do_kill_host(int, ByteReader in)
{
    const int victim = in.u8();
    const RemoteObject killer = read_remote_object(in);
    const int team_vector = in.u8();
    const int target = in.u8();
    // Both numbers are used as player numbers further on, so a message with either out of range is
    // dropped before it changes anything.
    if (victim >= N_players || target >= MAX_PLAYERS)
        return;

    // The teams and the target must be in place before the count, because credit_killer decides by
    // them whether the kill earns, costs or is ignored.
    multi_set_teams(team_vector);
    Bounty_target = target;
    multi_compute_kill(local_number_of(killer), victim);
}
