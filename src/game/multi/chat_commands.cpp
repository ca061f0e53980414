/*
 * Carries out a typed line as a command before it can go out as chat. run_chat_command tries the
 * command words in turn, and the handler it picks returns what the others are to see: the typed
 * line, a report in its place, or nothing when the matter ends with a message on this machine's
 * HUD. Moving, kicking and destroying the reactor begin with a test that this machine is the host,
 * while the handicap is open to everybody. A name that fits nobody lets the line go out as
 * ordinary chat.
 */
#include "game/multi/chat_commands.h"

#include "engine/util/fixed_vector.h"
#include "engine/util/strutil.h"
#include "game/multi/chat.h"
#include "game/multi/players.h"
#include "game/multi/teams_and_bounty.h"
#include "game/ports/hud.h"
#include "game/ports/net.h"
#include "game/state/net_scores.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/collide.h"

#include <algorithm>

namespace {

using LineToSend = std::optional<ChatText>;

constexpr int LEAST_HANDICAP = 10; // shield units
constexpr int FULL_SHIELDS = fix_to_int(INITIAL_SHIELDS);

// What follows the command, without leading blanks; nothing when the line is not that command.
std::optional<std::string_view> argument_of(std::string_view command, std::string_view line)
{
    if (!name_begins_with(line, command))
        return std::nullopt;
    // The search gives npos when only blanks follow, and the minimum turns that into the line's
    // length, so that substr yields an empty argument instead of throwing. "/kick:   bob" gives
    // "bob". The result points into the caller's line.
    return line.substr(std::min(line.find_first_not_of(' ', command.size()), line.size()));
}

LineToSend refuse(const char* reason)
{
    HUD_init_message_literal(HUD_MSG_MULTI, reason);
    return std::nullopt;
}

LineToSend refuse_client(const char* deed)
{
    HUD_init_message(HUD_MSG_MULTI, "Only %s can %s!", Players[multi_who_is_master()].callsign.c_str(), deed);
    return std::nullopt;
}

using PlayerNumbers = FixedVector<int, MAX_PLAYERS>;

// The beginning of a callsign is enough, so one name can fit several players. They come in the
// order of their numbers, and move_player and kick_player turn away an empty name before the
// search.
PlayerNumbers players_named(std::string_view name, int first_candidate)
{
    PlayerNumbers found;
    for (int player_num = first_candidate; player_num < N_players; ++player_num)
        if (is_connected(player_num) && name_begins_with(Players[player_num].callsign, name))
            found.push_back(player_num);
    return found;
}

// Takes the match with the lowest number and does not report the others, whereas kicking refuses
// when there is more than one.
std::optional<int> find_player(std::string_view name, int first_candidate)
{
    const PlayerNumbers found = players_named(name, first_candidate);
    return found.empty() ? std::nullopt : std::optional(found[0]);
}

LineToSend take_handicap(int wanted)
{
    // Out of range requests are pulled to the nearest limit: a wish for 5 gives 10.
    const int shields = std::clamp(wanted, LEAST_HANDICAP, FULL_SHIELDS);
    StartingShields = int_to_fix(shields);
    HUD_init_message(HUD_MSG_MULTI, "Telling others of your handicap of %d!", shields);

    const char* callsign = local_player().callsign.c_str();
    // Tests the wish and not the clamped value: asking for too much still sets full shields, but
    // the others read of the attempt instead of the number.
    return wanted > FULL_SHIELDS ? ChatText::format("%s has tried to cheat!", callsign)
                                 : ChatText::format("%s handicap is now %d", callsign, shields);
}

LineToSend move_player(std::string_view name, const ChatText& line)
{
    if (!multi_i_am_master())
        return refuse_client("move players");
    if (name.empty())
        return refuse("You must specify a name to move");
    const std::optional<int> player_num = find_player(name, 0);
    if (!player_num)
        return line;

    // Each player's team is one bit, which the exclusive or flips. For player 1 a vector of binary
    // 0101 becomes 0111, and a second move brings back 0101.
    multi_set_teams(Netgame.team_vector ^ (1 << *player_num));
    // Sent at once, so that the clients need not wait for the host's next periodic update.
    multi_send_gmode_update();

    const char* callsign = Players[*player_num].callsign.c_str();
    if (*player_num == Player_num)
        HUD_init_message_literal(HUD_MSG_MULTI, "You have changed teams!");
    else
        HUD_init_message(HUD_MSG_MULTI, "Moving %s to other team.", callsign);
    return ChatText::format("%s has changed teams!", callsign);
}

LineToSend kick(int player_num)
{
    if (player_num != multi_who_is_master() && is_connected(player_num)) {
        net_udp_kick_player(player_num);
        HUD_init_message(HUD_MSG_MULTI, "Dumping %s...", Players[player_num].callsign.c_str());
    }
    return std::nullopt;
}

// Odd, and kept: places count from 0, and the leader cannot be named so.
LineToSend kick_by_place(int place)
{
    if (Show_kill_list != KILL_LIST_KILLS && Show_kill_list != KILL_LIST_EFFICIENCY)
        return refuse("You cannot use # kicking with in team display.");
    // The place comes from a single digit and cannot be negative. With four players, places 1 to 3
    // pass.
    if (place == 0 || place >= N_players)
        return refuse("Invalid player number for kick.");
    return kick(multi_get_kill_list()[place]);
}

// Two players may have callsigns that differ only in case, and one of them need not be who the host means.
LineToSend refuse_ambiguous_kick(const PlayerNumbers& found)
{
    // Room for the longest callsign of every player with a separator each, so the list cannot be
    // cut short.
    FixedString<MAX_PLAYERS*(CALLSIGN_LEN + 2)> callsigns;
    for (const int player_num : found) {
        if (!callsigns.empty())
            callsigns.append(", ");
        callsigns.append(Players[player_num].callsign);
    }
    HUD_init_message(HUD_MSG_MULTI, "Kicking nobody: that name fits %s.", callsigns.c_str());
    return std::nullopt;
}

LineToSend kick_player(std::string_view name, const ChatText& line)
{
    if (!multi_i_am_master())
        return refuse_client("kick others out");
    if (name.empty())
        return refuse("You must specify a name to kick");
    // The '#' must have a digit right after it to mean a place; "#bob" is looked up as a callsign.
    if (name.size() > 1 && name[0] == '#' && name[1] >= '0' && name[1] <= '9')
        return kick_by_place(name[1] - '0');
    // The search starts after the host's own number, which keeps the host out of the matches.
    const PlayerNumbers found = players_named(name, multi_who_is_master() + 1);
    if (found.size() > 1)
        return refuse_ambiguous_kick(found);
    return found.empty() ? line : kick(found[0]);
}

LineToSend kill_reactor()
{
    if (!multi_i_am_master())
        return refuse_client("kill the reactor this way");
    net_destroy_controlcen(nullptr);
    multi_send_destroy_controlcen(-1, Player_num);
    return std::nullopt;
}

} // namespace

std::optional<ChatText> run_chat_command(const ChatText& line)
{
    // Stands before the network test because a handicap applies without a network game too.
    if (const auto shields = argument_of("/Handicap: ", line))
        return take_handicap(parse_int(*shields));
    if (!game_mode_has(GM_NETWORK))
        return line;
    if (const auto name = argument_of("/move: ", line); name && game_mode_has(GM_TEAM))
        return move_player(*name, line);
    if (const auto name = argument_of("/kick: ", line))
        return kick_player(*name, line);
    // Whatever follows the word is ignored. Once the reactor is destroyed, the line is sent as
    // chat.
    if (argument_of("/killreactor", line) && !Control_center_destroyed)
        return kill_reactor();
    return line;
}
