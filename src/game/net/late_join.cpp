#include "game/net/late_join.h"

#include "engine/os/udp.h"
#include "engine/platform/timer.h"
#include "engine/util/log.h"
#include "engine/util/strutil.h"
#include "game/assets/sound_ids.h"
#include "game/assets/text.h"
#include "game/multi/players.h"
#include "game/multi/ranks.h"
#include "game/net/game_info.h"
#include "game/net/level_sync.h"
#include "game/net/mine_changes.h"
#include "game/net/object_transfer.h"
#include "game/net/packet_log.h"
#include "game/net/peer_links.h"
#include "game/net/reliable_queue.h"
#include "game/net/roster.h"
#include "game/net/session.h"
#include "game/net/standings.h"
#include "game/net/waiting_joiners.h"
#include "game/ports/demo.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/ports/net.h"
#include "game/state/game_mode.h"
#include "game/state/net_scores.h"
#include "game/world/objects/sound_objects.h"

#include <algorithm>
#include <utility>

namespace {

constexpr fix ANSWER_TIME = 8_fix;        // for the host's pilot
constexpr fix QUESTION_LIFETIME = 12_fix; // when the joiner no longer asks
constexpr fix ALERT_VOLUME = 2_fix;

// How long a joiner has to show, by its first position, that it received its sync.
constexpr fix JOINER_ANSWER_TIME = 5_fix;

// Whom the host's pilot is being asked about, and since when.
Callsign RefusePlayerName;
fix64 RefuseTimeLimit = 0;

bool is_serving_joiner()
{
    return Late_joiner.phase != JoinPhase::none;
}

bool awaits_position()
{
    return Late_joiner.phase == JoinPhase::awaiting_position;
}

// A copy of the game on the host's own machine reaches the host over loopback or at one of the machine's network
// addresses, whichever its pilot gave, and may come back by another way; its port stays the same. Elsewhere a machine
// keeps its address, but a router between may give it another port when it comes back.
bool may_be_same_copy(const os::SocketAddress& known, const os::SocketAddress& asking)
{
    if (known.host == asking.host)
        return true;
    return known.port == asking.port && os::network().is_own_host(known.host) && os::network().is_own_host(asking.host);
}

std::optional<int> known_player(const udp_sequence_packet& request, int slots)
{
    const auto has_callsign = [&](int player_num) {
        return d_stricmp(Players[player_num].callsign, request.callsign) == 0;
    };
    for (int player_num = 0; player_num < slots; ++player_num) {
        if (Netgame.players[player_num].addr == request.addr && has_callsign(player_num))
            return player_num;
    }
    for (int player_num = 0; player_num < N_players; ++player_num) {
        if (Players[player_num].connected == CONNECT_DISCONNECTED && has_callsign(player_num) &&
            may_be_same_copy(Netgame.players[player_num].addr, request.addr))
            return player_num;
    }
    return std::nullopt;
}

// One who missed a level's sync asks with the game's token, but takes a dump only with its own.
void refuse(const udp_sequence_packet& request, dump_reason reason)
{
    const std::optional<int> known = request.token == netgame_token ? known_player(request, N_players) : std::nullopt;
    net_udp_dump_player(request.addr, known ? player_tokens[*known] : request.token, reason);
}

// Such a request is a repeat, or it is forged; answered with a dump, it would throw that player out of the game.
bool comes_from_player_in_game(const udp_sequence_packet& request)
{
    return std::ranges::any_of(connected_players(),
                               [&](int player_num) { return Netgame.players[player_num].addr == request.addr; });
}

// Whether the request is one of those that are answered alike however the game takes newcomers, and has been.
bool turn_away(const udp_sequence_packet& request)
{
    if (comes_from_player_in_game(request)) {
        net_log_comment("request ignored from the address of a player in the game");
        return true;
    }
    return net_udp_turn_away_kicked(request);
}

bool game_is_full()
{
    const auto is_connected = [](const netplayer_info& entry) { return entry.connected != CONNECT_DISCONNECTED; };
    return std::ranges::count_if(std::span(Netgame.players).first(Netgame.num_players), is_connected) >=
           Netgame.max_players;
}

// A slot that has never been used, or else that of the player who has been gone longest.
std::optional<int> net_udp_get_new_player_num()
{
    if (N_players < Netgame.max_players)
        return N_players;
    std::optional<int> slot;
    fix64 oldest = timer_query();
    for (int player_num = 0; player_num < N_players; ++player_num) {
        const fix64 last_heard = Netgame.players[player_num].LastPacketTime;
        if (Players[player_num].connected == CONNECT_DISCONNECTED && last_heard < oldest) {
            slot = player_num;
            oldest = last_heard;
        }
    }
    return slot;
}

// Nothing of the game changes yet: anybody can send a request from any address, so the joiner is only taken in once
// its first position shows that it received its sync there.
void admit(const udp_sequence_packet& request, int player_num, bool is_new)
{
    Late_joiner = {JoinPhase::objects, request, player_num, is_new, {}, 0};
    // One who missed a level's sync, and was given up, asks with the game's token but still listens for its own.
    if (!is_new && request.token == netgame_token)
        Late_joiner.request.token = player_tokens[player_num];
    net_udp_begin_object_transfer();
}

// Another machine under a callsign of the game, whatever its case, would be taken for that player.
bool takes_callsign_of_player_in_game(const udp_sequence_packet& request)
{
    for (int player_num = 0; player_num < N_players; ++player_num) {
        if (is_connected(player_num) && d_stricmp(Players[player_num].callsign, request.callsign) == 0)
            return true;
    }
    return false;
}

void find_slot_for(const udp_sequence_packet& request)
{
    if (const std::optional<int> known = known_player(request, N_players)) {
        if (Players[*known].connected == CONNECT_DISCONNECTED)
            admit(request, *known, false);
    } else if (takes_callsign_of_player_in_game(request)) {
        net_log_comment("new player dumped for the callsign of a player in the game");
        refuse(request, DUMP_NOT_SELECTED);
    } else if (Netgame.game_flags & NETGAME_FLAG_CLOSED) {
        refuse(request, DUMP_CLOSED);
    } else if (const std::optional<int> slot = net_udp_get_new_player_num()) {
        admit(request, *slot, true);
    } else {
        refuse(request, DUMP_FULL);
    }
}

void ask_pilot(const udp_sequence_packet& request)
{
    digi_play_sample(SOUND_SIREN, ALERT_VOLUME);
    const char* const callsign = request.callsign.c_str();
    if (!game_mode_has(GM_TEAM)) {
        HUD_init_message(HUD_MSG_MULTI, "%s wants to join (accept: F6)", callsign);
    } else {
        if (PlayerCfg.NoRankings)
            HUD_init_message(HUD_MSG_MULTI, "%s wants to join", callsign);
        else
            HUD_init_message(HUD_MSG_MULTI, "%s %s wants to join", RankStrings[request.rank], callsign);
        HUD_init_message(HUD_MSG_MULTI, "Alt-1 assigns to team %s. Alt-2 to team %s", Netgame.team_name[0].c_str(),
                         Netgame.team_name[1].c_str());
    }
    RefusePlayerName = request.callsign;
    RefuseTimeLimit = timer_query();
    RefuseThisPlayer = false;
    WaitForRefuseAnswer = true;
}

void welcome_to_team(const udp_sequence_packet& request)
{
    if (const std::optional<int> slot = net_udp_get_new_player_num()) {
        const int bit = 1 << *slot;
        Netgame.team_vector =
            static_cast<std::uint8_t>(RefuseTeam == 1 ? Netgame.team_vector & ~bit : Netgame.team_vector | bit);
    }
    net_udp_welcome_player(request);
    net_udp_send_netgame_update();
}

void act_on_answer(const udp_sequence_packet& request)
{
    const bool accepted = RefuseThisPlayer;
    if (!accepted && timer_query() - RefuseTimeLimit <= ANSWER_TIME)
        return;
    WaitForRefuseAnswer = RefuseThisPlayer = false;
    if (!accepted)
        refuse(request, DUMP_NOT_SELECTED);
    else if (game_mode_has(GM_TEAM))
        welcome_to_team(request);
    else
        net_udp_welcome_player(request);
}

void clear_scores(int player_num)
{
    player& record = Players[player_num];
    record.net_kills_total = record.net_killed_total = record.kill_goal_count = 0;
    record.score = 0;
    record.flags = 0;
    kill_matrix[player_num] = {};
}

void net_udp_new_player(const udp_sequence_packet& announcement)
{
    const int player_num = announcement.state;
    newdemo_record_multi_connect(player_num, player_num == N_players, announcement.callsign);

    netplayer_info& entry = Netgame.players[player_num];
    net_udp_fill_entry(player_num, announcement);
    net_udp_init_link(player_num);
    if (multi_i_am_master())
        entry.ping = 0;
    con_printf(CON_DEBUG, "Received new player num %d at ip %s port %d\n", player_num,
               dotted_address(entry.addr).c_str(), entry.addr.port);

    Players[player_num].callsign = entry.callsign;
    Players[player_num].connected = entry.connected = CONNECT_PLAYING;
    clear_scores(player_num);
    if (player_num == N_players)
        Netgame.num_players = static_cast<std::uint8_t>(++N_players);

    digi_play_sample(SOUND_HUD_NOTICE, 1_fix);
    HUD_init_message(HUD_MSG_MULTI, "%s'%s' %s\n", shown_rank(entry.rank), entry.callsign.c_str(),
                     game_text(TXT_PLAYER_JOINING));
    multi_make_ghost_player(player_num);
    multi_send_score();
    net_udp_noloss_clear_mdata_got(player_num);
}

void announce_joiner(int player_num)
{
    udp_sequence_packet announcement = Late_joiner.request;
    announcement.type = UPID_ADDPLAYER;
    announcement.token = netgame_token;
    announcement.state = static_cast<std::uint8_t>(player_num);
    // With the colours of its sync, which the entry is made with again: they are settled against the same players.
    announcement.shipcolor = Late_joiner.entry.shipcolor;
    announcement.missilecolor = Late_joiner.entry.missilecolor;
    net_udp_new_player(announcement);

    const PacketBytes bytes(announcement);
    for (const int other : connected_players()) {
        if (other != player_num)
            net_udp_send_to_player_direct(bytes, other);
    }
}

void welcome_back(int player_num)
{
    update_address_for_player(player_num, Late_joiner.request.addr);
    net_udp_greet_returning_player(player_num);
}

// The game as it will be with the joiner in it, for the joiner's eyes only.
GameInfo sync_for_joiner()
{
    const int player_num = Late_joiner.player_num;
    GameInfo sync = net_udp_sync_for(Late_joiner.request.addr);
    netgame_info& game = sync.game;
    game.players[player_num] = Late_joiner.entry;
    game.players[player_num].isyou = true;
    game.players[player_num].connected = CONNECT_PLAYING;
    game.num_players = static_cast<std::uint8_t>(std::max(int{game.num_players}, player_num + 1));
    if (Late_joiner.is_new) {
        game.player_kills[player_num] = game.killed[player_num] = 0;
        game.kills[player_num] = {};
        game.player_score[player_num] = 0;
        game.player_flags[player_num] = 0;
    }
    sync.tokens->player = Late_joiner.request.token;
    return sync;
}

enum class Turn { in_line, first };

void welcome(const udp_sequence_packet& request, Turn turn)
{
    if (turn_away(request))
        return;
    std::optional<udp_sequence_packet> first;
    if (level_is_ending()) {
        net_log_comment("new player dumped due to endlevel sequence");
        refuse(request, DUMP_ENDLEVEL);
    } else if (is_serving_joiner()) {
        net_log_comment("new player ignored due to player already joining");
        net_udp_note_waiting_joiner(request);
    } else if (turn == Turn::in_line && (first = net_udp_take_answered_joiner(timer_query()))) {
        net_udp_note_waiting_joiner(request);
        welcome(*first, Turn::first);
    } else if (request.state != Current_level_num) {
        net_log_comment("new player dumped due to wrong level number");
        refuse(request, DUMP_LEVEL);
    } else {
        find_slot_for(request);
    }
}

} // namespace

