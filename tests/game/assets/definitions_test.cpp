/*
 * Loads the text form of the game's definitions and compares the resulting tables with ones built
 * by hand. The four expect functions fill one set of empty tables, whose entries refer to each
 * other by number, so a change in one often needs a change in another. The same set must come out
 * of scrambled text, plain text and the table block of a pig. Further tests cover line handling,
 * loose pictures and sounds without a pig, lighting flags that must survive paging, and the
 * message for each kind of fault.
 */
#include "data_files.h"

#include "datagen/formats/iff_writer.h"
#include "datagen/formats/text_writer.h"
#include "engine/util/args.h"
#include "game/assets/definitions/definitions.h"
#include "game/assets/gamedata.h"
#include "game/assets/model_file.h"
#include "support/test_screen.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// These must match the order of the bitmaps in the sample pig, whose numbers start at 1. The
// tables below refer to pictures by these numbers.
enum Picture : bitmap_index { ROCK = 1, LAVA, GLASS, FIRE_0, FIRE_1, FIRE_2 };

void expect_media(GameTables& t)
{
    t.Num_cockpits = 1;
    t.cockpit_bitmap[0] = GLASS;
    t.NumTextures = 9;
    t.Textures = {ROCK, LAVA, FIRE_0, GLASS, ROCK, FIRE_0, FIRE_1, FIRE_2, ROCK};
    // The fifth field is the effect that changes the texture: texture 2 names effect 0 and texture
    // 4 names effect 3. Those effects point back through changing_wall_texture, so both sides must
    // agree.
    t.TmapInfo = {{{"rock", 0, 0.5_fix},
                   {"lava", TMI_VOLATILE, 0, 2_fix},
                   {"fire", 0, 0, 0, 0},
                   {"glass"},
                   {"rock", 0, 0, 0, 3},
                   {"fire#0"},
                   {"fire#1"},
                   {"fire#2"},
                   {"rock"}}};
    // All three sounds share sample 0. Sounds 10 and 12 both have 10 as their alternative, while
    // 11 keeps the value of an empty table.
    t.Sounds[10] = t.Sounds[11] = t.Sounds[12] = 0;
    t.AltSounds[10] = t.AltSounds[12] = 10;
    t.Gauges = {ROCK, FIRE_0, FIRE_1, FIRE_2};

    // The count is one more than the highest number in use, not the number of clips defined. Clips
    // 0 and 1 stay free, which a frame count of -1 marks.
    t.Num_vclips = 4;
    t.Vclip.fill({.num_frames = -1});
    t.Vclip[2] = {1.5_fix, 3, 0.5_fix, VF_ROD, 11, {FIRE_0, FIRE_1, FIRE_2}, 0.25_fix};
    t.Vclip[3] = {1_fix, 2, 0.5_fix, 0, 11, {ROCK, LAVA}};

    const vclip fire{3_fix, 3, 1_fix, 0, -1, {FIRE_0, FIRE_1, FIRE_2}};
    t.Num_effects = 4;
    t.Effects.fill({.vc = {.num_frames = -1}});
    // Effect 0 names effect 1 as its crit_clip, and effect 1 carries EF_CRITICAL and no texture of
    // its own. The dest_bm_num of 3 is a place in Textures, where GLASS stands, not a bitmap
    // number.
    t.Effects[0] = {
        .vc = fire, .changing_wall_texture = 2, .crit_clip = 1, .dest_bm_num = 3, .dest_vclip = 2, .dest_size = 20_fix};
    t.Effects[1] = {.vc = fire, .flags = EF_CRITICAL};
    t.Effects[2] = {.vc = fire, .changing_object_texture = 0};
    t.Effects[3] = {.vc = {1_fix, 2, 0.5_fix, 0, -1, {ROCK, LAVA}}, .changing_wall_texture = 4, .sound_num = 12};

    t.Num_wall_anims = 2;
    t.WallAnims.fill({.num_frames = -1, .filename = ""});
    // The frames are places in Textures, not bitmaps: 5, 6 and 7 hold FIRE_0 to FIRE_2 there.
    t.WallAnims[0] = {2_fix, 3, {5, 6, 7}, 10, -1, WCF_BLASTABLE | WCF_TMAP1, "fire"};
    t.WallAnims[1] = {1_fix, 1, {8}, -1, -1, WCF_HIDDEN, ""};
}

