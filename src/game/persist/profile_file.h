// The bytes of the pilot's ".plr" profile: the highest levels, the macros, the bindings and, in old profiles, saved
// games.
#pragma once

#include "engine/util/byte_stream.h"
#include "game/state/player_config.h"

#include <array>

// The games that profiles held before there were saved-game files, as they are stored. A record begins with its
// name, which is empty in an unused one.
constexpr std::size_t OLD_SAVED_GAME_SIZE = 174;
using OldSavedGames = std::array<std::array<std::uint8_t, OLD_SAVED_GAME_SIZE>, 10>;

enum class ProfileFault { none, not_a_profile, too_old, unknown_size, cut_short };

// Takes versions 4 to 8, over what `config` holds. A file that ends inside its header is fatal.
ProfileFault parse_profile(ByteView file, player_config& config, OldSavedGames& saved_games);

Bytes profile_bytes(const player_config& config, const OldSavedGames& saved_games);
