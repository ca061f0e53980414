/*
 * Follows every reference from the level's segments, walls and type tables down to single bitmaps,
 * and makes each one resident. Segments lead to sides, objects and robot makers; these lead to
 * effects, models, weapons and clips, whose frames are loaded at the end of the chain. Powerups,
 * weapons and gauges are then taken from their tables, whether or not the level has placed them.
 * The cache has to be emptied before the walk begins.
 */
#include "game/render/paging.h"

#include "engine/util/bounds.h"
#include "game/assets/clip_ids.h"
#include "game/assets/game_tables.h"
#include "game/assets/piggy.h"
#include "game/assets/text.h"
#include "game/assets/weapon_ids.h"
#include "game/ports/flow.h"
#include "game/ports/hud.h"
#include "game/ports/render.h"
#include "game/world/mine/doorway.h"
#include "game/world/mine/matcen.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/object.h"

// Most numbers here come from the level file, so each function passes over one that its table lacks.
namespace {

void touch_texture(int texture)
{
    if (is_index_of(texture, Textures))
        resident_bitmap(Textures[texture]);
}

void touch_frames(const vclip& clip)
{
    for (const bitmap_index frame : clip.used_frames())
        resident_bitmap(frame);
}

void paging_touch_vclip(int clip)
{
    if (is_index_of(clip, Vclip))
        touch_frames(Vclip[clip]);
}

// Loads the effect's own frames and does not follow the effects that it names, so effects that
// refer to each other cannot cause endless recursion.
void touch_effect(int effect)
{
    if (is_index_of(effect, Effects))
        touch_frames(Effects[effect].vc);
}

void paging_touch_wall_effects(int texture)
{
    for (const eclip& effect : used_effects()) {
        // Several effects may change the same texture, so the search goes on after a match.
        if (effect.changing_wall_texture != texture)
            continue;
        touch_frames(effect.vc);
        // What the wall turns into when the effect is destroyed must be ready as well, not just
        // what it shows now.
        touch_texture(effect.dest_bm_num);
        paging_touch_vclip(effect.dest_vclip);
        touch_effect(effect.dest_eclip);
        touch_effect(effect.crit_clip);
    }
}

// The entry is a place in ObjBitmaps, not a number in Textures as for wall effects.
void paging_touch_object_effects(int entry)
{
    for (const eclip& effect : used_effects()) {
        if (effect.changing_object_texture == entry)
            touch_frames(effect.vc);
    }
}

void paging_touch_model(int model_num)
{
    if (!is_index_of(model_num, Polygon_models))
        return;
    const polymodel& model = Polygon_models[model_num];
    // There are two steps of lookup: a model with first_texture 10 and 3 textures reads
    // ObjBitmapPtrs[10] to [12], and the values found there are the places in ObjBitmaps.
    for (const int entry : std::span(ObjBitmapPtrs).subspan(model.first_texture, model.n_textures)) {
        resident_bitmap(ObjBitmaps[entry]);
        paging_touch_object_effects(entry);
    }
}

void paging_touch_weapon(int type)
{
    if (!in_range(type, N_weapon_types))
        return;
    const weapon_info& weapon = Weapon_info[type];
    resident_bitmap(weapon.picture);
    paging_touch_vclip(weapon.flash_vclip);
    paging_touch_vclip(weapon.wall_hit_vclip);
    // The clip for hitting a robot is loaded only for weapons with a damage radius.
    if (weapon.damage_radius != 0)
        paging_touch_vclip(weapon.robot_hit_vclip);

    if (weapon.render_type == WEAPON_RENDER_POLYMODEL)
        paging_touch_model(weapon.model_num);
    else if (weapon.render_type == WEAPON_RENDER_VCLIP)
        paging_touch_vclip(weapon.weapon_vclip);
    else if (weapon.render_type == WEAPON_RENDER_BLOB)
        resident_bitmap(weapon.bitmap);
}

// Kept apart from paging_touch_robot so that the robots a boss gates in can be loaded without
// looking at what they might gate in themselves.
void touch_robot_alone(const robot_info& robot)
{
    paging_touch_model(robot.model_num);
    paging_touch_vclip(robot.exp1_vclip_num);
    paging_touch_vclip(robot.exp2_vclip_num);
    paging_touch_weapon(robot.weapon_type);
}

void paging_touch_robot(int type)
{
    if (!is_index_of(type, Robot_info))
        return;
    touch_robot_alone(Robot_info[type]);
    if (Robot_info[type].boss_flag == BOSS_GATES_ROBOTS) {
        // These numbers come from a fixed list and are used as subscripts unchecked, so an entry
        // added there must be a valid robot type.
        for (const int gated : super_boss_gate_type_list)
            touch_robot_alone(Robot_info[gated]);
        paging_touch_vclip(VCLIP_ROBOT_APPEARS);
    }
}

void paging_touch_object(const object& obj)
{
    // The first chain covers how the object looks now, the second what its type can bring about
    // later. An object can take a branch in both.
    if (obj.render_type == RT_HOSTAGE || obj.render_type == RT_POWERUP)
        paging_touch_vclip(obj.vclip_info.vclip_num);
    else if (obj.render_type == RT_POLYOBJ && obj.polyobj_info.tmap_override == -1)
        paging_touch_model(obj.polyobj_info.model_num);
    else if (obj.render_type == RT_POLYOBJ)
        touch_texture(obj.polyobj_info.tmap_override);

    if (obj.type == OBJ_PLAYER) {
        paging_touch_vclip(get_explosion_vclip(obj, 0));
    } else if (obj.type == OBJ_CNTRLCEN) {
        paging_touch_weapon(WEAPON_ID_REACTOR);
        // A destroyed reactor changes to another model, found under the number of the present one.
        if (is_index_of(obj.polyobj_info.model_num, Dead_modelnums))
            paging_touch_model(Dead_modelnums[obj.polyobj_info.model_num]);
    } else if (obj.type == OBJ_ROBOT) {
        paging_touch_robot(obj.id);
    }
}

void paging_touch_side(const segment& seg, int sidenum)
{
    const side& face = seg.sides[sidenum];
    // Sides that are not rendered, such as open passages, need no texture.
    if (!(side_doorway(seg, sidenum) & WID_RENDER_FLAG) || !is_index_of(face.tmap_num, Textures))
        return;
    paging_touch_wall_effects(face.tmap_num);
    // The mask leaves only the overlay's texture number, used for lookups; the merge below takes
    // tmap_num2 with its other bits.
    const int overlay = face.tmap_num2 & OVERLAY_TEXTURE_MASK;
    if (face.tmap_num2 != 0 && is_index_of(overlay, Textures)) {
        // With an overlay the side shows the merged bitmap, so that is prepared instead of the
        // base texture alone.
        texmerge_get_cached_bitmap(face.tmap_num, face.tmap_num2);
        paging_touch_wall_effects(overlay);
    } else {
        touch_texture(face.tmap_num);
    }
}

void paging_touch_robot_maker(const segment& seg)
{
    // Loaded before the check, so it is there even if matcen_num is no index of RobotCenters.
    paging_touch_vclip(VCLIP_ROBOT_APPEARS);
    if (!is_index_of(seg.matcen_num, RobotCenters))
        return;
    for (int type = 0; type < MAX_ROBOT_TYPES; ++type) {
        // Each bit stands for one robot type: flags of binary 1010 load types 1 and 3.
        if (RobotCenters[seg.matcen_num].robot_flags >> type & 1)
            paging_touch_robot(type);
    }
}

void paging_touch_segment(const segment& seg)
{
    if (seg.special == SEGMENT_IS_ROBOTMAKER)
        paging_touch_robot_maker(seg);
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum)
        paging_touch_side(seg, sidenum);
    // The list of objects is linked through next and ends at -1.
    for (int objnum = seg.objects; objnum != -1; objnum = Objects[objnum].next)
        paging_touch_object(Objects[objnum]);
}

