// The bookkeeping that keeps a multiplayer mine stocked alike on every machine. The world counts, the messages read.
#pragma once

#include "game/state/netgame.h"

constexpr int NUM_COUNTED_POWERUPS = 29;

// By powerup id. A pack of four missiles counts as four of the single kind.
inline std::array<std::uint8_t, NUM_COUNTED_POWERUPS> PowerupsInMine{};
inline std::array<std::uint8_t, NUM_COUNTED_POWERUPS> MaxPowerupsAllowed{};

// Of each player's concussion missiles, those that go back into the mine when they are fired.
inline PerPlayer<int> RespawningConcussions{};

// The objects that the current drop has made. Whoever starts a drop resets the count.
constexpr int MAX_NET_CREATE_OBJECTS = 20;
inline std::array<int, MAX_NET_CREATE_OBJECTS> Net_create_objnums{};
inline int Net_create_loc = 0;
