// What the game below asks of the game window and the level sequence. Defined in game/flow.
#pragma once

#include "game/state/game_window.h"

struct object;

// The clock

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

// The next frame is measured from now, and the next tick comes after a whole tick.
void reset_time();
// Advances the 20 Hz tick by FrameTime.
void calc_d_tick();

// The window

// Brings the screen to the video mode that the player wants, and makes its canvas the current one.
void set_screen_mode(ScreenMode mode);
// Opens the game window on the loaded level; the caller keeps it in Game_wind. Closing it throws LeaveEvents.
WindowId game_setup();
// Closes the windows in front of the game window.
void game_leave_menus();

// The local player

void reset_rear_view();
// Keeps the screen flash, which comes back when the game window is next activated.
void palette_save();

// Makes the local player player 0, with object 0 as the ship.
void InitPlayerObject();
void init_player_stats_game(int pnum);
void init_player_stats_new_ship(int pnum);
void create_player_appearance_effect(const object& ship);

// Levels. A level that the mission lacks, or whose file is damaged, is reported in a message box and gives false;
// so, without the box, does one that the other machines do not start. If a game is running, its caller must then close
// the game window, since the mine that was being played may be gone.

// Only loads it.
[[nodiscard]] bool LoadLevel(int level, bool page_in_textures);
// Loads it and sets it up for play, and opens the game window if there is none.
[[nodiscard]] bool StartNewLevelSub(int level, bool page_in_textures);
// Hides the menus and shows the briefing first. This one cleans up after a failure itself: it closes the game window,
// or shows the menus again.
bool StartNewLevel(int level);

// Either may load another level or close the game: hold no reference into the world's tables across them.
void DoPlayerDead();
void PlayerFinishedLevel(bool secret_exit);
