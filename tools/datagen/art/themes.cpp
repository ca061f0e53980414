/*
 * Describes every theme as a list of surfaces, and paints one theme on request. The theme
 * functions share one layout: four natural surfaces come first, then five of metal, which take the
 * same Plating so that they look like parts of one installation. paint_theme picks the function
 * through a table and turns its surfaces into images. Position is all that ties a surface to its
 * role, so swapping two lines swaps two textures in the game.
 */
#include "datagen/art/themes.h"

#include "datagen/art/plating.h"
#include "datagen/art/rock.h"

namespace datagen {
namespace {

using ThemeSurfaces = std::array<Surface, ROLE_COUNT>;

// These two colour the crystals of ice and amethyst, where the rock beneath is already painted
// with ICE or AMETHYST.
constexpr Gradient FROST{{0x28588a, 0x5690bc, 0x96c8e8, 0xdaf6ff, 0xffffff}};
constexpr Gradient QUARTZ{{0x3a2052, 0x6020a0, 0x9850f0, 0xc090fc, 0xfff0ff}};

// Each theme takes its random seeds from a decade of its own, here 11 to 15, so no two stones here
// share a pattern by accident. In a Stone the numbers are tone, gloss and seed: the first wall
// lies at 0.47 on GREY with a gloss of 0.06 and seed 11.
ThemeSurfaces basalt()
{
    // A gradient followed by a number in brackets is a single colour taken from that place on it,
    // while STEEL is handed over whole.
    const Plating steel{STEEL, 0.5F, BRASS(0.74F), CYAN_LIGHT, UMBER(0.25F), 0.4F, 10};
    return {crags({GREY, 0.47F, 0.06F, 11}, {3, 4}),
            with_ore(crags({GREY, 0.4F, 0.06F, 12}, {5, 2}), ICE, 13),
            rubble({UMBER, 0.52F, 0.04F, 14}),
            pitted_rock({GREY, 0.38F, 0.04F, 15}),
            bulkhead(steel),
            pipe_run(steel),
            tread_plate(steel),
            coffers(steel),
            striped_ribs(steel)};
}

// The same crags serve as columns or slabs by frequency alone: {2, 6} here against {5, 2} in
// basalt.
ThemeSurfaces sandstone()
{
    const Plating brass{UMBER, 0.62F, RUST(0.66F), FIRE, SANDSTONE(0.3F), 0.55F, 20};
    return {strata({SANDSTONE, 0.62F, 0.03F, 21}),
            with_ore(crags({SANDSTONE, 0.46F, 0.04F, 22}, {2, 6}), BRASS, 23),
            rippled_sand({SANDSTONE, 0.72F, 0.02F, 24}),
            pitted_rock({SANDSTONE, 0.46F, 0.03F, 25}),
            riveted_plates(brass),
            vent_bank(brass),
            deck_grating(brass),
            cross_beams(brass),
            girder(brass)};
}

// The embers are limited by height, and the limit differs: -1.3 keeps them to the deepest places
// of the first wall, while -0.7 and -0.6 let them climb higher on the two surfaces after it.
ThemeSurfaces magma()
{
    const Plating iron{GREY, 0.36F, RED_LIGHT(0.3F), FIRE, RUST(0.15F), 0.55F, 30};
    return {with_embers(crags({UMBER, 0.33F, 0.12F, 31}, {5, 2}), FIRE, -1.3F),
            with_embers(crags({UMBER, 0.27F, 0.12F, 32}, {3, 4}), FIRE, -0.7F),
            with_embers(cracked_ground({GREY, 0.25F, 0.08F, 33}), FIRE, -0.6F),
            pitted_rock({UMBER, 0.27F, 0.1F, 34}),
            bulkhead(iron),
            switchgear(iron),
            deck_grating(iron),
            coffers(iron),
            light_channels(iron)};
}

ThemeSurfaces rust()
{
    const Plating corroded{STEEL, 0.46F, VERDIGRIS(0.6F), YELLOW_LIGHT, RUST(0.52F), 1.3F, 40};
    return {crags({RUST, 0.6F, 0.04F, 41}, {2, 6}),
            strata({RUST, 0.56F, 0.04F, 42}),
            cracked_ground({RUST, 0.68F, 0.02F, 43}),
            rubble({RUST, 0.42F, 0.04F, 44}),
            corrugated_sheet(corroded),
            pipe_run(corroded),
            tread_plate(corroded),
            cross_beams(corroded),
            girder(corroded)};
}

// Growth takes a tone, then the share to be covered, then a seed that differs from the seed of the
// rock below: 0.46 of the first wall, 0.6 of the rubble and 0.55 of the pitted rock.
ThemeSurfaces moss()
{
    const Plating copper{VERDIGRIS, 0.55F, BRASS(0.55F), GREEN_LIGHT, MOSS(0.22F), 0.7F, 50};
    return {with_growth(crags({UMBER, 0.5F, 0.1F, 51}, {3, 4}), MOSS, 0.42F, 0.46F, 52),
            with_crystals(crags({UMBER, 0.36F, 0.12F, 53}, {4, 4}), CYAN_LIGHT, 54),
            with_growth(rubble({UMBER, 0.45F, 0.1F, 55}), MOSS, 0.45F, 0.6F, 56),
            with_growth(pitted_rock({UMBER, 0.36F, 0.12F, 57}), MOSS, 0.28F, 0.55F, 58),
            riveted_plates(copper),
            switchgear(copper),
            honeycomb_deck(copper),
            coffers(copper),
            striped_ribs(copper)};
}

// Growth need not be a plant: here it lays ICE over grey rubble with a share of 0.68.
ThemeSurfaces ice()
{
    const Plating enamel{STEEL, 0.76F, ICE(0.35F), BLUE_LIGHT, ICE(0.62F), 0.6F, 60};
    return {glacier({ICE, 0.5F, 0.25F, 61}, {4, 2}),
            with_crystals(glacier({ICE, 0.4F, 0.3F, 62}, {3, 4}), FROST, 63),
            with_growth(rubble({STEEL, 0.5F, 0.1F, 64}), ICE, 0.8F, 0.68F, 65),
            glacier({ICE, 0.42F, 0.35F, 66}, {5, 6}),
            padded_panels(enamel),
            vent_bank(enamel),
            honeycomb_deck(enamel),
            cross_beams(enamel),
            light_channels(enamel)};
}

// The growth has seed 76 because 75 belongs to the glacier on the next line; a new seed should
// start at 77.
ThemeSurfaces amethyst()
{
    const Plating gunmetal{STEEL, 0.38F, AMETHYST(0.62F), VIOLET_LIGHT, AMETHYST(0.2F), 0.45F, 70};
    return {crags({AMETHYST, 0.5F, 0.2F, 71}, {4, 2}),
            with_crystals(crags({AMETHYST, 0.33F, 0.15F, 72}, {3, 4}), QUARTZ, 73),
            with_growth(rubble({STEEL, 0.4F, 0.1F, 74}), AMETHYST, 0.45F, 0.55F, 76),
            glacier({AMETHYST, 0.33F, 0.25F, 75}, {5, 6}),
            padded_panels(gunmetal),
            switchgear(gunmetal),
            honeycomb_deck(gunmetal),
            coffers(gunmetal),
            light_channels(gunmetal)};
}

// The two numbers after the stone are columns and rows: doubling both, from {2, 4} to {4, 8},
// gives blocks of half the width and height.
ThemeSurfaces foundry()
{
    const Plating machinery{GREY, 0.48F, RUST(0.78F), GREEN_LIGHT, UMBER(0.2F), 0.65F, 80};
    return {masonry({UMBER, 0.56F, 0.04F, 81}, 2, 4),
            with_growth(masonry({RUST, 0.5F, 0.04F, 82}, 4, 8), UMBER, 0.25F, 0.25F, 83),
            cracked_ground({UMBER, 0.48F, 0.04F, 84}),
            masonry({GREY, 0.34F, 0.04F, 85}, 2, 2),
            corrugated_sheet(machinery),
            pipe_run(machinery),
            deck_grating(machinery),
            cross_beams(machinery),
            girder(machinery)};
}

} // namespace

std::array<Image, ROLE_COUNT> paint_theme(Theme theme)
{
    // In the order of Theme. A list that is too short still compiles and leaves null pointers at
    // its end, which would then be called.
    constexpr std::array<ThemeSurfaces (*)(), THEME_COUNT> THEMES = {basalt, sandstone, magma,    rust,
                                                                     moss,   ice,       amethyst, foundry};
    std::array<Image, ROLE_COUNT> images;
    // The chosen function is called once and its temporary array lives until the end of this
    // statement. The images are written without a bounds check, which holds because both arrays
    // have ROLE_COUNT elements.
    std::ranges::transform(THEMES[static_cast<int>(theme)](), images.begin(), &Surface::lit);
    return images;
}

} // namespace datagen
