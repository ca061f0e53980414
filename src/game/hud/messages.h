// The queue of short messages at the top of the view, and the texts of the death sequence.
// The functions that fill and empty the queue are declared with the HUD's port.
#pragma once

#include "engine/fixmath/fix.h"
#include "game/hud/pen.h"
#include "game/ports/hud.h"

#include <span>

struct hud_message {
    fix time = 0; // for which it stays in the queue
    HudText message;
};

// The topmost message of this frame reaches into the corners, so the score and the lives keep out of its way.
extern bool HUD_toolong;

// The oldest first.
std::span<const hud_message> hud_messages();

// Ages the queue by a frame, and draws its newest lines.
void HUD_render_message_frame();

void player_dead_message();