void expect_models(GameTables& t)
{
    t.ObjBitmaps = {FIRE_0, ROCK, LAVA, ROCK, LAVA, ROCK, LAVA};
    // A model's textures go through these pointers to ObjBitmaps. The robot's first pointer leads
    // to slot 1, ROCK, and its second to slot 0, FIRE_0, the slot that effect 2 changes.
    t.ObjBitmapPtrs = {1, 0, 2, 3, 4, 5, 6};
    // The models use pointers 0 to 5 between them, so the first one left over is 6.
    t.First_multi_bitmap_num = 6;
    // The robot and its simple form, the weapon and its inner model, reactor, wreck, exit, ship and dying ship.
    for (const auto& [first, count] :
         {std::pair(0, 2), {2, 1}, {3, 1}, {3, 1}, {4, 0}, {4, 1}, {5, 0}, {5, 1}, {5, 1}}) {
        polymodel& model = t.Polygon_models[t.N_polygon_models++] = two_part_model(count).model;
        model.first_texture = first;
        model.mins = model.submodel_mins[0] = {-1_fix, 0, 0};
        model.maxs = model.submodel_maxs[0] = {1_fix, 3_fix, 4_fix};
        model.submodel_mins[1] = model.submodel_maxs[1] = {0, 2_fix, 0};
    }
    // This number counts from one: the simple form is model 1 and is stored as 2, which leaves 0
    // for a model that has none.
    t.Polygon_models[0].simpler_model = 2;
    // Both lists are indexed by the intact model: reactor 4 leads to wreck 5, and ship 7 to dying
    // ship 8.
    t.Dead_modelnums[4] = 5;
    t.Dying_modelnums[7] = 8;
    t.exit_modelnum = 6;
    t.destroyed_exit_modelnum = -1;
}

void expect_robot(GameTables& t)
{
    robot_info& r = t.Robot_info[t.N_robot_types++];
    r.model_num = 0;
    r.n_guns = r.gun_submodels[0] = 1;
    r.gun_points[0] = {0, 0, 5_fix};
    r.exp2_vclip_num = r.contains_count = r.contains_type = 2;
    r.score_value = 1000;
    r.lighting = r.drag = 0.5_fix;
    r.strength = 5_fix;
    r.mass = 4_fix;
    r.field_of_view = {1_fix, 1_fix, 1_fix, 1_fix, 0};
    r.firing_wait = {1_fix, 2_fix, 3_fix, 4_fix, 5_fix};
    r.rapidfire_count = {6, 7, 8, 9, 10};
    r.turn_time.fill(0.5_fix);
    r.max_speed.fill(20_fix);
    r.circle_distance.fill(30_fix);
    r.evade_speed = {1, 1, 1, 1, 2};
    r.see_sound = 170;
    r.attack_sound = 171;
    r.claw_sound = 190;
    // Part 0 has one joint position in each of the five states, at places 0 to 4 of Robot_joints.
    // Part 1 has none, and its empty lists begin where those end, at 5.
    r.anim_states[0] = {{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}};
    r.anim_states[1].fill({0, 5});

    // The ship's file has poses too.
    t.N_robot_joints = 10;
    // The robot's five positions come first and the ship's five after them, one for each state.
    // Only the firing state turns the joint, so the angles stand at AS_FIRE and AS_FIRE + 5.
    for (int i = 0; i < 10; ++i)
        t.Robot_joints[i] = {1, i % 5 == AS_FIRE ? vms_angvec{100, 200, 300} : vms_angvec{}};
}

