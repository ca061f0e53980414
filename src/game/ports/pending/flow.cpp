// Inert bodies, until game/flow provides these.
#include "game/ports/flow.h"

void stop_time() {}
void start_time() {}
void set_screen_mode(ScreenMode) {}
void reset_rear_view() {}
void DoPlayerDead() {}
void PlayerFinishedLevel(bool) {}
