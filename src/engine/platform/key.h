// The keyboard: turns SDL's key events into the program's, and keeps which keys are held and which
// characters were typed.
#pragma once

#include "engine/fixmath/fix.h"
#include "engine/platform/event.h"
#include "engine/platform/key_codes.h"

#include <array>

struct SDL_KeyboardEvent;

enum class KeyClass {
    ordinary,
    modifier,
    lock,
};

// By key code. A lock key counts as held while its light is on.
extern std::array<bool, NUM_KEY_CODES> keyd_pressed;

// Set when the keyboard starts. Key presses leave it alone: the main menu keeps it as its idle timer.
extern fix64 keyd_time_when_last_pressed;

void key_init();
void key_close();

// Forgets typed characters and releases every key but the lock keys that are on.
void key_flush();

// After a flush: counts the key as held again if it is still down, so that its release is reported. Returns which.
bool key_resume_hold(int code);

void key_toggle_repeat(bool on);

// The next typed character, or NO_CHARACTER. Ask while handling the key event: characters that
// nobody asked for are dropped with the next pass.
int key_ascii();

KeyClass key_ismodlck(int code);

// The code of a key event, with and without the KEY_MOD_ bits.
int event_key_get(const d_event& event);
int event_key_get_raw(const d_event& event);
// KEY_1 to KEY_0 for a key at that place of the top row, which another layout may give another symbol; 0 for any other
// key, or where SDL does not tell the place of a key.
int event_key_top_row(const d_event& event);

// Whether the event is a press of that key with exactly those modifiers.
bool event_is_key(const d_event& event, int keycode);

// For the event loop.
void key_begin_pass();
void key_handler(const SDL_KeyboardEvent& event);
