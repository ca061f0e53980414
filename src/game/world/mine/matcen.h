// Robot makers (materialisation centres). A trigger starts one, at most three times a level, and it then makes
// robots for a while. Its running state is in its station (fuelcen.h).
#pragma once

#include "game/world/mine/fuelcen.h"

struct object;

constexpr int MAX_ROBOT_CENTERS = 20;
constexpr fix EnergyToCreateOneRobot = FIX_ONE;

// object::matcen_creator of a robot is its station's number with this bit.
constexpr int MATCEN_CREATOR_FLAG = 0x80;

enum MatcenPhase : std::int8_t { MATCEN_IDLE, MATCEN_MATERIALISING };

// hit_points and interval only travel through the files.
struct matcen_info {
    std::uint32_t robot_flags = 0; // a bit for each robot type that it makes
    fix hit_points = 0;
    fix interval = 0;
    std::int16_t segnum = 0;
    std::int16_t fuelcen_num = 0;

    bool operator==(const matcen_info&) const = default;
};

extern std::array<matcen_info, MAX_ROBOT_CENTERS> RobotCenters; // indexed by segment::matcen_num
extern int Num_robot_centers;

// The Capacity with which a robot maker starts at this difficulty.
fix matcen_full_capacity();

// Starts the segment's robot maker. Any other segment number is ignored.
void trigger_matcen(int segnum);

// One frame of a robot maker.
void robotmaker_proc(fuelcen& station);

// The steps of making a robot, which a machine also takes when another has decided on them: the flash and its sound;
// the robot itself, or null for an unknown type or a full table; and its turning to the player and materialising.
void show_robot_appearing(const segment& seg);
object* create_morph_robot(const segment& seg, const vms_vector& pos, int robot_type);
void launch_made_robot(object& robot, const fuelcen& station);

// At the start of a level, and when the player gets a new ship.
void init_all_matcens();
void disable_matcens();
