/*
 * Fills a fresh GameTables with a small, regular set of game data, installs it, and supplies a
 * text wherever one is missing. The add_ functions do not depend on each other, but within several
 * of them a common entry is copied to a whole table first and the exceptions are written over it,
 * so that order matters. Bitmaps and texts bypass the tables and go straight into the game's
 * globals.
 */
#include "support/test_tables.h"

#include "game/assets/clip_ids.h"
#include "game/assets/game_tables.h"
#include "game/assets/piggy.h"
#include "game/assets/robot_ids.h"
#include "game/assets/text.h"
#include "game/assets/weapon_ids.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

void add_textures(GameTables& tables)
{
    tables.NumTextures = TEST_TEXTURE_COUNT;
    for (bitmap_index i = 0; i < TEST_TEXTURE_COUNT; ++i) {
        // A texture and its bitmap share one number, so a test can use either for the other.
        tables.Textures[i] = i;
        GameBitmaps[i] = gr_create_bitmap(WALL_TEXTURE_SIZE, WALL_TEXTURE_SIZE);
    }
    tables.TmapInfo[TEST_TEXTURE_LAVA].flags = TMI_VOLATILE;
    tables.TmapInfo[TEST_TEXTURE_LAVA].damage = TEST_LAVA_DAMAGE;

    gr_bm& grate = GameBitmaps[TEST_TEXTURE_GRATE];
    grate.flags |= BMF_TRANSPARENT;
    // The left half of each row becomes see-through and the right half stays solid, so a test can
    // aim at either.
    for (int y = 0; y < grate.h; ++y)
        std::ranges::fill(gr_bitmap_row(grate, y).first(grate.w / 2), TRANSPARENT_COLOR);
}

wclip wall_animation_from(int first_texture, int flags)
{
    wclip animation;
    animation.play_time = 1_fix;
    animation.num_frames = TEST_ANIM_FRAMES;
    animation.flags = static_cast<std::int16_t>(flags | WCF_TMAP1);
    // The frames are consecutive textures, so TEST_ANIM_FRAMES textures from the first one on
    // belong to the clip.
    for (int i = 0; i < TEST_ANIM_FRAMES; ++i)
        animation.frames[i] = static_cast<std::int16_t>(first_texture + i);
    return animation;
}

void add_clips(GameTables& tables)
{
    tables.Num_vclips = MAX_VCLIPS;
    // Each slot is filled, so any clip number below MAX_VCLIPS has a valid entry. Four frames of a
    // quarter second make up the play time of one.
    tables.Vclip.fill({.play_time = 1_fix, .num_frames = 4, .frame_time = 0.25_fix});

    // The count is the highest number plus one. A clip added after TEST_ANIM_EXPLODING has to
    // raise it.
    tables.Num_wall_anims = TEST_ANIM_EXPLODING + 1;
    tables.WallAnims[TEST_ANIM_DOOR] = wall_animation_from(TEST_TEXTURE_DOOR, 0);
    tables.WallAnims[TEST_ANIM_BLASTABLE] = wall_animation_from(TEST_TEXTURE_BLASTABLE, WCF_BLASTABLE);
    // Shares its textures with the blastable one, so only the flags tell the two apart.
    tables.WallAnims[TEST_ANIM_EXPLODING] = wall_animation_from(TEST_TEXTURE_BLASTABLE, WCF_BLASTABLE | WCF_EXPLODES);
}

// A model with nothing to draw, whose submodels all hang on the first.
polymodel model_of(fix radius, int submodels)
{
    polymodel model;
    model.n_models = submodels;
    model.rad = radius;
    // Submodels get half the radius of the whole, whatever their number.
    model.submodel_rads.fill(radius / 2);
    model.submodel_parents[0] = NO_PARENT_SUBMODEL;
    return model;
}

