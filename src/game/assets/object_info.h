// The tables of the objects that are neither robots nor weapons: powerups, the player's ship and the reactor,
// and the list of every kind of object that the data defines.
#pragma once

#include "engine/fixmath/vecmat.h"

#include <array>
#include <cstdint>

constexpr int MAX_POWERUP_TYPES = 29;
constexpr int N_PLAYER_GUNS = 8;
constexpr int MAX_CONTROLCEN_GUNS = 4;
constexpr int MAX_OBJECT_TYPE_ROWS = 100;

struct powerup_type_info {
    int vclip_num = -1;
    int hit_sound = -1;
    fix size = 0; // radius
    fix light = 0;

    bool operator==(const powerup_type_info&) const = default;
};

struct player_ship {
    int model_num = 0;
    int expl_vclip_num = -1;
    fix mass = 0;
    fix drag = 0;
    fix max_thrust = 0;
    fix reverse_thrust = 0;
    fix brakes = 0;
    fix wiggle = 0;
    fix max_rotthrust = 0;
    std::array<vms_vector, N_PLAYER_GUNS> gun_points;

    bool operator==(const player_ship&) const = default;
};

struct reactor {
    int n_guns = 0;
    std::array<vms_vector, MAX_CONTROLCEN_GUNS> gun_points;
    std::array<vms_vector, MAX_CONTROLCEN_GUNS> gun_dirs;

    bool operator==(const reactor&) const = default;
};

// The codes of ObjType. They are not the object types of the world.
enum ObjectRowKind : std::uint8_t {
    ROW_UNUSED = 0,
    ROW_ROBOT = 1,
    ROW_HOSTAGE = 2,
    ROW_POWERUP = 3,
    ROW_REACTOR = 4,
    ROW_PLAYER = 5,
    ROW_CLUTTER = 6,
    ROW_EXIT = 7,
};

template <typename Value>
using PerObjectRow = std::array<Value, MAX_OBJECT_TYPE_ROWS>;

extern std::array<powerup_type_info, MAX_POWERUP_TYPES> Powerup_info;
extern int N_powerup_types;

extern player_ship only_player_ship;
constexpr player_ship* Player_ship = &only_player_ship;

extern std::array<reactor, 1> Reactors;

extern PerObjectRow<ObjectRowKind> ObjType;
extern PerObjectRow<std::uint8_t> ObjId; // the type's number; for a reactor, clutter or the exit its model
extern PerObjectRow<fix> ObjStrength;
extern int Num_total_object_types;
