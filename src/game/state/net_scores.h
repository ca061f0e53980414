// The standings of a multiplayer game, beyond each player's own counts, and how much of them the HUD shows.
#pragma once

#include "game/state/netgame.h"

inline PerPlayer<PerPlayer<std::int16_t>> kill_matrix{}; // [killer][victim]; the diagonal counts suicides
inline std::array<std::int16_t, 2> team_kills{};
inline int Bounty_target = 0; // a player number
// In the level's sync as playing, but not yet heard from: the standings leave such a player out until its first
// position comes, and it leaves without a word if none does.
inline PerPlayer<bool> Unheard_players{};

// Each ends in a blank, so that a callsign can follow.
inline constexpr std::array<const char*, 10> RankStrings = {"(unpatched) ",  "Cadet ",     "Ensign ",  "Lieutenant ",
                                                            "Lt.Commander ", "Commander ", "Captain ", "Vice Admiral ",
                                                            "Admiral ",      "Demigod "};

// For a rank that came over the network.
constexpr std::uint8_t ClipRank(std::uint8_t rank)
{
    return rank < RankStrings.size() ? rank : 0;
}

enum kill_list_mode : int { KILL_LIST_OFF, KILL_LIST_KILLS, KILL_LIST_EFFICIENCY, KILL_LIST_TEAMS };

inline kill_list_mode Show_kill_list = KILL_LIST_KILLS;
inline fix Show_kill_list_timer = 0;    // while positive, the seconds until the list goes off
inline bool Show_network_stats = false; // ping and loss, in the kill list
inline bool Show_reticle_name = true;   // callsigns under the other ships
