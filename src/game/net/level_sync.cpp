/*
 * Brings the machines of a game into a level together. net_udp_level_sync splits into a host's
 * path, which gathers requests, deals the start positions and sends the sync, and a client's path,
 * which asks until the sync comes. Both end in apply_sync, which the host runs on its own sync
 * too. Network_status carries the outcome between the steps: it is NETSTAT_WAITING during a wait,
 * and NETSTAT_PLAYING afterwards only if the sync was applied. Once play has begun,
 * net_udp_repeat_level_sync works through the players still marked in sync_unconfirmed.
 */
#include "game/net/level_sync.h"

#include "engine/fixmath/random.h"
#include "engine/platform/event.h"
#include "engine/platform/timer.h"
#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "game/multi/players.h"
#include "game/net/dispatch.h"
#include "game/net/game_data.h"
#include "game/net/game_info.h"
#include "game/net/interval.h"
#include "game/net/late_join.h"
#include "game/net/mine_changes.h"
#include "game/net/object_transfer.h"
#include "game/net/packet_log.h"
#include "game/net/peer_links.h"
#include "game/net/positions.h"
#include "game/net/reliable_queue.h"
#include "game/net/roster.h"
#include "game/net/session.h"
#include "game/net/sockets.h"
#include "game/net/standings.h"
#include "game/ports/multi.h"
#include "game/ports/net.h"
#include "game/state/game_mode.h"
#include "game/state/game_window.h"
#include "game/state/net_scores.h"
#include "game/ui/newmenu.h"

#include <algorithm>