void add_models(GameTables& tables)
{
    // TEST_MODEL_MISSILE has to stay the highest model number, since the count is taken from it.
    tables.N_polygon_models = TEST_MODEL_MISSILE + 1;
    tables.Polygon_models[TEST_MODEL_SHIP] = model_of(TEST_SHIP_RADIUS, 1);
    tables.Polygon_models[TEST_MODEL_ROBOT] = model_of(TEST_ROBOT_RADIUS, 3);
    tables.Polygon_models[TEST_MODEL_REACTOR] = model_of(TEST_REACTOR_RADIUS, 1);
    tables.Polygon_models[TEST_MODEL_WRECK] = model_of(TEST_REACTOR_RADIUS, 1);
    tables.Polygon_models[TEST_MODEL_MISSILE] = model_of(2_fix, 1);
    // Links the reactor to the model that replaces it once it is destroyed.
    tables.Dead_modelnums[TEST_MODEL_REACTOR] = TEST_MODEL_WRECK;
}

void add_robots(GameTables& tables)
{
    robot_info gunner;
    gunner.model_num = TEST_MODEL_ROBOT;
    gunner.n_guns = 1;
    // The muzzle sits on the hull, straight ahead along z.
    gunner.gun_points[0] = {0, 0, TEST_ROBOT_RADIUS};
    gunner.exp1_vclip_num = VCLIP_SMALL_EXPLOSION;
    gunner.exp2_vclip_num = VCLIP_LARGE_EXPLOSION;
    gunner.weapon_type = WEAPON_ID_LASER_1;
    gunner.score_value = TEST_ROBOT_SCORE;
    gunner.strength = TEST_ROBOT_STRENGTH;
    gunner.mass = 4_fix;
    gunner.drag = FIX_ONE / 32;
    // The arrays here and below hold one value throughout, so the result does not depend on which
    // element the game picks.
    gunner.field_of_view.fill(0.5_fix);
    gunner.firing_wait.fill(1_fix);
    gunner.turn_time.fill(0.5_fix);
    gunner.max_speed.fill(30_fix);
    gunner.circle_distance.fill(30_fix);
    gunner.rapidfire_count.fill(1);

    tables.N_robot_types = PLACEABLE_ROBOT_TYPES;
    // Every placeable type starts as the same gunner. The special robots below change one field
    // each, so the clawer and the bosses keep the gun, strength and score.
    std::fill_n(tables.Robot_info.begin(), tables.N_robot_types, gunner);
    tables.Robot_info[TEST_ROBOT_CLAWER].attack_type = 1;
    tables.Robot_info[TEST_ROBOT_BOSS].boss_flag = BOSS_TELEPORTS;
    tables.Robot_info[TEST_ROBOT_GATING_BOSS].boss_flag = BOSS_GATES_ROBOTS;
}

weapon_info plain_shot()
{
    weapon_info shot;
    shot.render_type = WEAPON_RENDER_BLOB;
    shot.robot_hit_vclip = shot.wall_hit_vclip = VCLIP_SMALL_EXPLOSION;
    shot.fire_count = 1;
    shot.energy_usage = TEST_WEAPON_ENERGY;
    shot.fire_wait = TEST_WEAPON_FIRE_WAIT;
    shot.blob_size = 0.5_fix;
    shot.impact_size = 1_fix;
    // Like speed, the damage is the same in every element, so a test can expect one number.
    shot.strength.fill(TEST_WEAPON_DAMAGE);
    shot.speed.fill(TEST_WEAPON_SPEED);
    shot.mass = 0.125_fix;
    shot.lifetime = TEST_WEAPON_LIFETIME;
    return shot;
}

