// Triggers hang on walls and fire when a player's ship passes through: they open doors, start robot makers,
// switch illusions, hurt the ship or end the level.
#pragma once

#include "engine/fixmath/fix.h"

#include <array>
#include <cstdint>

struct segment;

constexpr int MAX_TRIGGERS = 100;
constexpr int MAX_WALLS_PER_LINK = 10;

enum trigger_flags : std::int16_t {
    TRIGGER_CONTROL_DOORS = 1,
    TRIGGER_SHIELD_DAMAGE = 2,
    TRIGGER_ENERGY_DRAIN = 4,
    TRIGGER_EXIT = 8,
    TRIGGER_ON = 0x10,
    TRIGGER_ONE_SHOT = 0x20,
    TRIGGER_MATCEN = 0x40,
    TRIGGER_ILLUSION_OFF = 0x80,
    TRIGGER_SECRET_EXIT = 0x100,
    TRIGGER_ILLUSION_ON = 0x200,
};

// type, time and link_num only travel through the files.
struct trigger {
    std::uint8_t type = 0;
    std::int16_t flags = 0;
    fix value = 0; // the shields or the energy that it takes
    fix time = 0;
    std::int8_t link_num = 0;
    std::int16_t num_links = 0; // 0..MAX_WALLS_PER_LINK; a link that names no side of the mine is skipped
    std::array<std::int16_t, MAX_WALLS_PER_LINK> seg{};
    std::array<std::int16_t, MAX_WALLS_PER_LINK> side{};

    bool operator==(const trigger&) const = default;
};

extern std::array<trigger, MAX_TRIGGERS> Triggers;
extern int Num_triggers;

// The object has crossed that side. An exit may load another level before this returns.
void check_trigger(const segment& seg, int sidenum, int objnum);

// Runs a trigger for a player. True when it was cut short: the player is not playing, or has left the level.
bool check_trigger_sub(int trigger_num, int playernum);

void triggers_frame_process();
