/*
 * Plays a demo's recorded changes into the players' records, the chosen weapons and the kill list,
 * and takes them back when the demo runs backward. A header sets up the full state and a trailer
 * may replace it; in between, replay_player_event handles one event at a time. Many events carry
 * an old and a new value, others a change to add, and in_direction picks the value or the sign
 * that suits the direction. While the demo is paused, events go to peek_player_event instead.
 */
#include "game/demo/replay_players.h"

#include "engine/util/bounds.h"
#include "game/demo/direction.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/state/net_scores.h"
#include "game/world/weapons/weapon.h"

#include <utility>

namespace {

constexpr fix EFFECT_AGE = 15_fix; // halfway, where nothing fades or blinks

// What a recorder writes for an old value that it does not know.
constexpr int UNKNOWN_GAUGE = 0xff;
constexpr std::uint32_t UNKNOWN_FLAGS = 0xffff;

// A flags event holds the old flags in its upper half and the new ones in its lower.
std::uint32_t new_flags(std::uint32_t both)
{
    return both & 0xffff;
}

// For an old value of 30 and a new one of 25, running backward gives 30 and everything else gives
// 25.
int in_direction(int old_value, int new_value)
{
    return demo_runs_backward() ? old_value : new_value;
}

// A change of 3 adds 3 on the way forward and -3 on the way back, so crossing the same event both
// ways leaves the total as it was.
void add_in_direction(auto& total, int change)
{
    total += in_direction(-change, change);
}

void set_flags(player& p, std::uint32_t flags)
{
    p.flags = flags;
    // Each call puts the start of a running effect 15 before the present clock, so its age is the
    // same however often this runs. Without the flag the time is 0.
    p.cloak_time = (flags & PLAYER_FLAGS_CLOAKED) ? GameTime64 - EFFECT_AGE : 0;
    p.invulnerable_time = (flags & PLAYER_FLAGS_INVULNERABLE) ? GameTime64 - EFFECT_AGE : 0;
}

void set_cloak(player& p, bool on)
{
    // Going through set_flags keeps the cloak time in step with the flag. It also stamps a running
    // invulnerability again.
    set_flags(p, on ? p.flags | PLAYER_FLAGS_CLOAKED : p.flags & ~PLAYER_FLAGS_CLOAKED);
}

void set_laser_level(int level)
{
    // A level above the maximum is dropped, and the ship keeps the one it has.
    if (level > MAX_LASER_LEVEL)
        return;
    local_player().laser_level = static_cast<std::uint8_t>(level);
    update_laser_weapon_info();
}

// The order depends on the kind of game, and a demo runs as a single-player one.
void sort_kill_list()
{
    const std::uint32_t mode = std::exchange(Game_mode, Newdemo_game_mode);
    multi_sort_kill_list();
    Game_mode = mode;
}

void set_standings(std::span<const DemoStanding> standings)
{
    // The length of the list becomes the number of players, and a place in the list is the
    // player's number.
    N_players = static_cast<int>(standings.size());
    for (int pnum = 0; pnum < N_players; ++pnum) {
        const DemoStanding& standing = standings[pnum];
        player& p = Players[pnum];
        p.callsign = standing.callsign;
        p.connected = standing.connected <= CONNECT_END_MENU ? standing.connected : CONNECT_PLAYING;
        // Only the fields that belong to the recorded kind of game are written; the others keep
        // their values.
        if (Newdemo_game_mode & GM_MULTI_COOP) {
            p.score = standing.score;
        } else {
            p.net_killed_total = standing.deaths;
            p.net_kills_total = standing.kills;
        }
    }
    sort_kill_list();
}

void set_players(const DemoPlayers& stored)
{
    // Without standings, N_players and the other players' records stay as they were.
    if (!stored.standings.empty())
        set_standings(stored.standings);
    player& me = local_player();
    // Comes after the standings: a record without a score of its own keeps the present one, which
    // may just have been set from them.
    me.score = stored.score.value_or(me.score);
    me.energy = int_to_fix(stored.energy);
    me.shields = int_to_fix(stored.shields);
    me.primary_ammo = stored.primary_ammo;
    me.secondary_ammo = stored.secondary_ammo;
    set_flags(me, stored.flags);
    Primary_weapon = stored.primary_weapon;
    Secondary_weapon = stored.secondary_weapon;
    // Comes last because it refreshes the laser weapon info, which then finds the new flags as
    // well as the new level.
    set_laser_level(stored.laser_level);
}

void replay_gauge(fix& gauge, int old_value, int new_value)
{
    // An event from 255 to 80 sets 80 on the way forward, but on the way back the gauge keeps what
    // it has, as 255 marks an unknown old value.
    if (!demo_runs_backward() || old_value != UNKNOWN_GAUGE)
        gauge = int_to_fix(in_direction(old_value, new_value));
}

void replay_flags(std::uint32_t both)
{
    const std::uint32_t old_flags = both >> 16;
    // For 0x00030001, going back gives 3 and going forward 1. If the old half is the unknown mark,
    // going back takes the new half instead, except while rewinding, which still takes the old
    // one.
    const bool undone = demo_runs_backward() && (old_flags != UNKNOWN_FLAGS || Newdemo_vcr_state == ND_STATE_REWINDING);
    set_flags(local_player(), undone ? old_flags : new_flags(both));
    update_laser_weapon_info();
}

void replay_weapon(const DemoEvent& event)
{
    // Here the new weapon is stored before the old one, the other way round from the gauge and
    // ammunition events.
    const auto [kind, new_weapon, old_weapon] = event.first<3>();
    const int weapon = in_direction(old_weapon, new_weapon);
    // A number past the table, or a kind other than 0 and 1, leaves both choices alone.
    if (kind == 0 && weapon < MAX_PRIMARY_WEAPONS)
        Primary_weapon = weapon;
    else if (kind == 1 && weapon < MAX_SECONDARY_WEAPONS)
        Secondary_weapon = weapon;
}

void set_connected(player& p, bool connected)
{
    p.connected = connected ? CONNECT_PLAYING : CONNECT_DISCONNECTED;
}

void replay_connect(player& p, const DemoEvent& event)
{
    const auto [pnum, is_new_player, old_deaths, old_kills] = event.first<4>();
    set_connected(p, !demo_runs_backward());
    if (is_new_player)
        N_players = std::clamp(N_players + in_direction(-1, 1), 1, MAX_PLAYERS);
    // On the way back, a new player's slot keeps its name and counts, while a slot that was taken
    // over gets the earlier name and counts again. On the way forward both counts start at 0.
    if (!demo_runs_backward() || !is_new_player) {
        p.callsign = demo_runs_backward() ? event.old_callsign : event.text;
        p.net_killed_total = static_cast<std::int16_t>(in_direction(old_deaths, 0));
        p.net_kills_total = static_cast<std::int16_t>(in_direction(old_kills, 0));
    }
}

// These events begin with a player's number.
void replay_multiplayer_event(const DemoEvent& event)
{
    // The number is checked before Players is indexed. An event of some other kind that gets this
    // far ends here or in the default case, without effect.
    const auto [pnum, change] = event.first<2>();
    if (!is_index_of(pnum, Players))
        return;
    player& p = Players[pnum];
    switch (event.code) {
    case ND_EVENT_MULTI_CLOAK:
        // Cloaking and decloaking undo each other, so going back over one does the same as going
        // forward over the other.
        return set_cloak(p, !demo_runs_backward());
    case ND_EVENT_MULTI_DECLOAK:
        return set_cloak(p, demo_runs_backward());
    case ND_EVENT_MULTI_DEATH:
        return add_in_direction(p.net_killed_total, 1);
    case ND_EVENT_MULTI_KILL:
        add_in_direction(p.net_kills_total, change);
        if (Newdemo_game_mode & GM_TEAM)
            add_in_direction(team_kills[get_team(pnum)], change);
        return sort_kill_list();
    case ND_EVENT_MULTI_SCORE:
        add_in_direction(p.score, change);
        return sort_kill_list();
    case ND_EVENT_MULTI_CONNECT:
        return replay_connect(p, event);
    case ND_EVENT_MULTI_RECONNECT:
        return set_connected(p, !demo_runs_backward());
    case ND_EVENT_MULTI_DISCONNECT:
        return set_connected(p, demo_runs_backward());
    default:
        return;
    }
}

// A frame that is only looked at leaves the players as they are, but for the flags that it states. The kill list is
// sorted after a kill or a score in every direction.
void peek_player_event(const DemoEvent& event)
{
    if (event.code == ND_EVENT_PLAYER_FLAGS) {
        // Takes the new half in both directions and writes the flags directly, so the cloak and
        // invulnerability times stay untouched.
        local_player().flags = new_flags(static_cast<std::uint32_t>(event.values[0]));
        update_laser_weapon_info();
    } else if (event.code == ND_EVENT_MULTI_KILL || event.code == ND_EVENT_MULTI_SCORE) {
        sort_kill_list();
    }
}

} // namespace

