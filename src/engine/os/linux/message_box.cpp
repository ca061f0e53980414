#include "engine/os/message_box.h"

#include <cstdio>

// Linux has no dialog that is always there, so the message goes to the terminal and nothing waits for an answer;
// the game shows it in its own window as well, once there is one.
void os::show_message_box(MessageKind, const char* caption, const char* text)
{
    std::fprintf(stderr, "%s\n%s\n", caption, text);
}