bool net_udp_turn_away_kicked(const udp_sequence_packet& request)
{
    if (!net_udp_was_kicked(request))
        return false;
    if (comes_from_player_in_game(request)) {
        net_log_comment("request ignored from the address of a player in the game");
    } else {
        net_log_comment("request refused from a player who was kicked");
        refuse(request, DUMP_NOT_SELECTED);
    }
    return true;
}

void net_udp_welcome_player(const udp_sequence_packet& request)
{
    welcome(request, Turn::in_line);
}

void net_udp_serve_waiting_joiner()
{
    if (Network_status != NETSTAT_PLAYING || is_serving_joiner())
        return;
    const std::optional<udp_sequence_packet> first = net_udp_take_answered_joiner(timer_query());
    if (first && Netgame.RefusePlayers)
        net_udp_do_refuse_stuff(*first);
    else if (first)
        welcome(*first, Turn::first);
}

void net_udp_do_refuse_stuff(const udp_sequence_packet& request)
{
    if (turn_away(request))
        return;
    if (known_player(request, MAX_PLAYERS)) {
        net_udp_welcome_player(request);
    } else if (WaitForRefuseAnswer) {
        if (request.callsign == RefusePlayerName)
            act_on_answer(request);
    } else if (game_is_full()) {
        refuse(request, DUMP_FULL);
    } else {
        ask_pilot(request);
    }
}