void add_weapons(GameTables& tables)
{
    auto& weapons = tables.Weapon_info;
    tables.N_weapon_types = MAX_WEAPON_TYPES;
    // The basic shot costs energy, flies straight and has no blast radius set. Everything below is
    // a departure from it.
    weapons.fill(plain_shot());

    for (const int id :
         {WEAPON_ID_CONCUSSION, WEAPON_ID_HOMING, WEAPON_ID_PROXIMITY, WEAPON_ID_SMART, WEAPON_ID_MEGA}) {
        // These weapons are drawn as a model, use one round of ammunition instead of energy, and
        // do damage within a radius.
        weapons[id].render_type = WEAPON_RENDER_POLYMODEL;
        weapons[id].model_num = TEST_MODEL_MISSILE;
        weapons[id].po_len_to_width_ratio = 2_fix;
        weapons[id].matter = 1;
        weapons[id].ammo_usage = 1;
        weapons[id].energy_usage = 0;
        weapons[id].damage_radius = TEST_BLAST_RADIUS;
    }
    // The smart blobs are not in the list above, so they home but remain plain blobs.
    for (const int id : {WEAPON_ID_HOMING, WEAPON_ID_MEGA, WEAPON_ID_PLAYER_SMART_BLOB, WEAPON_ID_ROBOT_SMART_BLOB})
        weapons[id].homing_flag = 1;
    weapons[WEAPON_ID_VULCAN].ammo_usage = 1;
    weapons[WEAPON_ID_VULCAN].energy_usage = 0;
    weapons[WEAPON_ID_FUSION].persistent = 1;
    // This must follow the loop above, which has already made the bomb a model with a blast. Here
    // it loses its speed, so it stays where it is laid unless something else moves it.
    weapons[WEAPON_ID_PROXIMITY].speed.fill(0);
    weapons[WEAPON_ID_PROXIMITY].drag = FIX_ONE / 32;
    weapons[WEAPON_ID_PROXIMITY].bounce = 1;
    weapons[WEAPON_ID_PROXIMITY].destroyable = 1;
}

void add_other_objects(GameTables& tables)
{
    tables.N_powerup_types = MAX_POWERUP_TYPES;
    tables.Powerup_info.fill({.vclip_num = TEST_VCLIP_POWERUP, .size = TEST_POWERUP_RADIUS});

    // Guns in pairs, left and right; then one below the nose and one behind, which lays the bombs.
    tables.only_player_ship = {.model_num = TEST_MODEL_SHIP,
                               .expl_vclip_num = VCLIP_LARGE_EXPLOSION,
                               .mass = TEST_SHIP_MASS,
                               .drag = TEST_SHIP_DRAG,
                               .max_thrust = 8_fix,
                               .max_rotthrust = 0.125_fix,
                               .gun_points = {{{-2_fix, 0, 2_fix},
                                               {2_fix, 0, 2_fix},
                                               {-3_fix, 1_fix, 1_fix},
                                               {3_fix, 1_fix, 1_fix},
                                               {-1_fix, -1_fix, 2_fix},
                                               {1_fix, -1_fix, 2_fix},
                                               {0, -1_fix, 3_fix},
                                               {0, -1_fix, -1_fix}}}};

    // One gun looks along +z and one along -z.
    tables.Reactors[0] = {
        2, {{{0, 0, TEST_REACTOR_RADIUS}, {0, 0, -TEST_REACTOR_RADIUS}}}, {{{0, 0, 1_fix}, {0, 0, -1_fix}}}};
    // One row is enough to tie the object type ROW_REACTOR to the reactor's model and strength.
    tables.Num_total_object_types = 1;
    tables.ObjType[0] = ROW_REACTOR;
    tables.ObjId[0] = TEST_MODEL_REACTOR;
    tables.ObjStrength[0] = 200_fix;
}

void fill_missing_texts()
{
    // Text_string keeps bare pointers into these strings, so they must outlive the call; the array
    // has a fixed size and does not move them.
    static std::array<std::string, N_TEXT_STRINGS> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Texts that are already there stay. After a first call no entry is empty, so a second
        // call changes nothing unless some were cleared in between.
        if (!Text_string[i] || !*Text_string[i]) {
            // Entry 12 reads "text 12", so a test can tell from the words which text was used.
            texts[i] = "text " + std::to_string(i);
            Text_string[i] = texts[i].c_str();
        }
    }
}

} // namespace

void install_test_tables()
{
    // make_unique value-initializes the tables, so fields that no add_ function sets hold their
    // defaults rather than leftovers.
    const auto tables = std::make_unique<GameTables>();
    add_textures(*tables);
    add_clips(*tables);
    add_models(*tables);
    add_robots(*tables);
    add_weapons(*tables);
    add_other_objects(*tables);
    install_tables(*tables);
    fill_missing_texts();
}
