/*
 * Checks that the numbers by which the loaded tables refer to one another, and to bitmaps, models
 * and clips, are in range. tables_fault runs one small check on each entry of each table, stops at
 * the first fault and says where it is; the records outside the tables come last. Throughout, an
 * empty string means that nothing was found. Many checks consult the model table and the number of
 * registered bitmaps, so both must be complete beforehand.
 */
#include "game/assets/table_checks.h"

#include "engine/audio/digi.h"
#include "engine/graphics/model_code.h"
#include "engine/util/bounds.h"
#include "engine/util/strutil.h"
#include "game/assets/piggy.h"

#include <algorithm>

namespace {

using Fault = std::string_view;

constexpr Fault BAD_BITMAP = "a bitmap number is out of range";
constexpr Fault BAD_TEXTURE = "a texture number is out of range";
constexpr Fault BAD_CLIP = "a clip number is out of range";
constexpr Fault BAD_EFFECT = "an effect number is out of range";
constexpr Fault BAD_MODEL = "a model number is out of range";
constexpr Fault TOO_MANY_FRAMES = "it has too many frames";

// The first ship colour is the model's own, and each of the other seven has two textures.
constexpr int SHIP_COLOR_TEXTURES = 14;

Fault unless(bool sound, Fault fault)
{
    return sound ? Fault() : fault;
}

// With a count of 10, the numbers -1 to 9 pass.
bool is_none_or_below(int number, int count)
{
    return number >= -1 && number < count;
}

bool is_bitmap(bitmap_index index)
{
    // Measured against the bitmaps registered so far and not the size of the array, so the result
    // depends on registration being finished.
    return index < Num_bitmap_files;
}

bool is_clip_or_none(int number)
{
    return is_none_or_below(number, MAX_VCLIPS);
}

bool is_model_or_none(int number)
{
    // Stricter than a range check: a slot inside the table that has no byte code is refused too.
    return number == -1 || is_loaded_model(number);
}

// Data that defines no ship or no exit leaves their numbers at 0.
bool is_model_or_unset(int number)
{
    return number == 0 || is_loaded_model(number);
}

// Follows the parents up to submodel 0, which passes at once. The depth limit ends a ring, such as
// 1 and 2 naming each other; a submodel exactly MAX_SUBMODEL_NESTING steps below the root still
// passes. A number is compared with n_models before its parent is looked up, so n_models itself
// must already be known to fit the arrays.
bool leads_to_root(const polymodel& model, int submodel)
{
    for (int depth = 0; submodel != 0; ++depth) {
        if (depth == MAX_SUBMODEL_NESTING || submodel >= model.n_models)
            return false;
        submodel = model.submodel_parents[submodel];
    }
    return true;
}

Fault submodel_fault(const polymodel& model, int submodel)
{
    if (!leads_to_root(model, submodel))
        return "a submodel does not hang on the root";
    // Checked from the submodel's own start, because drawing a single submodel begins there and
    // not at the start of the model's code.
    const ModelList list{model.model_data, static_cast<std::size_t>(model.submodel_ptrs[submodel])};
    if (const Fault fault = g3_model_fault(list, model.n_textures); !fault.empty())
        return fault;
    // The first instruction is examined only after the whole list has passed.
    const ModelInstruction first(list);
    const bool has_points = (first.opcode() == PMOP_POINTS || first.opcode() == PMOP_POINTS_AT) && first.count() > 0;
    return unless(has_points, "a submodel does not begin with its points");
}

bool is_joint_run(const jointlist& list)
{
    // A run may end exactly at the limit of 600: offset 590 passes with 10 joints but not with 11.
    // The 16-bit fields are added as int, so the sum cannot wrap.
    return list.n_joints >= 0 && list.offset >= 0 && list.offset + list.n_joints <= MAX_ROBOT_JOINTS;
}

bool drops_something_known(const robot_info& robot)
{
    // Any type other than robots is measured against the powerups. With a count of 0 nothing is
    // dropped, so the id may then hold any value.
    const int known = robot.contains_type == CONTAINS_ROBOTS ? MAX_ROBOT_TYPES : MAX_POWERUP_TYPES;
    return robot.contains_count == 0 || robot.contains_id < known;
}

Fault bitmap_fault(bitmap_index index)
{
    return unless(is_bitmap(index), BAD_BITMAP);
}

Fault texture_info_fault(const tmap_info& texture)
{
    return unless(is_none_or_below(texture.eclip_num, MAX_EFFECTS), BAD_EFFECT);
}

Fault sound_map_fault(std::uint8_t entry)
{
    // Entries of Sounds are sample numbers, but entries of AltSounds are game sound numbers. If
    // the two limits ever differ, each map needs a check of its own.
    static_assert(MAX_SOUNDS == MAX_GAME_SOUNDS, "one check serves both maps");
    return unless(entry < MAX_SOUNDS || entry == NO_SOUND_SAMPLE, "a sound number is out of range");
}

Fault clip_fault(const vclip& clip)
{
    // Comes before the walk over the frames, which an excessive count could lead past the end of
    // the array.
    if (clip.num_frames > MAX_VCLIP_FRAMES)
        return TOO_MANY_FRAMES;
    return unless(std::ranges::all_of(clip.used_frames(), is_bitmap), BAD_BITMAP);
}

Fault door_fault(const wclip& door)
{
    if (door.num_frames > MAX_WCLIP_FRAMES)
        return TOO_MANY_FRAMES;
    return unless(std::ranges::all_of(door.used_frames(), [](int frame) { return in_range(frame, MAX_TEXTURES); }),
                  BAD_TEXTURE);
}

Fault linked_model_fault(const polymodel& model)
{
    // The link is stored plus 1: 0 becomes -1, which stands for none, and 3 means model 2, which
    // must be loaded.
    return is_model_or_none(model.simpler_model - 1) ? model_fault(model) : BAD_MODEL;
}

Fault model_link_fault(int model_num)
{
    return unless(is_model_or_none(model_num), BAD_MODEL);
}

Fault robot_or_gap_fault(const robot_info& robot)
{
    // A gap in the robot table passes only if it has no guns either. With guns it goes on to
    // robot_fault, which refuses model -1.
    return robot.model_num == -1 && robot.n_guns == 0 ? Fault() : robot_fault(robot);
}

Fault texture_slot_fault(std::uint16_t slot)
{
    return unless(slot < MAX_OBJ_BITMAPS, BAD_TEXTURE);
}

Fault single_records_fault()
{
    if (!is_model_or_unset(Player_ship->model_num) || !is_clip_or_none(Player_ship->expl_vclip_num))
        return "the player's ship names a model or a clip that is out of range";
    // The last start allowed is MAX_OBJ_BITMAPS - 14, where the fourteenth texture takes the final
    // slot; the + 1 is there because the bound is exclusive.
    if (!is_none_or_below(First_multi_bitmap_num, MAX_OBJ_BITMAPS - SHIP_COLOR_TEXTURES + 1))
        return "the ship colours lie outside the model textures";
    if (!in_range(Reactors[0].n_guns, MAX_CONTROLCEN_GUNS + 1))
        return "the reactor has too many guns";
    for (const int model_num : {exit_modelnum, destroyed_exit_modelnum}) {
        if (model_num != -1 && !is_model_or_unset(model_num))
            return "the exit's model is out of range";
    }
    for (int row = 0; row < Num_total_object_types; ++row) {
        // In a reactor row, ObjId is a model number and has to name a loaded model. Rows of other
        // types are passed over.
        if (ObjType[row] == ROW_REACTOR && !is_loaded_model(ObjId[row]))
            return "the reactor's model is out of range";
    }
    return {};
}

} // namespace

