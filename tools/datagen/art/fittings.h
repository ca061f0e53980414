// The small things that walls, doors and signs have in common: bolts, slats, warning stripes and symbols.
#pragma once

#include "datagen/paint/surface.h"
#include "game/assets/textures.h"

namespace datagen {

constexpr float TILE = WALL_TEXTURE_SIZE;
constexpr Vec2 TILE_CENTRE{TILE / 2, TILE / 2};

constexpr Finish RECESS{GREY(0.07F), 0};

constexpr Finish metal(const Gradient& colors, float tone)
{
    return {colors(tone), 0.35F};
}

// A surface of the size of a wall texture.
Surface wall_surface(const Finish& finish, float height = 0, Edges edges = Edges::TILE);

// The same with nothing on it yet, for overlays and grates.
Surface clear_surface();

// A square about the middle of the tile.
Shape centred_box(float half_side, float corner_radius = 0);

// Strips without ends, so that no bevel shows where tiles meet.
Shape band(float top, float bottom);
Shape column(float left, float right);

void add_bolt(Surface& surface, Vec2 centre);
void add_corner_bolts(Surface& surface, Vec2 low, Vec2 high, float inset);

// Slats across a dark opening.
void add_louvre(Surface& surface, Vec2 low, Vec2 high, const Finish& finish);

// Diagonal stripes of the colour and black, which repeat every 16 pixels.
void add_stripes(Surface& surface, const Shape& area, Color color);

// Symbols, about the origin and reaching about 1 from it.
Shape lightning_symbol();
Shape arrow_symbol();
Shape atom_symbol();
Shape person_symbol();
Shape exclamation_symbol();
Shape exit_lettering();

// Each key colour has a shape too, so that doors and keys can be matched without telling colours apart.
struct KeyStyle {
    Gradient colors;
    int sides;
    float first_corner_turns;
};
constexpr KeyStyle BLUE_KEY{BLUE_LIGHT, 16, 0};
constexpr KeyStyle GOLD_KEY{YELLOW_LIGHT, 4, 0};
constexpr KeyStyle RED_KEY{RED_LIGHT, 3, -0.25F};

Shape placed(const Shape& symbol, Vec2 centre, float size);

} // namespace datagen
