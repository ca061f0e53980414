// The kinds of game message. Each has a fixed length and no length field, so these numbers are the protocol.
// docs/formats.md has the fields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Values count up from 0, so a new kind put anywhere but directly before NUM_MESSAGE_TYPES
// renumbers those behind it and breaks the exchange with other machines.
enum multi_message_type : std::uint8_t {
    MULTI_POSITION,
    MULTI_REAPPEAR,
    MULTI_FIRE,
    MULTI_KILL, // never sent
    MULTI_REMOVE_OBJECT,
    MULTI_MESSAGE,
    MULTI_QUIT,
    MULTI_PLAY_SOUND,
    MULTI_CONTROLCEN_DESTROY,
    MULTI_ROBOT_CLAIM,
    // Keeps its place so that MULTI_CLOAK remains 11. The reserved kinds have lengths as well,
    // which lets a reader step over them.
    MULTI_RESERVED_10,
    MULTI_CLOAK,
    MULTI_ENDLEVEL_START,
    MULTI_CREATE_EXPLOSION,
    MULTI_CONTROLCEN_FIRE,
    MULTI_CREATE_POWERUP,
    MULTI_DECLOAK,
    MULTI_RESERVED_17,
    MULTI_ROBOT_POSITION,
    MULTI_PLAYER_EXPLODE,
    MULTI_RESERVED_20,
    MULTI_DOOR_OPEN,
    MULTI_PLAYER_DROP,
    MULTI_ROBOT_EXPLODE,
    MULTI_ROBOT_RELEASE,
    MULTI_ROBOT_FIRE,
    MULTI_SCORE,
    MULTI_CREATE_ROBOT,
    MULTI_TRIGGER,
    MULTI_BOSS_ACTIONS,
    MULTI_CREATE_ROBOT_POWERUPS,
    MULTI_HOSTAGE_DOOR,
    MULTI_SAVE_GAME,
    MULTI_RESTORE_GAME,
    MULTI_HEARTBEAT,
    MULTI_KILLGOALS,
    MULTI_POWCAP_UPDATE,
    MULTI_BOUNTY,
    MULTI_MSGSEND_STATE,
    MULTI_GMODE_UPDATE,
    MULTI_KILL_HOST,
    MULTI_KILL_CLIENT,
    MULTI_RANK,
    NUM_MESSAGE_TYPES,
};

// Who may send a kind of message.
enum class Sender {
    // No check is made on who sent it, and the message has no sender byte in second place.
    anyone,
    named, // its second byte is the sender's player number
    // Checked against the current master; like the kinds for anyone, it carries no sender byte.
    host,
};

struct MessageKind {
    std::size_t length; // with the type byte
    Sender sender;
};

// Must be no less than the largest length below, which MULTI_PLAYER_EXPLODE and MULTI_PLAYER_DROP
// reach.
constexpr std::size_t LONGEST_MESSAGE = 57;

inline constexpr auto MESSAGE_KINDS = [] {
    using enum Sender;
    // Entries start with length 0. A kind without a line below would keep it, and
    // multi_process_bigdata, which advances by the length, would never get past such a message.
    std::array<MessageKind, NUM_MESSAGE_TYPES> kinds{};
    kinds[MULTI_POSITION] = {25, named};
    kinds[MULTI_REAPPEAR] = {4, named};
    kinds[MULTI_FIRE] = {20, named};
    kinds[MULTI_KILL] = {5, anyone};
    // One byte of type, three for the object's number and owner, and one for the removal counter.
    kinds[MULTI_REMOVE_OBJECT] = {5, anyone};
    kinds[MULTI_MESSAGE] = {37, named};
    kinds[MULTI_QUIT] = {2, named};
    kinds[MULTI_PLAY_SOUND] = {4, named};
    kinds[MULTI_CONTROLCEN_DESTROY] = {4, anyone};
    kinds[MULTI_ROBOT_CLAIM] = {5, named};
    kinds[MULTI_RESERVED_10] = {4, anyone};
    kinds[MULTI_CLOAK] = {2, named};
    kinds[MULTI_ENDLEVEL_START] = {3, named};
    kinds[MULTI_CREATE_EXPLOSION] = {2, named};
    kinds[MULTI_CONTROLCEN_FIRE] = {16, anyone};
    // Type, sender and powerup take one byte each, segment and object number two each, and the
    // position twelve: 3 + 4 + 12 = 19.
    kinds[MULTI_CREATE_POWERUP] = {19, named};
    kinds[MULTI_DECLOAK] = {2, named};
    kinds[MULTI_RESERVED_17] = {2, anyone};
    kinds[MULTI_ROBOT_POSITION] = {28, named};
    kinds[MULTI_PLAYER_EXPLODE] = {57, named};
    kinds[MULTI_RESERVED_20] = {37, anyone};
    kinds[MULTI_DOOR_OPEN] = {4, anyone};
    kinds[MULTI_PLAYER_DROP] = {57, named};
    kinds[MULTI_ROBOT_EXPLODE] = {8, named};
    kinds[MULTI_ROBOT_RELEASE] = {5, named};
    kinds[MULTI_ROBOT_FIRE] = {18, named};
    kinds[MULTI_SCORE] = {6, named};
    kinds[MULTI_CREATE_ROBOT] = {6, named};
    kinds[MULTI_TRIGGER] = {3, named};
    kinds[MULTI_BOSS_ACTIONS] = {10, named};
    kinds[MULTI_CREATE_ROBOT_POWERUPS] = {27, named};
    kinds[MULTI_HOSTAGE_DOOR] = {7, anyone};
    kinds[MULTI_SAVE_GAME] = {26, host};
    kinds[MULTI_RESTORE_GAME] = {6, host};
    kinds[MULTI_HEARTBEAT] = {5, anyone};
    kinds[MULTI_KILLGOALS] = {11, anyone};
    kinds[MULTI_POWCAP_UPDATE] = {30, anyone};
    kinds[MULTI_BOUNTY] = {2, host};
    kinds[MULTI_MSGSEND_STATE] = {3, named};
    kinds[MULTI_GMODE_UPDATE] = {3, host};
    kinds[MULTI_KILL_HOST] = {7, host};
    kinds[MULTI_KILL_CLIENT] = {5, named};
    kinds[MULTI_RANK] = {3, named};
    return kinds;
}();

// The type is used as an index unchecked, so it must be below NUM_MESSAGE_TYPES.
constexpr std::size_t message_length(multi_message_type type)
{
    return MESSAGE_KINDS[type].length;
}