bool is_loaded_model(int model_num)
{
    // The range test has to come first, as it guards the lookup after it; that is why callers may
    // pass -1.
    return is_index_of(model_num, Polygon_models) && !Polygon_models[model_num].model_data.empty();
}

std::string_view model_fault(const polymodel& model)
{
    // Settled before all else, since the loop below and leads_to_root use n_models as the bound
    // for arrays of MAX_SUBMODELS entries.
    if (model.n_models < 1 || model.n_models > MAX_SUBMODELS)
        return "its number of submodels is out of range";
    if (model.n_textures > MAX_MODEL_TEXTURES || model.first_texture + model.n_textures > MAX_OBJ_BITMAPS)
        return "its textures are out of range";
    // The root's parent must not be the number of a submodel. NO_PARENT_SUBMODEL passes, and so
    // does any other number from n_models up.
    if (model.submodel_parents[0] < model.n_models)
        return "its root has a parent";
    for (int submodel = 0; submodel < model.n_models; ++submodel) {
        if (const Fault fault = submodel_fault(model, submodel); !fault.empty())
            return fault;
    }
    // The code is checked once more from offset 0, where drawing the whole model starts; no
    // submodel has to begin there.
    return g3_model_fault({model.model_data}, model.n_textures);
}

std::string_view robot_fault(const robot_info& robot)
{
    // Must come first, because the gun check uses this number as an index into Polygon_models.
    if (!is_loaded_model(robot.model_num))
        return BAD_MODEL;
    // MAX_GUNS itself is a valid count, hence the + 1. The loops below rely on this to stay inside
    // gun_submodels and anim_states, which has one slot more for the body.
    if (!in_range(robot.n_guns, MAX_GUNS + 1))
        return "its number of guns is out of range";
    // A robot without guns still fires from the first.
    for (int gun = 0; gun < std::max(robot.n_guns, 1); ++gun) {
        if (robot.gun_submodels[gun] >= Polygon_models[robot.model_num].n_models)
            return "a gun sits on a submodel that its model lacks";
    }
    for (int slot = 0; slot <= robot.n_guns; ++slot) {
        if (!std::ranges::all_of(robot.anim_states[slot], is_joint_run))
            return "its joints are out of range";
    }
    if (!is_clip_or_none(robot.exp1_vclip_num) || !is_clip_or_none(robot.exp2_vclip_num))
        return BAD_CLIP;
    if (!in_range(robot.weapon_type, MAX_WEAPON_TYPES))
        return "its weapon is out of range";
    return unless(drops_something_known(robot), "what it drops is out of range");
}

