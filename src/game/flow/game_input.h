// Routes the game window's input: to the death scene, the chat line, the fixed keys and at last the flight controls.
#pragma once

struct d_event;

// For every input event and every idle pass. True when the event was used up.
bool ReadControls(const d_event& event);
