/*
 * Carries a joiner from a host's address to a running level, one step at a time. Each step of an
 * attempt repeats the info request when it is due, reads the sockets and then looks at
 * Netgame.valid, which the packet handlers set to 1 for an accepted answer and to -1 for a version
 * refusal. The first answer opens the info screen, and if that is accepted, a second answer starts
 * the join. Netgame is shared with those handlers, so valid must be cleared before each of the two
 * waits.
 */
#include "game/net/connect.h"

#include "engine/platform/timer.h"
#include "engine/util/strutil.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/multi/players.h"
#include "game/net/dispatch.h"
#include "game/net/game_info.h"
#include "game/net/session.h"
#include "game/ports/flow.h"
#include "game/ports/menus.h"
#include "game/ports/multi.h"
#include "game/state/game_mode.h"
#include "game/ui/newmenu.h"

#include <algorithm>
#include <utility>

namespace {

constexpr fix ANSWER_TIMEOUT = 10_fix;
constexpr fix REQUEST_INTERVAL = 1_fix;
constexpr int STEPS_PER_SECOND = 5;

void tell(std::string_view title, std::string_view text)
{
    nm_messagebox(title, {game_text(TXT_OK)}, text);
}

void report_silent_host()
{
    tell(game_text(TXT_ERROR), "No response by host.\n\nPossible reasons:\n* No game on this IP (anymore)\n"
                               "* Port of Host not open\n  or different\n"
                               "* Host uses a game version\n  I do not understand");
}

void report_version_mismatch()
{
    tell(game_text(TXT_ERROR),
         string_printf("Version mismatch! Cannot join Game.\nHost game version: %i.%i.%i\nHost game protocol: %i\n"
                       "Your game version: %i.%i.%i\nYour game protocol: %i",
                       Netgame.version_major, Netgame.version_minor, Netgame.version_micro, Netgame.protocol_version,
                       NET_VERSION.major_number, NET_VERSION.minor_number, NET_VERSION.micro_number, NET_PROTOCOL));
}

JoinChance net_udp_can_join_netgame(const netgame_info& game)
{
    // Outside play, only NETSTAT_STARTING lets anybody in; waiting, level end and the menu all
    // give no.
    if (game.game_status != NETSTAT_PLAYING)
        return game.game_status == NETSTAT_STARTING ? JoinChance::yes : JoinChance::no;

    if ((game.game_flags & NETGAME_FLAG_CLOSED) == 0) {
        if (game.num_connected == game.max_players)
            return JoinChance::full;
        if (game.RefusePlayers)
            return JoinChance::restricted;
        // With max_players 4, num_players 4 and num_connected 3, one entry belongs to somebody no
        // longer connected, so there is a place.
        if (game.num_players < game.max_players || game.num_players > game.num_connected)
            return JoinChance::yes;
    }

    // The host sets isyou on the entries that have the recipient's address, so for a closed game
    // both the address and the callsign must match an entry.
    const auto is_own = [](const netplayer_info& entry) {
        return entry.isyou && d_stricmp(entry.callsign, local_player().callsign) == 0;
    };
    return std::ranges::any_of(std::span(game.players).first(game.num_players), is_own) ? JoinChance::yes
                                                                                        : JoinChance::no;
}

bool net_udp_do_join_game()
{
    // The host also sends this status when little play time is left, so it can come in the middle
    // of a level.
    if (Netgame.game_status == NETSTAT_ENDLEVEL) {
        tell(game_text(TXT_SORRY), game_text(TXT_GAME_BETWEEN_LEVELS));
        return false;
    }
    if (!load_mission_by_name(Netgame.mission_name)) {
        tell(NO_TITLE, game_text(TXT_NETGAME_MISSION_MISSING));
        return false;
    }
    if (net_udp_can_join_netgame(Netgame) == JoinChance::no) {
        tell(game_text(TXT_SORRY),
             game_text(Netgame.num_players == Netgame.max_players ? TXT_GAME_FULL : TXT_GAME_IN_PROGRESS));
        return false;
    }

    Difficulty_level = Netgame.difficulty;
    change_playernum_to(PROVISIONAL_PLAYER_NUM);
    net_udp_set_game_mode(Netgame.gamemode);
    if (!StartNewLevel(Netgame.levelnum))
        Game_mode = GM_GAME_OVER;
    return true;
}

// The player may study the game for any length of time, so the host is asked again before joining.
void offer_game(JoinAttempt& attempt)
{
    if (!net_udp_show_game_info())
        return;
    // The wait starts anew, or the time spent on the info screen would count towards the ten
    // seconds. For the same reason valid goes back to 0: the first answer would otherwise pass for
    // the second.
    attempt.state = JoinAttempt::State::join;
    attempt.start_time = timer_query();
    Netgame.valid = 0;
}

} // namespace

JoinAttempt net_udp_begin_join_attempt(const os::SocketAddress& host)
{
    multi_new_game();
    net_udp_reset_connection_statuses();
    N_players = 0;
    change_playernum_to(PROVISIONAL_PLAYER_NUM);
    Netgame.valid = 0;
    Netgame.players[multi_who_is_master()].addr = host;
    const fix64 now = timer_query();
    // A last request one interval in the past makes the first step ask at once.
    return {host, JoinAttempt::State::show_info, now, now - REQUEST_INTERVAL};
}

// The attempt is ended before each box opens, so that nothing steps it meanwhile.
bool net_udp_game_connect(JoinAttempt& attempt)
{
    const fix64 now = timer_query();
    if (now - attempt.start_time >= ANSWER_TIMEOUT) {
        attempt.state = JoinAttempt::State::none;
        report_silent_host();
        return false;
    }
    if (Netgame.valid == -1) {
        attempt.state = JoinAttempt::State::none;
        report_version_mismatch();
        return false;
    }

    if (now - attempt.last_request >= REQUEST_INTERVAL) {
        net_udp_request_game_info(attempt.host, false);
        attempt.last_request = now;
    }
    timer_delay2(STEPS_PER_SECOND);
    net_udp_listen();
    if (Netgame.valid != 1)
        return false;

    // The state is none before the info screen or the join begins, and only offer_game sets it
    // again.
    if (std::exchange(attempt.state, JoinAttempt::State::none) == JoinAttempt::State::join)
        return net_udp_do_join_game();
    offer_game(attempt);
    return false;
}
