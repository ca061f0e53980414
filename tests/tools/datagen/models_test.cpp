// The generated models and object tables, as the game loads them and plays with them.
#include "datagen/catalogue/models.h"
#include "datagen/catalogue/robots.h"
#include "engine/graphics/gl/ship_colors.h"
#include "engine/graphics/model_code.h"
#include "engine/graphics/rle.h"
#include "game/assets/game_tables.h"
#include "game/assets/piggy.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/world/weapons/firing.h"
#include "support/generated_data.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

namespace {

using namespace datagen;

// Slack for comparing a model's lowest point with a wanted height, since fixed-point model
// coordinates need not hit it exactly.
constexpr fix ROUNDING = 0.02_fix;

// Each offset is relative to the parent submodel, so the offsets are summed up the parent chain. A
// submodel 3 whose parent is 1, itself a child of 0, gives offsets[3] + offsets[1]. The root's own
// offset is not counted, and the loop ends only if the chain reaches 0.
vms_vector pivot_of(const polymodel& model, int submodel)
{
    vms_vector pivot;
    for (; submodel != 0; submodel = model.submodel_parents[submodel])
        vm_vec_add2(pivot, model.submodel_offsets[submodel]);
    return pivot;
}

// Every submodel has its own point list around its own pivot. Adding the pivot puts all points in
// the coordinates of the whole model, which is what its radius is measured in.
std::vector<vms_vector> points_of(const polymodel& model)
{
    std::vector<vms_vector> points;
    for (int submodel = 0; submodel < model.n_models; ++submodel) {
        const ModelInstruction list({model.model_data, static_cast<std::size_t>(model.submodel_ptrs[submodel])});
        for (int i = 0; i < list.count(); ++i)
            points.push_back(vm_vec_add(list.point(i), pivot_of(model, submodel)));
    }
    return points;
}

// The radius given is an upper limit. The second check ties the stored radius to the real shape:
// with a stored radius of 10, the farthest point must lie between 9.5 and 10.5 from the centre.
// The model needs at least one point, as the maximum of an empty list is undefined.
void expect_within(int model_num, fix radius)
{
    const polymodel& model = Polygon_models[model_num];
    EXPECT_LE(model.rad, radius);
    EXPECT_NEAR(vm_vec_mag(std::ranges::max(points_of(model), {}, vm_vec_mag)), model.rad, model.rad / 20.0);
}

class GeneratedObjects : public WorldTest {
protected:
    // A hall with the ship at one end and the robot three rooms ahead, facing it.
    static object& start_duel(int robot_type)
    {
        MineBuilder mine = MineBuilder::hall(3, 3, 7);
        // A slice of the hall has 3 x 3 = 9 segments and its middle one is number 4. The robot
        // goes to segment 40, the middle of slice 4, and the ship below to segment 13, the middle
        // of slice 1.
        const int objnum = mine.add_robot(robot_type, 4 + 9 * 4);
        start_test_level(mine.level);
        move_object_to(ship(), mine.center(4 + 9));
        // Minus z points back down the hall at the ship. The small x part turns the robot about
        // six degrees off the straight line.
        vm_vector_2_matrix(Objects[objnum].orient, {0.1_fix, 0, -1_fix});
        return Objects[objnum];
    }

