/*
 * Makes sample assets in memory, partly with the writers of datagen and partly field by field.
 * two_part_model is the base of all models here, and write_files_for_definitions puts such models
 * and the bitmaps into a folder under the names that DEFINITIONS_OF_EVERY_KIND uses. The other
 * functions lay out the data that a level brings along: bitmaps and robots.
 */
#include "support/sample_data.h"

#include "datagen/formats/field_writer.h"
#include "datagen/formats/model_code_writer.h"
#include "game/assets/table_layout.h"

// One byte for each pixel, all of the same color, so that a test can tell bitmaps apart by any
// pixel.
datagen::PigBitmap plain_bitmap(const std::string& name, std::uint8_t color, int width, int height, int frame)
{
    return {.name = name, .frame = frame, .width = width, .height = height, .pixels = Bytes(width * height, color)};
}

datagen::ModelFile two_part_model(int textures)
{
    const g3_plane facing_viewer{{}, {0, 0, -1_fix}};
    const vms_vector shoulder{10_fix, 0, 0};
    datagen::ModelCode arm;
    // Points are numbered across the whole model: the root takes 0 to 2, so the arm goes on at 3.
    arm.points_at(3, {{0, 2_fix, 0}});
    datagen::ModelCode root;
    root.points({{-1_fix, 0, 0}, {0, 3_fix, 0}, {1_fix, 0, 4_fix}});
    // All the triangles use the same three points and differ only in their texture. With no
    // textures there are none.
    for (int i = 0; i < textures; ++i)
        root.textured_polygon(facing_viewer, i, {{0}, {1}, {2}});
    const datagen::AssembledModel assembled = root.submodel(1, shoulder, arm).assemble();

    datagen::ModelFile file;
    file.model.n_models = 2;
    file.model.rad = 2_fix;
    file.model.model_data = assembled.code;
    file.model.n_textures = static_cast<std::uint8_t>(textures);
    // Where the arm's code begins is known only once the model is assembled.
    file.model.submodel_ptrs[1] = static_cast<int>(assembled.submodel_offsets.at(1));
    file.model.submodel_offsets[1] = shoulder;
    file.guns = {{1, {0, 0, 5_fix}, {0, 0, 1_fix}}};
    file.poses = ModelPoses{};
    (*file.poses)[AS_FIRE][1] = {100, 200, 300};
    file.texture_names = {"unused"};
    return file;
}

datagen::ModelFile reactor_model()
{
    datagen::ModelFile file = two_part_model(0);
    file.guns[0].submodel = 0;
    return file;
}

// The names must match those in the definitions. The frames of "fire" are numbered 0 to 2, the
// others keep -1, and each bitmap has a color of its own.
datagen::PigContents pig_for_definitions()
{
    return {{plain_bitmap("rock", 1), plain_bitmap("lava", 2), plain_bitmap("glass", 3),
             plain_bitmap("fire", 4, 64, 64, 0), plain_bitmap("fire", 5, 64, 64, 1),
             plain_bitmap("fire", 6, 64, 64, 2)},
            {{"beep", {1}}},
            {}};
}

void write_files_for_definitions(const TempFolder& folder)
{
    // The models differ in the textures they ask for: one.qof one, two.qof two and core.qof none.
    folder.write("keldran.pig", datagen::write_pig({}, pig_for_definitions()));
    folder.write("one.qof", write_model_file(two_part_model(1)));
    folder.write("two.qof", write_model_file(two_part_model(2)));
    folder.write("core.qof", write_model_file(reactor_model()));
}

// The headers and the data grow side by side in two writers, and the data is added behind the last
// header. Only "KPOG" has a list of targets, ahead of the headers.
Bytes pog_file(std::string_view signature, const std::vector<PogEntry>& entries)
{
    ByteWriter out;
    ByteWriter data;
    out.text(signature, 4);
    out.i32(signature == "KPOG" ? 1 : 2);
    out.i32(std::ssize(entries));
    if (signature == "KPOG")
        for (const PogEntry& entry : entries)
            out.i16(entry.target);
    for (const PogEntry& entry : entries) {
        out.text(entry.name, 8);
        // The fourth byte holds the high bits of both sizes, the width's in its lower half and the
        // height's in its upper. 320 by 256 gives 64, 0 and 1 | 16 = 17. Sizes must stay below
        // 4096.
        for (const int byte : {0, entry.width, entry.height, entry.width >> 8 | entry.height >> 8 << 4, entry.flags, 0})
            out.u8(byte);
        // The offset counts from the start of the data, and is taken before this entry's own is
        // added: 0 for the first, 100 for the second if the first has 100 bytes.
        out.u32(data.size());
        data.bytes(entry.data);
    }
    out.bytes(data.view());
    return out.to_bytes();
}

Bytes robot_record(int model, int weapon, int guns)
{
    // Starts as zeros, and each position takes a single byte, so the arguments must stay within 0
    // to 255.
    Bytes record(480);
    record[0] = model;
    record[116] = weapon;
    record[118] = guns;
    record[124] = 77; // score
    record[204] = 5;  // the first turn time, after the field of view and two sets of firing waits
    record[280] = 1;  // boss
    return record;
}

Bytes RobotFile::bytes() const
{
    ByteWriter out;
    datagen::FieldWriter fields(out);
    // Each section is a count, then every entry behind its number. The entries are copied because
    // the table_layout functions are given records they could change, while this method is const.
    const auto section = [&](auto entries, const auto& write) {
        out.i32(std::ssize(entries));
        for (auto& [number, entry] : entries) {
            out.i32(number);
            write(entry);
        }
    };
    out.text("HMX!", 4);
    out.i32(1);
    section(robots, [&](const Bytes& record) { out.bytes(record); });
    section(joints, [&](jointpos& joint) { table_layout::record(fields, joint); });
    section(models, [&](polymodel& model) {
        table_layout::model_record(fields, model);
        out.bytes(model.model_data);
        out.i32(0);
        out.i32(84);
    });
    section(textures, [&](int bitmap) { out.u16(bitmap); });
    return out.to_bytes();
}