void expect_other_objects(GameTables& t)
{
    // The values that both weapons below have in common. Weapon 0 is counted but stays as in empty
    // tables.
    weapon_info plain{.flash_sound = 10, .fire_count = 1, .destroyable = 1, .fire_wait = 0.25_fix, .blob_size = 0x1000};
    plain.strength.fill(1_fix);
    plain.speed.fill(10_fix);
    plain.mass = 1_fix;
    plain.po_len_to_width_ratio = 10_fix;
    plain.lifetime = 12_fix;
    t.N_weapon_types = 3;
    weapon_info& missile = t.Weapon_info[1] = plain;
    missile.render_type = WEAPON_RENDER_POLYMODEL;
    // Numbers from the list in expect_models(): 2 is the weapon and 3 its inner model.
    missile.model_num = 2;
    missile.model_num_inner = 3;
    missile.strength = {1_fix, 2_fix, 3_fix, 4_fix, 5_fix};
    missile.homing_flag = 1;
    missile.picture = GLASS;
    weapon_info& spark = t.Weapon_info[2] = plain;
    spark.render_type = WEAPON_RENDER_VCLIP;
    spark.weapon_vclip = 3;
    spark.light = 1.5_fix;

    t.N_powerup_types = 2;
    t.Powerup_info[1] = {2, -1, 2_fix, 0x5555};
    t.Reactors[0] = {1, {{{0, 0, 5_fix}}}, {{{0, 0, 1_fix}}}};
    t.only_player_ship = {.model_num = 7, .mass = 4_fix, .wiggle = 0.5_fix, .gun_points = {{{10_fix, 0, 5_fix}}}};
    t.Num_total_object_types = 6;
    t.ObjType = {ROW_PLAYER, ROW_ROBOT, ROW_POWERUP, ROW_HOSTAGE, ROW_REACTOR, ROW_EXIT};
    // Runs parallel to ObjType, and its meaning depends on the type: the powerup has its own
    // number, 1, while the reactor and the exit have their model numbers, 4 and 6. The strength
    // below belongs to row 4, the reactor.
    t.ObjId = {0, 0, 1, 0, 4, 6};
    t.ObjStrength[4] = 200_fix;
}

// Says where the stored forms part, which is easier to read than two whole sets of tables.
void expect_loaded(const GameTables& expected)
{
    // The tables themselves decide the result; the two blocks serve only to find the first
    // differing byte for the message.
    const Bytes wanted = datagen::write_table_block(expected);
    const Bytes found = datagen::write_table_block(current_tables());
    EXPECT_TRUE(current_tables() == expected)
        << "they differ from byte " << std::ranges::mismatch(wanted, found).in1 - wanted.begin() << " of the block";
}

class Definitions : public DataFiles {
protected:
    Definitions() { write_files_for_definitions(files); }

    // Replaces the plain text and runs the whole loading again, so one test can load several texts
    // in turn. The result is the error, or empty on success.
    std::string load(std::string_view text)
    {
        files.write("BITMAPS.TBL", text);
        return load_error();
    }
};

TEST_F(Definitions, GiveTheSameTablesPlainOrScrambledAsTheTableBlock)
{
    GameTables expected;
    expect_media(expected);
    expect_models(expected);
    expect_robot(expected);
    expect_other_objects(expected);

    files.write("BITMAPS.BIN", datagen::scramble_text(DEFINITIONS_OF_EVERY_KIND));
    ASSERT_EQ(load_error(), "");
    expect_loaded(expected);

    // Emptied so that the scrambled text cannot stand in for the plain one that is loaded next.
    files.write("BITMAPS.BIN", "");
    ASSERT_EQ(load(DEFINITIONS_OF_EVERY_KIND), "");
    expect_loaded(expected);
    EXPECT_EQ(Robot_names[0], "drone");
    EXPECT_EQ(Powerup_names[1], "energy");
    EXPECT_EQ(Qof_names[1], "one.qof");
    EXPECT_THAT(Hostage_vclip_num, ElementsAre(3));

    GameArg.nobm = true;
    // Clears what the text has left in the tables. With the text emptied as well, whatever is
    // found afterwards must come from the pig's table block.
    install_tables({});
    files.write("BITMAPS.TBL", "");
    load_pig(pig_for_definitions(), expected);
    expect_loaded(expected);
}