namespace {

constexpr fix REQUEST_INTERVAL = 2_fix;
constexpr fix REPEAT_INTERVAL = 1_fix;
// Anybody can ask to join a forming game from any address, and only the machine there receives the sync: a player
// whose first position has not come when the sync is due for the sixth time, some five seconds on, is not there.
constexpr int SYNC_SENDINGS = 5;

// Marked in net_udp_send_sync for each player the sync goes to. A player who leaves may stay
// marked without harm: the repeats look at playing players only, and the next level clears the
// whole set.
PlayerSet sync_unconfirmed;
Interval sync_repeats;
// Counts rounds, not packets. It is 1 after net_udp_send_sync, four repeats bring it to 5, and the
// next due round finds 5 and gives up on whoever is left.
int sync_sendings = 0;

void report_error(std::string_view text)
{
    nm_messagebox(game_text(TXT_ERROR), {game_text(TXT_OK)}, text);
}

// Applying a sync

std::optional<int> find_own_entry()
{
    if (multi_i_am_master())
        return Player_num;
    // Runs from the last entry down to the one after the host's, so a client can never take the
    // host's slot, and the highest of several matching entries wins.
    for (int entry = Netgame.num_players - 1; entry > multi_who_is_master(); --entry) {
        const netplayer_info& candidate = Netgame.players[entry];
        if (candidate.isyou && d_stricmp(candidate.callsign, local_player().callsign) == 0)
            return entry;
    }
    return std::nullopt;
}

std::span<int> dealt_locations()
{
    return std::span(Netgame.locations).first(NumNetPlayerPositions);
}

bool locations_exist()
{
    return std::ranges::all_of(dealt_locations(), [](int location) { return location < NumNetPlayerPositions; });
}

void take_player_from_sync(int player_num)
{
    player& record = Players[player_num];
    record.connected = Netgame.players[player_num].connected;
    record.net_kills_total = Netgame.player_kills[player_num];
    record.net_killed_total = Netgame.killed[player_num];
    kill_matrix[player_num] = Netgame.kills[player_num];
    // At an ordinary level start the pilot's own score stays as this machine has it. Only one who
    // rejoins takes it from the host, while the kill counts come from the sync in either case.
    if (player_num != Player_num || Network_rejoined)
        record.score = Netgame.player_score[player_num];
    // A machine needs no link to itself. The test relies on Player_num, so change_playernum_to
    // must have run before.
    if (player_num == Player_num)
        return;
    record.callsign = Netgame.players[player_num].callsign;
    // The host sent the sync; any other may be a name that somebody gave from an address where nobody is.
    if (record.connected == CONNECT_PLAYING && player_num != multi_who_is_master())
        Unheard_players[player_num] = true;
    net_udp_init_link(player_num);
}

void take_players_from_sync()
{
    N_players = Netgame.num_players;
    // Covers every slot, also those from N_players on that the loop below does not reach, so no
    // counts of former players linger there.
    for (player& record : Players)
        record.net_kills_total = record.net_killed_total = 0;
    for (int player_num = 0; player_num < N_players; ++player_num)
        take_player_from_sync(player_num);
    team_kills = Netgame.team_kills;
    net_udp_restart_silence_clocks();

    // Has to follow the loop, which has just overwritten this player's connected state with the
    // one in the sync.
    Netgame.players[Player_num].connected = local_player().connected = CONNECT_PLAYING;
    Netgame.players[Player_num].rank = static_cast<std::uint8_t>(GetMyNetRanking());
}

void place_ships()
{
    // Goes through the start positions rather than the players, so slots without a player are
    // placed as well. If locations[2] is 5, the ship of player 2 goes to Player_init[5].
    for (int player_num = 0; player_num < NumNetPlayerPositions; ++player_num) {
        const player_start& start = Player_init[Netgame.locations[player_num]];
        const int objnum = Players[player_num].objnum;
        Objects[objnum].pos = start.pos;
        Objects[objnum].orient = start.orient;
        obj_relink(objnum, start.segnum);
    }
}

// Ends the wait: the status is NETSTAT_PLAYING afterwards, or else NETSTAT_MENU.
void apply_sync()
{
    // Failure is assumed first, so each early return below leaves the right status without further
    // work.
    Network_status = NETSTAT_MENU;
    if (Netgame.segments_checksum != my_segments_checksum) {
        report_error(game_text(TXT_LEVEL_MISMATCH));
        return;
    }
    const std::optional<int> own_entry = find_own_entry();
    // Only the first NumNetPlayerPositions slots are dealt a start, so an own slot beyond them
    // could not be placed.
    if (!own_entry || *own_entry >= NumNetPlayerPositions || !locations_exist())
        return;
    if (Network_rejoined && !net_udp_finish_received_objects())
        return;

    // The checks that can refuse the sync all come before this, so a refused one leaves the player
    // number and the scores alone. The number comes first because take_players_from_sync treats
    // the own slot differently.
    change_playernum_to(*own_entry);
    Difficulty_level = Netgame.difficulty;
    take_players_from_sync();
    // One who rejoins enters a level under way, with the objects it was sent, so it takes over the
    // monitors and the clock. Moving the ships to their starts would undo their current places.
    if (Network_rejoined) {
        net_udp_process_monitor_vector(Netgame.monitor_vector);
        local_player().time_level = Netgame.level_time;
    } else {
        place_ships();
    }
    Objects[local_player().objnum].type = OBJ_PLAYER;
    Network_status = NETSTAT_PLAYING;
    multi_sort_kill_list();
}

// The client

void send_to_host(udp_sequence_packet record)
{
    // The record is a copy, so the token does not end up in UDP_Seq, from which the callers build
    // theirs.
    record.token = netgame_token;
    net_udp_send_to_player_direct(PacketBytes(record), multi_who_is_master());
}

// False when the game has no players left to ask.
bool net_udp_send_request()
{
    if (Netgame.num_players == 0)
        return false;
    udp_sequence_packet request = UDP_Seq;
    request.state = Current_level_num;
    send_to_host(request);
    return true;
}

void send_quit_joining()
{
    udp_sequence_packet quit = UDP_Seq;
    quit.type = UPID_QUIT_JOINING;
    quit.rank = 0;
    send_to_host(quit);
}

int net_udp_sync_poll(const d_event& event, Interval& requests)
{
    if (event.type != EVENT_WINDOW_DRAW)
        return MENU_UNHANDLED;
    net_udp_listen();
    if (Network_status == NETSTAT_WAITING)
        net_udp_give_up_stalled_objects(timer_query());
    // The status is read afresh, because listening or giving up on stalled objects may have ended
    // the wait. Closing the menu does not mean success: net_udp_wait_for_sync judges by the
    // status.
    if (Network_status != NETSTAT_WAITING || Netgame.players[multi_who_is_master()].connected == CONNECT_DISCONNECTED)
        return MENU_CLOSE;
    // Objects that arrive show that the host has heard.
    if (!Network_rejoined && requests.is_due(timer_query(), REQUEST_INTERVAL) && !net_udp_send_request())
        return MENU_CLOSE;
    return MENU_UNHANDLED;
}

void show_wait_for_sync()
{
    const char* const host = Netgame.players[multi_who_is_master()].callsign.c_str();
    std::array items = {nm_item_text(string_printf("%s\n'%s' %s", game_text(TXT_WAITING_FOR_HOST_START), host,
                                                   game_text(TXT_WAITING_FOR_HOST_END))),
                        nm_item_text(game_text(TXT_WAITING_FOR_OTHERS))};
    // Counted from now, as net_udp_wait_for_sync has just sent the first request.
    Interval requests(timer_query());
    const auto poll = [&requests](newmenu&, const d_event& event) { return net_udp_sync_poll(event, requests); };
    while (newmenu_do(game_text(TXT_WAITING_TITLE), NO_TITLE, items, poll) >= 0) {
    }
}

bool net_udp_wait_for_sync()
{
    Network_status = NETSTAT_WAITING;
    net_udp_reset_received_objects();
    if (net_udp_send_request())
        show_wait_for_sync();
    // NETSTAT_WAITING counts as failure too: it is what remains when the pilot closes the menu or
    // there was nobody to ask.
    if (Network_status == NETSTAT_PLAYING)
        return true;

    send_quit_joining();
    N_players = 0;
    Game_mode = GM_GAME_OVER;
    return false;
}

// The host

int net_udp_request_poll(newmenu&, const d_event& event)
{
    if (event.type != EVENT_WINDOW_DRAW)
        return MENU_UNHANDLED;
    net_udp_listen();
    net_udp_timeout_check(timer_query());
    // Closes once everyone connected is also playing, which net_udp_process_request brings about
    // one by one. With four connected and three playing it stays open.
    return connected_players().size() == playing_players().size() ? MENU_CLOSE : MENU_UNHANDLED;
}

bool net_udp_wait_for_requests()
{
    // In the order of the buttons below, since the number of the chosen button is compared with
    // these.
    enum Choice { END_GAME, KEEP_WAITING, FORCE_START };

    Network_status = NETSTAT_WAITING;
    local_player().connected = CONNECT_PLAYING;
    net_udp_restart_silence_clocks(); // nothing was heard while the teams were made and the level was loaded
    std::array items = {nm_item_text(game_text(TXT_WAITING_FOR_OTHERS))};
    for (;;) {
        const int result = newmenu_do(game_text(TXT_WAITING_TITLE), NO_TITLE, items, net_udp_request_poll);
        if (result == MENU_CLOSE)
            return true;
        if (result != MENU_ABORTED)
            continue;
        // A quit closes the menu and the question alike, and ends the game: neither may open again.
        const int choice =
            event_quitting()
                ? END_GAME
                : nm_messagebox(NO_TITLE, {game_text(TXT_YES), game_text(TXT_NO), game_text(TXT_FORCE_LEVEL_START)},
                                game_text(TXT_END_NETGAME_QUESTION));
        // Players who have not asked yet are not dropped by this: net_udp_send_sync marks them as
        // playing and sends them the sync like the rest, and those who never answer are put out
        // later.
        if (choice == FORCE_START)
            return true;
        if (choice == END_GAME || event_quitting())
            break;
    }
    for (const int player_num : connected_players())
        net_udp_dump_player(player_num, DUMP_ABORTED);
    return false;
}

void abort_for_lack_of_positions()
{
    report_error(string_printf("Not enough start positions\n(set %d got %d)\nNetgame aborted", Netgame.max_players,
                               NumNetPlayerPositions));
    // Taken once, before anybody is dumped, so that the announcement goes to the same players.
    const PlayerList players = connected_players();
    for (const int player_num : players)
        net_udp_dump_player(player_num, DUMP_ABORTED);
    net_udp_announce_end_of_game(players);
}

void deal_start_positions()
{
    d_srand(static_cast<std::uint32_t>(timer_query()));
    Netgame.locations = {};
    const std::span<int> locations = dealt_locations();
    // In a cooperative game player 2 gets location 2. Otherwise a location is drawn again until it
    // is free: with 2 and 0 taken of four, a 2 is rejected and a 3 is kept. A free one always
    // remains, since fewer are taken than exist.
    for (int player_num = 0; player_num < NumNetPlayerPositions; ++player_num) {
        const std::span<int> taken = locations.first(player_num);
        int location = player_num;
        if (!game_mode_has(GM_MULTI_COOP)) {
            do
                location = d_rand() % NumNetPlayerPositions;
            while (std::ranges::find(taken, location) != taken.end());
        }
        locations[player_num] = location;
    }
}

bool net_udp_send_sync()
{
    if (Netgame.max_players > NumNetPlayerPositions) {
        abort_for_lack_of_positions();
        return false;
    }
    deal_start_positions();
    for (const int player_num : connected_players())
        Players[player_num].connected = CONNECT_PLAYING;

    net_udp_update_netgame();
    // Must be set before the sending, as each client compares it with the checksum of its own
    // level and refuses the sync if they differ.
    Netgame.segments_checksum = my_segments_checksum;
    for (const int player_num : connected_players()) {
        net_udp_send_game_info(Netgame.players[player_num].addr, UPID_SYNC);
        sync_unconfirmed[player_num] = true;
    }
    sync_repeats = Interval(timer_query());
    sync_sendings = 1;
    apply_sync();
    // Only after apply_sync, which decides the status.
    Netgame.game_status = Network_status;
    return Network_status == NETSTAT_PLAYING;
}

void give_up_level()
{
    local_player().connected = CONNECT_DISCONNECTED;
    // Has to go out before the connection is closed in the next step.
    net_udp_send_endlevel_packet();
    net_udp_close();
    net_udp_reset_received_objects();
    Network_status = NETSTAT_MENU;
    // Otherwise the game window sees to this when it closes.
    if (!Game_wind)
        Game_mode = GM_GAME_OVER;
}

} // namespace

