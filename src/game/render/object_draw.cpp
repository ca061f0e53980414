/*
 * Sends an object to the drawing code for its render type, between setting a blend mode and
 * restoring the normal one. Clip numbers are checked before a frame is looked up, with a
 * placeholder standing in for a bad one. Drawing also has effects on play and demos: robots drawn
 * as polygon models may be told of a shot, and what was drawn is recorded.
 */
#include "game/render/object_draw.h"

#include "engine/graphics/canvas.h"
#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "game/assets/clips.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/weapon_info.h"
#include "game/ports/demo.h"
#include "game/render/lighting.h"
#include "game/render/model_object.h"
#include "game/render/morph_object.h"
#include "game/render/object_bitmap.h"
#include "game/render/vclip_object.h"
#include "game/state/player_config.h"
#include "game/world/weapons/firing.h"

// player_colors picks a row by alt_textures minus 1, so the row number is not read from the object
// directly.
std::array<std::array<bitmap_index, SHIP_TEXTURE_SET_SIZE>, MAX_PLAYERS> multi_player_textures;

namespace {

constexpr int GLOWING_FADE_LEVEL = 7;
constexpr fix LINE_OF_FIRE_RADIUS = 4_fix; // in view space

bool is_glowing_powerup(int id)
{
    return id == POW_EXTRA_LIFE || id == POW_ENERGY || id == POW_SHIELD_BOOST || id == POW_CLOAK ||
           id == POW_INVULNERABILITY;
}

bool glows(const object& obj)
{
    // Proximity bombs share the render type of glowing weapon clips, so they are singled out to
    // stay solid.
    return obj.render_type == RT_LASER || (obj.render_type == RT_POWERUP && is_glowing_powerup(obj.id)) ||
           (obj.render_type == RT_WEAPON_VCLIP && obj.id != WEAPON_ID_PROXIMITY);
}

void set_alpha_effect(const object& obj)
{
    if (obj.render_type == RT_FIREBALL)
        gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_ADD);
    else if (glows(obj))
        gr_settransblend(GLOWING_FADE_LEVEL, CANVAS_BLEND_ADD_ALPHA);
}

bitmap_index current_frame(const vclip_info& clip)
{
    // The frame is checked against the size of the table, not against the number of frames that
    // the clip uses.
    if (!is_index_of(clip.vclip_num, Vclip) || !in_range(clip.framenum, MAX_VCLIP_FRAMES))
        return PLACEHOLDER_BITMAP;
    return Vclip[clip.vclip_num].frames[clip.framenum];
}

void draw_powerup(const object& powerup)
{
    draw_object_blob(powerup, current_frame(powerup.vclip_info));
}

void draw_hostage(const object& hostage)
{
    draw_object_tmap_rod(hostage, current_frame(hostage.vclip_info), true);
}

void Laser_render(const object& weapon)
{
    const weapon_info& type = Weapon_info[weapon.id];
    // Laser and polygon model types pass through without drawing; any type beyond the three named
    // here is an error.
    if (type.render_type == WEAPON_RENDER_BLOB)
        draw_object_blob(weapon, type.bitmap);
    else if (type.render_type != WEAPON_RENDER_LASER && type.render_type != WEAPON_RENDER_POLYMODEL)
        Error("Invalid weapon render type in Laser_render\n");
}

// A robot near the middle of the view learns of the shot that the player has just fired, and may dodge it.
void set_robot_location_info(object& robot)
{
    // A value of -1 means that no shot was fired this frame.
    if (Player_fired_laser_this_frame == -1)
        return;
    g3_point seen;
    // A point behind the eye can have a small x and y too, so it has to be ruled out before the
    // test below.
    if (g3_rotate_point(seen, robot.pos) & CC_BEHIND)
        return;
    // The bounds do not widen with distance: a robot at (3, -2, 80) is warned, one at (5, 0, 20)
    // is not.
    if (fix_abs(seen.x) < LINE_OF_FIRE_RADIUS && fix_abs(seen.y) < LINE_OF_FIRE_RADIUS) {
        robot.ai_info.danger_laser_num = static_cast<std::int16_t>(Player_fired_laser_this_frame);
        robot.ai_info.danger_laser_signature = Objects[Player_fired_laser_this_frame].signature;
    }
}

void draw_by_render_type(object& obj)
{
    switch (obj.render_type) {
    case RT_NONE:
        break;
    case RT_POLYOBJ:
        draw_polygon_object(obj);
        // Only robots that reach this branch are warned, so one still drawn as RT_MORPH is not.
        if (obj.type == OBJ_ROBOT)
            set_robot_location_info(obj);
        break;
    case RT_FIREBALL:
        draw_fireball(obj);
        break;
    case RT_LASER:
        Laser_render(obj);
        break;
    case RT_HOSTAGE:
        draw_hostage(obj);
        break;
    case RT_POWERUP:
        draw_powerup(obj);
        break;
    case RT_MORPH:
        draw_morph_object(obj, compute_object_light(obj));
        break;
    case RT_WEAPON_VCLIP:
        draw_weapon_vclip(obj);
        break;
    default:
        Error("Unknown render_type <%d>", obj.render_type);
    }
}

} // namespace

void render_object(object& obj)
{
    if (&obj == Viewer || obj.type == OBJ_NONE)
        return;
    if (PlayerCfg.AlphaEffects)
        set_alpha_effect(obj);
    draw_by_render_type(obj);
    // Runs even when no effect was set, since the drawing functions may have changed the blend
    // themselves.
    gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_NORMAL);
    if (obj.render_type != RT_NONE)
        newdemo_record_render_object(obj);
}

void draw_fireball(const object& fireball)
{
    // A fireball whose time has run out is skipped. Otherwise its id serves as the clip number.
    if (fireball.lifeleft > 0)
        draw_vclip_object(fireball, fireball.lifeleft, false, fireball.id);
}
