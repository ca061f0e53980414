/*
 * Checks reading the pig file: its table block, its directory of bitmaps and sounds, and the
 * pixels that are paged into a cache on demand. Most tests build a file with the datagen writers,
 * sometimes patch bytes at known positions, load it with gamedata_init() and look at the global
 * tables. Some damage shows during loading, some only when pixels_of() or piggy_bitmap_page_in()
 * fetches a bitmap. For several editions the file is written at an exact size, which decides how
 * it is read.
 */
#include "data_files.h"

#include "engine/audio/digi.h"
#include "engine/util/args.h"
#include "engine/util/log.h"
#include "game/assets/gamedata.h"
#include "support/fatal_error.h"
#include "support/test_screen.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Pig = DataFiles;

constexpr std::size_t EMPTY_BLOCK_SIZE = 64790;
// The file starts with a 4-byte word, then come the table block and 1800 bitmap numbers of 2
// bytes. This holds only while the tables have no models, since each model makes the block longer.
constexpr std::size_t DIRECTORY_START = 4 + EMPTY_BLOCK_SIZE + 2 * 1800;

// Overwrites 4 bytes, lowest first. The position must leave room for them, as nothing checks it.
void patch(Bytes& file, std::size_t position, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[position + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

int word_at(ByteView file, std::size_t position)
{
    return ByteReader(file.subspan(position)).i32();
}

datagen::PigBitmap coded(datagen::PigBitmap bitmap)
{
    bitmap.flags |= BMF_RLE;
    return bitmap;
}

// The reader and the writer share one layout, so these positions are added up by hand from the record sizes.
TEST(TableBlock, PutsFieldsWhereTheFormatHasThem)
{
    // The values run from 11 to 22 without repeats, so a field in the wrong place cannot pass for
    // another. Most are set in record 1 rather than 0, which tests the record size along with the
    // offset in the record.
    GameTables tables;
    tables.TmapInfo[1].damage = 11;
    tables.Vclip[1].light_value = 12;
    tables.Effects[1].dest_size = 13;
    tables.WallAnims[1].play_time = 14;
    tables.Robot_info[1].max_speed[0] = 15;
    tables.Weapon_info[1].energy_usage = 16;
    tables.Weapon_info[1].damage_radius = 17;
    tables.Powerup_info[1].size = 18;
    tables.N_polygon_models = 1;
    tables.Polygon_models[0].rad = 19;
    tables.Polygon_models[0].model_data = {20, 0, 0, 0};
    tables.only_player_ship.wiggle = 21;
    tables.destroyed_exit_modelnum = 22;
    const Bytes block = datagen::write_table_block(tables);

    // Each section starts behind its count, which is the 4 added at the end of most sums. Here
    // that is the texture count, followed by 800 numbers of 2 bytes.
    const std::size_t texture_info = 4 + 1600;
    const std::size_t clips = texture_info + 800 * 26 + 500 + 4;
    const std::size_t effects = clips + 70 * 82 + 4;
    const std::size_t doors = effects + 60 * 130 + 4;
    const std::size_t robots = doors + 30 * 66 + 4;
    const std::size_t weapons = robots + 30 * 486 + 4 + 600 * 8 + 4;
    const std::size_t powerups = weapons + 30 * 115 + 4;
    const std::size_t models = powerups + 29 * 16 + 4;
    const std::size_t ship = models + 734 + 4 + 160 + 680 + 840;
    // The positions follow the order in which the values were set, so expected counts up with
    // them. For example, texture_info + 26 + 18 is the damage in the second record of 26 bytes,
    // and must hold 11.
    for (int expected = 11;
         const std::size_t position : {texture_info + 26 + 18, clips + 82 + 78, effects + 130 + 114, doors + 66,
                                       robots + 486 + 246, weapons + 115 + 23, weapons + 115 + 109, powerups + 16 + 8,
                                       models + 726, models + 734, ship + 28, block.size() - 4})
        EXPECT_EQ(word_at(block, position), expected++);
    EXPECT_EQ(block.size(), EMPTY_BLOCK_SIZE + 734 + 4);
    EXPECT_EQ(datagen::write_table_block(tables, true).size(), block.size() + 10);
}

TEST_F(Pig, RegistersItsBitmapsPagedOutAndItsSoundsLoaded)
{
    // A width of 320 does not fit in one byte, so this frame also tests that large widths survive.
    // The last argument is the frame number, found again as "#3".
    datagen::PigBitmap frame = coded(plain_bitmap("explode1", TEST_RED, 320, 2, 3));
    frame.flags |= BMF_TRANSPARENT;
    frame.pixels[0] = TRANSPARENT_COLOR;
    frame.pixels[1] = TEST_WHITE;
    load_pig({{plain_bitmap("rock", 7), frame}, {{"beep", {1, 2, 3}}, {"Boom", {4, 5}}}, {}});

    ASSERT_EQ(piggy_find_bitmap("EXPLODE1#3"), 2);
    // This must come before pixels_of(), which pages the bitmap in and thereby replaces its flags.
    EXPECT_EQ(GameBitmaps[2].flags, BMF_PAGED_OUT);
    EXPECT_EQ(pixels_of(2), frame.pixels);
    EXPECT_EQ(GameBitmaps[2].w, 320);
    EXPECT_EQ(GameBitmaps[2].flags, BMF_RLE | BMF_TRANSPARENT);
    // Of the 640 pixels, the transparent and the white one do not count, which leaves 638 red
    // ones. The result is a sum, not divided by the number of pixels.
    EXPECT_THAT(GameBitmaps[2].avg_color_rgb, ElementsAre(638 * gr_palette[TEST_RED].r, 0, 0));
    EXPECT_THAT(samples_of(piggy_find_sound("boom")), ElementsAre(4, 5));
    EXPECT_EQ(piggy_find_sound("none"), 255);

    // An unknown bitmap gives 0, which is the placeholder, while an unknown sound gives 255.
    ASSERT_EQ(piggy_find_bitmap("none"), 0);
    const Bytes placeholder = pixels_of(0);
    // Row 1 has red at x = 62, where x + y is 63, and blue beside it.
    EXPECT_EQ(placeholder[64 + 62], TEST_RED);
    EXPECT_EQ(placeholder[64 + 63], TEST_BLUE);
}

TEST_F(Pig, AFullCacheStartsOverAndStillGivesTheRightPixels)
{
    // The cache is sized from the file. Here it holds the first two, since the third shares the second one's bytes.
    Bytes pig = datagen::write_pig({}, {{plain_bitmap("a", 1), plain_bitmap("b", 2), plain_bitmap("c", 3)}, {}, {}});
    pig.resize(pig.size() - 4096);
    // The bitmap headers follow the two counts of 4 bytes each. Each header has 17 bytes with the
    // data offset at 13, so this sends the third bitmap to the second one's pixels.
    patch(pig, DIRECTORY_START + 8 + 2 * 17 + 13, 4096);
    write_pig(pig);
    gamedata_init();

    piggy_page_flushed = 0;
    EXPECT_EQ(pixels_of(1), Bytes(4096, 1));
    EXPECT_EQ(pixels_of(2), Bytes(4096, 2));
    EXPECT_EQ(piggy_page_flushed, 0);
    // Two bitmaps of 4096 bytes fill the cache, so the third empties it. Its pixels are 2 because
    // of the shared offset, and bitmap 1 must be read from the file again.
    EXPECT_EQ(pixels_of(3), Bytes(4096, 2));
    EXPECT_EQ(piggy_page_flushed, 1);
    EXPECT_EQ(GameBitmaps[1].flags, BMF_PAGED_OUT);
    EXPECT_EQ(pixels_of(1), Bytes(4096, 1));
}

TEST_F(Pig, ABitmapThatCannotBeLoadedIsNamed)
{
    const Bytes pig = datagen::write_pig({}, {{coded(plain_bitmap("rock", 1))}, {{"beep", Bytes(8)}}, {}});
    const std::size_t sound_header = DIRECTORY_START + 8 + 17;
    const std::size_t data = sound_header + 20;
    // Each call damages a fresh copy. Loading runs outside fatal_message(), so the damage has to
    // get through it unnoticed and come up only when the bitmap is paged in.
    const auto page_in_error = [&](std::initializer_list<std::pair<std::size_t, int>> changes) {
        Bytes damaged = pig;
        for (const auto& [position, value] : changes)
            patch(damaged, position, value);
        write_pig(damaged);
        gamedata_init();
        return fatal_message([] { piggy_bitmap_page_in(1); });
    };
    // A coded bitmap starts with its size, and 3 is less than that word itself takes. The row
    // sizes follow at data + 4, where -1 makes the first four 255. The size 100000 runs past the
    // end of the file.
    EXPECT_THAT(page_in_error({{data, 3}}), HasSubstr("<rock> in keldran.pig is damaged"));
    EXPECT_THAT(page_in_error({{data + 4, -1}}), HasSubstr("<rock> in keldran.pig is damaged"));
    EXPECT_THAT(page_in_error({{data, 100000}}), HasSubstr("<rock> in keldran.pig is cut short"));
    // A sound that claims the bitmap's bytes leaves the cache too small for it.
    EXPECT_THAT(page_in_error({{sound_header + 8, 300}, {sound_header + 16, 0}}),
                HasSubstr("<rock> in keldran.pig does not fit"));
}

TEST_F(Pig, LowMemoryLoadsOnlyTheSubstitutes)
{
    GameArg.lowmem = true;
    GameTables tables;
    tables.Sounds[10] = 0;
    tables.Sounds[11] = 1;
    // Sounds 10 and 11 both give way to 11, which plays file sound 1, so file sound 0 is never
    // needed and has no data. For bitmaps, the list {0, 2} puts bitmap 2 in place of 1, and both
    // share one copy in the cache.
    tables.AltSounds[10] = tables.AltSounds[11] = 11;
    load_pig({{plain_bitmap("a", 1), plain_bitmap("b", 2)}, {{"x", {1}}, {"y", {2}}}, {0, 2}}, tables);

    EXPECT_EQ(pixels_of(1), Bytes(4096, 2));
    EXPECT_EQ(GameBitmaps[1].data, GameBitmaps[2].data);
    EXPECT_EQ(GameSounds[0].data, nullptr);
    EXPECT_THAT(samples_of(1), ElementsAre(2));
}

TEST_F(Pig, TheSharewareEditionHasCompressedSoundsAndPlaceholders)
{
    // Codes 7, 7, 7, 7, 7, 15 take the sample to 11, 41, 104, 240, 533 and -98. The long sound decodes to more bytes
    // than the file has.
    write_pig(
        datagen::write_pig_directory(
            {{plain_bitmap("rock", 1)}, {{"ramp", {0x77, 0x77, 0xF7}, true}, {"long", Bytes(2000000), true}}, {}}),
        2509799);
    // Lines with "@" name things this edition may lack. They still take up their numbers, so what
    // follows keeps its place, and placeholders stand in for the missing data.
    files.write("BITMAPS.TBL", "$TEXTURES\nrock.bbm\n@absent.bbm\n$SOUND 5 ramp.raw\n@$SOUND 6 absent.raw\n"
                               "@$ROBOT absent.qof\n@$WEAPON blob_bmp=absent.bbm\n"
                               "$VCLIP clip_num=1 time=1 abm_flag=1\n@absent.abm\n");
    GameArg.nobm = true;
    gamedata_init();

    EXPECT_TRUE(PCSharePig);
    // The decoded samples become 8-bit by dropping the low byte and adding 128. 11, 41, 104 and
    // 240 give 128, 533 gives 2 + 128, and -98 gives 127 because the shift rounds down to -1.
    EXPECT_THAT(samples_of(Sounds[5]), ElementsAre(128, 128, 128, 128, 130, 127));
    EXPECT_EQ(AltSounds[5], 5);
    // The missing sound is given 4096 samples of its own instead of none.
    EXPECT_EQ(samples_of(Sounds[6]).size(), 4096u);
    EXPECT_EQ(pixels_of(Textures[0]), Bytes(4096, 1));
    EXPECT_EQ(Textures[1], 0);
    EXPECT_EQ(pixels_of(Vclip[1].frames[0]), pixels_of(0));
    EXPECT_EQ(N_robot_types + N_weapon_types, 2);
    // The robot is counted although its model is absent, and -1 marks that it has none.
    EXPECT_EQ(Robot_info[0].model_num, -1);
}

TEST_F(Pig, TheEarlyEditionsNeedTheDefinitions)
{
    EXPECT_EQ(load_error(), "Error: Cannot find keldran.pig or BITMAPS.TBL");
    // This file is a bare directory without a table block, so the definitions have to come from
    // BITMAPS.TBL.
    write_pig(datagen::write_pig_directory({{plain_bitmap("rock", 1)}, {{"beep", {9}}}, {}}), 4520145);
    EXPECT_THAT(load_error(), HasSubstr("needs BITMAPS.TBL"));

    // Here a sound line has one more number before the file name than in the shareware edition.
    files.write("BITMAPS.TBL", "$TEXTURES rock.bbm\n$SOUND 1 0 beep.raw\n");
    gamedata_init();
    EXPECT_EQ(Textures[0], 1);
    EXPECT_THAT(samples_of(Sounds[1]), ElementsAre(9));
}

TEST_F(Pig, TheMacEditionsExchangeColoursAndKeepTheirSoundsLoose)
{
    // Exchanging makes each lone 0 a run, and the first row too long for its size byte.
    datagen::PigBitmap striped = coded(plain_bitmap("striped", 9, 200, 20));
    // The exchange swaps colours 0 and 255 and leaves the 9s between them alone. Only the first
    // row has stripes.
    Bytes exchanged = striped.pixels;
    for (int x = 0; x < 200; x += 2) {
        striped.pixels[x] = 0;
        exchanged[x] = 255;
    }
    GameTables tables;
    tables.Gauges[84] = 2;
    tables.First_multi_bitmap_num = 7;
    const Bytes pig = datagen::write_pig(
        tables, {{striped, plain_bitmap("raw", 255), plain_bitmap("Cockpit1", 1), plain_bitmap("status", 1)}, {}, {}},
        true);
    files.write("Sounds/SND0000.raw", Bytes{1, 2});
    files.write("Sounds/SND0002.raw", Bytes{3});

    write_pig(pig, 2714487);
    gamedata_init();
    // Without the sound table the game still starts. It logs the gap and registers no sounds.
    EXPECT_THAT(con_line(CON_LINES_MAX - 1).text.c_str(), HasSubstr("Missing Sounds/sounds.array"));
    EXPECT_EQ(piggy_find_sound("snd0000"), 255);

    write_pig(pig, 3975533);
    // The table has one byte for each of 250 game sounds. The zeros point them to file sound 0,
    // which is why sound 17 plays SND0000.
    files.write("Sounds/sounds.array", Bytes(250, 0));
    gamedata_init();
    EXPECT_TRUE(MacPig && HiresGFXAvailable);
    EXPECT_EQ(Gauges[84], 2);
    EXPECT_EQ(First_multi_bitmap_num, 7);
    EXPECT_EQ(pixels_of(1), exchanged);
    EXPECT_EQ(pixels_of(2), Bytes(4096, 0));
    // Asked for a second time, the bitmap must not have its colours exchanged back.
    EXPECT_EQ(pixels_of(1), exchanged);
    // The pictures were written as 64x64. Their names, in whatever case, give them the sizes of
    // the large screen.
    EXPECT_EQ(std::pair(GameBitmaps[3].w, GameBitmaps[3].h), (std::pair<short, short>(640, 480)));
    EXPECT_EQ(std::pair(GameBitmaps[4].w, GameBitmaps[4].h), (std::pair<short, short>(640, 64)));
    EXPECT_THAT(samples_of(Sounds[17]), ElementsAre(1, 2));
    // Loose sounds are numbered without gaps. SND0001 is missing, so the search stops before
    // SND0002.
    EXPECT_EQ(piggy_find_sound("snd0002"), 255);
}

TEST_F(Pig, CountsBeyondTheTablesAndShortFilesAreFatal)
{
    const Bytes pig = datagen::write_pig({}, {});
    // The model records start at 61750 in the block, by the sums in the TableBlock test, and their
    // count is the 4 bytes before them. The other 4 is the word at the start of the file.
    const std::size_t model_count = 4 + 61746;
    // The first four counts or numbers are just past their tables: 1800 bitmaps have the numbers 0
    // to 1799, for example. The last case sends the reader far beyond the end of the file.
    const std::tuple<std::size_t, int, const char*> cases[] = {{4, 801, "801 textures"},
                                                               {model_count, 86, "86 models"},
                                                               {4 + EMPTY_BLOCK_SIZE, 1800, "bitmap 1800"},
                                                               {DIRECTORY_START, 1800, "1800 bitmaps"},
                                                               {DIRECTORY_START + 4, -1, "-1 sounds"},
                                                               {0, 1 << 30, "PHYSFSX_readInt()"}};
    for (const auto& [position, value, message] : cases) {
        Bytes damaged = pig;
        patch(damaged, position, value);
        write_pig(damaged);
        EXPECT_THAT(load_error(), AllOf(HasSubstr("keldran.pig"), HasSubstr(message)));
    }
    // After two 4-byte words, 93 bytes are left for 2-byte numbers. The file therefore ends in the
    // middle of one.
    write_pig({pig.begin(), pig.begin() + 101});
    EXPECT_EQ(load_error(), "Error: keldran.pig: Error reading short in PHYSFSX_readShort()");
}

TEST_F(Pig, TableNumbersThatLeadNowhereAreFatal)
{
    // Each case starts from tables with one sound model and one robot, so the message can only
    // come from the one change. The pig has no bitmaps beyond the placeholder and no second model,
    // which makes texture bitmap 1 and simpler_model 2 lead nowhere.
    const std::pair<void (*)(GameTables&), const char*> cases[] = {
        {[](GameTables& t) { t.Textures[3] = 1; }, "texture 3"},
        {[](GameTables& t) { t.Vclip[69].num_frames = 31; }, "clip 69"},
        {[](GameTables& t) { t.Effects[2].changing_wall_texture = 800; }, "effect 2"},
        {[](GameTables& t) { t.Polygon_models[0].n_textures = 51; }, "model 0: its textures"},
        {[](GameTables& t) { t.Polygon_models[0].first_texture = 210; }, "model 0: its textures"},
        {[](GameTables& t) { t.Polygon_models[0].n_textures = 0; }, "model 0: a texture number"},
        {[](GameTables& t) { t.Polygon_models[0].n_models = 11; }, "model 0: its number of submodels"},
        {[](GameTables& t) { t.Polygon_models[0].submodel_ptrs[1] = -4; }, "model 0: an instruction"},
        {[](GameTables& t) { t.Polygon_models[0].submodel_parents[1] = 1; }, "model 0: a submodel does not hang"},
        {[](GameTables& t) { t.Polygon_models[0].simpler_model = 2; }, "model 0: a model number"},
        {[](GameTables& t) { t.Robot_info[0].n_guns = 9; }, "robot 0"},
        {[](GameTables& t) {
             // Two joints from 599 would be 599 and 600, but the table ends at 599.
             t.Robot_info[0].anim_states[0][4] = {2, 599};
         },
         "robot 0"}};
    for (const auto& [damage, message] : cases) {
        GameTables tables;
        tables.N_polygon_models = tables.N_robot_types = 1;
        tables.Polygon_models[0] = two_part_model(1).model;
        tables.Robot_info[0].model_num = 0;
        damage(tables);
        write_pig(datagen::write_pig(tables, {}));
        EXPECT_THAT(load_error(), HasSubstr(std::string("keldran.pig: ") + message));
    }
}

TEST_F(Pig, ADamagedDirectoryLoadsOrIsRefusedByName)
{
    // The bitmaps are tiny to keep the number of damaged copies low, and one of them is coded so
    // that the decoder is tested as well.
    const Bytes pig = datagen::write_pig(
        {}, {{coded(plain_bitmap("a", 1, 16, 2)), plain_bitmap("b", 2, 2, 2)}, {{"beep", {1, 2}}}, {}});
    for_each_damaged(
        pig,
        [&](const Bytes& damaged) {
            write_pig(damaged);
            const std::string error = fatal_message([] {
                gamedata_init();
                // Damaged pixel data is only noticed on paging in, so each bitmap is fetched too.
                // The count comes from the damaged file.
                for (int i = 0; i < Num_bitmap_files; ++i)
                    pixels_of(i);
            });
            EXPECT_THAT(error, testing::AnyOf("", HasSubstr("keldran.pig")));
        },
        DIRECTORY_START);
}

} // namespace