void set_players_from_header(const DemoHeader& header, bool shareware)
{
    // Has to come first, because local_player() below must mean the recording player.
    change_playernum_to(header.player_num());
    if (header.game_mode & GM_TEAM) {
        Netgame.team_vector = header.team_vector;
        if (!shareware)
            Netgame.team_name = header.team_names;
    }
    // Runs before set_players, so that the recorded standings have the last word.
    if (!header.players.standings.empty())
        multi_new_game();
    // Clears the flags and effect times of all players, since the header's own flags go to the
    // local player alone.
    for (player& p : Players)
        set_flags(p, 0);
    local_player().objnum = 0; // the viewer
    set_players(header.players);
}

void set_players_from_trailer(const DemoTrailer& trailer)
{
    if (Newdemo_game_mode & GM_MULTI) {
        // Bit 0 stands for player 0: a value of 5 cloaks players 0 and 2 and uncloaks the rest. A
        // stored record, applied afterwards, may still replace the local player's flags.
        for (int pnum = 0; pnum < MAX_PLAYERS; ++pnum)
            set_cloak(Players[pnum], (trailer.cloaked_players >> pnum & 1) != 0);
    }
    if (trailer.players)
        set_players(*trailer.players);
}

void replay_player_event(const DemoEvent& event)
{
    if (demo_is_paused())
        return peek_player_event(event);
    const auto [old_value, new_value] = event.first<2>();
    player& me = local_player();
    switch (event.code) {
    case ND_EVENT_PLAYER_ENERGY:
        return replay_gauge(me.energy, old_value, new_value);
    case ND_EVENT_PLAYER_SHIELDS:
        return replay_gauge(me.shields, old_value, new_value);
    case ND_EVENT_PLAYER_FLAGS:
        return replay_flags(static_cast<std::uint32_t>(event.values[0]));
    case ND_EVENT_PLAYER_WEAPON:
        return replay_weapon(event);
    case ND_EVENT_PLAYER_SCORE:
        return add_in_direction(me.score, event.values[0]);
    case ND_EVENT_PRIMARY_AMMO:
        // The event names no weapon: the count goes to the one chosen at this moment, so weapon
        // events must be replayed in their recorded order with it.
        me.primary_ammo[Primary_weapon] = static_cast<std::uint16_t>(in_direction(old_value, new_value));
        return;
    case ND_EVENT_SECONDARY_AMMO:
        me.secondary_ammo[Secondary_weapon] = static_cast<std::uint16_t>(in_direction(old_value, new_value));
        return;
    case ND_EVENT_LASER_LEVEL:
        return set_laser_level(in_direction(old_value, new_value));
    case ND_EVENT_NEW_LEVEL:
        if (!demo_runs_backward()) {
            for (player& p : Players)
                set_cloak(p, false);
        }
        return;
    default:
        return replay_multiplayer_event(event);
    }
}

void prolong_player_effects()
{
    // Setting the flags that a player already has changes only the times, which set_flags works
    // out afresh from the clock. This has to be repeated while the clock runs on.
    for (player& p : Players)
        set_flags(p, p.flags);
}
