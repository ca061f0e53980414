/*
 * Holds many of the global game tables and copies the whole set to and from a single GameTables
 * value. Both directions go through one list that pairs each field with its global, and differ
 * only in the assignment they hand to it. The copies are plain and complete: whole arrays move,
 * including the entries beyond the matching count.
 */
#include "game/assets/game_tables.h"

std::array<bitmap_index, MAX_TEXTURES> Textures;
std::array<tmap_info, MAX_TEXTURES> TmapInfo;
int NumTextures = 0;
std::array<bitmap_index, MAX_OBJ_BITMAPS> ObjBitmaps;
std::array<std::uint16_t, MAX_OBJ_BITMAPS> ObjBitmapPtrs;
int First_multi_bitmap_num = -1;
std::array<bitmap_index, MAX_GAUGE_BMS> Gauges;
std::array<bitmap_index, N_COCKPIT_BITMAPS> cockpit_bitmap;
int Num_cockpits = 0;

// GameTables starts its sound maps with the same call, so untouched globals and a fresh GameTables
// agree here.
SoundMap Sounds = empty_sound_map();
SoundMap AltSounds = empty_sound_map();

std::array<weapon_info, MAX_WEAPON_TYPES> Weapon_info;
int N_weapon_types = 0;

std::array<powerup_type_info, MAX_POWERUP_TYPES> Powerup_info;
int N_powerup_types = 0;
player_ship only_player_ship;
std::array<reactor, 1> Reactors;
PerObjectRow<ObjectRowKind> ObjType;
PerObjectRow<std::uint8_t> ObjId;
PerObjectRow<fix> ObjStrength;
int Num_total_object_types = 0;

namespace {

// Hands each field to the action, together with its global.
void with_each_global(auto& tables, const auto& action)
{
    // This list is the one place that ties fields to globals. A field added to GameTables but not
    // here would still compile, yet install_tables would leave its global alone and current_tables
    // would return its default.
    action(tables.NumTextures, NumTextures);
    action(tables.Textures, Textures);
    action(tables.TmapInfo, TmapInfo);
    action(tables.Sounds, Sounds);
    action(tables.AltSounds, AltSounds);
    action(tables.Num_vclips, Num_vclips);
    action(tables.Vclip, Vclip);
    action(tables.Num_effects, Num_effects);
    action(tables.Effects, Effects);
    action(tables.Num_wall_anims, Num_wall_anims);
    action(tables.WallAnims, WallAnims);
    action(tables.N_robot_types, N_robot_types);
    action(tables.Robot_info, Robot_info);
    action(tables.N_robot_joints, N_robot_joints);
    action(tables.Robot_joints, Robot_joints);
    action(tables.N_weapon_types, N_weapon_types);
    action(tables.Weapon_info, Weapon_info);
    action(tables.N_powerup_types, N_powerup_types);
    action(tables.Powerup_info, Powerup_info);
    action(tables.N_polygon_models, N_polygon_models);
    action(tables.Polygon_models, Polygon_models);
    action(tables.Gauges, Gauges);
    action(tables.Dying_modelnums, Dying_modelnums);
    action(tables.Dead_modelnums, Dead_modelnums);
    action(tables.ObjBitmaps, ObjBitmaps);
    action(tables.ObjBitmapPtrs, ObjBitmapPtrs);
    action(tables.only_player_ship, only_player_ship);
    action(tables.Num_cockpits, Num_cockpits);
    action(tables.cockpit_bitmap, cockpit_bitmap);
    action(tables.Num_total_object_types, Num_total_object_types);
    action(tables.ObjType, ObjType);
    action(tables.ObjId, ObjId);
    action(tables.ObjStrength, ObjStrength);
    action(tables.First_multi_bitmap_num, First_multi_bitmap_num);
    action(tables.Reactors, Reactors);
    action(tables.exit_modelnum, exit_modelnum);
    action(tables.destroyed_exit_modelnum, destroyed_exit_modelnum);
}

} // namespace

void install_tables(const GameTables& tables)
{
    // Overwrites every listed global, so whatever was loaded before is gone, even where the new
    // tables are shorter.
    with_each_global(tables, [](const auto& field, auto& global) { global = field; });
}

GameTables current_tables()
{
    GameTables tables;
    // The same list with the assignment turned round; here the tables are the side that is
    // written.
    with_each_global(tables, [](auto& field, const auto& global) { field = global; });
    return tables;
}