bool net_udp_level_sync()
{
    net_udp_clear_message_buffer();
    net_udp_noloss_init_mdata_queue();
    net_udp_flush();
    sync_unconfirmed.reset();
    // Loading may have taken long, and the waits are measured from here.
    timer_update();

    const bool is_host = multi_i_am_master() && N_players > 0;
    // The sync is sent only if the wait succeeded; a host who ended the game there has already
    // dumped its players.
    const bool synced = is_host ? net_udp_wait_for_requests() && net_udp_send_sync() : net_udp_wait_for_sync();
    multi_powcap_count_powerups_in_mine();
    if (!synced)
        give_up_level();
    return synced;
}

void net_udp_repeat_level_sync(fix64 now)
{
    if (sync_unconfirmed.none() || Network_status != NETSTAT_PLAYING || !sync_repeats.is_due(now, REPEAT_INTERVAL))
        return;
    // Counted in sendings rather than seconds: each comes in a later frame than the last, so a host that was held up
    // has read what came meanwhile before it gives anybody up.
    const bool give_up = sync_sendings++ >= SYNC_SENDINGS;
    bool put_out = false;
    for (const int player_num : playing_players()) {
        if (!sync_unconfirmed[player_num])
            continue;
        if (give_up) {
            net_log_comment("player %d never answered the level's sync, and is out", player_num);
            multi_disconnect_player(player_num);
            put_out = true;
        } else {
            net_udp_send_game_info(Netgame.players[player_num].addr, UPID_SYNC);
        }
    }
    // One announcement covers all who were put out in this round.
    if (put_out)
        net_udp_announce_standings();
}

void net_udp_stop_repeating_level_sync(int player_num)
{
    sync_unconfirmed[player_num] = false;
}

void net_udp_process_request(const udp_sequence_packet& request)
{
    if (net_udp_turn_away_kicked(request))
        return;
    for (int player_num = 0; player_num < N_players; ++player_num) {
        netplayer_info& entry = Netgame.players[player_num];
        // Address and name must both match. A request from anybody else changes nothing here, as
        // no player is added during this wait.
        if (entry.addr == request.addr && d_stricmp(entry.callsign, request.callsign) == 0) {
            Players[player_num].connected = CONNECT_PLAYING;
            // The client asks again every two seconds while it waits, and each request renews this
            // time.
            entry.LastPacketTime = timer_query();
            return;
        }
    }
}

// A joiner's sync is repeated until it is known to play, so one may still come when it does.
void net_udp_read_sync_packet(const Packet& packet)
{
    // The status is tested first, so a repeat that arrives during play is not even read into the
    // game's data.
    if (Network_status == NETSTAT_WAITING && net_udp_process_game_info(packet))
        apply_sync();
}
