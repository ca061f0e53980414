// The screen on which a player types the address of a game.
#include "engine/platform/key.h"
#include "engine/util/args.h"
#include "engine/util/strutil.h"
#include "game/menus/join_game.h"
#include "game/menus/own_port.h"
#include "game/net/connect.h"
#include "game/net/session.h"
#include "game/net/sockets.h"
#include "game/state/game_window.h"
#include "game/ui/newmenu.h"

namespace {

constexpr int HOST_FIELD_LENGTH = 128;
constexpr int LOWEST_OWN_PORT = 1025;

// Positions in the item array of net_udp_manual_join_game, where a text stands before each input
// field. STATUS_LINE is 6, the empty text at the end. Enum and array must change together.
enum JoinLine { HOST_LINE = 1, HOST_PORT_LINE = 3, OWN_PORT_LINE = 5, STATUS_LINE };

// One that is not running when a port or the address is no good.
JoinAttempt begin_attempt(std::span<newmenu_item> items)
{
    net_udp_init();
    UDP_MyPort = items[OWN_PORT_LINE].text;
    if (!check_own_port(LOWEST_OWN_PORT)) {
        // Shows the player what UDP_MyPort holds after the check.
        items[OWN_PORT_LINE].text = UDP_MyPort.view();
        return {};
    }
    // The socket must be open on the player's own port before an attempt can use it, so the
    // address is looked up last.
    if (!udp_open_socket(UDP_GAME_SOCKET, parse_int(UDP_MyPort)))
        return {};
    const auto host = udp_dns_filladdr(items[HOST_LINE].text, parse_int(items[HOST_PORT_LINE].text));
    return host ? net_udp_begin_join_attempt(*host) : JoinAttempt();
}

int manual_join_game_handler(newmenu& menu, const d_event& event, JoinAttempt& attempt)
{
    switch (event.type) {
    case EVENT_IDLE:
        // The connection is polled at idle time, and the screen closes itself once it is made.
        return attempt.is_running() && net_udp_game_connect(attempt) ? MENU_CLOSE : MENU_UNHANDLED;
    case EVENT_KEY_COMMAND:
        // The first Esc only cancels a running attempt. With none running the menu gets the key
        // and closes.
        if (!event_is_key(event, KEY_ESC) || !attempt.is_running())
            return MENU_UNHANDLED;
        attempt = {};
        return MENU_HANDLED;
    case EVENT_NEWMENU_SELECTED:
        // Replaces an attempt that is still running. After a failure the screen stays open, so the
        // fields can be corrected.
        attempt = begin_attempt(newmenu_get_items(menu));
        return MENU_HANDLED;
    case EVENT_WINDOW_DRAW:
        newmenu_get_items(menu)[STATUS_LINE].text = attempt.is_running() ? "Connecting..." : "";
        return MENU_UNHANDLED;
    case EVENT_WINDOW_CLOSE:
        // If a game window exists by now, the game needs the connection. Otherwise the player has
        // backed out and it is shut down.
        if (!window_exists(Game_wind))
            net_udp_close();
        return MENU_UNHANDLED;
    default:
        return MENU_UNHANDLED;
    }
}

} // namespace

void net_udp_manual_join_game()
{
    net_udp_init();
    UDP_MyPort = port_text(port_or_default(GameArg.udp_myport));
    std::array items = {
        nm_item_text("GAME ADDRESS OR HOSTNAME:"),
        nm_item_input(GameArg.udp_hostaddr.substr(0, HOST_FIELD_LENGTH), HOST_FIELD_LENGTH),
        nm_item_text("GAME PORT:"),
        nm_item_input(port_text(port_or_default(GameArg.udp_hostport)), PORT_FIELD_LENGTH),
        nm_item_text("MY PORT:"),
        nm_item_input(UDP_MyPort, PORT_FIELD_LENGTH),
        nm_item_text(),
    };
    // The handler refers to this variable, which works because newmenu_do blocks until the screen
    // is closed.
    JoinAttempt attempt;
    newmenu_do(NO_TITLE, "ENTER GAME ADDRESS", items,
               [&](newmenu& menu, const d_event& event) { return manual_join_game_handler(menu, event, attempt); });
}