TEST_F(Definitions, JoinContinuedLinesAndDropAnUnfinishedOne)
{
    // A backslash joins lines before either kind of line end, and a lone carriage return ends one.
    // "$POWERUP ;" and 589 spaces make 599 characters, where a line is cut, so the rest counts as
    // a new line and becomes powerup 2. The last $POWERUP has no line end and is dropped, which
    // leaves three.
    ASSERT_EQ(load("$POWERUP size=1\\\r\nlight=2 \\\nvclip_num=3\r$POWERUP ;" + std::string(589, ' ') +
                   "$POWERUP size=7\n$POWERUP"),
              "");
    EXPECT_EQ(Powerup_info[0], (powerup_type_info{3, -1, 1_fix, 2_fix}));
    EXPECT_EQ(Powerup_info[2].size, 7_fix);
    EXPECT_EQ(N_powerup_types, 3);
}

TEST_F(Definitions, ReadPicturesAndSoundsFromLooseFilesWithoutAPig)
{
    std::filesystem::remove(files.path() / "keldran.pig");
    // Four colours of three bytes each: 0 is blue, 1 is red, and 2 and 3 are two dark ones that
    // serve below as the transparent and the super-transparent colour.
    const Bytes palette{0, 0, 63, 63, 0, 0, 1, 1, 1, 2, 2, 2};
    Bytes pixels(4096, 1);
    pixels[0] = 2;
    pixels[1] = 3;
    const Bytes blue(4096, 0);
    const datagen::IndexedPicture frames[] = {{64, 64, pixels, palette}, {64, 64, blue, palette}};
    files.write("grate.bbm", datagen::write_iff(frames[0], 2));
    files.write("skin.bbm", datagen::write_iff(frames[1]));
    files.write("spark.abm", datagen::write_iff_animation(frames));
    // The definition asks for hum.wav, and the samples must still be found in this raw file.
    files.write("Sounds/hum.raw", Bytes{7, 8});
    GameArg.nobigpig = false;
    ASSERT_EQ(load("$TEXTURES grate.bbm superx=3\n$VCLIP clip_num=0 abm_flag=1 vlighting=-1 spark.abm\n"
                   "$SOUND 0 0 hum.wav\n$WEAPON weapon_qof=two.qof lighted=0 skin.bbm grate.bbm\n"),
              "");

    const Bytes grate = pixels_of(Textures[0]);
    // Colour 2, which the picture marks as transparent, becomes 255, and colour 3, named by
    // superx, becomes 254. The other 4094 pixels are red, which therefore is the average too.
    EXPECT_THAT(Bytes(grate.begin(), grate.begin() + 3), ElementsAre(255, 254, TEST_RED));
    EXPECT_EQ(GameBitmaps[Textures[0]].flags, BMF_TRANSPARENT | BMF_SUPER_TRANSPARENT | BMF_RLE);
    EXPECT_EQ(GameBitmaps[Textures[0]].avg_color, TEST_RED);
    // The frames of an animation are registered under its name with # and the frame number.
    ASSERT_EQ(Vclip[0].frames[1], piggy_find_bitmap("spark#1"));
    EXPECT_EQ(pixels_of(Vclip[0].frames[1]), Bytes(4096, TEST_BLUE));
    EXPECT_TRUE(GameBitmaps[Vclip[0].frames[0]].flags & BMF_NO_LIGHTING);
    EXPECT_TRUE(GameBitmaps[piggy_find_bitmap("skin")].flags & BMF_NO_LIGHTING);
    EXPECT_THAT(samples_of(Sounds[0]), ElementsAre(7, 8));
}

TEST_F(Definitions, BitmapsOfThePigKeepTheirFullBrightnessThroughPaging)
{
    ASSERT_EQ(load("$VCLIP clip_num=0 abm_flag=1 vlighting=-1 fire.abm\n"
                   "$WEAPON weapon_qof=one.qof lighted=0 rock.bbm\n"),
              "");
    // Forces the bitmaps to be read from the pig again, where the flag set by the definitions
    // could get lost.
    piggy_bitmap_page_out_all();
    for (const bitmap_index bitmap : {FIRE_0, FIRE_2, ROCK}) {
        pixels_of(bitmap);
        EXPECT_TRUE(GameBitmaps[bitmap].flags & BMF_NO_LIGHTING) << "bitmap " << bitmap;
    }
    // The definitions above do not name this bitmap, so it shows that the flag is not simply set
    // on all of them.
    pixels_of(LAVA);
    EXPECT_FALSE(GameBitmaps[LAVA].flags & BMF_NO_LIGHTING);
}

