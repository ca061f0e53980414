/*
 * Works out an object's light and engine glow once, then picks one way to draw it: one texture
 * over the whole model, a cloak, a cored weapon or the plain model. Each way ends in draw_model,
 * which hands the object's pose and the Shading to draw_polygon_model. Where a path changes the
 * blend mode or the polygon renderer, which are global, it puts them back afterwards so that later
 * drawing is not affected. Cloaks take their stage from GameTime64 and share one flicker state.
 */
#include "game/render/model_object.h"

#include "engine/graphics/canvas.h"
#include "engine/util/bounds.h"
#include "game/assets/object_info.h"
#include "game/assets/polyobj.h"
#include "game/assets/robot_info.h"
#include "game/assets/textures.h"
#include "game/assets/weapon_info.h"
#include "game/render/lighting.h"
#include "game/render/object_draw.h"
#include "game/state/demo_state.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/world/robots/boss.h"

namespace {

constexpr g3_lrgb BRIGHT_PLAYERS_LIGHT{2_fix, 2_fix, 2_fix};
constexpr fix IDLE_GLOW = 0.2_fix;
constexpr fix FULL_GLOW_SPEED = 50_fix;
constexpr fix INNER_MODEL_RANGE = 2_fix; // times Simple_model_threshhold_scale

// The time that a cloak takes to close, and again to open.
constexpr fix SHIP_CLOAK_FADE = 2_fix;
constexpr fix ROBOT_CLOAK_FADE = 1_fix;
// Must be longer than ROBOT_CLOAK_FADE: with 10 seconds behind and 10 ahead, draw_cloaked_object
// lands in its flicker branch every time.
constexpr fix LASTING_CLOAK_MARGIN = 10_fix;

constexpr int CLOAKED_FADE_LEVEL = 28;
constexpr int FLICKER_LEVELS = 4;
constexpr int FLICKER_STEPS_PER_FADE = 12;

// Odd, and kept: all cloaked objects share it, so it runs faster when more are in view.
class CloakFlicker {
public:
    // A step is due every twelfth of fade_time, a sixth of a second for a ship's 2 seconds, and a
    // long frame takes several at once. That twelfth must not round down to zero, or the loop
    // would not end.
    int next_fade_level(fix fade_time)
    {
        for (timer_ -= FrameTime; timer_ < 0; timer_ += fade_time / FLICKER_STEPS_PER_FADE) {
            delta_ += direction_;
            // Turning round at both ends makes the level run 28, 27, 26, 25, 24 and back up again.
            if (delta_ == 0 || delta_ == FLICKER_LEVELS)
                direction_ = -direction_;
        }
        return CLOAKED_FADE_LEVEL - delta_;
    }

private:
    fix timer_ = 0;
    int delta_ = 0;
    int direction_ = 1;
};

CloakFlicker cloak_flicker;

struct Shading {
    g3_lrgb light;
    fix glow = 0;
};

fix engine_glow(const object& obj)
{
    if (obj.movement_type != MT_PHYSICS)
        return IDLE_GLOW;
    const physics_info& physics = obj.physics_info;
    // Only the local player's ship is judged by its thrust; other moving objects are judged by
    // their speed.
    const bool own_thrust = obj.type == OBJ_PLAYER && obj.id == Player_num && (physics.flags & PF_USES_THRUST);
    const fix effort = own_thrust ? fixdiv(vm_vec_mag_quick(physics.thrust), Player_ship->max_thrust)
                                  : fixdiv(vm_vec_mag_quick(physics.velocity), FULL_GLOW_SPEED);
    // A speed of 25 is an effort of 0.5, so the glow is 0.2 + 0.4 = 0.6. Full thrust, or a speed
    // of 50, gives 1.0.
    return IDLE_GLOW + effort * 4 / 5;
}

std::span<const bitmap_index> player_colors(const object& obj)
{
    // An alt_textures of 0 becomes -1, fails the index check and gives an empty span, so no
    // replacement set is passed on.
    const int set = obj.polyobj_info.alt_textures - 1;
    if (!is_index_of(set, multi_player_textures))
        return {};
    return multi_player_textures[set];
}

void draw_model(const object& obj, int model_num, const Shading& shading, std::span<const bitmap_index> textures)
{
    const polyobj_info& model = obj.polyobj_info;
    // The glow is passed as a span over the caller's Shading, not as a copy, so that Shading has
    // to outlive the call.
    draw_polygon_model(obj.pos, obj.orient, model.anim_angles, model_num, model.subobj_flags, shading.light,
                       std::span(&shading.glow, 1), textures);
}

void draw_in_one_texture(const object& obj, const Shading& shading)
{
    std::array<bitmap_index, MAX_MODEL_TEXTURES> textures;
    // Whichever texture slot the model asks for, it finds the override there. The caller has
    // already checked that tmap_override is an index of Textures.
    textures.fill(Textures[obj.polyobj_info.tmap_override]);
    draw_model(obj, obj.polyobj_info.model_num, shading, textures);
}

void draw_dimmed(const object& obj, const Shading& shading, fix scale)
{
    const g3_lrgb& light = shading.light;
    const Shading dimmed{{fixmul(light.r, scale), fixmul(light.g, scale), fixmul(light.b, scale)},
                         fixmul(shading.glow, scale)};
    draw_model(obj, obj.polyobj_info.model_num, dimmed, player_colors(obj));
}

void draw_as_shadow(const object& obj, const Shading& shading, int fade_level)
{
    gr_settransblend(fade_level, CANVAS_BLEND_NORMAL);
    // The renderer is swapped for the flat one during this model only. Without the restoring calls
    // below, whatever is drawn next would come out flat and faded too.
    g3_set_special_render(draw_tmap_flat);
    draw_model(obj, obj.polyobj_info.model_num, shading, {});
    g3_set_special_render(draw_tmap);
    gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_NORMAL);
}

