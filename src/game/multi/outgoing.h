// Putting a game message together and handing it to the UDP layer.
// Nothing is sent outside a network game, or while a demo plays.
#pragma once

#include "game/multi/message_types.h"
#include "game/ports/net.h"

// A base of its own, so that it exists before the writer that fills it.
struct MessageBuffer {
    std::array<std::uint8_t, LONGEST_MESSAGE> memory{};
};

// Each has its own bytes: what happens between building a message and sending it may well send others.
class OutgoingMessage : private MessageBuffer, public ByteWriter {
public:
    // Writes the type, and the local player's number if this kind names its sender.
    explicit OutgoingMessage(multi_message_type type);
    OutgoingMessage(const OutgoingMessage&) = delete;
    OutgoingMessage& operator=(const OutgoingMessage&) = delete;

    multi_message_type type() const { return static_cast<multi_message_type>(memory[0]); }
};

bool multi_is_on_network();
bool multi_is_peer_to_peer();

void multi_send_data(const OutgoingMessage& message, SendPriority priority);

// To one player only, and reliably.
void multi_send_data_direct(const OutgoingMessage& message, int player_num);
