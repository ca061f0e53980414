// Gives the local player weapons, ammunition and energy, with the message and the flash that go with each.
// Each function returns false when the player has no room, and the powerup then stays where it is.
#pragma once

bool pick_up_primary(int index);
bool pick_up_quads();
bool pick_up_secondary(int index, int count);
bool pick_up_ammo(int primary_index, int amount);
bool pick_up_vulcan_ammo();
bool pick_up_energy();
bool pick_up_shields();

// The message, the screen flash and the score of a pickup.
[[gnu::format(printf, 5, 6)]] void powerup_basic(int red, int green, int blue, int points, const char* format, ...);

// A cheat: every weapon, with this many of each lesser missile.
void do_full_arsenal_powerup(int secondary_count);
