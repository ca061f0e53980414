// Inert bodies, until game/hud provides these.
#include "game/ports/hud.h"

// Drops each message and answers false, as for a line that was filtered out; the other calls
// change nothing.
bool HUD_init_message(int, const char*, ...)
{
    return false;
}
bool HUD_init_message_literal(int, std::string_view)
{
    return false;
}
void HUD_clear_messages() {}
void add_points_to_score(int) {}
void update_laser_weapon_info() {}
void select_cockpit(cockpit_mode) {}
void reset_cockpit() {}
void show_boxed_message(const char*, bool) {}
