/*
 * Fires the triggers on walls for the local player and carries out their effects. A crossing is
 * filtered first, then the effects on the player run, then those on the mine. An exit can replace
 * the mine halfway, so a true result travels back up and stops everything that would still touch
 * the old level. Only a trigger that ran to its end is switched off or announced to other
 * machines.
 */
#include "game/world/mine/trigger.h"

#include "engine/util/bounds.h"
#include "game/ports/flow.h"
#include "game/ports/multi.h"
#include "game/ports/scenes.h"
#include "game/state/demo_state.h"
#include "game/state/game_clock.h"
#include "game/world/mine/matcen.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/wall_pair.h"

std::array<trigger, MAX_TRIGGERS> Triggers;
int Num_triggers = 0;

namespace {

bool is_trigger(int trigger_num)
{
    return in_range(trigger_num, Num_triggers);
}

bool is_playing(int playernum)
{
    // The connection state matters only in a multiplayer game.
    return is_index_of(playernum, Players) && (!is_multiplayer() || Players[playernum].connected == CONNECT_PLAYING);
}

void for_each_link(int trigger_num, auto action)
{
    if (!is_trigger(trigger_num))
        return;
    const trigger& t = Triggers[trigger_num];
    for (int link = 0; link < t.num_links; ++link)
        action(t.seg[link], t.side[link]);
}

void for_each_linked_side(int trigger_num, void (*action)(segment&, int))
{
    for_each_link(trigger_num, [action](int segnum, int sidenum) {
        // The illusion functions take a segment by reference and index its sides, so bad links
        // must be dropped here. wall_toggle() checks its own numbers.
        if (is_valid_segment(segnum) && is_valid_side(sidenum))
            action(Segments[segnum], sidenum);
    });
}

void take_secret_exit()
{
    if (Newdemo_state == ND_STATE_RECORDING)
        Newdemo_state = ND_STATE_PAUSED;
    if (is_multiplayer())
        multi_send_endlevel_start(true);
    if (game_mode_has(GM_NETWORK))
        multi_do_protocol_frame(true, true); // the message must leave before the level ends
    PlayerFinishedLevel(true);
    // Cleared only after the level has been finished, so PlayerFinishedLevel() still sees the old
    // value.
    Control_center_destroyed = false;
}

// True when the player has left the level. The trigger is a copy, since its table may be replaced on the way.
bool act_on_local_player(const trigger t)
{
    if (t.flags & TRIGGER_SHIELD_DAMAGE)
        local_player().shields -= t.value;
    if (t.flags & TRIGGER_EXIT) {
        // Tells whether the exit sequence has already brought in another mine. If the number is
        // unchanged, the player is still in this one and the remaining effects go on.
        const int mine = Mine_generation;
        start_endlevel_sequence();
        if (Mine_generation != mine)
            return true;
    }
    if (t.flags & TRIGGER_SECRET_EXIT) {
        take_secret_exit();
        // Leaving this way skips the energy drain below and everything act_on_mine() would do.
        return true;
    }
    if (t.flags & TRIGGER_ENERGY_DRAIN)
        local_player().energy -= t.value;
    return false;
}

void do_link(int trigger_num)
{
    for_each_link(trigger_num, wall_toggle);
}

void do_matcen(int trigger_num)
{
    for_each_link(trigger_num, [](int segnum, int) { trigger_matcen(segnum); });
}

void do_il_on(int trigger_num)
{
    for_each_linked_side(trigger_num, wall_illusion_on);
}

// One action on every link of a trigger; -1 is no trigger.
void do_il_off(int trigger_num)
{
    for_each_linked_side(trigger_num, wall_illusion_off);
}

void act_on_mine(int trigger_num)
{
    // The flags are tested one by one, so one trigger can have several effects. With both illusion
    // flags set, the walls end up off, because that action comes last. The trigger number must be
    // valid, as it is used as an index unchecked.
    const int flags = Triggers[trigger_num].flags;
    if (flags & TRIGGER_CONTROL_DOORS)
        do_link(trigger_num);
    if ((flags & TRIGGER_MATCEN) && game_has_robots())
        do_matcen(trigger_num);
    if (flags & TRIGGER_ILLUSION_ON)
        do_il_on(trigger_num);
    if (flags & TRIGGER_ILLUSION_OFF)
        do_il_off(trigger_num);
}

// Only the stored flag changes: the trigger still fires the next time.
void switch_off(int trigger_num)
{
    if (is_trigger(trigger_num))
        Triggers[trigger_num].flags &= ~TRIGGER_ON;
}

} // namespace

void check_trigger(const segment& seg, int sidenum, int objnum)
{
    // Each machine reacts only to its own ship. Crossings seen while a demo plays back are
    // ignored.
    if (!is_playing(Player_num) || objnum != local_player().objnum || Newdemo_state == ND_STATE_PLAYBACK)
        return;
    const wall* w = wall_on_side(seg, sidenum);
    if (!w || !is_trigger(w->trigger))
        return;

    const std::int8_t trigger_num = w->trigger;
    // After a true result, seg and the trigger number may belong to a level that is gone, so
    // nothing below may run.
    if (check_trigger_sub(trigger_num, Player_num))
        return;

    if (Triggers[trigger_num].flags & TRIGGER_ONE_SHOT) {
        switch_off(trigger_num);
        // The segment is looked up again by number because WallPair needs one that it may change,
        // and seg is const.
        const wall* back = WallPair(Segments[segment_number(seg)], sidenum).back();
        if (!back)
            return;
        switch_off(back->trigger);
    }
    if (is_multiplayer())
        multi_send_trigger(trigger_num);
}

bool check_trigger_sub(int trigger_num, int playernum)
{
    if (!is_playing(playernum))
        return true;
    // For any other player only the effects on the mine are run, since shields, energy and exits
    // concern the local player alone.
    if (playernum == Player_num && act_on_local_player(Triggers[trigger_num]))
        return true;
    act_on_mine(trigger_num);
    return false;
}

void triggers_frame_process()
{
    // A time counts down until it first falls below zero and then stays there.
    for (trigger& t : std::span(Triggers).first(Num_triggers))
        if (t.time >= 0)
            t.time -= FrameTime;
}