TEST_F(Definitions, EveryFaultIsFatalAndSaysWhere)
{
    const auto repeated = [](std::string_view text, int times) {
        std::string result;
        while (times-- > 0)
            result += text;
        return result;
    };
    // A valid picture of the wrong size, for the case that asks for 64x64 textures.
    files.write("small.bbm", datagen::write_iff({2, 2, Bytes(4), Bytes(3)}));
    const std::pair<std::string, const char*> cases[] = {
        {"\n$TEXTURES lighting=1", "line 2: \"lighting\" comes before any texture"},
        {"$VCLIP clip_num=70 frames=1 rock.bbm", "line 1: clip 70 is out of range"},
        {"$VCLIP frames=0 rock.bbm", "line 1: \"frames\" must be"},
        {"$VCLIP frames=30" + repeated(" rock.bbm", 31), "line 1: frame 30"},
        {"$VCLIP clip_num", "line 1: a value is missing"},
        {"$VCLIP time=1e30", "line 1: the value 1e30"},
        {"$ECLIP clip_num=-1 frames=1 rock.bbm", "line 1: effect -1"},
        {"$ECLIP crit_clip=60 frames=1 rock.bbm", "line 1: an effect number"},
        {"$SOUND -1 0 beep.raw", "line 1: sound -1"},
        {"$SOUND 250 0 beep.raw", "Too many sound files."},
        {"$SOUND 1 0 none.raw", "Can't load soundfile <none.raw>"},
        {"$ROBOT_AI 30", "line 1: robot 30"},
        {"$ROBOT_AI 0 1 2", "line 1: a value is missing"},
        {"$ROBOT one.qof %60", "line 1: effect 60"},
        {"$ROBOT one.qof rock.bbm exp1_vclip=70", "line 1: a clip number"},
        {"$POWERUP name=\"sixteen-letters!\"", "line 1: the name <sixteen-letters!> is too long"},
        {"$PLAYER_SHIP mass=1", "line 1: the model is missing"},
        {repeated("$WEAPON\n", 31), "line 31: weapon 30"},
        {repeated("$HOSTAGE\n", 100), "line 100: object type 100"},
        {repeated("$OBJECT core.qof type=clutter\n", 86), "line 86: model 85"},
        {repeated("$TEXTURES rock.bbm\n", 801), "line 801: texture 800"},
        {repeated("rock.bbm\n", 5), "line 5: cockpit 4"},
        {repeated("$VCLIP frames=1 rock.bbm\n", 2), "Error: Vclip 0 is already used!"},
        {repeated("$WCLIP abm_flag=1 fire.abm\n", 2), "AB_Wall clip 0 is already used!"},
        {"\n" + std::string(599, ' '), "Possible line truncation in BITMAPS.TBL on line 2"},
        {"$ECLIP frames=1 dest_bm=rock.bbm lava.bbm", "Desctuction vclip missing on line 1"},
        {"$ROBOT one.qof %5", "EClip 5 referenced (by polygon object?), but not defined"},
        {"$ROBOT one.qof lighting=1.5", "lighting value of 1.50 is out of range"},
        {"$ROBOT two.qof rock.bbm", "Model <two.qof> references 2 textures but specifies 1."},
        {"$OBJECT core.qof", "No object type specfied for object in BITMAPS.TBL on line 1"},
        {"$TEXTURES none.bbm", "File none.bbm - IFF error: Cannot open file."},
        {"$TEXTURES small.bbm", "There are game textures that are not 64x64"}};
    // The added line end matters: an unfinished last line is dropped, and its fault would never be
    // reached.
    for (const auto& [text, message] : cases)
        EXPECT_THAT(load(text + '\n'), HasSubstr(message));
}

} // namespace