std::string_view joint_fault(const jointpos& joint)
{
    return unless(in_range(joint.jointnum, MAX_SUBMODELS), "its submodel is out of range");
}

std::string_view weapon_fault(const weapon_info& weapon)
{
    // Model and clip numbers matter only for the render type that uses them, so a weapon drawn in
    // another way may hold anything there. The outer model is required, the inner one may be -1.
    if (weapon.render_type == WEAPON_RENDER_POLYMODEL &&
        (!is_loaded_model(weapon.model_num) || !is_model_or_none(weapon.model_num_inner)))
        return BAD_MODEL;
    if (weapon.render_type == WEAPON_RENDER_VCLIP && !is_clip_or_none(weapon.weapon_vclip))
        return BAD_CLIP;
    if (!std::ranges::all_of(std::array{weapon.flash_vclip, weapon.robot_hit_vclip, weapon.wall_hit_vclip},
                             is_clip_or_none))
        return BAD_CLIP;
    return unless(is_bitmap(weapon.bitmap) && is_bitmap(weapon.picture), BAD_BITMAP);
}

std::string_view powerup_fault(const powerup_type_info& powerup)
{
    return unless(is_clip_or_none(powerup.vclip_num), BAD_CLIP);
}

std::string_view effect_fault(const eclip& effect)
{
    if (const Fault fault = clip_fault(effect.vc); !fault.empty())
        return fault;
    // An effect with 8 frames may stand at 0 to 7, and one without frames must stand at 0, which
    // the std::max allows. The first frame's bitmap is checked separately because clip_fault looks
    // at used frames only, of which there may be none.
    if (!in_range(effect.frame_count, std::max(effect.vc.num_frames, 1)) || !is_bitmap(effect.vc.frames[0]))
        return "its current frame is out of range";
    if (!is_none_or_below(effect.changing_wall_texture, MAX_TEXTURES) ||
        !is_none_or_below(effect.changing_object_texture, MAX_OBJ_BITMAPS) ||
        !is_none_or_below(effect.dest_bm_num, MAX_TEXTURES))
        return BAD_TEXTURE;
    if (!is_none_or_below(effect.crit_clip, MAX_EFFECTS) || !is_none_or_below(effect.dest_eclip, MAX_EFFECTS))
        return BAD_EFFECT;
    return unless(is_clip_or_none(effect.dest_vclip), BAD_CLIP);
}

std::string tables_fault()
{
    std::string found;
    // Does nothing once a fault is found, so the calls below need no tests between them and the
    // earliest fault is the one reported. The count must not exceed the table's size, as the span
    // is built from it unchecked.
    const auto check = [&found](const char* what, const auto& table, std::size_t count, const auto& fault_of) {
        const std::span entries(table.data(), count);
        for (std::size_t i = 0; i < entries.size() && found.empty(); ++i) {
            // Gives texts such as "robot 3: a model number is out of range".
            if (const Fault fault = fault_of(entries[i]); !fault.empty())
                found = string_printf("%s %zu: ", what, i).append(fault);
        }
    };
    check("texture", Textures, MAX_TEXTURES, bitmap_fault);
    check("texture", TmapInfo, MAX_TEXTURES, texture_info_fault);
    check("sound", Sounds, MAX_GAME_SOUNDS, sound_map_fault);
    check("substitute sound", AltSounds, MAX_GAME_SOUNDS, sound_map_fault);
    check("clip", Vclip, MAX_VCLIPS, clip_fault);
    check("effect", Effects, MAX_EFFECTS, effect_fault);
    check("door animation", WallAnims, MAX_WALL_ANIMS, door_fault);
    // Models and their links are checked up to the number loaded, and robots likewise; the other
    // tables are checked up to their fixed maximum, so their unused entries have to hold valid
    // values too.
    check("model", Polygon_models, N_polygon_models, linked_model_fault);
    check("dying form of model", Dying_modelnums, N_polygon_models, model_link_fault);
    check("wreck of model", Dead_modelnums, N_polygon_models, model_link_fault);
    check("model texture", ObjBitmaps, MAX_OBJ_BITMAPS, bitmap_fault);
    check("model texture slot", ObjBitmapPtrs, MAX_OBJ_BITMAPS, texture_slot_fault);
    check("robot", Robot_info, N_robot_types, robot_or_gap_fault);
    check("joint", Robot_joints, MAX_ROBOT_JOINTS, joint_fault);
    check("weapon", Weapon_info, MAX_WEAPON_TYPES, weapon_fault);
    check("powerup", Powerup_info, MAX_POWERUP_TYPES, powerup_fault);
    check("gauge", Gauges, MAX_GAUGE_BMS, bitmap_fault);
    check("cockpit", cockpit_bitmap, N_COCKPIT_BITMAPS, bitmap_fault);
    // The single records are looked at only when the tables have no fault, and their texts carry
    // no table name or index.
    return found.empty() ? std::string(single_records_fault()) : found;
}
