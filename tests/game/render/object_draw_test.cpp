/*
 * Draws one object ahead of the ship and inspects the recorded draw calls for texture, colour,
 * blending and shape. The fixture reduces the models to one textured triangle and turns dynamic
 * light off, so a change in a draw comes from the object's own state. last_draw draws a fresh
 * frame and returns its final call, which belongs to the object because the walls are drawn before
 * it. The last test covers the preload, which uploads textures without drawing a view.
 */
#include "game/render/object_draw.h"

#include "datagen/formats/model_code_writer.h"
#include "engine/graphics/gl/texture.h"
#include "game/assets/game_tables.h"
#include "game/assets/piggy.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/weapon_ids.h"
#include "game/render/lighting.h"
#include "game/render/preload.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/state/player_config.h"
#include "game/world/weapons/laser.h"
#include "view_test.h"

#include <cmath>
#include <set>

namespace {

// Taken from the end of the texture numbers, to keep them apart from those on the corridor's
// walls.
constexpr int SKIN = TEST_TEXTURE_COUNT - 1;
constexpr int OTHER_SKIN = TEST_TEXTURE_COUNT - 2;
constexpr int THIRD_SKIN = TEST_TEXTURE_COUNT - 3;

// Every model is one triangle that faces the ship, and a second ship stands ahead of the first.
class ObjectDraw : public ViewTest {
protected:
    ObjectDraw()
    {
        datagen::ModelCode code;
        code.points({{0, 1_fix, 0}, {1_fix, 0, 0}, {0, 0, 0}});
        code.textured_polygon({{}, {0, 0, -1_fix}}, 0, {{0}, {1}, {2}});
        for (polymodel& model : std::span(Polygon_models).first(N_polygon_models)) {
            model.model_data = code.assemble().code;
            model.n_textures = 1;
        }
        ObjBitmaps[0] = SKIN;
        Do_dynamic_light = false;

        MineBuilder mine = MineBuilder::corridor(8);
        mine.add_object(datagen::player_object(TEST_SHIP_RADIUS, 1, mine.center(1)));
        start_test_level(mine.level);
        // The id ties this ship to Players[1], whose flags the cloak test sets.
        other_ship().id = 1;
    }

    static object& other_ship() { return Objects[1]; }

