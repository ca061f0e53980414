/*
 * Takes the host from the finished rules to a running first level. The sockets are opened and the
 * session state is reset, then a menu of check boxes stays up while its draw events poll the
 * network and bring the roster in Netgame.players and N_players up to date. A box belongs to a
 * player's number, so the boxes have to be set afresh whenever numbers shift. Accepting the menu
 * drops the unchecked players, and a team game then asks for the teams. A failure after the
 * sockets are open goes through one clean-up, which tells the connected players.
 */
#include "game/menus/player_selection.h"

#include "engine/fixmath/random.h"
#include "engine/platform/timer.h"
#include "engine/util/strutil.h"
#include "game/assets/sound_ids.h"
#include "game/assets/text.h"
#include "game/multi/ranks.h"
#include "game/net/dispatch.h"
#include "game/net/game_info.h"
#include "game/net/roster.h"
#include "game/net/session.h"
#include "game/net/sockets.h"
#include "game/net/tracker.h"
#include "game/ports/flow.h"
#include "game/state/game_mode.h"
#include "game/ui/newmenu.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/sound_objects.h"

#include <algorithm>
#include <utility>

namespace {

// A check box for each player's number.
using Boxes = std::span<newmenu_item>;

std::string box_label(int player_num)
{
    // A number without a player still gets a label, padded to 20 columns like a callsign.
    if (player_num >= N_players)
        return string_printf("%d.  %-20s", player_num + 1, "");
    const netplayer_info& entry = Netgame.players[player_num];
    return string_printf("%d. %s%-20s", player_num + 1, shown_rank(entry.rank), entry.callsign.c_str());
}

bool too_many_checked(Boxes boxes)
{
    // Only the boxes of players who are present count. Exactly max_players is still allowed.
    return std::ranges::count(boxes.first(N_players), 1, &newmenu_item::value) > Netgame.max_players;
}

void show_player_limit()
{
    nm_messagebox(game_text(TXT_ERROR), {game_text(TXT_OK)},
                  string_printf("%s %d %s", game_text(TXT_TOO_MANY_PLAYERS_START), Netgame.max_players,
                                game_text(TXT_TOO_MANY_PLAYERS_END)));
}

void take_back_forbidden_choices(Boxes boxes)
{
    // Box 0 is the host, who always plays.
    boxes.front().value = 1;
    for (newmenu_item& box : boxes.subspan(N_players))
        box.value = 0;
    if (!too_many_checked(boxes))
        return;
    // Before the message, since this menu goes on being polled behind it.
    for (int i = N_players - 1; too_many_checked(boxes); --i)
        boxes[i].value = 0;
    show_player_limit();
}

// One who echoed the host's ping may have taken another's place, leaving the number of players as it was.
bool somebody_has_gone(const PerPlayer<os::SocketAddress>& addresses_before, int before)
{
    for (int i = 0; i < before; ++i) {
        // The first test catches a shorter roster, the second a number that now belongs to another
        // address.
        if (i >= N_players || Netgame.players[i].addr != addresses_before[i])
            return true;
    }
    return false;
}

// Any number may come and go in one look at the network. When somebody has gone, the others have new numbers.
void follow_the_network(Boxes boxes)
{
    // Both the count and the addresses must be noted before net_udp_listen, which may change the
    // roster.
    const int before = N_players;
    PerPlayer<os::SocketAddress> addresses_before;
    for (int i = 0; i < MAX_PLAYERS; ++i)
        addresses_before[i] = Netgame.players[i].addr;
    net_udp_listen();
    const bool gone = somebody_has_gone(addresses_before, before);
    // The notice sounds for an arrival, also when it is hidden by a departure that leaves the
    // count the same. A mere departure is silent.
    if (N_players > before || (gone && N_players == before))
        digi_play_sample(SOUND_HUD_NOTICE, 1_fix);
    for (int i = 0; i < MAX_PLAYERS; ++i) {
        boxes[i].text = box_label(i);
        // While nobody has gone, only the boxes from the old count up are set, so the host's own
        // choices below them are kept. After a departure the old ticks may belong to other
        // players, and all the boxes start again. With a limit of 4, player number 4, the fifth,
        // starts unchecked.
        if (i >= before || gone)
            boxes[i].value = i < N_players && i < Netgame.max_players;
    }
}

int net_udp_start_poll(newmenu& menu, const d_event& event)
{
    if (event.type == EVENT_WINDOW_DRAW) {
        // The choices are put right against the roster that the host has seen, before the network
        // can change it.
        take_back_forbidden_choices(newmenu_get_items(menu));
        follow_the_network(newmenu_get_items(menu));
    }
    return MENU_UNHANDLED;
}

// False when the host backs out.
bool choose_players(Boxes boxes)
{
    const std::string subtitle = string_printf("%s %d %s", game_text(TXT_SELECT_PLAYERS_START), Netgame.max_players,
                                               game_text(TXT_SELECT_PLAYERS_END));
    for (;;) {
        if (Netgame.Tracker)
            udp_tracker_register();
        timer_update();
        // A negative result is the host backing out. A selection over the limit shows the message
        // and opens the menu again with the same boxes.
        if (newmenu_do1(NO_TITLE, subtitle, boxes, net_udp_start_poll, 1) < 0)
            return false;
        boxes.front().value = 1; // it may have been cleared since the last poll
        if (!too_many_checked(boxes))
            return true;
        show_player_limit();
    }
}

void refuse_the_unchosen(Boxes boxes)
{
    // Goes downwards because erasing a player moves the later ones down while the boxes stay put.
    // If 1 and 3 are unchecked, 3 goes first and 1 is still the right number afterwards. The host
    // at 0 is never considered.
    for (int i = N_players - 1; i > 0; --i) {
        if (boxes[i].value == 0) {
            // The refusal goes out while the number still stands for this player.
            net_udp_dump_player(i, DUMP_NOT_SELECTED);
            net_udp_erase_player(i);
        }
    }
    for (int i = 0; i < N_players; ++i)
        Players[i].connected = CONNECT_PLAYING;
}

struct Teams {
    std::array<Callsign, 2> names;
    // Bit n set puts player n on the second team, and clear on the first.
    std::uint8_t second_team = 0; // a bit for each of its players
};

// Shows the teams until a line is chosen, and moves the player on it. The result is whether the host accepts them.
std::optional<bool> edit_teams(Teams& teams)
{
    std::vector<newmenu_item> items;
    // Where each team's name field ended up, which depends on how many players are listed before
    // it.
    std::array<std::size_t, 2> name_lines{};
    for (const int team : {0, 1}) {
        name_lines[team] = items.size();
        items.push_back(nm_item_input(teams.names[team], CALLSIGN_LEN));
        for (int i = 0; i < N_players; ++i)
            if (((teams.second_team >> i) & 1) == team)
                items.push_back(nm_item_menu(Netgame.players[i].callsign, 1 << i));
    }
    items.push_back(nm_item_text());
    items.push_back(nm_item_menu(game_text(TXT_ACCEPT_TEAMS)));

    const int choice = newmenu_do(NO_TITLE, game_text(TXT_SELECT_TEAMS), items);
    // The names are taken back on every result, since the next round builds its lines anew from
    // `teams` and would lose what was typed.
    for (const int team : {0, 1})
        teams.names[team] = items[name_lines[team]].text;
    // The abort is tested first, because a negative choice must not be used as an index. The last
    // line is the one that accepts.
    if (choice < 0 || &items[choice] == &items.back())
        return choice >= 0;
    // A player's line carries that player's bit, and flipping it changes the team: choosing player
    // 2 (value 4) turns 1100 into 1000. A choice on a name field moves nobody.
    if (items[choice].type == NM_TYPE_MENU)
        teams.second_team ^= items[choice].value;
    return std::nullopt;
}

bool net_udp_select_teams()
{
    Teams teams = {{game_text(TXT_BLUE), game_text(TXT_RED)}};
    // The first proposal puts the upper half on the second team. Of five players, 2, 3 and 4 go
    // there, which is 4 + 8 + 16 = 28.
    for (int i = N_players / 2; i < N_players; ++i)
        teams.second_team |= 1 << i;

    std::optional<bool> accepted;
    while (!accepted.has_value())
        accepted = edit_teams(teams);
    // Netgame gets the teams only on acceptance.
    if (*accepted) {
        Netgame.team_vector = teams.second_team;
        Netgame.team_name = teams.names;
    }
    return *accepted;
}

bool net_udp_select_players()
{
    // The host is added first, to a roster that begin_forming has emptied, and so becomes number
    // 0.
    net_udp_add_player(UDP_Seq);
    PerPlayer<newmenu_item> boxes;
    for (int i = 0; i < MAX_PLAYERS; ++i)
        boxes[i] = nm_item_check(box_label(i), i == Player_num);
    if (!choose_players(boxes))
        return false;
    refuse_the_unchosen(boxes);
    // Teams come after the refusals, because the team bits go by the final numbers.
    return Netgame.gamemode != NETGAME_TEAM_ANARCHY || net_udp_select_teams();
}

void call_off_game()
{
    if (Netgame.Tracker)
        udp_tracker_unregister();
    // The list is taken before anyone is dumped, and the same list serves for the announcement.
    const PlayerList players = connected_players();
    for (const int player_num : players)
        net_udp_dump_player(player_num, DUMP_ABORTED);
    net_udp_announce_end_of_game(players);
    Network_status = NETSTAT_MENU;
    Game_mode = GM_GAME_OVER;
}

bool open_sockets()
{
    const int port = parse_int(UDP_MyPort);
    // An earlier try may have left one socket on the port that is wanted now, or have closed them all.
    udp_close_socket(UDP_LAN_SOCKET);
    if (!udp_socket_is_open(UDP_TRACKER_SOCKET))
        udp_tracker_init();
    // Players on the local network can look on the default port, so a game on another port opens a
    // second socket there. On the default port one socket does for both.
    return udp_open_socket(UDP_GAME_SOCKET, port) &&
           (port == UDP_PORT_DEFAULT || udp_open_socket(UDP_LAN_SOCKET, UDP_PORT_DEFAULT));
}

void begin_forming()
{
    // The seed has to come before GameID is drawn from the generator.
    d_srand(static_cast<std::uint32_t>(timer_query()));
    Netgame.GameID = d_rand();
    N_players = 0;
    Control_center_destroyed = false;
    Endlevel_sequence = ENDLEVEL_OFF;
    Difficulty_level = Netgame.difficulty;
    Netgame.game_status = NETSTAT_STARTING;
    Netgame.num_players = 0;
    // Clears what an earlier game left behind. The host's entry is then marked as this machine's
    // own.
    Netgame.players = {};
    Netgame.players.front().isyou = true;
    net_udp_set_game_mode(Netgame.gamemode);
    Network_status = NETSTAT_STARTING;
    netgame_token = generate_token();
}

} // namespace

bool net_udp_start_game()
{
    if (!open_sockets())
        return false;
    begin_forming();
    // The level is started only once the players are settled. Both kinds of failure need the same
    // clean-up, as players may already have joined.
    if (!net_udp_select_players() || !StartNewLevel(Netgame.levelnum)) {
        call_off_game();
        return false;
    }
    net_udp_broadcast_game_info();
    return true;
}
