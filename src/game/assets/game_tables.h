// All the game's tables as one value: what the table block of the PIG file holds, and what the data generator fills.
// Each field stands for the global of the same name, and is described there.
#pragma once

#include "game/assets/clips.h"
#include "game/assets/object_info.h"
#include "game/assets/polymodel.h"
#include "game/assets/robot_info.h"
#include "game/assets/sound_map.h"
#include "game/assets/textures.h"
#include "game/assets/weapon_info.h"

struct GameTables {
    int NumTextures = 0;
    std::array<bitmap_index, MAX_TEXTURES> Textures{};
    std::array<tmap_info, MAX_TEXTURES> TmapInfo;
    SoundMap Sounds = empty_sound_map();
    SoundMap AltSounds = empty_sound_map();
    int Num_vclips = 0;
    std::array<vclip, MAX_VCLIPS> Vclip;
    int Num_effects = 0;
    std::array<eclip, MAX_EFFECTS> Effects;
    int Num_wall_anims = 0;
    std::array<wclip, MAX_WALL_ANIMS> WallAnims;
    int N_robot_types = 0;
    std::array<robot_info, MAX_ROBOT_TYPES> Robot_info;
    int N_robot_joints = 0;
    std::array<jointpos, MAX_ROBOT_JOINTS> Robot_joints;
    int N_weapon_types = 0;
    std::array<weapon_info, MAX_WEAPON_TYPES> Weapon_info;
    int N_powerup_types = 0;
    std::array<powerup_type_info, MAX_POWERUP_TYPES> Powerup_info;
    int N_polygon_models = 0;
    std::array<polymodel, MAX_POLYGON_MODELS> Polygon_models;
    std::array<bitmap_index, MAX_GAUGE_BMS> Gauges{};
    ModelLinks Dying_modelnums = no_model_links();
    ModelLinks Dead_modelnums = no_model_links();
    std::array<bitmap_index, MAX_OBJ_BITMAPS> ObjBitmaps{};
    std::array<std::uint16_t, MAX_OBJ_BITMAPS> ObjBitmapPtrs{};
    player_ship only_player_ship;
    int Num_cockpits = 0;
    std::array<bitmap_index, N_COCKPIT_BITMAPS> cockpit_bitmap{};
    int Num_total_object_types = 0;
    PerObjectRow<ObjectRowKind> ObjType{};
    PerObjectRow<std::uint8_t> ObjId{};
    PerObjectRow<fix> ObjStrength{};
    int First_multi_bitmap_num = -1;
    std::array<reactor, 1> Reactors;
    int exit_modelnum = 0;
    int destroyed_exit_modelnum = 0;

    bool operator==(const GameTables&) const = default;
};

// To the globals and back.
void install_tables(const GameTables& tables);
GameTables current_tables();
