// What one peer knows of the game, in forms that can be compared with another's.
#pragma once

#include "game/state/net_scores.h"
#include "support/lan_party.h"

#include <gmock/gmock.h>

using KillMatrix = decltype(kill_matrix);

inline KillMatrix kills_seen_by(Peer& peer)
{
    return peer.ask([] { return kill_matrix; });
}

// Waits until every peer has counted just these kills.
inline void expect_kills(LanParty& party, const std::vector<Duel>& duels)
{
    KillMatrix expected{};
    for (const Duel& duel : duels)
        ++expected[duel.killer][duel.victim];
    EXPECT_NO_THROW(party.run_until_everywhere(
        "the kills", [expected] { return kill_matrix == expected; }, 20));
    for (Peer* peer : party.living_peers())
        EXPECT_EQ(kills_seen_by(*peer), expected) << peer->callsign();
}
