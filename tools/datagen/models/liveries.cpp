#include "datagen/models/liveries.h"

#include "datagen/art/fittings.h"
#include "datagen/formats/rle_writer.h"
#include "datagen/palette.h"

namespace datagen::models {
namespace {

constexpr std::array<Color, 8> PLAYER_COLORS{rgb(0x2068fc), rgb(0xe00000), rgb(0x00c000), rgb(0xe818e8),
                                             rgb(0xfc8000), rgb(0xc09050), rgb(0x80b868), rgb(0xf0f000)};
// The game can repaint these two, and finds their textures by the bytes of their coding.
constexpr int TAN_TURNED_DARK = 5;
constexpr int GREEN_TURNED_PALE = 6;

// The game repaints by hue, so all that is not in the player's colour has to be a pure grey.
struct Livery {
    Image relief; // in greys
    Shape colored;
};

Surface grey_plate()
{
    Surface plate = wall_surface({GREY(0.3F)}, 0, Edges::CLAMP);
    plate.plate(centred_box(31, 1), {GREY(0.95F)}, 1);
    return plate;
}

Livery gun_livery()
{
    Surface plate = grey_plate();
    plate.plate(column(9, 10.5F) | column(53.5F, 55), {GREY(0.35F)}, 0);
    return {plate.lit(), column(10, 54)};
}

// The stripe and the slanted patch lie where the game tints the first player's wings.
Livery wing_livery()
{
    Surface plate = grey_plate();
    plate.plate(band(7, 8.5F) | band(30, 31.2F) | (column(31.4F, 32.6F) & band(8, 30)), {GREY(0.4F)}, 0);
    const Shape patch = polygon({{28, 36}, {58, 36}, {24, 59}, {8, 59}});
    return {plate.lit(), centred_box(40) - patch - band(2, 7)};
}

IndexedImage painted(const Livery& livery, Color color)
{
    return make_grid(livery.relief.width, livery.relief.height, [&](int x, int y) {
        const float shade = saturate(livery.relief.at(x, y).color.g) * PALETTE_MAX_VALUE;
        if (livery.colored.distance(point(x, y) + Vec2{0.5F, 0.5F}) < 0)
            return nearest_index(floor_int(color.r * shade), floor_int(color.g * shade), floor_int(color.b * shade));
        const int grey = floor_int(shade / 2) * 2; // the palette has every second one
        return nearest_index(grey, grey, grey);
    });
}

int add_coded(GameData& data, const std::string& name, const IndexedImage& image, RleBlock block)
{
    const bitmap_index bitmap = add_bitmap(data, name, image, BMF_RLE);
    data.pig.bitmaps.back().coded = std::move(block.bytes);
    return add_object_bitmap(data, bitmap);
}

} // namespace

std::vector<int> add_liveries(GameData& data)
{
    const Livery gun = gun_livery();
    const Livery wing = wing_livery();
    std::vector<int> entries;
    for (int color = 0; color < std::ssize(PLAYER_COLORS); ++color) {
        const IndexedImage guns = painted(gun, PLAYER_COLORS[color]);
        const IndexedImage wings = painted(wing, PLAYER_COLORS[color]);
        RleBlock coded_guns = write_rle(guns.cells, guns.width);
        RleBlock coded_wings = write_rle(wings.cells, wings.width);
        if (color == TAN_TURNED_DARK || color == GREEN_TURNED_PALE) {
            const bool dark = color == TAN_TURNED_DARK;
            coded_guns = write_rle_ship_tex1(guns.cells, dark ? blackship_tex1 : whiteship_tex1);
            coded_wings = write_rle_ship_tex2(wings.cells, dark ? blackship_tex2 : whiteship_tex2);
        }
        entries.push_back(add_coded(data, "shipgun" + std::to_string(color), guns, coded_guns));
        entries.push_back(add_coded(data, "shipwng" + std::to_string(color), wings, coded_wings));
    }
    return entries;
}

} // namespace datagen::models
