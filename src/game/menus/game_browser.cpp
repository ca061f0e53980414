// The list of the games that answer on the local network or that the tracker knows, twelve to a page.
#include "engine/graphics/text.h"
#include "engine/platform/key.h"
#include "engine/platform/timer.h"
#include "engine/util/args.h"
#include "engine/util/bounds.h"
#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "game/menus/join_game.h"
#include "game/menus/own_port.h"
#include "game/multi/players.h"
#include "game/net/connect.h"
#include "game/net/dispatch.h"
#include "game/net/game_info.h"
#include "game/net/session.h"
#include "game/net/sockets.h"
#include "game/net/tracker.h"
#include "game/ports/menus.h"
#include "game/ports/multi.h"
#include "game/state/game_window.h"
#include "game/ui/newmenu.h"

#include <optional>
#include <utility>

namespace {

constexpr int GAMES_PER_PAGE = 12;
// The division rounds down, so each possible game has a page only as long as UDP_MAX_NETGAMES is a
// multiple of GAMES_PER_PAGE.
constexpr int NUM_PAGES = UDP_MAX_NETGAMES / GAMES_PER_PAGE;
constexpr std::size_t LINE_LENGTH = 73;
constexpr std::size_t NAME_CHARACTERS_SHOWN = 15;
constexpr int NAME_WIDTH = 55; // in font units

// The tabs in the last heading mark the same columns as those in game_line(), so the two have to
// be changed together.
constexpr std::array HEADINGS = {"\tF4/F5/F6: (Re)Scan for all/LAN/Tracker Games.", "\tPgUp/PgDn: Flip Pages.", " ",
                                 "\tGAME \tMODE \t#PLYRS \tMISSION \tLEV \tSTATUS"};
// Follows from the headings, so adding or removing one moves the game lines, and game_on_line()
// with them.
constexpr int FIRST_GAME_LINE = HEADINGS.size();

// The index is the game mode's number. The three unknown entries fill 4 to 6 and so keep "BOUNTY"
// at 7.
constexpr std::array GMNamesShrt = {"ANRCHY", "TEAM", "ROBO", "COOP", "UNKNOWN", "UNKNOWN", "UNKNOWN", "BOUNTY"};

// Lives outside the menu, so the browser reopens on the page where it was left until
// forget_menu_places() resets it.
int NLPage = 0;

// The tracker may answer a request with only part of its list, and goes on where it stopped at the next; so after a
// scan that asked it, the browser asks again every so often, and the list keeps what the recent answers brought.
constexpr fix TRACKER_RESCAN_INTERVAL = 2_fix;
std::optional<fix64> tracker_asked_at; // none after a scan of the local network alone

// In the current font.
std::string shortened(std::string_view name)
{
    std::string shown;
    int width = 0;
    for (const char character : name.substr(0, NAME_CHARACTERS_SHOWN)) {
        // A tab inside a name would push the rest of the line into the wrong columns. It still
        // counts towards the 15 characters.
        if (character == '\t')
            continue;
        width += gr_get_string_size({&character, 1}).w;
        // The character that would reach the limit is left out and the dots take its place. A name
        // that is cut only by the character count gets no dots.
        if (width >= font_units_x(NAME_WIDTH))
            return shown + "...";
        shown += character;
    }
    return shown;
}

// The order of the tests matters: the access settings are shown only for a game that is being
// played, and a restricted game shows as such even if it is closed too. The texts are padded to
// eight characters each.
const char* status_text(const udp_netgame_info_lite& game)
{
    if (game.game_status == NETSTAT_STARTING)
        return "FORMING ";
    if (game.game_status != NETSTAT_PLAYING)
        return "BETWEEN ";
    if (game.RefusePlayers)
        return "RESTRICT";
    return game.game_flags & NETGAME_FLAG_CLOSED ? "CLOSED  " : "OPEN    ";
}

std::string empty_line(int index)
{
    // For index 11 this gives "12." and 70 spaces, which is exactly LINE_LENGTH characters.
    return string_printf("%d.%70s", index + 1, "");
}

// The caller must have checked the index. The mode is checked here because it was reported by
// another machine and need not lie within the table.
std::string game_line(int index)
{
    const udp_netgame_info_lite& game = Active_udp_games[index].info;
    return string_printf("%d.\t%s \t%s \t  %d/%d \t%s \t %s \t%s", index + 1, shortened(game.game_name).c_str(),
                         is_index_of(game.gamemode, GMNamesShrt) ? GMNamesShrt[game.gamemode] : "INVALID",
                         game.num_connected, game.max_players, shortened(game.mission_title).c_str(),
                         level_number_text(game.levelnum).c_str(), status_text(game));
}

int game_on_line(int line)
{
    // On page 1 the first game line, 4, gives 12 + 4 - 4 = 12, the thirteenth game. The result may
    // lie outside the list, so callers check it.
    return NLPage * GAMES_PER_PAGE + line - FIRST_GAME_LINE;
}

void write_page(newmenu& menu)
{
    const CanvasScope screen(grd_curscreen->canvas);
    // The font must be set before the lines are built, because shortened() measures the names in
    // it.
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    for (int line = FIRST_GAME_LINE; line < newmenu_get_nitems(menu); ++line) {
        const int index = game_on_line(line);
        // Lines without a game are rewritten too, or they would keep the text of an earlier page
        // or scan.
        const std::string text = is_index_of(index, Active_udp_games) ? game_line(index) : empty_line(index);
        newmenu_get_items(menu)[line].text = text.substr(0, LINE_LENGTH);
    }
}

void turn_page(int direction)
{
    // Adding NUM_PAGES keeps the sum from going negative, so one step back from page 0 gives the
    // last page.
    NLPage = (NLPage + direction + NUM_PAGES) % NUM_PAGES;
    // The page is not drawn here. The flag makes the next pass of the poll function write it.
    num_active_udp_changed = true;
}

enum class Scan { lan, tracker, both };

void scan(Scan where)
{
    net_udp_clear_game_list();
    // Forgetting the time is what stops the repeated tracker requests after a scan of the local
    // network. It is set again below only when the tracker has really been asked.
    tracker_asked_at.reset();
    if (where != Scan::tracker)
        net_udp_request_game_info(GBcast, true);
    if (where != Scan::lan && udp_tracker_named()) {
        udp_tracker_reqgames();
        tracker_asked_at = timer_query();
    }
}

void rescan_tracker()
{
    const fix64 now = timer_query();
    if (tracker_asked_at && now - *tracker_asked_at >= TRACKER_RESCAN_INTERVAL) {
        udp_tracker_reqgames();
        // The interval runs from the latest request, whether or not an answer came.
        tracker_asked_at = now;
    }
}

void press_key(int key)
{
    switch (key) {
    case KEY_F4:
        return scan(Scan::both);
    case KEY_F5:
        return scan(Scan::lan);
    case KEY_F6:
        return scan(Scan::tracker);
    case KEY_PGUP:
        return turn_page(-1);
    case KEY_PGDN:
        return turn_page(1);
    default:
        return;
    }
}

void choose_game(int index, JoinAttempt& attempt)
{
    // The lines of a page that is not full can be selected as well, and those have no game behind
    // them.
    if (is_index_of(index, Active_udp_games))
        attempt = net_udp_begin_join_attempt(os::SocketAddress(Active_udp_games[index].info.game_addr));
    else
        nm_messagebox(game_text(TXT_SORRY), {game_text(TXT_OK)}, game_text(TXT_NO_GAME_CHOSEN));
}

// Drives the whole browser. Cases that break go on to the network work at the end, while those
// that return skip it for that event. A join is only begun by a selection and then advances with
// the idle events, so the menu keeps responding.
int net_udp_list_join_poll(newmenu& menu, const d_event& event, JoinAttempt& attempt)
{
    switch (event.type) {
    case EVENT_IDLE:
        if (attempt.is_running() && net_udp_game_connect(attempt))
            return MENU_CLOSE;
        break;
    case EVENT_KEY_COMMAND:
        // While a join is running, Escape gives up that join alone and the browser stays. Without
        // one the key is left to the menu.
        if (event_is_key(event, KEY_ESC) && attempt.is_running()) {
            attempt = {};
            return MENU_HANDLED;
        }
        press_key(event_key_get(event));
        break;
    case EVENT_WINDOW_ACTIVATED:
        Netgame.valid = 0;
        scan(Scan::both);
        break;
    case EVENT_NEWMENU_SELECTED:
        choose_game(game_on_line(newmenu_get_citem(menu)), attempt);
        // Claiming the selection keeps the menu open while the join attempt goes on.
        return MENU_HANDLED;
    case EVENT_WINDOW_CLOSE:
        // When a game window exists, the browser is closing because play goes on from here, and
        // the sockets are still needed.
        if (!window_exists(Game_wind)) {
            net_udp_close();
            Network_status = NETSTAT_MENU;
        }
        return MENU_UNHANDLED;
    default:
        break;
    }
    rescan_tracker();
    net_udp_listen();
    // Reading the flag also clears it, so the lines are rebuilt once per change. This comes after
    // listening so that an answer that has just arrived is shown in the same pass.
    if (std::exchange(num_active_udp_changed, false))
        write_page(menu);
    return MENU_UNHANDLED;
}

bool open_sockets()
{
    const int port = port_or_default(GameArg.udp_myport);
    if (!udp_open_socket(UDP_GAME_SOCKET, port))
        return false;
    // With the default port as its own, the game socket already covers it. With another port a
    // second socket listens there, and its failure only costs the automatic discovery, so the
    // browser opens all the same.
    if (port != UDP_PORT_DEFAULT && !udp_open_socket(UDP_LAN_SOCKET, UDP_PORT_DEFAULT, OnFailure::stay_silent))
        nm_messagebox(game_text(TXT_WARNING), {game_text(TXT_OK)},
                      "Cannot open default port!\nYou can only scan for games\nmanually.");
    return true;
}

} // namespace

