/*
 * Converts between port numbers and the text in UDP_MyPort, and puts UDP_PORT_DEFAULT in place of
 * an option of 0 or a typed port that is out of range.
 */
#include "game/menus/own_port.h"

#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "game/net/sockets.h"
#include "game/ui/newmenu.h"

#include <limits>

int port_or_default(int option)
{
    return option != 0 ? option : UDP_PORT_DEFAULT;
}

PortText port_text(int port)
{
    return PortText::format("%d", port);
}

bool check_own_port(int lowest)
{
    const int port = parse_int(UDP_MyPort);
    // Both ends are allowed: 65535, the largest 16-bit number, passes and 65536 does not.
    if (port >= lowest && port <= std::numeric_limits<std::uint16_t>::max())
        return true;
    UDP_MyPort = port_text(UDP_PORT_DEFAULT);
    nm_messagebox(game_text(TXT_ERROR), {game_text(TXT_OK)}, "Illegal port");
    return false;
}