void net_udp_expire_refusal(fix64 now)
{
    if (now - RefuseTimeLimit > QUESTION_LIFETIME)
        WaitForRefuseAnswer = false;
}

void net_udp_send_rejoin_sync()
{
    LateJoiner& joiner = Late_joiner;
    joiner.entry =
        joiner.is_new ? net_udp_entry_for(joiner.player_num, joiner.request) : Netgame.players[joiner.player_num];
    joiner.entry.addr = joiner.request.addr;
    joiner.phase = JoinPhase::awaiting_position;
    joiner.synced_at = timer_query();
    net_udp_resend_sync_due_to_packet_loss();
}

void net_udp_resend_sync_due_to_packet_loss()
{
    if (!multi_i_am_master() || !awaits_position())
        return;
    for (int player_num = 0; player_num < MAX_PLAYERS; ++player_num) {
        Netgame.player_score[player_num] = Players[player_num].score;
        Netgame.player_flags[player_num] = static_cast<std::uint8_t>(Players[player_num].flags);
    }
    Netgame.level_time = local_player().time_level;
    Netgame.monitor_vector = net_udp_create_monitor_vector();
    net_udp_send_to(PacketBytes(sync_for_joiner()), Late_joiner.request.addr);
}

bool net_udp_is_awaited_joiner(const Packet& packet, int player_num)
{
    return multi_i_am_master() && awaits_position() && player_num == Late_joiner.player_num && !packet.relayed_from &&
           packet.from == Late_joiner.request.addr;
}