// The model darkens to black, the black shape fades until it is barely seen, and at the end both are undone.
void draw_cloaked_object(const object& obj, const Shading& shading, fix64 start, fix64 end)
{
    const fix fade_time = obj.type == OBJ_PLAYER ? SHIP_CLOAK_FADE : ROBOT_CLOAK_FADE;
    const fix half = fade_time / 2;
    // For a ship, half is 1 second. At 0.25 seconds the light is scaled by 0.75; at 1.5 seconds
    // the fade level is 0.5 * 28 = 14. The end mirrors this: 1.5 seconds left gives 14 again, and
    // 0.25 left gives 0.75. The elapsed tests come first, so a cloak that is still closing is
    // never drawn as opening.
    const auto elapsed = static_cast<fix>(GameTime64 - start);
    const auto left = static_cast<fix>(end - GameTime64);

    if (elapsed < half)
        draw_dimmed(obj, shading, half - elapsed);
    else if (elapsed < fade_time)
        draw_as_shadow(obj, shading, fix_to_int((elapsed - half) * CLOAKED_FADE_LEVEL));
    else if (left > fade_time)
        draw_as_shadow(obj, shading, cloak_flicker.next_fade_level(fade_time));
    else if (left > half)
        draw_as_shadow(obj, shading, fix_to_int((left - half) * CLOAKED_FADE_LEVEL));
    else
        draw_dimmed(obj, shading, half - left);
}

void draw_cloaked_robot(const object& robot, const Shading& shading)
{
    // A demo tells whether the boss is cloaked, but not since when.
    if (Robot_info[robot.id].boss_flag && Newdemo_state != ND_STATE_PLAYBACK)
        draw_cloaked_object(robot, shading, Boss_cloak_start_time, Boss_cloak_end_time);
    else
        draw_cloaked_object(robot, shading, GameTime64 - LASTING_CLOAK_MARGIN, GameTime64 + LASTING_CLOAK_MARGIN);
}

// A bolt with a bright core, which shines through its outer model.
void draw_cored_weapon(const object& weapon, const Shading& shading)
{
    gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_ADD_ALPHA);
    // The core is a separate model, drawn before the outer one and left out when the viewer is too
    // far away.
    if (vm_vec_dist_quick(Viewer->pos, weapon.pos) < Simple_model_threshhold_scale * INNER_MODEL_RANGE)
        draw_model(weapon, Weapon_info[weapon.id].model_num_inner, shading, player_colors(weapon));
    draw_model(weapon, weapon.polyobj_info.model_num, shading, player_colors(weapon));
    gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_NORMAL);
}

bool is_cloaked_ship(const object& obj)
{
    // The index check has to stand before the read of Players, since the id is used as a
    // subscript.
    return obj.type == OBJ_PLAYER && is_index_of(obj.id, Players) && (Players[obj.id].flags & PLAYER_FLAGS_CLOAKED);
}

} // namespace

void draw_polygon_object(const object& obj)
{
    Shading shading{compute_object_light(obj), engine_glow(obj)};
    // In such a game this replaces the light of every polygon object drawn here, not only of
    // ships; the glow stays as computed.
    if (is_multiplayer() && Netgame.BrightPlayers)
        shading.light = BRIGHT_PLAYERS_LIGHT;

    // The order decides: an object with a valid override texture is drawn plainly in it even while
    // cloaked.
    if (is_index_of(obj.polyobj_info.tmap_override, Textures))
        draw_in_one_texture(obj, shading);
    else if (is_cloaked_ship(obj))
        draw_cloaked_object(obj, shading, Players[obj.id].cloak_time, Players[obj.id].cloak_time + CLOAK_TIME_MAX);
    else if (obj.type == OBJ_ROBOT && obj.ai_info.cloaked)
        draw_cloaked_robot(obj, shading);
    else if (obj.type == OBJ_WEAPON && Weapon_info[obj.id].model_num_inner >= 0)
        draw_cored_weapon(obj, shading);
    else
        draw_model(obj, obj.polyobj_info.model_num, shading, player_colors(obj));
}
