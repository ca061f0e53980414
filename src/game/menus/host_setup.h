// The screens on which the host sets up a multiplayer game in the current mission.
#pragma once

// False when the host backs out.
bool net_udp_setup_game();
