/*
 * Works out how much light an object gives off, and in what colour. The object's type decides the
 * intensity; its render type decides which bitmaps or palette entry supply the colour. The colour
 * functions return plain sums over bitmaps, since only the ratio between the channels counts: the
 * last step scales them so that their average matches the intensity. Where coloured light is off,
 * or the object is of a kind that stays white, the intensity goes into all three channels
 * unchanged.
 */
#include "game/render/light_emission.h"

#include "engine/graphics/interp.h"
#include "engine/graphics/palette.h"
#include "engine/util/bounds.h"
#include "game/assets/clips.h"
#include "game/assets/object_info.h"
#include "game/assets/piggy.h"
#include "game/assets/polyobj.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/weapon_ids.h"
#include "game/assets/weapon_info.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/state/player_config.h"
#include "game/world/objects/object.h"

#include <algorithm>

namespace {

constexpr fix ROBOT_LIGHT = 0.5_fix;
constexpr fix DEBRIS_LIGHT = 0.25_fix;
// With SHIP_LIGHT on top, a ship at rest still gives 2.5.
constexpr fix LEAST_SHIP_THRUST_LIGHT = 2_fix;
constexpr fix SHIP_LIGHT = 0.5_fix;
constexpr fix FIREBALL_FADE_TIME = 4_fix;

// Mixed with the clock, so that flares do not flicker in step.
constexpr std::array<fix, 16> Obj_light_xlate{0x1234, 0x3321, 0x2468, 0x1735, 0x0123, 0x19af, 0x3f03, 0x232a,
                                              0x2123, 0x39af, 0x0f03, 0x132a, 0x3123, 0x29af, 0x1f03, 0x032a};
// Limits the flicker to the low 14 bits, so it is never negative, even when the clock loses its
// upper half in the cast to fix.
constexpr fix FLICKER_MASK = 0x3fff;

using ColorSums = std::array<int, 3>;
// Equal channels are all that matters here; the final scaling removes the 255.
constexpr ColorSums WHITE{255, 255, 255};

// In its last four seconds a fireball fades by the life left over the clip's play time: for a clip
// of two seconds, half a second left gives a quarter of the clip's light.
fix fireball_light(const object& fireball)
{
    if (!is_index_of(fireball.id, Vclip))
        return 0;
    const vclip& clip = Vclip[fireball.id];
    if (fireball.lifeleft < FIREBALL_FADE_TIME)
        return fixmul(fixdiv(fireball.lifeleft, clip.play_time), clip.light_value);
    return clip.light_value;
}

// By the thrust that would keep the ship at its speed, since that of other players' ships is not known.
fix ship_light(const physics_info& physics)
{
    // For example, mass 4 and drag 0.2 give 4 * 0.2 / 0.8 = 1, so at speed 20 the thrust is 20 and
    // the light 20 / 4 + 0.5 = 5.5.
    const fix thrust_per_speed = fixmuldiv(physics.mass, physics.drag, FIX_ONE - physics.drag);
    const fix thrust = vm_vec_mag_quick(vm_vec_copy_scale(physics.velocity, thrust_per_speed));
    return std::max(thrust / 4, LEAST_SHIP_THRUST_LIGHT) + SHIP_LIGHT;
}

fix weapon_light(const object& weapon)
{
    const fix light = Weapon_info[weapon.id].light;
    if (weapon.id != WEAPON_ID_FLARE)
        return light;
    // Flares whose object numbers differ by a multiple of 16 share a pattern.
    const fix pattern = Obj_light_xlate[object_number(weapon) % Obj_light_xlate.size()];
    // The life left caps the steady part, so a flare dims as it burns out, while the flicker on
    // top keeps its full size to the end.
    return (std::min(light, weapon.lifeleft) + ((pattern ^ static_cast<fix>(GameTime64)) & FLICKER_MASK)) * 2;
}

fix intensity_of(const object& obj)
{
    switch (obj.type) {
    case OBJ_FIREBALL:
        return fireball_light(obj);
    case OBJ_ROBOT:
        return ROBOT_LIGHT;
    case OBJ_PLAYER:
        return ship_light(obj.physics_info);
    case OBJ_WEAPON:
        return weapon_light(obj);
    case OBJ_POWERUP:
        return Powerup_info[obj.id].light;
    case OBJ_DEBRIS:
        return DEBRIS_LIGHT;
    case OBJ_LIGHT:
        return obj.light_info.intensity;
    default:
        return 0;
    }
}

// In a multiplayer game the host's setting counts as well as the pilot's. Ships, robots, debris
// and lights stay white in any case, as do the powerups that are not listed.
bool casts_colored_light(const object& obj)
{
    constexpr std::array COLORED_POWERUPS{POW_EXTRA_LIFE, POW_ENERGY,   POW_SHIELD_BOOST, POW_KEY_BLUE,
                                          POW_KEY_RED,    POW_KEY_GOLD, POW_CLOAK,        POW_INVULNERABILITY};
    if (!PlayerCfg.DynLightColor || (is_multiplayer() && !Netgame.AllowColoredLighting))
        return false;
    if (obj.type == OBJ_POWERUP)
        return std::ranges::count(COLORED_POWERUPS, powerup_id{obj.id}) != 0;
    return obj.type == OBJ_WEAPON || obj.type == OBJ_FIREBALL;
}

void add_color(ColorSums& sums, bitmap_index bitmap)
{
    const gr_bm& bm = resident_bitmap(bitmap);
    for (std::size_t channel = 0; channel < sums.size(); ++channel)
        sums[channel] += bm.avg_color_rgb[channel];
}

// A clip number out of range leaves the sums at zero, which compute_light_emission turns into
// white.
ColorSums clip_color(int vclip_num)
{
    ColorSums sums{};
    if (is_index_of(vclip_num, Vclip)) {
        for (const bitmap_index frame : Vclip[vclip_num].used_frames())
            add_color(sums, frame);
    }
    return sums;
}

ColorSums model_color(int model_num)
{
    if (!is_index_of(model_num, Polygon_models) || Polygon_models[model_num].model_data.empty())
        return WHITE;
    const polymodel& model = Polygon_models[model_num];
    // A model without textures takes its colour from the palette. Entry 0 counts as no colour and
    // gives white.
    if (model.n_textures == 0) {
        const auto color = static_cast<std::uint8_t>(g3_poly_get_color({model.model_data}));
        const auto [r, g, b] = gr_current_pal[color];
        return color == 0 ? WHITE : ColorSums{r, g, b};
    }
    ColorSums sums{};
    for (int i = 0; i < model.n_textures; ++i)
        add_color(sums, model_texture(model, i));
    return sums;
}

ColorSums color_of(const object& obj)
{
    switch (obj.render_type) {
    case RT_NONE:
        return WHITE;
    case RT_POLYOBJ:
        return model_color(obj.polyobj_info.model_num);
    case RT_LASER:
        return resident_bitmap(Weapon_info[obj.id].bitmap).avg_color_rgb;
    case RT_POWERUP:
        return clip_color(obj.vclip_info.vclip_num);
    case RT_WEAPON_VCLIP:
        return clip_color(Weapon_info[obj.id].weapon_vclip);
    // For the other render types the object's id is itself the clip number, as it is for a
    // fireball in fireball_light.
    default:
        return clip_color(obj.id);
    }
}

} // namespace

g3_lrgb compute_light_emission(const object& obj)
{
    const fix intensity = intensity_of(obj);
    if (!casts_colored_light(obj))
        return {intensity, intensity, intensity};

    ColorSums color = color_of(obj);
    // Black bitmaps and missing clips would otherwise make the division below one by zero.
    if (std::ranges::max(color) <= 0)
        color = WHITE;
    // Coloured light is never weaker than FIX_ONE on average. Sums of 200, 100 and 0 with an
    // intensity of 2 give a scale of 6 / 300 = 0.02, and so the channels 4, 2 and 0, whose average
    // is 2 again.
    const double scale = 3.0 * std::max(intensity, FIX_ONE) / (color[0] + color[1] + color[2]);
    return {static_cast<fix>(color[0] * scale), static_cast<fix>(color[1] * scale), static_cast<fix>(color[2] * scale)};
}
