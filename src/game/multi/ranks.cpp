/*
 * Works out the local pilot's rank from lifetime kills and deaths, and passes changes between the
 * machines. Each kill or death in a network game goes through count_one_more, which compares the
 * rank before and after and sends it only if it differs. The ranks in Netgame.players are what
 * this machine knows of everyone, itself included.
 */
#include "game/multi/ranks.h"

#include "engine/util/bounds.h"
#include "game/assets/sound_ids.h"
#include "game/multi/outgoing.h"
#include "game/multi/receivers.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/net_scores.h"
#include "game/world/objects/sound_objects.h"

#include <algorithm>

namespace {

constexpr int LOWEST_RANK = 1;
constexpr int RANK_STEPS = 8;
constexpr double KILLS_FOR_TOP_RANK = 3000;

// An efficiency below this many percent costs a step for every ten.
constexpr int FAIR_EFFICIENCY = 59;
constexpr int PERCENT_PER_STEP = 10;

void multi_send_ranking()
{
    OutgoingMessage message(MULTI_RANK);
    message.u8(GetMyNetRanking());
    multi_send_data(message, SendPriority::reliable);
}

// True when it changes the rank.
bool count_one_more(int& lifetime_total)
{
    // Outside a network game the lifetime totals stay as they are.
    if (!game_mode_has(GM_NETWORK))
        return false;
    const int old_rank = GetMyNetRanking();
    ++lifetime_total;
    if (GetMyNetRanking() == old_rank)
        return false;
    multi_send_ranking();
    return true;
}

void show_own_rank()
{
    Netgame.players[Player_num].rank = static_cast<std::uint8_t>(GetMyNetRanking());
}

} // namespace

int GetMyNetRanking()
{
    const double kills = PlayerCfg.LifetimeKills;
    const double fights = kills + PlayerCfg.LifetimeKilled;
    // Without a single kill or death the efficiency would be a division by zero.
    if (fights == 0)
        return LOWEST_RANK;

    // Kills give up to eight steps, and poor efficiency takes some back. 1500 kills give 4 steps.
    // With 1500 deaths efficiency is 50, (59 - 50) / 10 is 0, and the rank is 5. With 4500 deaths
    // efficiency is 25, 34 / 10 costs 3 steps, and the rank is 2. The result lies between 1 and 9.
    const int steps = std::min(static_cast<int>(kills / KILLS_FOR_TOP_RANK * RANK_STEPS), RANK_STEPS);
    const auto efficiency = static_cast<int>(std::clamp<double>(kills / fights * 100, 0, FAIR_EFFICIENCY));
    return LOWEST_RANK + std::max(steps - (FAIR_EFFICIENCY - efficiency) / PERCENT_PER_STEP, 0);
}

void multi_add_lifetime_kills()
{
    if (!count_one_more(PlayerCfg.LifetimeKills) || PlayerCfg.NoRankings)
        return;
    show_own_rank();
    HUD_init_message(HUD_MSG_MULTI, "You have been promoted to %s!", RankStrings[GetMyNetRanking()]);
    digi_play_sample(SOUND_SIREN, 2_fix);
}

void multi_add_lifetime_killed()
{
    if (!count_one_more(PlayerCfg.LifetimeKilled))
        return;
    show_own_rank();
    if (!PlayerCfg.NoRankings)
        HUD_init_message(HUD_MSG_MULTI, "You have been demoted to %s!", RankStrings[GetMyNetRanking()]);
}

void multi_do_ranking(int sender, ByteReader in)
{
    const std::uint8_t rank = in.u8();
    std::uint8_t& known_rank = Netgame.players[sender].rank;
    // The rank later serves as an index into RankStrings, so one outside it is dropped. A repeat
    // of the known rank makes no message.
    if (!is_index_of(rank, RankStrings) || rank == known_rank)
        return;

    // Has to be decided before known_rank is overwritten.
    const char* change = rank > known_rank ? "promoted" : "demoted";
    known_rank = rank;
    if (!PlayerCfg.NoRankings)
        HUD_init_message(HUD_MSG_MULTI, "%s has been %s to %s!", Players[sender].callsign.c_str(), change,
                         RankStrings[rank]);
}

const char* shown_rank(int rank)
{
    // Apart from the case where ranks are off, the rank must be a valid index, as nothing is
    // checked here.
    return PlayerCfg.NoRankings ? "" : RankStrings[rank];
}
