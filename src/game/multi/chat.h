// The lines that players send each other. One that begins "name: " goes to everybody too, but is shown only to the
// players or the team that it names. The keys that type a line are declared with the port.
#pragma once

#include "game/state/chat.h"

#include <string_view>

struct ChatLine {
    std::string_view addressee; // one to eight characters, or empty for everybody
    std::string_view text;
};

ChatLine split_chat_line(std::string_view line);

// Whether the name begins so, whatever the case.
bool name_begins_with(std::string_view name, std::string_view beginning);

// Shows the line and whom it will reach, and keeps it for multi_send_message.
void multi_post_line(const ChatText& line);
// Sends the line that is waiting, if there is one.
void multi_send_message();

// Sets the local player's entry of multi_sending_message, here and on the other machines.
void multi_send_msgsend_state(bool typing);

// Nobody is typing, and no line is waiting.
void multi_reset_chat();
