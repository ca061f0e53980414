/*
 * Tries seeds for each level until one yields a mine, then furnishes it; the mechanisms go in
 * before the light is baked, because doors block light.
 */
#include "datagen/levels/levels.h"

#include "datagen/levels/steps.h"

#include <stdexcept>

namespace datagen {

Level grow_level(const LevelPlan& plan)
{
    constexpr int SEEDS_PER_LEVEL = 500;
    for (int attempt = 0; attempt < SEEDS_PER_LEVEL; ++attempt) {
        // Each level has its own block of 500 seeds, tried in order: level 3 uses 1500 to 1999.
        Random random(static_cast<std::uint32_t>(plan.number * SEEDS_PER_LEVEL + attempt));
        if (std::optional<Mine> mine = lay_out(plan, random)) {
            install_mechanisms(*mine, plan, random);
            decorate(*mine, random);
            bake_light(*mine);
            populate(*mine, plan, random);
            mine->level.name = plan.name;
            return std::move(mine->level);
        }
    }
    throw std::runtime_error("no seed gives a mine for " + plan.file_name());
}

void add_levels(GameData& data)
{
    for (const LevelPlan& plan : campaign())
        add_file(data, plan.file_name(), write_level(grow_level(plan)));
}

} // namespace datagen
