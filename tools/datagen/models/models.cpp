/*
 * Turns shapes into numbered polygon models and fills the tables that depend on them. ModelShelf
 * first adds the textures, then takes the ship, the robots, the structures and the projectiles in
 * turn. A shape goes through finish() and then add(), which gives the model a run of slots in
 * ObjBitmapPtrs. Those slots are shared by all models and only grow, so the order of the calls
 * decides their numbers.
 */
#include "datagen/models/models.h"

#include "datagen/catalogue/models.h"
#include "datagen/catalogue/robots.h"
#include "datagen/models/projectiles.h"
#include "datagen/models/robots.h"
#include "datagen/models/sheets.h"
#include "datagen/models/ship.h"
#include "datagen/models/structures.h"

#include <stdexcept>

namespace datagen::models {
namespace {

struct RobotShape {
    robot_type type;
    Limb (*build)();
    fix radius;
};

// The length is fixed: a row too many does not compile, but a missing one would leave a null build
// for add_robot to call.
constexpr std::array<RobotShape, PLACEABLE_ROBOT_TYPES> ROBOT_SHAPES{{
    {ROBOT_MITE, mite, 3.8_fix},       {ROBOT_PICKET, picket, 5_fix},
    {ROBOT_GRINDER, grinder, 5.4_fix}, {ROBOT_SURVEYOR, surveyor, 4.7_fix},
    {ROBOT_RIVETER, riveter, 5_fix},   {ROBOT_LOBBER, lobber, 5.2_fix},
    {ROBOT_WELDER, welder, 5.4_fix},   {ROBOT_FOREMAN, foreman, 4.4_fix},
    {ROBOT_SENTRY, sentry, 6_fix},     {ROBOT_SHREDDER, shredder, 5_fix},
    {ROBOT_SAPPER, sapper, 5_fix},     {ROBOT_STINGER, stinger, 3.4_fix},
    {ROBOT_BULWARK, bulwark, 5.8_fix}, {ROBOT_PHANTOM, phantom, 5.6_fix},
    {ROBOT_TUMBLER, tumbler, 4.8_fix}, {ROBOT_SEEKER, seeker, 5.6_fix},
    {ROBOT_SMELTER, smelter, 5.6_fix}, {ROBOT_OVERSEER, overseer, 11.5_fix},
    {ROBOT_WRAITH, wraith, 5.5_fix},   {ROBOT_ARBALEST, arbalest, 6.3_fix},
    {ROBOT_HIVE, hive, 6_fix},         {ROBOT_JUGGERNAUT, juggernaut, LARGEST_ROBOT_RADIUS},
    {ROBOT_BAILIFF, bailiff, 6.3_fix}, {ROBOT_TALLYMAN, tallyman, LARGEST_BOSS_RADIUS},
}};

class ModelShelf {
public:
    explicit ModelShelf(GameData& data) : tables_(data.tables), textures_(add_model_textures(data)) {}

    // Runs on an empty shelf, so that the ship's textures are appended, not found in an earlier
    // run, and the next slots taken come right behind them.
    void add_ship()
    {
        const Placement placement = fitted(ship(), SHIP_RADIUS);
        const FinishedModel whole = finish(ship(), placement);
        add(MODEL_PLAYER_SHIP, whole).rad = SHIP_RADIUS;
        // The other colours have to follow the ship's own two liveries, which are its last textures.
        tables_.First_multi_bitmap_num = take_slots(textures_.other_liveries);
        // The placement of the whole ship serves again, so the pieces start out exactly where the
        // ship was drawn.
        add(MODEL_DYING_SHIP, finish(ship_in_pieces(), placement));
        tables_.Dying_modelnums[MODEL_PLAYER_SHIP] = MODEL_DYING_SHIP;

        tables_.only_player_ship.model_num = MODEL_PLAYER_SHIP;
        for (int gun = 0; gun < N_PLAYER_GUNS; ++gun)
            tables_.only_player_ship.gun_points[gun] = whole.guns.at(gun).point;
    }

