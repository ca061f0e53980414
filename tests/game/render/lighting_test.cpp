/*
 * Puts a lamp into a dark corridor and checks how its light reaches the mine's vertices and the
 * objects in it. Some tests draw whole frames and read Dynamic_light at a corner of the corridor
 * through light_at; others call the functions for an object's emission or received light directly.
 * Distance, time and colour are steered through globals such as Powerup_info, FrameTime,
 * GameTime64 and PlayerCfg, which have to be set before the call that uses them.
 */
#include "game/render/lighting.h"

#include "engine/platform/timer.h"
#include "game/assets/game_tables.h"
#include "game/assets/piggy.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/weapon_ids.h"
#include "game/render/light_emission.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/state/player_config.h"
#include "game/world/weapons/laser.h"
#include "support/fake_clock.h"
#include "view_test.h"

namespace {

// A corridor seen by a camera, which casts no light, with a lamp in its second segment.
class Lighting : public ViewTest {
protected:
    Lighting()
    {
        MineBuilder mine = MineBuilder::corridor(6);
        mine.add_door(4, SIDE_AHEAD);
        mine.add_powerup(POW_ENERGY, 1);
        start_test_level(mine.level);
        ship().type = OBJ_CAMERA;
    }

    static object& lamp() { return Objects[1]; }

    // At the top right edge of the corridor.
    static fix light_at(fix z)
    {
        // Corridor vertices lie at z = 10, 30, 50 and so on. Another z would find nothing and
        // index past the last vertex.
        return Dynamic_light[std::ranges::find(Vertices, vms_vector{10_fix, 10_fix, z}) - Vertices.begin()].r;
    }
};

TEST_F(Lighting, StrongLightFallsWithTheDistanceAndWeakLightStaysInItsSegment)
{
    lamp().pos = {10_fix, 10_fix, 28_fix};
    Powerup_info[POW_ENERGY].light = 0.5_fix;
    draw();
    // The lamp is 2 away, but the divisor does not go below 4. At 50 the distance is 22 and
    // divides as it is, and at 70 it is 42, more than 64 * 0.5 = 32.
    EXPECT_EQ(light_at(30_fix), 0.5_fix / 4);
    EXPECT_EQ(light_at(50_fix), 0.5_fix / 22);
    EXPECT_EQ(light_at(70_fix), 0); // beyond 64 times the intensity

    lamp().pos.z = 20_fix;
    Powerup_info[POW_ENERGY].light = 0.125_fix;
    draw();
    // The lamp is 10 away, yet the light is divided by 6.25: weak light has its own falloff, and
    // it does not reach the vertex at 50, outside the segment.
    EXPECT_EQ(light_at(30_fix), fixdiv(0.125_fix, 6.25_fix));
    EXPECT_EQ(light_at(50_fix), 0);

    // Out of sight nothing resets a vertex, so nothing may be added to it.
    move_object_to(lamp(), {9_fix, 9_fix, 109_fix});
    // The lamp now stands in the last segment, behind the closed door at the far side of segment
    // 4.
    draw();
    EXPECT_EQ(light_at(110_fix), 0);
}

TEST_F(Lighting, ItIsWorkedOutSixtyTimesASecondEvenAfterSlowFrames)
{
    // Fifty seconds of slow frames must not leave a backlog, or the light would be worked out in
    // each of the 120 short frames below instead of every second one.
    for (int frame = 0; frame < 100; ++frame)
        draw(0.5_fix);
    int changes = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        const fix before = light_at(30_fix);
        // A new intensity in every frame makes each recalculation visible as a change at the
        // vertex.
        Powerup_info[POW_ENERGY].light = 1_fix + frame * 0.01_fix;
        draw(FIX_ONE / 120);
        changes += light_at(30_fix) != before;
    }
    EXPECT_NEAR(changes, 60, 1);
}

TEST_F(Lighting, AMuzzleFlashFadesWithinAThirdOfASecond)
{
    FakeClock clock;
    const auto wait = [&](int ms) {
        clock.now_ms += ms;
        timer_update();
    };
    wait(0);
    // A finished flash has its create_time set back to 0, so the clock is moved away from 0 before
    // a live one is made.
    wait(1000);
    do_muzzle_stuff(1, {10_fix, 10_fix, 30_fix});
    wait(250);
    draw();
    // Three quarters of the third of a second are gone and 0.75 is left, which fits an even fall
    // from 3. The flash sits on the vertex, so the smallest divisor, 4, applies.
    EXPECT_NEAR(light_at(30_fix), 0.75_fix / 4, 10);
    wait(100);
    draw();
    EXPECT_EQ(light_at(30_fix), 0);
    EXPECT_EQ(Muzzle_data[0].create_time, 0);
}

