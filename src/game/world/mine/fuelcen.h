// Every special segment has a station: a fuel centre, the reactor's room or a robot maker. This is their table
// and the refuelling of the ship; what robot makers do is in matcen.h.
#pragma once

#include "engine/fixmath/vecmat.h"

#include <array>
#include <cstdint>
#include <span>

struct segment;

constexpr int MAX_FUELCENTERS = 50;

struct fuelcen {
    int Type = 0; // the segment's segment_special
    int segnum = 0;
    std::int8_t Flag = 0; // a robot maker's MatcenPhase
    std::int8_t Enabled = 0;
    std::int8_t Lives = 0; // how often a robot maker can still be started
    fix Capacity = 0;      // energy in store, or 1.0 for each robot still to come
    fix MaxCapacity = 0;
    fix Timer = 0;        // time in the present phase
    fix Disable_time = 0; // until a robot maker stops
    vms_vector Center{};

    bool operator==(const fuelcen&) const = default;
};

extern std::array<fuelcen, MAX_FUELCENTERS> Station; // indexed by segment::value
extern int Num_fuelcenters;

inline std::span<fuelcen> level_stations()
{
    return std::span(Station).first(Num_fuelcenters);
}

// No stations, no robot makers and no special segments.
void fuelcen_reset();

// Makes the segment special and gives it a station. False when the level has more stations or robot makers than
// the tables hold. A type that is no segment_special is fatal.
[[nodiscard]] bool fuelcen_activate(segment& seg, int station_type);

// Refills the fuel centres and runs the robot makers.
void fuelcen_update_all();

// The energy that the local player's ship gets in this frame from the segment that it is in.
fix fuelcen_give_fuel(const segment& seg, fix max_amount);