    LoadedGameData data;
};

TEST_F(GeneratedObjects, RobotsKeepToTheirSizesAndCarryTheirGunsInside)
{
    ASSERT_EQ(N_robot_types, PLACEABLE_ROBOT_TYPES);
    for (int type = 0; type < N_robot_types; ++type) {
        SCOPED_TRACE(type);
        const robot_info& robot = Robot_info[type];
        const polymodel& model = Polygon_models[robot.model_num];
        // Bosses have a size limit of their own; every other type shares the one for robots.
        expect_within(robot.model_num, robot.boss_flag != 0 ? LARGEST_BOSS_RADIUS : LARGEST_ROBOT_RADIUS);
        EXPECT_GE(robot.n_guns, 1);
        for (int gun = 0; gun < robot.n_guns; ++gun) {
            // Gun points are taken relative to the submodel that carries them, so the pivot is
            // added before the muzzle is compared with the whole model. It must lie within the
            // radius and in front of the centre, which is towards positive z.
            const vms_vector muzzle = vm_vec_add(robot.gun_points[gun], pivot_of(model, robot.gun_submodels[gun]));
            EXPECT_LE(vm_vec_mag(muzzle), model.rad);
            EXPECT_GT(muzzle.z, 0);
        }
    }
}

TEST_F(GeneratedObjects, TheReactorStandsOnTheFloorAndCoversAllSides)
{
    expect_within(MODEL_REACTOR, REACTOR_RADIUS);
    EXPECT_NEAR(Polygon_models[MODEL_REACTOR].mins.y, -REACTOR_FOOT, ROUNDING);
    // The destroyed model takes the place of the whole one, so its foot must be at the same height
    // or the wreck would float or sink.
    EXPECT_NEAR(Polygon_models[Dead_modelnums[MODEL_REACTOR]].mins.y, -REACTOR_FOOT, ROUNDING);
    // The match is exact apart from order: four guns, one for each horizontal direction.
    EXPECT_THAT(Reactors[0].gun_dirs, testing::UnorderedElementsAre(vms_vector{1_fix, 0, 0}, vms_vector{-1_fix, 0, 0},
                                                                    vms_vector{0, 0, 1_fix}, vms_vector{0, 0, -1_fix}));
}

// A submodel's list that led on to its children would draw them again with each piece of debris.
TEST_F(GeneratedObjects, EverySubmodelIsAClosedShapeOfItsOwnThatFacesOutward)
{
    for (int number = 0; number < N_polygon_models; ++number) {
        const polymodel& model = Polygon_models[number];
        for (int submodel = 0; submodel < model.n_models; ++submodel) {
            SCOPED_TRACE(testing::Message() << "model " << number << ", submodel " << submodel);
            // The first instruction of a submodel holds its points; the faces follow it until
            // PMOP_END.
            const ModelInstruction points({model.model_data, static_cast<std::size_t>(model.submodel_ptrs[submodel])});
            fix64 volume = 0;
            for (ModelInstruction face = points.next(); face.opcode() != PMOP_END; face = face.next()) {
                // A glow instruction has no corners to check. Any other opcode that is not a
                // polygon fails the assertion below, and that includes a call to a child submodel.
                if (face.opcode() == PMOP_GLOW)
                    continue;
                ASSERT_THAT(face.opcode(), testing::AnyOf(PMOP_FLATPOLY, PMOP_TMAPPOLY));
                // Corner slots count from the first slot of this point list, so that slot is
                // subtracted to get an index into the list.
                const auto corner = [&](int i) { return points.point(face.corner_slot(i) - points.first_slot()); };
                const vms_vector normal = face.polygon_plane().normal;
                // The normal worked out from the first three corners must agree with the stored
                // one. A dot product above 0.9 means less than about 26 degrees between them,
                // which leaves room for rounding but not for a reversed winding.
                EXPECT_GT(vm_vec_dotprod(vm_vec_normal(corner(0), corner(1), corner(2)), normal), 0.9_fix);
                // Each face is cut into a fan of triangles from corner 0; four corners give (0, 1,
                // 2) and (0, 2, 3). Each triangle adds the signed volume of a tetrahedron to the
                // origin, times six. For a closed shape the sum is positive when the faces look
                // outward, wherever the origin lies.
                for (int i = 2; i < face.count(); ++i)
                    volume += vm_vec_dot_exact(corner(0), vm_vec_crossprod(corner(i - 1), corner(i)));
            }
            EXPECT_GT(volume, 0);
        }
    }
}

TEST_F(GeneratedObjects, ShipsComeInEightColoursOfWhichTwoCanBeRepainted)
{
    // Both the flying and the dying ship must find their gun texture two places before
    // First_multi_bitmap_num, because the loop below counts its slots from there.
    for (const int model_num : {MODEL_PLAYER_SHIP, Dying_modelnums[MODEL_PLAYER_SHIP]})
        ASSERT_EQ(Polygon_models[model_num].first_texture + SHIP_TEXTURE_GUNS, First_multi_bitmap_num - 2);

    std::set<std::vector<std::uint8_t>> distinct;
    for (int slot = 0; slot < 16; ++slot) {
        const gr_bm& coded = resident_bitmap(ObjBitmaps[ObjBitmapPtrs[First_multi_bitmap_num - 2 + slot]]);
        ASSERT_TRUE(coded.flags & BMF_RLE);
        const gr_bm plain = rle_expand_bitmap(coded);
        // The recolouring writes into the expanded pixels, so they are copied first for the
        // comparison.
        const std::vector before(plain.data, plain.data + 64 * 64);
        recolor_ship_texture(rle_block(coded), plain);
        // Each colour has two textures in a row, so slots 10 to 13 are colours 5 and 6, the only
        // ones that the recolouring may change.
        const int color = slot / 2;
        EXPECT_EQ(!std::equal(before.begin(), before.end(), plain.data), color == 5 || color == 6) << "slot " << slot;
        distinct.insert(before);
    }
    EXPECT_EQ(distinct.size(), 16U);
}

TEST_F(GeneratedObjects, TheShipReachesItsTopSpeedInTwoSeconds)
{
    expect_within(Player_ship->model_num, SHIP_RADIUS);
    start_test_level(MineBuilder::corridor(8).level);
    // Full thrust is set once and held for the whole run; the speed along z must then be between
    // 54 and 56.
    ship().physics_info.thrust = {0, 0, Player_ship->max_thrust};
    run_world(2_fix);
    EXPECT_NEAR(ship().physics_info.velocity.z, 55_fix, 1_fix);
}

TEST_F(GeneratedObjects, EveryGunAndMissileHitsTheSmallestRobotDeadAhead)
{
    // Each shot gets a fresh duel, so no damage carries over. The target has no control and so
    // does not dodge, and its 1000 shields let any loss at all count as a hit.
    const auto hurts = [](const std::function<void(vms_vector)>& fire) {
        object& target = start_duel(ROBOT_STINGER);
        target.control_type = CT_NONE;
        target.shields = 1000_fix;
        fire(ship().orient.fvec);
        run_world(1_fix);
        return target.shields < 1000_fix;
    };
    for (const int gun : {LASER_INDEX, VULCAN_INDEX, SPREADFIRE_INDEX, PLASMA_INDEX, FUSION_INDEX})
        EXPECT_TRUE(hurts([=](vms_vector ahead) { do_laser_firing(0, gun, 0, 0, 1, ahead); })) << "gun " << gun;
    for (const int missile : {CONCUSSION_INDEX, HOMING_INDEX, SMART_INDEX, MEGA_INDEX}) {
        // Missiles are fired through the network call, whose weapon numbers place the secondary
        // weapons after the primary ones.
        const int net_weapon = NET_WEAPON_FIRST_SECONDARY + missile;
        EXPECT_TRUE(hurts([=](vms_vector ahead) { net_missile_firing(0, net_weapon, 0, ahead); }))
            << "missile " << missile;
    }
}

TEST_F(GeneratedObjects, TheFirstRobotsAreGentleAndTheLaterOnesBite)
{
    // The ship cannot be pushed out of the line of fire and has shields to outlast the 20 seconds,
    // so the loss measures the robot alone. The difficulty is set before the duel so that the
    // level starts with it.
    const auto shields_lost_in_20_seconds = [](int robot_type, int difficulty) {
        constexpr fix AMPLE_SHIELDS = 10000_fix;
        Difficulty_level = difficulty;
        start_duel(robot_type);
        ship().movement_type = MT_NONE;
        local_player().shields = AMPLE_SHIELDS;
        run_world(20_fix);
        return fix_to_int(AMPLE_SHIELDS - local_player().shields);
    };
    for (const auto [type, level] : ROBOT_DEBUTS) {
        SCOPED_TRACE(type);
        const int on_easiest = shields_lost_in_20_seconds(type, 0);
        // This works both ways: the foreman must do no harm, and every other type in the list must
        // do some, even on the easiest setting.
        EXPECT_EQ(on_easiest > 0, type != ROBOT_FOREMAN);
        if (level == 1) {
            EXPECT_LT(on_easiest, 25);
        } else if (level > 10) {
            // Robots that first appear on levels 2 to 10 have only the check above; later ones
            // must take at least 100 shields at difficulty 2.
            EXPECT_GE(shields_lost_in_20_seconds(type, 2), 100);
        }
    }
    for (const robot_type boss : {ROBOT_OVERSEER, ROBOT_TALLYMAN})
        EXPECT_GE(shields_lost_in_20_seconds(boss, 2), 150) << boss;
}

} // namespace
