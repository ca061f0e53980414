/*
 * Writes the pictures of the worlds outside the mines, and the text files that set them out around
 * a level's exit. For one world, add_outside_worlds adds three pictures and then an exit file for
 * the levels of the same theme. Those levels share the pictures and differ in the positions that
 * exit_file draws. Pictures are seeded from the theme, positions from the level number.
 */
#include "datagen/outside/outside.h"

#include "datagen/formats/iff_writer.h"
#include "datagen/levels/campaign.h"
#include "datagen/outside/scenery.h"
#include "datagen/random.h"
#include "engine/util/strutil.h"

#include <array>
#include <string>
#include <string_view>

namespace datagen {
namespace {

// A mine lies on the world of the theme that it begins with.
struct World {
    Theme theme;
    std::string_view stem; // of its file names
    Scenery scenery;
};

// The inner braces follow the member order of Scenery: ground, soil, accent, planet and its two
// gradients. Basalt is thus grey ground with umber patches, under a cloudy planet with icy seas
// and mossy land.
constexpr auto WORLDS = std::to_array<World>({
    {Theme::BASALT, "basalt", {Ground::CRATERED, GREY, UMBER, PlanetKind::CLOUDY, ICE, MOSS}},
    {Theme::SANDSTONE, "sand", {Ground::DUNES, SANDSTONE, RUST, PlanetKind::RINGED, UMBER, SANDSTONE}},
    {Theme::MAGMA, "magma", {Ground::CRACKED, UMBER, FIRE, PlanetKind::BANDED, RUST, BRASS}},
    {Theme::RUST, "rust", {Ground::CRATERED, RUST, SANDSTONE, PlanetKind::BANDED, SANDSTONE, UMBER}},
    {Theme::MOSS, "moss", {Ground::DUNES, MOSS, UMBER, PlanetKind::RINGED, VERDIGRIS, STEEL}},
    {Theme::FOUNDRY, "slag", {Ground::CRATERED, STEEL, RUST, PlanetKind::CLOUDY, RUST, SANDSTONE}},
    {Theme::ICE, "ice", {Ground::CRACKED, ICE, WHITE_LIGHT, PlanetKind::RINGED, AMETHYST, ICE}},
    {Theme::AMETHYST, "violet", {Ground::CRACKED, AMETHYST, VIOLET_LIGHT, PlanetKind::BANDED, ICE, VERDIGRIS}},
});

std::string picture_name(const World& world, int picture)
{
    return std::string(world.stem) + std::to_string(picture) + ".bbm";
}

// The values end up in the file names: basalt1.bbm, basalt2.bbm and basalt3.bbm.
enum Picture { GROUND_PICTURE = 1, HEIGHT_PICTURE, PLANET_PICTURE };

void add_pictures(GameData& data, const World& world)
{
    const std::uint32_t seed = scramble(static_cast<std::uint32_t>(world.theme) + 1);
    add_iff(data, picture_name(world, GROUND_PICTURE), quantize(paint_ground(world.scenery, seed)));
    add_iff(data, picture_name(world, PLANET_PICTURE), quantize(paint_planet(world.scenery, seed)));
    // Heights skip quantize, since their bytes are altitudes and not colours to be matched.
    const Grid<std::uint8_t> heights = make_height_map(seed);
    add_file(data, picture_name(world, HEIGHT_PICTURE), write_iff({heights.width, heights.height, heights.cells, {}}));
}

// The camera looks back at the exit, so the planet hangs behind it, a little to the side away from the station.
std::string exit_file(const World& world, const LevelPlan& plan)
{
    Random random(static_cast<std::uint32_t>(plan.number));
    // Each draw has its own statement, as the order of evaluation among the arguments of a call is
    // not fixed.
    const int side = random.chance(50) ? 1 : -1;
    const int planet_heading = 180 + side * random.between(14, 26);
    const bool ringed = world.scenery.planet == PlanetKind::RINGED;
    // A ringed globe fills less of its picture, 0.26 against 0.48 in paint_planet. The extra 75
    // evens that out: 95 * 0.48 is about 46, and 170 * 0.26 about 44.
    const int planet_size = random.between(95, 112) + (ringed ? 75 : 0);
    const int planet_pitch = ringed ? -1 : 1;
    const int station_heading = side * random.between(25, 45);
    return string_printf("%s ; ground\n"
                         "%s ; heights\n"
                         "%d,%d ; column and row of the exit\n"
                         "0 ; its heading\n"
                         "%s ; planet\n"
                         "%d,%d ; its heading and elevation\n"
                         "%d ; its size\n"
                         "%d,20 ; heading and elevation of the station\n",
                         picture_name(world, GROUND_PICTURE).c_str(), picture_name(world, HEIGHT_PICTURE).c_str(),
                         EXIT_GRID_POINT, EXIT_GRID_POINT, picture_name(world, PLANET_PICTURE).c_str(), planet_heading,
                         planet_pitch, planet_size, station_heading);
}

} // namespace

void add_outside_worlds(GameData& data)
{
    for (const World& world : WORLDS) {
        add_pictures(data, world);
        // A theme that is absent from WORLDS would leave its levels without an exit file.
        for (const LevelPlan& plan : campaign()) {
            if (plan.theme == world.theme)
                add_text_file(data, change_filename_extension(plan.file_name(), "end"), exit_file(world, plan));
        }
    }
}

} // namespace datagen