    void add_robot(const RobotShape& shape)
    {
        const Limb body = shape.build();
        const FinishedModel finished = finish(body, centred_and_fitted(body, shape.radius));
        add(shape.type, finished).rad = shape.radius;

        robot_info& robot = tables_.Robot_info[shape.type];
        robot.model_num = shape.type;
        // n_guns is both the count and the next free place, so a type may be added only once. A
        // gun too many makes at() throw before its submodel is written.
        for (const Gun& gun : finished.guns) {
            robot.gun_points.at(robot.n_guns) = gun.point;
            robot.gun_submodels[robot.n_guns++] = static_cast<std::uint8_t>(gun.submodel);
        }
        if (!robot_set_angles(robot, finished.model, finished.poses, tables_.Robot_joints, tables_.N_robot_joints))
            throw std::length_error("the robots have too many joints");
    }

    void add_structures()
    {
        const FinishedModel whole = finish(reactor_model(), IN_TENTHS);
        add(MODEL_REACTOR, whole).rad = REACTOR_RADIUS;
        add(MODEL_REACTOR_WRECK, finish(reactor_wreck(), IN_TENTHS));
        tables_.Dead_modelnums[MODEL_REACTOR] = MODEL_REACTOR_WRECK;
        reactor& guns = tables_.Reactors[0];
        for (const Gun& gun : whole.guns) {
            guns.gun_points.at(guns.n_guns) = gun.point;
            // Guns fire level and outward from the reactor's axis: one at (3, 5, 4) gets the
            // direction (0.6, 0, 0.8). A muzzle therefore needs an x or z other than zero.
            guns.gun_dirs[guns.n_guns++] = vm_vec_normalized({gun.point.x, 0, gun.point.z});
        }

        add(MODEL_EXIT, finish(exit_portal(), IN_TENTHS));
        add(MODEL_EXIT_RUIN, finish(exit_ruin(), IN_TENTHS));
        tables_.exit_modelnum = MODEL_EXIT;
        tables_.destroyed_exit_modelnum = MODEL_EXIT_RUIN;
    }

    // Returns the stored model so that the caller can replace the radius that came from finish().
    polymodel& add(int number, const FinishedModel& finished)
    {
        std::vector<int> entries;
        for (const Sheet sheet : finished.sheets)
            entries.push_back(textures_.sheets[static_cast<int>(sheet)]);
        polymodel& model = tables_.Polygon_models[number];
        model = finished.model;
        model.first_texture = take_slots(entries);
        return model;
    }

private:
    // The first of a run of ObjBitmapPtrs that names these entries; models with the same textures share one.
    std::uint16_t take_slots(const std::vector<int>& entries)
    {
        // Searches only the slots in use. If they hold 4, 7, 9, the entries 7, 9 give 1 and take
        // nothing, while 9, 2 are appended at 3, since a partial match at the end does not count.
        // An empty list gives 0.
        const std::span taken(tables_.ObjBitmapPtrs.data(), used_slots_);
        const auto found = std::search(taken.begin(), taken.end(), entries.begin(), entries.end());
        const auto first = static_cast<std::uint16_t>(found - taken.begin());
        if (first == taken.size()) {
            for (const int entry : entries)
                tables_.ObjBitmapPtrs.at(used_slots_++) = static_cast<std::uint16_t>(entry);
        }
        return first;
    }

    GameTables& tables_;
    ModelTextures textures_;
    std::size_t used_slots_ = 0;
};

} // namespace
} // namespace datagen::models

void datagen::add_models(GameData& data)
{
    using namespace models;
    ModelShelf shelf(data);
    shelf.add_ship();
    for (const RobotShape& shape : ROBOT_SHAPES)
        shelf.add_robot(shape);
    shelf.add_structures();
    for (const Projectile& projectile : projectiles())
        shelf.add(projectile.number, finish({projectile.solid}, IN_TENTHS));
    // The count is not taken from the calls above, so a new model number needs a shape in one of
    // them.
    data.tables.N_polygon_models = MODEL_COUNT;
}
