#include "data_files.h"

#include "datagen/formats/model_code_writer.h"
#include "engine/audio/digi.h"
#include "engine/graphics/rle.h"
#include "engine/util/args.h"
#include "game/assets/gamedata.h"
#include "support/fatal_error.h"
#include "support/test_screen.h"

DataFiles::DataFiles()
{
    use_test_palette();
}

DataFiles::~DataFiles()
{
    gamedata_close();
    GameArg = {};
}

void DataFiles::write_pig(Bytes pig, std::size_t size) const
{
    pig.resize(std::max(size, pig.size()));
    files.write("keldran.pig", pig);
}

void DataFiles::load_pig(const datagen::PigContents& contents, const GameTables& tables) const
{
    write_pig(datagen::write_pig(tables, contents));
    gamedata_init();
}

std::string DataFiles::load_error()
{
    return fatal_message(gamedata_init);
}

datagen::PigBitmap plain_bitmap(const std::string& name, std::uint8_t color, int width, int height, int frame)
{
    return {.name = name, .frame = frame, .width = width, .height = height, .pixels = Bytes(width * height, color)};
}

Bytes pixels_of(bitmap_index index)
{
    const gr_bm& stored = resident_bitmap(index);
    const gr_bm raw = stored.flags & BMF_RLE ? rle_expand_bitmap(stored) : stored;
    return {raw.data, raw.data + raw.w * raw.h};
}

Bytes samples_of(int sound)
{
    return GameSounds[sound].data ? *GameSounds[sound].data : Bytes();
}

datagen::ModelFile two_part_model(int textures)
{
    const g3_plane facing_viewer{{}, {0, 0, -1_fix}};
    const vms_vector shoulder{10_fix, 0, 0};
    datagen::ModelCode arm;
    arm.points_at(3, {{0, 2_fix, 0}});
    datagen::ModelCode root;
    root.points({{-1_fix, 0, 0}, {0, 3_fix, 0}, {1_fix, 0, 4_fix}});
    for (int i = 0; i < textures; ++i)
        root.textured_polygon(facing_viewer, i, {{0}, {1}, {2}});
    const datagen::AssembledModel assembled = root.submodel(1, shoulder, arm).assemble();

    datagen::ModelFile file;
    file.model.n_models = 2;
    file.model.rad = 2_fix;
    file.model.model_data = assembled.code;
    file.model.n_textures = static_cast<std::uint8_t>(textures);
    file.model.submodel_ptrs[1] = static_cast<int>(assembled.submodel_offsets.at(1));
    file.model.submodel_offsets[1] = shoulder;
    file.guns = {{1, {0, 0, 5_fix}, {0, 0, 1_fix}}};
    file.poses = ModelPoses{};
    (*file.poses)[AS_FIRE][1] = {100, 200, 300};
    file.texture_names = {"unused"};
    return file;
}

void for_each_damaged(const Bytes& file, const std::function<void(const Bytes&)>& action, std::size_t first)
{
    for (std::size_t i = first; i < file.size(); ++i) {
        action({file.begin(), file.begin() + static_cast<std::ptrdiff_t>(i)});
        for (const std::uint8_t value : {0x03, 0x7F, 0xFF}) {
            Bytes damaged = file;
            damaged[i] = value;
            action(damaged);
        }
    }
}
