// The built-in mission at a glance: what each of its 27 levels and 3 secret ones is called, looks like and holds.
#pragma once

#include "datagen/catalogue/robots.h"
#include "datagen/catalogue/textures.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace datagen {

struct LevelPlan {
    int number; // negative for a secret level
    std::string_view name;
    Theme theme;
    Theme deep_theme; // beyond the second locked door, and around the reactor
    int cells;        // roughly
    int stage;        // the normal level whose robots and weapons it has
    bool secret_exit = false;
    std::optional<robot_type> boss = std::nullopt;

    int key_count() const { return stage == 1 ? 1 : stage <= 4 ? 2 : 3; }
    bool has_lava() const { return stage > 2 && theme != Theme::ICE; }
    std::string file_name() const;
};

std::span<const LevelPlan> campaign();

} // namespace datagen
