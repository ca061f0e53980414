// What the game below asks of the game window and the level sequence. Defined in game/flow.
#pragma once

// Pause and resume the game clock. The calls nest, and must pair.
void stop_time();
void start_time();

// Keeps slow work from counting as frame time, for as long as it lives.
class PausedGameClock {
public:
    PausedGameClock() { stop_time(); }
    ~PausedGameClock() { start_time(); }
    PausedGameClock(const PausedGameClock&) = delete;
    PausedGameClock& operator=(const PausedGameClock&) = delete;
};

enum ScreenMode { SCREEN_MENU, SCREEN_GAME };

// Brings the screen to the video mode that the player wants, and makes its canvas the current one.
void set_screen_mode(ScreenMode mode);

void reset_rear_view();

// Either may load another level or close the game: hold no reference into the world's tables across them.
void DoPlayerDead();
void PlayerFinishedLevel(bool secret_exit);
