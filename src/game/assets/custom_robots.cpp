/*
 * Reads a level's replacement robots, joints, models and model textures from one file and writes
 * them into the game's tables. The sections are read strictly in file order, each starting where
 * the last one ended, so a complete record is consumed in full even when it is refused. Robots are
 * held back until the models are in and links to missing models are cut; then each is checked and
 * stored.
 */
#include "game/assets/custom_robots.h"

#include "engine/util/bounds.h"
#include "engine/util/files.h"
#include "engine/util/log.h"
#include "game/assets/piggy.h"
#include "game/assets/table_checks.h"
#include "game/assets/table_layout.h"

namespace {

using namespace table_layout;

constexpr int HXM_VERSION = 1;

struct NewRobot {
    int number = 0;
    robot_info info;
};

// Turns a checker's verdict into a decision: an empty fault accepts the entry, and other text is
// logged as the reason for skipping it. The precision in the format is needed because a
// string_view need not end in a null.
bool accepts(const FieldReader& in, const char* what, int number, std::string_view fault)
{
    if (!fault.empty())
        con_printf(CON_URGENT, "%s: skipping %s %d: %.*s\n", in.filename().c_str(), what, number,
                   static_cast<int>(fault.size()), fault.data());
    return fault.empty();
}

// The record has room for more than this game's robots can do.
robot_info read_extended_robot(FieldReader& in)
{
    // The order and widths below are the record's layout; the unused fields have to be read past,
    // or what follows would come from the wrong bytes.
    robot_info robot;
    fields<int32>(in, robot.model_num);
    fields<fixed>(in, robot.gun_points);
    fields<byte>(in, robot.gun_submodels);
    fields<int16>(in, robot.exp1_vclip_num, robot.exp1_sound_num, robot.exp2_vclip_num, robot.exp2_sound_num);
    fields<byte>(in, robot.weapon_type);
    in.unused(byte, 1);
    fields<byte>(in, robot.n_guns, robot.contains_id, robot.contains_count, robot.contains_prob, robot.contains_type);
    in.unused(byte, 1);
    fields<int16>(in, robot.score_value);
    in.unused(byte, 2);
    fields<fixed>(in, robot.lighting, robot.strength, robot.mass, robot.drag, robot.field_of_view, robot.firing_wait);
    in.unused(fixed, 5);
    fields<fixed>(in, robot.turn_time, robot.max_speed, robot.circle_distance);
    fields<byte>(in, robot.rapidfire_count, robot.evade_speed, robot.cloak_type, robot.attack_type);
    fields<byte>(in, robot.see_sound, robot.attack_sound, robot.claw_sound);
    in.unused(byte, 1);
    fields<byte>(in, robot.boss_flag);
    in.unused(byte, 15);
    robot_poses(in, robot);

    // An unknown weapon is replaced by type 0 here, before the robot is checked.
    if (robot.weapon_type >= N_weapon_types)
        robot.weapon_type = 0;
    return robot;
}

std::vector<NewRobot> read_robots(FieldReader& in)
{
    std::vector<NewRobot> robots;
    for (int left = in.read(int32); left > 0; --left) {
        // The braces guarantee that the number is read before the record, which function arguments
        // would not.
        const NewRobot robot{in.read(int32), read_extended_robot(in)};
        if (is_index_of(robot.number, Robot_info))
            robots.push_back(robot);
    }
    return robots;
}

// This and the next return false when the file ends within a record.
bool load_joints(FieldReader& in)
{
    for (int left = in.read(int32); left > 0; --left) {
        const int number = in.read(int32);
        if (in.bytes().remaining() < JOINT_SIZE)
            return false;
        jointpos joint;
        record(in, joint);
        if (is_index_of(number, Robot_joints) && accepts(in, "joint", number, joint_fault(joint)))
            Robot_joints[number] = joint;
    }
    return true;
}

bool load_models(FieldReader& in)
{
    for (int left = in.read(int32); left > 0; --left) {
        const int number = in.read(int32);
        if (in.bytes().remaining() < MODEL_RECORD_SIZE)
            return false;
        polymodel model;
        const int code_size = model_record(in, model);
        // A negative size becomes huge through the cast and is refused as well.
        if (static_cast<std::size_t>(code_size) > in.bytes().remaining())
            return false;
        in.block(model.model_data, code_size);
        // Read before the checks, so that a skipped model still leaves the reader at the next
        // record.
        const int dying_model = in.read(int32);
        const int dead_model = in.read(int32);
        if (!is_index_of(number, Polygon_models) || !accepts(in, "model", number, model_fault(model)))
            continue;

        // A robot that the file leaves alone may have guns on submodels that this model lacks.
        std::fill(model.submodel_parents.begin() + model.n_models, model.submodel_parents.end(), 0);
        Polygon_models[number] = std::move(model);
        Dying_modelnums[number] = dying_model;
        Dead_modelnums[number] = dead_model;
    }
    return true;
}

void load_object_textures(FieldReader& in)
{
    for (int left = in.read(int32); left > 0; --left) {
        const int slot = in.read(int32);
        // As an unsigned number, -1 becomes 65535 and fails the comparison with the bitmap count.
        const auto bitmap = static_cast<bitmap_index>(in.read(int16));
        if (is_index_of(slot, ObjBitmaps) && bitmap < Num_bitmap_files)
            ObjBitmaps[slot] = bitmap;
    }
}

void cut_links_to_missing_models()
{
    for (int i = 0; i < MAX_POLYGON_MODELS; ++i) {
        // simpler_model counts from one, with 0 for none: 3 means model 2, and 0 stays 0 whatever
        // the test says.
        if (!is_loaded_model(Polygon_models[i].simpler_model - 1))
            Polygon_models[i].simpler_model = 0;
        if (!is_loaded_model(Dying_modelnums[i]))
            Dying_modelnums[i] = -1;
        if (!is_loaded_model(Dead_modelnums[i]))
            Dead_modelnums[i] = -1;
    }
}

} // namespace

void load_hxm(const std::string& filename)
{
    const std::optional<Bytes> contents = read_whole_file(filename);
    if (!contents)
        return;
    FieldReader in(*contents, filename);
    if (in.bytes().text(4) != "HMX!" || in.bytes().i32() != HXM_VERSION)
        return;

    // Robots come first in the file, but can be checked only once their models are in.
    const std::vector<NewRobot> robots = read_robots(in);
    // Each section can be found only if the one before was read to its end; entries already stored
    // stay.
    if (load_joints(in) && load_models(in))
        load_object_textures(in);
    // Runs even after a broken section, since some models may have been replaced by then.
    cut_links_to_missing_models();
    for (const NewRobot& robot : robots) {
        if (accepts(in, "robot", robot.number, robot_fault(robot.info)))
            Robot_info[robot.number] = robot.info;
    }
}
