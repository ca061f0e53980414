#include "game/render/preload.h"

#include "engine/graphics/gl/texture.h"
#include "engine/os/memory_usage.h"
#include "engine/util/bounds.h"
#include "game/assets/clip_ids.h"
#include "game/assets/game_tables.h"
#include "game/assets/model_ids.h"
#include "game/assets/piggy.h"
#include "game/assets/polyobj.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/weapon_ids.h"
#include "game/render/side_textures.h"
#include "game/state/game_clock.h"
#include "game/world/mine/effects.h"
#include "game/world/mine/segment.h"
#include "game/world/objects/object.h"

#include <algorithm>

// Most numbers here come from the level file, so each function passes over one that its table lacks.
namespace {

void upload(bitmap_index bitmap)
{
    ogl_loadbmtexture(resident_bitmap(bitmap));
}

void ogl_cache_vclipn_textures(int clip)
{
    if (is_index_of(clip, Vclip))
        std::ranges::for_each(Vclip[clip].used_frames(), upload);
}

void ogl_cache_polymodel_textures(int model_num)
{
    if (!in_range(model_num, N_polygon_models))
        return;
    const polymodel& model = Polygon_models[model_num];
    for (int i = 0; i < model.n_textures; ++i) {
        filter_blueship_wing = model_num == MODEL_PLAYER_SHIP && i == SHIP_TEXTURE_WINGS;
        upload(model_texture(model, i));
    }
    filter_blueship_wing = false;
}

void ogl_cache_weapon_textures(int type)
{
    if (!is_index_of(type, Weapon_info))
        return;
    const weapon_info& weapon = Weapon_info[type];
    for (const std::int8_t clip : {weapon.flash_vclip, weapon.robot_hit_vclip, weapon.wall_hit_vclip})
        ogl_cache_vclipn_textures(clip);
    if (weapon.render_type == WEAPON_RENDER_VCLIP) {
        ogl_cache_vclipn_textures(weapon.weapon_vclip);
    } else if (weapon.render_type == WEAPON_RENDER_POLYMODEL) {
        ogl_cache_polymodel_textures(weapon.model_num);
        ogl_cache_polymodel_textures(weapon.model_num_inner);
    }
}

void cache_walls_as_they_are()
{
    for (const segment& seg : level_segments()) {
        for (const side& s : seg.sides) {
            if (!in_range(s.tmap_num, NumTextures))
                continue;
            const SideBitmaps bitmaps = side_bitmaps(s);
            if (bitmaps.overlay)
                ogl_loadbmtexture(*bitmaps.overlay);
            ogl_loadbmtexture(*bitmaps.base);
        }
    }
}

// Odd, and kept: without any animated texture, the walls are left until they are seen.
void cache_walls_in_every_frame()
{
    int longest = 0;
    for (const eclip& effect : used_effects()) {
        ogl_cache_vclipn_textures(effect.dest_vclip);
        if (effect.changes_a_texture())
            longest = std::max(longest, effect.vc.num_frames);
    }
    for (int frame = 0; frame < longest; ++frame) {
        for (eclip& effect : used_effects()) {
            if (effect.changes_a_texture())
                effect.time_left = FrameTime - 1; // runs out in the next step, however long the last frame was
        }
        do_special_effects();
        cache_walls_as_they_are();
    }
    reset_special_effects();
    init_special_effects();
}

// -1 for none.
int weapon_of_powerup(int powerup)
{
    switch (powerup) {
    case POW_VULCAN:
    case POW_HOMING_1: // odd, and kept
    case POW_HOMING_4:
        return WEAPON_ID_VULCAN;
    case POW_SPREADFIRE:
        return WEAPON_ID_SPREADFIRE;
    case POW_PLASMA:
        return WEAPON_ID_PLASMA;
    case POW_FUSION:
        return WEAPON_ID_FUSION;
    case POW_PROXIMITY:
        return WEAPON_ID_PROXIMITY;
    case POW_SMART:
        return WEAPON_ID_SMART;
    case POW_MEGA:
        return WEAPON_ID_MEGA;
    default:
        return -1;
    }
}

void cache_model_object(const object& obj)
{
    if (obj.type == OBJ_ROBOT && is_index_of(obj.id, Robot_info)) {
        const robot_info& robot = Robot_info[obj.id];
        ogl_cache_vclipn_textures(robot.exp1_vclip_num);
        ogl_cache_vclipn_textures(robot.exp2_vclip_num);
        ogl_cache_weapon_textures(robot.weapon_type);
    }
    if (is_index_of(obj.polyobj_info.tmap_override, Textures))
        upload(Textures[obj.polyobj_info.tmap_override]);
    else
        ogl_cache_polymodel_textures(obj.polyobj_info.model_num);
}

void cache_object(const object& obj)
{
    if (obj.render_type == RT_POWERUP) {
        ogl_cache_vclipn_textures(obj.vclip_info.vclip_num);
        ogl_cache_weapon_textures(weapon_of_powerup(obj.id));
    } else if (obj.render_type == RT_POLYOBJ) {
        cache_model_object(obj);
    }
}

} // namespace

void ogl_cache_level_textures()
{
    // The work buffer keeps the megabytes that a full-screen menu picture filled. Given up, it grows again only as far
    // as the level's small textures need, and they take the old pages; it is reserved in full after them.
    ogl_close_pixel_buffers();
    ogl_reset_texture_usage();
    cache_walls_in_every_frame();
    for (const int weapon : {WEAPON_ID_LASER_1, WEAPON_ID_CONCUSSION, WEAPON_ID_FLARE})
        ogl_cache_weapon_textures(weapon);
    ogl_cache_vclipn_textures(VCLIP_SHIP_APPEARS);
    ogl_cache_vclipn_textures(VCLIP_POWERUP_FLASH);
    ogl_cache_polymodel_textures(Player_ship->model_num);
    ogl_cache_vclipn_textures(Player_ship->expl_vclip_num);
    std::ranges::for_each(object_slots(), cache_object);
    r_cachedtexcount = r_texcount;
    ogl_reserve_pixel_buffers();
    // What the menus and the loading freed and the textures did not take would otherwise stay with the process.
    os::give_back_freed_memory();
}