void forget_menu_places()
{
    NLPage = 0;
}

void net_udp_list_join_game()
{
    net_udp_init();
    // Nothing of the player or network state below has been touched yet when this fails, so
    // closing the network again is enough.
    if (!open_sockets()) {
        net_udp_close();
        return;
    }
    change_playernum_to(PROVISIONAL_PLAYER_NUM);
    N_players = 0;
    Network_rejoined = false;
    Network_status = NETSTAT_BROWSING;
    net_udp_flush();
    net_udp_listen();

    std::vector<newmenu_item> items;
    items.reserve(FIRST_GAME_LINE + GAMES_PER_PAGE);
    // Headings first and then one line for each place on the page: game_on_line() and write_page()
    // count on this order.
    for (const char* heading : HEADINGS)
        items.push_back(nm_item_text(heading));
    for (int index = 0; index < GAMES_PER_PAGE; ++index)
        items.push_back(nm_item_menu(empty_line(index)));
    // The join attempt lives inside the handler, which has to be mutable for it. It lasts as long
    // as the menu does, and each opening starts with a fresh one.
    newmenu_dotiny("NETGAMES", NO_TITLE, std::move(items), true,
                   [attempt = JoinAttempt()](newmenu& menu, const d_event& event) mutable {
                       return net_udp_list_join_poll(menu, event, attempt);
                   });
}
