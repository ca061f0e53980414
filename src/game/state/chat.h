// Who is typing in a multiplayer game, and what the local player has typed so far.
#pragma once

#include "game/state/netgame.h"
#include "game/state/player_config.h"

inline ChatText Network_message; // the message or the macro being typed
inline PerPlayer<bool> multi_sending_message{};
inline int multi_defining_message = 0; // the number of the macro being typed, 1 to 4; 0 for none