void net_udp_accept_joiner()
{
    const int player_num = Late_joiner.player_num;
    Late_joiner.phase = JoinPhase::extras;
    net_log_comment("the joiner has its sync, and plays");
    player_tokens[player_num] = Late_joiner.request.token;
    if (Late_joiner.is_new)
        announce_joiner(player_num);
    else
        welcome_back(player_num);
    Players[player_num].connected = Netgame.players[player_num].connected = CONNECT_PLAYING;
    Players[player_num].kill_goal_count = 0;
    Netgame.players[player_num].LastPacketTime = timer_query();
    net_udp_send_door_updates();
    // The others take one who comes back on the host's word; a new one has been announced.
    if (!Late_joiner.is_new)
        net_udp_announce_standings();
}

void net_udp_expire_joiner(fix64 now)
{
    if (awaits_position() && now - Late_joiner.synced_at > JOINER_ANSWER_TIME)
        net_udp_forget_joiner("the joiner never answered its sync, and is given up");
}

void net_udp_forget_joiner(const char* reason)
{
    net_log_comment("%s", reason);
    Late_joiner.phase = JoinPhase::none;
    net_udp_stop_object_transfer();
}

// Only the joiner has the token that its objects and its sync go out with.
void net_udp_stop_resync(const udp_sequence_packet& quit)
{
    const bool is_joining = Late_joiner.phase == JoinPhase::objects || awaits_position();
    if (is_joining && quit.addr == Late_joiner.request.addr && quit.token == Late_joiner.request.token)
        net_udp_forget_joiner("the joiner gave up");
}

void net_udp_process_new_player(const udp_sequence_packet& announcement)
{
    con_printf(CON_DEBUG, "New player joined from ip %s port %d\n", dotted_address(announcement.addr).c_str(),
               announcement.addr.port);
    const int player_num = announcement.state;
    if (player_num > multi_who_is_master() && player_num <= N_players && player_num < NumNetPlayerPositions &&
        player_num != Player_num)
        net_udp_new_player(announcement);
}

void net_udp_greet_returning_player(int player_num)
{
    newdemo_record_multi_reconnect(player_num);
    digi_play_sample(SOUND_HUD_NOTICE, 1_fix);
    HUD_init_message(HUD_MSG_MULTI, "%s'%s' %s", shown_rank(Netgame.players[player_num].rank),
                     Players[player_num].callsign.c_str(), game_text(TXT_PLAYER_REJOINING));
    multi_send_score();
    net_udp_noloss_clear_mdata_got(player_num);
}

void net_udp_disconnect_player(int player_num)
{
    if (player_num == Player_num)
        return;
    net_udp_stop_repeating_level_sync(player_num);
    if (awaits_position() && player_num == Late_joiner.player_num)
        net_udp_forget_joiner("the joiner's place was given up");
    net_udp_noloss_clear_mdata_got(player_num);
}
