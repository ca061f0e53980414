// The robot types, and the poses that their joints take in each animation state.
#pragma once

#include "engine/fixmath/vecmat.h"
#include "game/assets/per_difficulty.h"
#include "game/assets/polymodel.h"

#include <array>
#include <cstdint>
#include <span>

constexpr int MAX_ROBOT_TYPES = 30;
constexpr int MAX_ROBOT_JOINTS = 600;
constexpr int MAX_GUNS = 8;

enum robot_anim_state { AS_REST, AS_ALERT, AS_FIRE, AS_RECOIL, AS_FLINCH };
constexpr int N_ANIM_STATES = 5;

// Values of robot_info::boss_flag.
constexpr int BOSS_TELEPORTS = 1;
constexpr int BOSS_GATES_ROBOTS = 2;

// The object types that robot_info::contains_type can name.
constexpr std::uint8_t CONTAINS_ROBOTS = 2;
constexpr std::uint8_t CONTAINS_POWERUPS = 7;

// The robot types that a gating boss can summon.
constexpr std::array<int, 13> super_boss_gate_type_list{0, 1, 8, 9, 10, 11, 12, 15, 16, 18, 19, 20, 22};

constexpr int ROBOT_INFO_MARKER = 0xABCD;

struct jointpos {
    std::int16_t jointnum = 0; // a submodel
    vms_angvec angles;

    bool operator==(const jointpos&) const = default;
};

// A run of Robot_joints.
struct jointlist {
    std::int16_t n_joints = 0;
    std::int16_t offset = 0;

    bool operator==(const jointlist&) const = default;
};

struct robot_info {
    int model_num = -1; // -1 for a type that this edition of the data lacks
    int n_guns = 0;
    std::array<vms_vector, MAX_GUNS> gun_points; // each in the frame of its submodel
    std::array<std::uint8_t, MAX_GUNS> gun_submodels{};
    std::int16_t exp1_vclip_num = -1; // when hit
    std::int16_t exp1_sound_num = -1;
    std::int16_t exp2_vclip_num = -1; // when destroyed
    std::int16_t exp2_sound_num = -1;
    std::int16_t weapon_type = 0;
    std::uint8_t contains_id = 0; // what it drops
    std::uint8_t contains_count = 0;
    std::uint8_t contains_prob = 0; // in sixteenths
    std::uint8_t contains_type = 0; // an object type
    int score_value = 0;
    fix lighting = 0;
    fix strength = 0;
    fix mass = 0;
    fix drag = 0;
    PerDifficulty<fix> field_of_view{}; // as a cosine
    PerDifficulty<fix> firing_wait{};
    PerDifficulty<fix> turn_time{};
    PerDifficulty<fix> max_speed{};
    PerDifficulty<fix> circle_distance{};
    PerDifficulty<std::int8_t> rapidfire_count{};
    PerDifficulty<std::int8_t> evade_speed{};
    std::int8_t cloak_type = 0;
    std::int8_t attack_type = 0; // nonzero: claws instead of firing
    std::int8_t boss_flag = 0;
    std::uint8_t see_sound = 0;
    std::uint8_t attack_sound = 0;
    std::uint8_t claw_sound = 0;
    std::array<std::array<jointlist, N_ANIM_STATES>, MAX_GUNS + 1> anim_states; // by gun; slot n_guns is the body
    int always_0xabcd = ROBOT_INFO_MARKER;

    bool operator==(const robot_info&) const = default;
};

extern std::array<robot_info, MAX_ROBOT_TYPES> Robot_info;
extern int N_robot_types;

extern std::array<jointpos, MAX_ROBOT_JOINTS> Robot_joints;
extern int N_robot_joints;

// The angles of every submodel in every animation state.
using ModelPoses = std::array<PerSubmodel<vms_angvec>, N_ANIM_STATES>;

// Shares the model's joints out among the robot's guns and its body, and appends their poses to a joint table of
// which joints_used entries are taken. False when the table is too small.
[[nodiscard]] bool robot_set_angles(robot_info& robot, const polymodel& model, const ModelPoses& poses,
                                    std::span<jointpos> joints, int& joints_used);
