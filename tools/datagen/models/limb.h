// A jointed model as a tree of limbs, and its conversion to the game's model record.
#pragma once

#include "datagen/models/solid.h"
#include "game/assets/robot_info.h"

namespace datagen::models {

// In degrees, with the directions of Solid's pitched, turned and banked.
struct Bend {
    int pitch = 0;
    int turn = 0;
    int bank = 0;
};

// How a joint moves away from the pose in which it is modelled, which is the alert one. A gunner's joints turn only
// 22 degrees a second, and it shoots only while the limb of its first gun is in the firing pose: keep those close.
struct Motion {
    Bend rest{};
    Bend fire{};
    Bend recoil{};
    Bend flinch{};
};

// The limb's solid, muzzles and limbs are given about its pivot, and the pivot about that of its parent.
struct Limb {
    Solid solid;
    Spot pivot{};
    Motion motion{};
    std::vector<Spot> muzzles{};
    std::vector<Limb> limbs{};

    Limb mirrored() const;
    Limb& with(const Limb& limb);
    Limb& with_pair(const Limb& limb);
};

// A point of the drawing lies at (point - origin) x scale in the game.
struct Placement {
    vms_vector origin;
    fix scale = FIX_ONE;
};

// For what is drawn in tenths of the game's unit.
constexpr Placement IN_TENTHS{{}, FIX_ONE / 10};

// Makes the model just fit a sphere: one about its own origin, or one about its middle.
Placement fitted(const Limb& body, fix radius);
Placement centred_and_fitted(const Limb& body, fix radius);

struct Gun {
    int submodel = 0;
    vms_vector point;
};

struct FinishedModel {
    polymodel model;           // lacks only first_texture
    std::vector<Sheet> sheets; // its textures
    std::vector<Gun> guns;
    ModelPoses poses{};
};

// Throws std::length_error for more limbs or points than the game can hold.
FinishedModel finish(const Limb& body, const Placement& placement);

} // namespace datagen::models
