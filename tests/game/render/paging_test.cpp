/*
 * Loads a level from a generated archive of twelve pictures and checks which of them end up in
 * memory. The tables are filled so that each of the first eight pictures is reached by a route of
 * its own and the last four by none that counts, and then piggy_load_level_data has to tell them
 * apart.
 */
#include "game/render/paging.h"

#include "datagen/formats/pig_writer.h"
#include "game/assets/gamedata.h"
#include "game/assets/piggy.h"
#include "game/world/mine/matcen.h"
#include "game/world/mine/wall.h"
#include "support/menu_screen.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

namespace {

TEST(LevelPaging, LoadsWhatTheLevelCanShowAndPassesOverBadNumbers)
{
    // The final loop relies on this order: whatever must be loaded stands before FIRST_UNUSED.
    // COUNT is 12, so 9 to 12 must stay out.
    enum : bitmap_index { ROCK = 1, PULSE, WRECK, DOOR, BOSS_BURST, GATED_SKIN, GAUGE, BLOB, FIRST_UNUSED, COUNT = 12 };
    const MenuScreen screen;
    datagen::PigContents pig;
    pig.bitmaps.assign(COUNT, {.name = "picture", .width = 64, .height = 64, .pixels = Bytes(4096)});
    screen.files.write("keldran.pig", datagen::write_pig({}, pig));

    reset_test_world();
    MineBuilder mine = MineBuilder::corridor(2);
    mine.add_door(0, SIDE_AHEAD);
    // Bit 3 makes robot 3 the product, so its pictures are needed although no such robot is in the
    // mine yet.
    mine.add_robot_maker(1, 1 << 3);
    load_test_level(mine.level);
    gamedata_init();

    Textures[TEST_TEXTURE_ROCK] = ROCK;
    Num_effects = 1;
    // The rock wall leads to PULSE through the effect and on to WRECK, the texture shown once it
    // is destroyed.
    Effects[0] = {
        .vc = {.num_frames = 1, .frames = {PULSE}}, .changing_wall_texture = TEST_TEXTURE_ROCK, .dest_bm_num = 50};
    Textures[50] = WRECK;
    WallAnims[TEST_ANIM_DOOR] = {.num_frames = 1, .frames = {51}, .filename = ""};
    Textures[51] = DOOR;
    Vclip[7] = {.num_frames = 1, .frames = {BOSS_BURST}};
    Robot_info[3].exp2_vclip_num = 7;
    // Robot 3 gates in robot 22, the only way to GATED_SKIN. Robot 22 carries the flag as well, so
    // following it must come to an end.
    Robot_info[3].boss_flag = Robot_info[22].boss_flag = BOSS_GATES_ROBOTS;
    Robot_info[22].model_num = 9;
    Polygon_models[9].n_textures = 1;
    ObjBitmaps[0] = GATED_SKIN;
    Gauges[79] = GAUGE;
    N_weapon_types = 2;
    Weapon_info[0] = {.render_type = WEAPON_RENDER_BLOB, .bitmap = BLOB};

    // A laser's bitmap, a gauge of the Mac editions, the mine's mouth and what was resident before.
    Weapon_info[1] = {.render_type = WEAPON_RENDER_LASER, .bitmap = FIRST_UNUSED};
    Gauges[80] = FIRST_UNUSED + 1;
    Segments[1].children[SIDE_AHEAD] = CHILD_OUTSIDE;
    Segments[1].sides[SIDE_AHEAD].tmap_num = 52;
    Textures[52] = FIRST_UNUSED + 2;
    piggy_bitmap_page_in(FIRST_UNUSED + 3);

    // Texture, robot, clip and override numbers beyond their tables, which must be passed over
    // without disturbing the rest.
    Segments[0].sides[SIDE_LEFT].tmap_num2 = 16383;
    RobotCenters[0].robot_flags |= 3u << 30;
    Walls[1].clip_num = 100;
    ConsoleObject->polyobj_info.tmap_override = 5000;

    piggy_load_level_data();
    for (int i = 1; i <= COUNT; ++i)
        EXPECT_EQ(!(GameBitmaps[i].flags & BMF_PAGED_OUT), i < FIRST_UNUSED) << i;
    gamedata_close();
}

} // namespace