TEST_F(Lighting, AnObjectsLightFollowsItsSegmentsByDegreesUnlessObjectOrViewerIsNew)
{
    const auto lit_in = [](fix stored, const object& viewer) {
        Segments[1].static_light = stored;
        start_lighting_frame(viewer);
        return compute_object_light(lamp()).g;
    };
    // Light moves by at most 4 per second, which is 0.25 in a frame of this length. So 0.375 takes
    // two frames to reach, and the way back to 0 first stops at 0.125.
    FrameTime = FIX_ONE / 16;
    EXPECT_EQ(lit_in(0, ship()), 0);
    EXPECT_EQ(lit_in(0.375_fix, ship()), 0.25_fix);
    EXPECT_EQ(lit_in(0.375_fix, ship()), 0.375_fix);
    EXPECT_EQ(lit_in(0, ship()), 0.125_fix);
    // A new signature means another object in the same slot, which takes its full light at once
    // instead of fading from the old one's.
    ++lamp().signature;
    EXPECT_EQ(lit_in(2_fix, ship()), 2_fix);
    // One of the segment's eight corners gets 1, so the average is 0.125. It is reached in one
    // step from 2 because the viewer has changed.
    Dynamic_light[Segments[1].verts[0]].g = 1_fix;
    EXPECT_EQ(lit_in(0, lamp()), 0.125_fix);
}

TEST_F(Lighting, EachKindOfObjectHasItsIntensity)
{
    Vclip[WEAPON_ID_FLARE].light_value = 2_fix;
    Weapon_info[WEAPON_ID_FLARE].light = 1_fix;
    GameTime64 = 0x10021;
    object& obj = lamp();
    // The same id serves as the clip number for the fireball and as the weapon number for the
    // flare.
    obj.id = WEAPON_ID_FLARE;
    obj.lifeleft = 0.25_fix;
    obj.light_info.intensity = 7_fix;
    obj.physics_info = {.velocity = {0, 0, 7_fix}, .mass = 1_fix, .drag = 0.5_fix};
    // The flare's own light of 1 gives way to the 0.25 seconds it has left; 0x3300 comes from the
    // clock set above, and the sum is doubled.
    const std::pair<object_type, fix> cases[] = {{OBJ_FIREBALL, 0.5_fix}, {OBJ_ROBOT, 0.5_fix},
                                                 {OBJ_DEBRIS, 0.25_fix},  {OBJ_LIGHT, 7_fix},
                                                 {OBJ_HOSTAGE, 0},        {OBJ_WEAPON, (0.25_fix + 0x3300) * 2},
                                                 {OBJ_PLAYER, 2.5_fix}};
    for (const auto& [type, intensity] : cases) {
        obj.type = type;
        EXPECT_EQ(compute_light_emission(obj).b, intensity) << "type " << int{type};
    }
    obj.physics_info.velocity.z = 40_fix;
    // A quarter of 40 plus 0.5. At speed 7 a quarter is 1.75, which is raised to 2 and gives the
    // 2.5 in the table.
    EXPECT_EQ(compute_light_emission(obj).b, 10.5_fix);
}

TEST_F(Lighting, ColouredLightNeedsThePilotsAndTheHostsConsent)
{
    const auto emitted = [] {
        const g3_lrgb light = compute_light_emission(lamp());
        return std::array{light.r, light.g, light.b};
    };
    constexpr std::array WHITE{2_fix, 2_fix, 2_fix};
    GameBitmaps[0].avg_color_rgb = {96, 32, 0};
    Powerup_info[POW_ENERGY].light = Powerup_info[POW_LASER].light = 2_fix;
    EXPECT_EQ(emitted(), WHITE);
    PlayerCfg.DynLightColor = 1;
    // Colour spreads the same total: 2 + 2 + 2 = 6 is shared out as 96 to 32 to 0, so red gets 6 *
    // 96 / 128 = 4.5 and green 1.5.
    EXPECT_EQ(emitted(), (std::array{4.5_fix, 1.5_fix, 0}));
    Game_mode = GM_NETWORK;
    EXPECT_EQ(emitted(), WHITE);
    Netgame.AllowColoredLighting = 1;
    EXPECT_NE(emitted(), WHITE);
    lamp().id = POW_LASER;
    // The laser powerup stays white even with both settings on.
    EXPECT_EQ(emitted(), WHITE);
}

} // namespace
