// The hostages, whom the player takes on board and brings out through the exit.
#pragma once

constexpr int MAX_HOSTAGES = 10;

// Numbers from MAX_HOSTAGES on are ignored.
void hostage_rescue(int hostage_number);
