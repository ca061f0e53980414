// The operating system's way of showing a message when the game's own screen cannot be trusted.
#pragma once

namespace os {

enum class MessageKind { warning, error };

void show_message_box(MessageKind kind, const char* caption, const char* text);

} // namespace os
