/*
 * Splits a packet into its messages and hands each to the function that carries it out.
 * multi_process_bigdata walks the packet by the lengths in MESSAGE_KINDS and passes each complete
 * message to multi_process_data. That drops kinds without a receiver and those that no longer
 * matter during the exit sequence, checks the sender, and calls through RECEIVERS. Both tables are
 * indexed by the type byte, so the range check in the walk must come before either lookup.
 */
#include "game/multi/messages.h"

#include "engine/util/bounds.h"
#include "engine/util/log.h"
#include "game/multi/message_types.h"
#include "game/multi/receivers.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"

namespace {

using Receiver = void (*)(int sender, ByteReader in);

// The types without one are passed over.
constexpr auto RECEIVERS = [] {
    // Starts as null pointers. MULTI_KILL and the three reserved kinds keep theirs, and
    // multi_process_data tests for null before it calls.
    std::array<Receiver, NUM_MESSAGE_TYPES> receivers{};
    receivers[MULTI_POSITION] = multi_do_position;
    receivers[MULTI_REAPPEAR] = multi_do_reappear;
    receivers[MULTI_FIRE] = multi_do_fire;
    receivers[MULTI_REMOVE_OBJECT] = multi_do_remobj;
    receivers[MULTI_MESSAGE] = multi_do_message;
    receivers[MULTI_QUIT] = multi_do_quit;
    receivers[MULTI_PLAY_SOUND] = multi_do_play_sound;
    receivers[MULTI_CONTROLCEN_DESTROY] = multi_do_controlcen_destroy;
    receivers[MULTI_ROBOT_CLAIM] = multi_do_claim_robot;
    receivers[MULTI_CLOAK] = multi_do_cloak;
    receivers[MULTI_ENDLEVEL_START] = multi_do_escape;
    receivers[MULTI_CREATE_EXPLOSION] = multi_do_create_explosion;
    receivers[MULTI_CONTROLCEN_FIRE] = multi_do_controlcen_fire;
    receivers[MULTI_CREATE_POWERUP] = multi_do_create_powerup;
    receivers[MULTI_DECLOAK] = multi_do_decloak;
    receivers[MULTI_ROBOT_POSITION] = multi_do_robot_position;
    receivers[MULTI_PLAYER_EXPLODE] = multi_do_player_explode;
    receivers[MULTI_DOOR_OPEN] = multi_do_door_open;
    receivers[MULTI_PLAYER_DROP] = multi_do_player_drop;
    receivers[MULTI_ROBOT_EXPLODE] = multi_do_robot_explode;
    receivers[MULTI_ROBOT_RELEASE] = multi_do_release_robot;
    receivers[MULTI_ROBOT_FIRE] = multi_do_robot_fire;
    receivers[MULTI_SCORE] = multi_do_score;
    receivers[MULTI_CREATE_ROBOT] = multi_do_create_robot;
    receivers[MULTI_TRIGGER] = multi_do_trigger;
    receivers[MULTI_BOSS_ACTIONS] = multi_do_boss_actions;
    receivers[MULTI_CREATE_ROBOT_POWERUPS] = multi_do_create_robot_powerups;
    receivers[MULTI_HOSTAGE_DOOR] = multi_do_hostage_door_status;
    receivers[MULTI_SAVE_GAME] = multi_do_save_game;
    receivers[MULTI_RESTORE_GAME] = multi_do_restore_game;
    receivers[MULTI_HEARTBEAT] = multi_do_heartbeat;
    receivers[MULTI_KILLGOALS] = multi_do_kill_goal_counts;
    receivers[MULTI_POWCAP_UPDATE] = multi_do_powcap_update;
    receivers[MULTI_BOUNTY] = multi_do_bounty;
    receivers[MULTI_MSGSEND_STATE] = multi_do_msgsend_state;
    receivers[MULTI_GMODE_UPDATE] = multi_do_gmode_update;
    receivers[MULTI_KILL_HOST] = multi_do_kill_host;
    receivers[MULTI_KILL_CLIENT] = multi_do_kill_client;
    receivers[MULTI_RANK] = multi_do_ranking;
    return receivers;
}();

// The mine is of no more concern then, but the scores are.
bool counts_during_exit(multi_message_type type)
{
    return type == MULTI_KILL_HOST || type == MULTI_KILL_CLIENT || type == MULTI_GMODE_UPDATE ||
           type == MULTI_MSGSEND_STATE;
}

// Reads the sender's number, if the message has one.
bool may_come_from(multi_message_type type, ByteReader& in, int originator)
{
    // For a named kind the number is read from the shared reader, so its receiver starts at the
    // third byte. Receivers of the other kinds start at the second. The number has to match the
    // player whose packet this is, so one player cannot speak for another.
    switch (MESSAGE_KINDS[type].sender) {
    case Sender::named:
        return in.u8() == originator;
    case Sender::host:
        return originator == multi_who_is_master();
    case Sender::anyone:
        break;
    }
    return true;
}

void multi_process_data(ByteView message, int originator)
{
    ByteReader in(message);
    // The cast does no checking; multi_process_bigdata has already made sure that the type is in
    // range.
    const auto type = static_cast<multi_message_type>(in.u8());
    // Tested before the sender, so a message that would be ignored anyway leaves no line in the
    // log.
    if (RECEIVERS[type] == nullptr || (Endlevel_sequence != ENDLEVEL_OFF && !counts_during_exit(type)))
        return;
    if (may_come_from(type, in, originator))
        RECEIVERS[type](originator, in);
    else
        con_printf(CON_DEBUG, "multi_process_data: player %d may not send this packet of type %d!\n", originator, type);
}

} // namespace

void multi_process_bigdata(ByteView messages, int originator)
{
    // Receivers get this number as the sender, so it is checked once here for all of them.
    if (!in_range(originator, MAX_PLAYERS))
        return;

    // A message can end the game, which makes the local player player 0.
    for (std::size_t offset = 0; offset < messages.size() && originator != Player_num;) {
        const int type = messages[offset];
        // Without a known type there is no length, so the start of the next message cannot be
        // found and the rest of the packet is given up.
        if (type >= NUM_MESSAGE_TYPES) {
            con_printf(CON_DEBUG, "multi_process_bigdata: Invalid packet type %d!\n", type);
            return;
        }
        const std::size_t length = MESSAGE_KINDS[type].length;
        // The messages before the incomplete one have been carried out by now and stay in effect.
        // In a packet of 28 bytes, a MULTI_POSITION takes 25; a MULTI_REAPPEAR after it would end
        // at 29, so it is dropped.
        if (offset + length > messages.size()) {
            con_printf(CON_DEBUG, "multi_process_bigdata: packet type %d too short (%zu>%zu)!\n", type, offset + length,
                       messages.size());
            return;
        }
        // The view covers this one message, so its receiver has none of the next message's bytes
        // to read.
        multi_process_data(messages.subspan(offset, length), originator);
        // Advances by the table's length whatever became of the message. One that was refused or
        // passed over does not stop those behind it.
        offset += length;
    }
}