void paging_touch_walls()
{
    for (const wall& w : level_walls()) {
        // A door's other frames are on no side until it moves, so the walk over the sides would
        // miss them.
        if (is_index_of(w.clip_num, WallAnims)) {
            for (const int texture : WallAnims[w.clip_num].used_frames())
                touch_texture(texture);
        }
    }
}

void paging_touch_all()
{
    // Holds the game clock until the function returns, so that the time spent loading does not
    // count as play.
    const PausedGameClock pause;
    show_boxed_message(game_text(TXT_LOADING), false);
    // Highest_segment_index is itself a valid segment, hence the inclusive bound.
    for (int segnum = 0; segnum <= Highest_segment_index; ++segnum)
        paging_touch_segment(Segments[segnum]);
    paging_touch_walls();
    for (const powerup_type_info& powerup : std::span(Powerup_info).first(N_powerup_types))
        paging_touch_vclip(powerup.vclip_num);
    // Weapons can come into play without being placed in the level, so the whole table is loaded.
    for (int type = 0; type < N_weapon_types; ++type)
        paging_touch_weapon(type);
    for (const bitmap_index gauge : std::span(Gauges).first(MacPig ? MAX_GAUGE_BMS : MAX_GAUGE_BMS_PC))
        resident_bitmap(gauge);
    paging_touch_vclip(VCLIP_SHIP_APPEARS);
    paging_touch_vclip(VCLIP_POWERUP_FLASH);
}

} // namespace

void piggy_load_level_data()
{
    // Must come first, since paging out after the walk would throw away what it had just loaded.
    piggy_bitmap_page_out_all();
    paging_touch_all();
    reset_cockpit();
}
