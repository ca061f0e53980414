#include "game/render/ship_colors.h"

#include "engine/util/error.h"
#include "game/assets/polyobj.h"
#include "game/assets/textures.h"
#include "game/render/object_draw.h"

namespace {

// Of the ship model's textures.
constexpr int MISSILE_TEXTURE = 4;
constexpr int HULL_TEXTURE = 5;
constexpr int TEXTURES_PER_COLOR = 2;

bitmap_index texture_in_slot(int slot)
{
    return ObjBitmaps[ObjBitmapPtrs[slot]];
}

} // namespace

void fill_ship_texture_set(int set, const polymodel& model, ShipColors colors)
{
    if (model.n_textures > SHIP_TEXTURE_SET_SIZE)
        Error("Too many player ship textures!\n");

    auto& textures = multi_player_textures[set - 1];
    for (int i = 0; i < model.n_textures; ++i)
        textures[i] = model_texture(model, i);

    // The list of colours begins with the second; the first is the model's own pair, just before it.
    const int first_color = First_multi_bitmap_num - TEXTURES_PER_COLOR;
    if (first_color >= 0) {
        textures[MISSILE_TEXTURE] = texture_in_slot(first_color + TEXTURES_PER_COLOR * colors.missiles);
        textures[HULL_TEXTURE] = texture_in_slot(first_color + TEXTURES_PER_COLOR * colors.hull + 1);
    }
}
