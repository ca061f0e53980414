/*
 * Writes a model as a tag, a version and a series of chunks, each with an id and a length. The
 * byte code goes in unchanged as the last chunk, after the submodel, gun and pose records.
 */
#include "datagen/formats/model_file_writer.h"

namespace datagen {

namespace {

constexpr int FIRST_VERSION_WITH_GUN_DIRECTIONS = 7;

void write_chunk(ByteWriter& out, std::string_view id, const auto& write_body)
{
    out.bytes(bytes_of(id));
    out.u32(0);
    const std::size_t start = out.size();
    write_body();
    // The length leaves out the id and the length field itself. No pad byte follows an odd length.
    out.patch_u32(start - 4, out.size() - start);
}

void write_submodel(ByteWriter& out, const polymodel& model, int i)
{
    out.i16(i);
    // The file marks a submodel without a parent with -1, whatever value the game uses in memory.
    out.i16(model.submodel_parents[i] == NO_PARENT_SUBMODEL ? -1 : model.submodel_parents[i]);
    out.vector(model.submodel_norms[i]);
    out.vector(model.submodel_pnts[i]);
    out.vector(model.submodel_offsets[i]);
    out.i32(model.submodel_rads[i]);
    out.i32(model.submodel_ptrs[i]);
}

void write_guns(ByteWriter& out, const ModelFile& file)
{
    out.i32(std::ssize(file.guns));
    // Guns are numbered by their place in the list.
    for (int i = 0; const ModelFileGun& gun : file.guns) {
        out.i16(i++);
        out.i16(gun.submodel);
        out.vector(gun.point);
        // Older versions have no room for a direction, so it is dropped for them.
        if (file.version >= FIRST_VERSION_WITH_GUN_DIRECTIONS)
            out.vector(gun.direction);
    }
}

void write_poses(ByteWriter& out, const ModelPoses& poses, int submodel_count)
{
    out.i16(N_ANIM_STATES);
    // The poses are grouped by state in memory but by submodel in the file: all states of submodel
    // 0 come first, then all of submodel 1.
    for (int submodel = 0; submodel < submodel_count; ++submodel)
        for (const auto& pose : poses)
            out.angles(pose[submodel]);
}

} // namespace

Bytes write_model_file(const ModelFile& file)
{
    const polymodel& model = file.model;
    ByteWriter out;
    out.bytes(bytes_of("QSPO"));
    out.i16(file.version);
    write_chunk(out, "OHDR", [&] {
        out.i32(model.n_models);
        out.i32(model.rad);
        out.vector(model.mins);
        out.vector(model.maxs);
    });
    write_chunk(out, "TXTR", [&] {
        out.i16(std::ssize(file.texture_names));
        for (const std::string& name : file.texture_names)
            out.terminated_text(name);
    });
    for (int i = 0; i < model.n_models; ++i)
        write_chunk(out, "SOBJ", [&] { write_submodel(out, model, i); });
    // A model without guns or poses has no such chunk at all, rather than an empty one.
    if (!file.guns.empty())
        write_chunk(out, "GUNS", [&] { write_guns(out, file); });
    if (file.poses)
        write_chunk(out, "ANIM", [&] { write_poses(out, *file.poses, model.n_models); });
    write_chunk(out, "IDTA", [&] { out.bytes(model.model_data); });
    return out.to_bytes();
}

} // namespace datagen
