// What the game has told the player through the HUD.
#pragma once

#include "game/hud/messages.h"

#include <string>
#include <vector>

// Empties the queue, and returns its lines, the oldest first.
inline std::vector<std::string> take_hud_messages()
{
    std::vector<std::string> lines;
    for (const hud_message& entry : hud_messages())
        lines.emplace_back(entry.message.view());
    HUD_clear_messages();
    return lines;
}
