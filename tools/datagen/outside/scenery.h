// Paints the three pictures of a world: its ground, its heights and the planet in its sky.
#pragma once

#include "datagen/paint/image.h"

namespace datagen {

// The exit lies at the middle point of a height map, and faces its rising columns.
constexpr int HEIGHT_MAP_SIZE = 44;
constexpr int EXIT_GRID_POINT = HEIGHT_MAP_SIZE / 2;

enum class Ground { CRATERED, DUNES, CRACKED };
enum class PlanetKind { BANDED, RINGED, CLOUDY };

struct Scenery {
    Ground ground;
    Gradient soil;
    Gradient accent; // patches on the ground, or what shows in its cracks
    PlanetKind planet;
    Gradient planet_main;
    Gradient planet_second; // alternate bands and rings, or the land between the seas
};

Image paint_ground(const Scenery& scenery, std::uint32_t seed);
Image paint_planet(const Scenery& scenery, std::uint32_t seed);
Grid<std::uint8_t> make_height_map(std::uint32_t seed);

} // namespace datagen
