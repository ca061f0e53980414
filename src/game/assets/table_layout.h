// How the tables lie in a file: packed, little-endian, field after field. The layout is written down once, and both
// the game's FieldReader and the data generator's writer are walked through it as the `io`.
#pragma once

#include "game/assets/field_reader.h"
#include "game/assets/game_tables.h"

namespace table_layout {

using enum Field;

constexpr std::size_t NAME_FIELD_SIZE = 13;
// One int16 and three angles of two bytes each: 2 + 3 * 2 = 8. It has to change together with the
// jointpos record below.
constexpr std::size_t JOINT_SIZE = 8;
// What model_record walks, without the byte code. With ten submodels, 69 bytes for each and 44 for
// the rest make 10 * 69 + 44 = 734, so a field added there changes this number too.
constexpr std::size_t MODEL_RECORD_SIZE = 734;

// Values of one stored type: numbers, vectors, or arrays of either.
template <Field type, typename... Values>
void fields(auto& io, Values&... values)
{
    // The type argument sets the stored width, not the member's own type: num_frames is int32 in a
    // vclip but int16 in a wclip. Vectors go as x, y, z and ranges element by element, each
    // through fields again, so nested arrays unfold down to single numbers. The fold at the end
    // runs left to right, which makes argument order file order.
    const auto one = [&io]<typename Value>(Value& value) {
        if constexpr (std::is_same_v<Value, vms_vector>) {
            fields<type>(io, value.x, value.y, value.z);
        } else if constexpr (std::ranges::range<Value>) {
            for (auto& element : value)
                fields<type>(io, element);
        } else {
            io.number(type, value);
        }
    };
    (one(values), ...);
}

// Nothing is padded: 13 bytes of name, 1 of flags, 8 for the two fixed values and 4 for the effect
// number make 26.
void record(auto& io, tmap_info& texture)
{
    io.name(texture.filename, NAME_FIELD_SIZE);
    fields<byte>(io, texture.flags);
    fields<fixed>(io, texture.lighting, texture.damage);
    fields<int32>(io, texture.eclip_num);
}

void record(auto& io, vclip& clip)
{
    fields<fixed>(io, clip.play_time);
    fields<int32>(io, clip.num_frames);
    fields<fixed>(io, clip.frame_time);
    fields<int32>(io, clip.flags);
    // One sound number, then every element of frames, including those past num_frames.
    fields<int16>(io, clip.sound_num, clip.frames);
    fields<fixed>(io, clip.light_value);
}

void record(auto& io, eclip& effect)
{
    // The clip inside an effect is a full vclip record, so a change to that overload moves the
    // fields of effects as well.
    record(io, effect.vc);
    fields<fixed>(io, effect.time_left);
    fields<int32>(io, effect.frame_count);
    fields<int16>(io, effect.changing_wall_texture, effect.changing_object_texture);
    fields<int32>(io, effect.flags, effect.crit_clip, effect.dest_bm_num, effect.dest_vclip, effect.dest_eclip);
    fields<fixed>(io, effect.dest_size);
    fields<int32>(io, effect.sound_num, effect.segnum, effect.sidenum);
}

void record(auto& io, wclip& door)
{
    fields<fixed>(io, door.play_time);
    fields<int16>(io, door.num_frames, door.frames, door.open_sound, door.close_sound, door.flags);
    io.name(door.filename, NAME_FIELD_SIZE);
    // Brings the 13-byte name to 14 bytes. No member holds this byte, but without the call the
    // next door would start one byte early.
    io.unused(byte, 1);
}

void record(auto& io, jointpos& joint)
{
    fields<int16>(io, joint.jointnum);
    fields<angle>(io, joint.angles.p, joint.angles.b, joint.angles.h);
}

// The end of a robot record, which the extended record of ".hx1" files shares.
void robot_poses(auto& io, robot_info& robot)
{
    for (auto& states : robot.anim_states)
        for (jointlist& list : states)
            fields<int16>(io, list.n_joints, list.offset);
    fields<int32>(io, robot.always_0xabcd);
}

void record(auto& io, robot_info& robot)
{
    fields<int32>(io, robot.model_num, robot.n_guns);
    fields<fixed>(io, robot.gun_points);
    fields<byte>(io, robot.gun_submodels);
    fields<int16>(io, robot.exp1_vclip_num, robot.exp1_sound_num, robot.exp2_vclip_num, robot.exp2_sound_num,
                  robot.weapon_type);
    fields<byte>(io, robot.contains_id, robot.contains_count, robot.contains_prob, robot.contains_type);
    fields<int32>(io, robot.score_value);
    fields<fixed>(io, robot.lighting, robot.strength, robot.mass, robot.drag);
    fields<fixed>(io, robot.field_of_view, robot.firing_wait, robot.turn_time);
    // Ten values without a member in robot_info. They still take 40 bytes, and without this call
    // max_speed and everything after it would come from the wrong place.
    io.unused(fixed, 10);
    fields<fixed>(io, robot.max_speed, robot.circle_distance);
    fields<byte>(io, robot.rapidfire_count, robot.evade_speed, robot.cloak_type, robot.attack_type, robot.boss_flag);
    fields<byte>(io, robot.see_sound, robot.attack_sound, robot.claw_sound);
    robot_poses(io, robot);
}

void record(auto& io, weapon_info& weapon)
{
    fields<byte>(io, weapon.render_type, weapon.model_num, weapon.model_num_inner, weapon.persistent);
    // Clip numbers are bytes and sound numbers int16, so each pair takes three bytes and two
    // calls. Grouping the clips together would change the order in the file.
    fields<byte>(io, weapon.flash_vclip);
    fields<int16>(io, weapon.flash_sound);
    fields<byte>(io, weapon.robot_hit_vclip);
    fields<int16>(io, weapon.robot_hit_sound);
    fields<byte>(io, weapon.wall_hit_vclip);
    fields<int16>(io, weapon.wall_hit_sound);
    fields<byte>(io, weapon.fire_count, weapon.ammo_usage, weapon.weapon_vclip, weapon.destroyable, weapon.matter,
                 weapon.bounce, weapon.homing_flag);
    io.unused(byte, 3);
    fields<fixed>(io, weapon.energy_usage, weapon.fire_wait);
    fields<int16>(io, weapon.bitmap);
    fields<fixed>(io, weapon.blob_size, weapon.flash_size, weapon.impact_size, weapon.strength, weapon.speed);
    fields<fixed>(io, weapon.mass, weapon.drag, weapon.thrust, weapon.po_len_to_width_ratio, weapon.light,
                  weapon.lifetime, weapon.damage_radius);
    fields<int16>(io, weapon.picture);
}

void record(auto& io, powerup_type_info& powerup)
{
    fields<int32>(io, powerup.vclip_num, powerup.hit_sound);
    fields<fixed>(io, powerup.size, powerup.light);
}

void record(auto& io, player_ship& ship)
{
    fields<int32>(io, ship.model_num, ship.expl_vclip_num);
    fields<fixed>(io, ship.mass, ship.drag, ship.max_thrust, ship.reverse_thrust, ship.brakes, ship.wiggle,
                  ship.max_rotthrust, ship.gun_points);
}

void record(auto& io, reactor& model)
{
    fields<int32>(io, model.n_guns);
    // All the points, then all the directions, not in pairs. Both arrays go in full, whatever
    // n_guns says.
    fields<fixed>(io, model.gun_points, model.gun_dirs);
}

// The byte code is stored apart from the record. Returns its size.
int model_record(auto& io, polymodel& model)
{
    // Starts as the present size so that a writer has the right number to store; a reader
    // overwrites it with the number from the file. It is returned because model_data itself is not
    // resized here.
    auto code_size = static_cast<int>(model.model_data.size());
    fields<int32>(io, model.n_models, code_size);
    io.unused(int32, 1);
    fields<int32>(io, model.submodel_ptrs);
    fields<fixed>(io, model.submodel_offsets, model.submodel_norms, model.submodel_pnts, model.submodel_rads);
    fields<byte>(io, model.submodel_parents);
    fields<fixed>(io, model.submodel_mins, model.submodel_maxs, model.mins, model.maxs, model.rad);
    fields<byte>(io, model.n_textures);
    fields<int16>(io, model.first_texture);
    fields<byte>(io, model.simpler_model);
    return code_size;
}

// A count, then the whole table whatever the count says.
void counted_records(auto& io, const char* what, int& count, auto& table)
{
    io.count(count, table.size(), what);
    // The unqualified call finds a record overload of this namespace only if it is declared above
    // this function, so the record of a new table belongs higher up.
    for (auto& entry : table)
        record(io, entry);
}

void models(auto& io, GameTables& tables)
{
    io.count(tables.N_polygon_models, MAX_POLYGON_MODELS, "models");
    // Two passes, because all records come before all byte code: with two models the order is
    // record 0, record 1, code 0, code 1. The sizes wait here in between. Unlike counted_records,
    // only the counted models are stored, and both loops rely on the count staying within
    // MAX_POLYGON_MODELS.
    std::array<int, MAX_POLYGON_MODELS> code_sizes{};
    for (int i = 0; i < tables.N_polygon_models; ++i)
        code_sizes[i] = model_record(io, tables.Polygon_models[i]);
    for (int i = 0; i < tables.N_polygon_models; ++i)
        io.block(tables.Polygon_models[i].model_data, code_sizes[i]);
}

void table_block(auto& io, GameTables& tables, bool mac_edition)
{
    io.count(tables.NumTextures, MAX_TEXTURES, "textures");
    fields<int16>(io, tables.Textures);
    // Has no count of its own. NumTextures above serves both tables, and each is stored at full
    // length.
    for (tmap_info& texture : tables.TmapInfo)
        record(io, texture);
    fields<byte>(io, tables.Sounds, tables.AltSounds);
    counted_records(io, "clips", tables.Num_vclips, tables.Vclip);
    counted_records(io, "effects", tables.Num_effects, tables.Effects);
    counted_records(io, "door animations", tables.Num_wall_anims, tables.WallAnims);
    counted_records(io, "robot types", tables.N_robot_types, tables.Robot_info);
    counted_records(io, "robot joints", tables.N_robot_joints, tables.Robot_joints);
    counted_records(io, "weapon types", tables.N_weapon_types, tables.Weapon_info);
    counted_records(io, "powerup types", tables.N_powerup_types, tables.Powerup_info);
    models(io, tables);

    // A view into tables.Gauges, so what is read lands in the table itself; entries past the
    // chosen length keep their values. The edition must be right, or everything after the gauges
    // shifts. The span needs a name because fields takes its values by non-const reference.
    std::span<bitmap_index> gauges(tables.Gauges.data(), mac_edition ? MAX_GAUGE_BMS : MAX_GAUGE_BMS_PC);
    fields<int16>(io, gauges);
    fields<int32>(io, tables.Dying_modelnums, tables.Dead_modelnums);
    fields<int16>(io, tables.ObjBitmaps, tables.ObjBitmapPtrs);
    record(io, tables.only_player_ship);
    io.count(tables.Num_cockpits, N_COCKPIT_BITMAPS, "cockpits");
    fields<int16>(io, tables.cockpit_bitmap);
    // The format holds the sound maps twice, and this copy is the one that counts.
    fields<byte>(io, tables.Sounds, tables.AltSounds);
    io.count(tables.Num_total_object_types, MAX_OBJECT_TYPE_ROWS, "object types");
    // Stored by column, not by row: all types, then all ids, then all strengths, so the parts of
    // one object type lie far apart.
    fields<byte>(io, tables.ObjType, tables.ObjId);
    fields<fixed>(io, tables.ObjStrength);
    fields<int32>(io, tables.First_multi_bitmap_num);
    // A single reactor without a count. Other entries of Reactors are not touched here.
    record(io, tables.Reactors[0]);
    fields<int32>(io, tables.exit_modelnum, tables.destroyed_exit_modelnum);
}

} // namespace table_layout
