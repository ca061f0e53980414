// Small pictures, models, definitions and custom data, for the loaders' tests and as seeds for fuzzing.
#pragma once

#include "datagen/formats/model_file_writer.h"
#include "datagen/formats/pig_writer.h"
#include "support/temp_folder.h"

datagen::PigBitmap plain_bitmap(const std::string& name, std::uint8_t color, int width = 64, int height = 64,
                                int frame = -1);

// A root of two points with one triangle for each texture, and an arm of one point at (10, 0, 0) that carries a gun.
datagen::ModelFile two_part_model(int textures);

// The same with its gun on the root.
datagen::ModelFile reactor_model();

inline constexpr std::string_view DEFINITIONS_OF_EVERY_KIND = R"($COCKPIT glass.bbm ; the pilot's view
$TEXTURES
!METALS_FLAG rock.bbm lighting=0.5
lava.bbm damage=2 volatile
$SOUND 10 0 beep.raw
$SOUND 11 -1 beep.raw
$SOUND 12 10 beep.raw
$VCLIP clip_num=2 time=1.5 abm_flag=1 vlighting=0.25 sound_num=11 rod_flag=1 fire.abm
$VCLIP clip_num=3 time=1 frames=2
rock.bbm
lava.bbm
$EFFECTS
$ECLIP clip_num=0 time=3 abm_flag=1 crit_clip=1 dest_bm=glass.bbm dest_vclip=2 dest_size=20 fire.abm
$ECLIP clip_num=1 time=3 abm_flag=1 crit_flag=1 fire.abm
$ECLIP clip_num=2 time=3 abm_flag=1 obj_eclip=1 fire.abm
$ECLIP clip_num=3 time=1 frames=2 sound_num=12 rock.bbm lava.bbm
$WALL_ANIMS
$WCLIP clip_num=0 time=2 abm_flag=1 open_sound=10 blastable=1 tmap1_flag=1 fire.abm
$WCLIP clip_num=1 time=1 frames=1 hidden=1 rock.bbm
$GAUGES rock.bbm abm_flag=1 fire.abm
$ROBOT_AI 0 0 0 0 0 90 1 2 3 4 5 6 7 8 9 10 .5 .5 .5 .5 .5 9 9 9 9 9 9 9 9 9 9 20 20 20 20 20 30 30 30 30 30 1 1 1 1 2
$ROBOT two.qof name="drone" strength=5 contains_type=1 contains_count=2 exp2_vclip=2 rock.bbm %2 simple_model=one.qof lava.bbm
$WEAPON_UNUSED
$WEAPON weapon_qof=one.qof weapon_qof_inner=one.qof strength=1 2 3 4 5 homing=7 flash_vclip=255 picture=glass.bbm rock.bbm
$WEAPON weapon_vclip=3 lightcast=1.5
$POWERUP_UNUSED
$POWERUP name="energy" vclip_num=2 size=2
$HOSTAGE vclip_num=3
$OBJECT core.qof type=controlcen strength=200 dead_qof=one.qof lava.bbm
$OBJECT core.qof type=exit
$PLAYER_SHIP model=one.qof mass=4 wiggle=0.5 dying_qof=one.qof rock.bbm multi_textures lava.bbm
)";

// What those definitions name: the contents of the PIG file, and that file together with the models.
datagen::PigContents pig_for_definitions();
void write_files_for_definitions(const TempFolder& folder);

struct PogEntry {
    int target = 0;
    std::string name;
    int width = 0;
    int height = 0;
    Bytes data;
    int flags = 0;
};

// A level's own bitmaps, with the signature "KPOG" or "QPIG".
Bytes pog_file(std::string_view signature, const std::vector<PogEntry>& entries);

// The 480 bytes of an extended robot record, set by position.
Bytes robot_record(int model, int weapon, int guns);

// A level's own robots.
struct RobotFile {
    std::vector<std::pair<int, Bytes>> robots{};
    std::vector<std::pair<int, jointpos>> joints{};
    std::vector<std::pair<int, polymodel>> models{};
    std::vector<std::pair<int, int>> textures{};

    Bytes bytes() const;
};