    RecordedDraw last_draw()
    {
        draw();
        return gl.draws().back();
    }
};

TEST_F(ObjectDraw, AShipHasItsOwnTexturesItsPlayersOrOneThatOverridesAll)
{
    draw();
    EXPECT_EQ(draws_with(GameBitmaps[SKIN]).size(), 1U); // the viewer is left out

    multi_player_textures[2].fill(OTHER_SKIN);
    // The alternative textures are numbered from 1, so 3 picks entry 2 of multi_player_textures
    // and 0 means none.
    other_ship().polyobj_info.alt_textures = 3;
    EXPECT_TRUE(last_draw().uses(GameBitmaps[OTHER_SKIN]));
    // alt_textures is still set, so this also shows that the override goes before it.
    other_ship().polyobj_info.tmap_override = THIRD_SKIN;
    EXPECT_TRUE(last_draw().uses(GameBitmaps[THIRD_SKIN]));

    const float plain = last_draw().vertices[0].color.r;
    Game_mode = GM_NETWORK;
    Netgame.BrightPlayers = 1;
    EXPECT_NEAR(last_draw().vertices[0].color.r, 2 * plain, 0.01);
}

TEST_F(ObjectDraw, ACloakDarkensFadesFlickersAndIsUndone)
{
    const float plain = last_draw().vertices[0].color.r;
    Players[1].flags = PLAYER_FLAGS_CLOAKED;
    // The ship darkens during the first second, so a quarter of the way in three quarters are
    // left. From second 29 it brightens again, and at 29.25 a quarter is back.
    for (const auto& [time, share] : {std::pair{0.25_fix, 0.75F}, {29.25_fix, 0.25F}}) {
        GameTime64 = time;
        EXPECT_NEAR(last_draw().vertices[0].color.r, share * plain, 0.01);
    }

    const auto shadow_level = [&] {
        const RecordedDraw shadow = last_draw();
        EXPECT_EQ(shadow.texture, 0U);
        // Turns the alpha back into one of the 32 fade levels; a higher level lets more of the
        // background through.
        return static_cast<int>(std::lround(32 * (1 - shadow.vertices[0].color.a)));
    };
    // Between the two light fades the ship is a flat shadow that thins out towards level 28: 28 *
    // 0.25 = 7 at 1.25 seconds, and 28 * 0.75 = 21 on the way back.
    for (const auto& [time, level] : {std::pair{1.25_fix, 7}, {28.25_fix, 21}}) {
        GameTime64 = time;
        EXPECT_EQ(shadow_level(), level);
    }
    GameTime64 = 10_fix;
    std::set<int> levels;
    // The level wavers at random in the middle of the cloak, so many frames are needed to meet all
    // five values.
    for (int frame = 0; frame < 64; ++frame)
        levels.insert(shadow_level());
    EXPECT_EQ(levels, (std::set{24, 25, 26, 27, 28}));
    // The shadow is drawn without a texture at the end of a frame; had that setting stayed on, the
    // first wall of the following frame would have no texture either.
    EXPECT_NE(gl.draws().front().texture, 0U); // the next frame's walls are as ever
}

TEST_F(ObjectDraw, ABoltShowsItsCoreOnlyNearby)
{
    // The second ship wears SKIN too and would be counted among the bolt's models.
    obj_delete(1);
    Weapon_info[WEAPON_ID_CONCUSSION].model_num_inner = TEST_MODEL_WRECK;
    object& bolt = Objects[Laser_create_new({0, 0, 1_fix}, {0, 0, 5_fix}, 0, 0, WEAPON_ID_CONCUSSION, false)];
    // The viewer stands at the origin, so these distances lie on either side of 100. Outer and
    // inner model share one texture, and the number of draws with it tells whether the core was
    // drawn.
    for (const auto& [distance, models] : {std::pair{99_fix, 2U}, {101_fix, 1U}}) {
        move_object_to(bolt, {0, 0, distance});
        EXPECT_EQ(last_draw().blend_destination, GLenum{GL_ONE});
        EXPECT_EQ(draws_with(GameBitmaps[SKIN]).size(), models);
    }
}

TEST_F(ObjectDraw, ASpriteKeepsItsProportionsAndOnlySomePowerupsGlow)
{
    // Twice as wide as it is high: the object's size of 4 becomes half the width and 2 half the
    // height. The 4 shows up as 4 * 3/4 = 3.
    GameBitmaps[OTHER_SKIN] = gr_create_bitmap(32, 16);
    Vclip[TEST_VCLIP_POWERUP].frames.fill(OTHER_SKIN);
    object& powerup = other_ship();
    powerup.type = OBJ_POWERUP;
    powerup.render_type = RT_POWERUP;
    powerup.vclip_info = {.vclip_num = TEST_VCLIP_POWERUP};
    powerup.size = 4_fix;
    PlayerCfg.AlphaEffects = 1;

    powerup.id = POW_KEY_RED;
    const RecordedDraw key = last_draw();
    EXPECT_FLOAT_EQ(key.vertices[1].position.x, 3); // view space is narrowed to 3/4
    EXPECT_FLOAT_EQ(key.vertices[1].position.y, 2);
    EXPECT_NE(key.blend_destination, GLenum{GL_ONE});
    powerup.id = POW_ENERGY;
    // Alpha effects are on for both powerups, so the additive blending depends on the id.
    EXPECT_EQ(last_draw().blend_destination, GLenum{GL_ONE});
}

TEST_F(ObjectDraw, AWeaponsClipLoopsAndARodClipFollowsTheObjectsUpVector)
{
    vclip& clip = Vclip[TEST_VCLIP_POWERUP];
    clip = {.play_time = 1_fix, .num_frames = 3, .frames = {SKIN, OTHER_SKIN, THIRD_SKIN}};
    Weapon_info[WEAPON_ID_PLASMA] = {.render_type = WEAPON_RENDER_VCLIP, .weapon_vclip = TEST_VCLIP_POWERUP};
    object& shot = other_ship();
    shot.type = OBJ_WEAPON;
    shot.id = WEAPON_ID_PLASMA;
    shot.render_type = RT_WEAPON_VCLIP;
    shot.orient = {{0, -1_fix, 0}, {1_fix, 0, 0}, {0, 0, 1_fix}}; // on its side

    // Seven whole rounds of the one-second clip are left, which is frame 0. With 6.5 left the clip
    // is half way through a round, in the middle one of its three frames.
    shot.lifeleft = 7_fix;
    EXPECT_TRUE(last_draw().uses(GameBitmaps[SKIN]));
    shot.lifeleft = 6.5_fix;
    const RecordedDraw blob = last_draw();
    EXPECT_TRUE(blob.uses(GameBitmaps[OTHER_SKIN]));
    // An ordinary sprite stays upright whatever the object's roll, so its first edge is level.
    EXPECT_EQ(blob.vertices[0].position.y, blob.vertices[1].position.y);

    clip.flags = VF_ROD;
    const RecordedDraw rod = last_draw();
    EXPECT_TRUE(rod.uses(GameBitmaps[OTHER_SKIN]));
    // The object's up vector points along x, so the rod lies on its side and the same edge is now
    // vertical.
    EXPECT_NEAR(rod.vertices[0].position.x, rod.vertices[1].position.x, 0.01);
}

TEST_F(ObjectDraw, ThePreloadUploadsEveryFrameOfTheWallsAndPassesOverBadNumbers)
{
    Num_effects = 1;
    Effects[0] = {.vc = {.num_frames = 2, .frame_time = 0.25_fix, .frames = {OTHER_SKIN, THIRD_SKIN}},
                  .changing_wall_texture = TEST_TEXTURE_ROCK};
    FrameTime = 0.25_fix; // as long as a frame of the effect, which must not make it skip one
    // From here on come numbers that have no entry: a negative wall texture, the highest overlay
    // number and a model beyond the table. The preload has to skip them and still reach the good
    // ones.
    Segments[0].sides[0].tmap_num = -1;
    Segments[0].sides[1].tmap_num2 = OVERLAY_TEXTURE_MASK;
    other_ship().polyobj_info.model_num = 200;
    Polygon_models[TEST_MODEL_MISSILE].n_textures = 0;
    gl.clear();
    ogl_cache_level_textures();

    for (const int bitmap : {SKIN, OTHER_SKIN, THIRD_SKIN})
        EXPECT_NE(GameBitmaps[bitmap].texture, nullptr) << bitmap;
    // No surface or object uses this texture, so it must not be uploaded.
    EXPECT_EQ(GameBitmaps[TEST_TEXTURE_LAVA].texture, nullptr);
    EXPECT_EQ(r_cachedtexcount, r_texcount);
    // The effect still has a whole frame to go, so the preload has not used up any of its time.
    EXPECT_EQ(Effects[0].time_left, 0.25_fix);
}

} // namespace
