// Models, the PIG file of each edition, its tables and their text definitions, plain or scrambled.
#include "datagen/formats/text_writer.h"
#include "engine/graphics/blit.h"
#include "fuzz/targets/targets.h"
#include "game/assets/field_reader.h"
#include "game/assets/gamedata.h"
#include "game/assets/model_file.h"
#include "game/assets/pig_format.h"
#include "game/assets/piggy.h"
#include "game/assets/polyobj.h"
#include "game/assets/table_checks.h"
#include "game/assets/table_layout.h"
#include "support/sample_data.h"

namespace {

void draw_from_both_sides(int model)
{
    constexpr fixang HALF_TURN = INT16_MIN;
    draw_model_picture(model, {});
    draw_model_picture(model, {0, 0, HALF_TURN});
}

void load_and_draw_game_data()
{
    gamedata_close();
    gamedata_init();
    for (int bitmap = 0; bitmap < Num_bitmap_files; ++bitmap)
        gr_bitmap(0, 0, resident_bitmap(static_cast<bitmap_index>(bitmap)));
    for (int model = 0; model < N_polygon_models; ++model)
        draw_from_both_sides(model);
}

// The tables are too large to be an input, so that is a list of changes: a position, a length and the new bytes.
// The positions leave out the models' byte code, which is most of the block and has a target of its own.
Bytes changed_block(const GameTables& tables, ByteView changes)
{
    static const Bytes sound_block = datagen::write_table_block(tables);
    const std::size_t code_start = text_of(sound_block).find(text_of(tables.Polygon_models[0].model_data));
    std::size_t code_size = 0;
    for (const polymodel& model : tables.Polygon_models)
        code_size += model.model_data.size();

    Bytes block = sound_block;
    for (ByteReader in(changes); !in.at_end();) {
        std::size_t position = in.u32();
        for (const std::uint8_t byte : in.bytes(1 + in.u8() % sizeof(fix))) {
            const std::size_t place = position++ % (block.size() - code_size);
            block[place < code_start ? place : place + code_size] = byte;
        }
    }
    return block;
}

// The editions are told apart by the size of the file, which is padded or cut to it. The shareware one holds no
// tables, and takes them from definitions.
enum PigEdition { STANDARD_PIG, MAC_PIG, SHAREWARE_PIG, NUM_PIG_EDITIONS };
constexpr std::int64_t MAC_PIG_SIZE = 3975533;
constexpr std::int64_t SHAREWARE_PIG_SIZE = 2509799;
constexpr const char* DEFINITIONS_FILE = "BITMAPS.TBL";
constexpr std::string_view SHAREWARE_DEFINITIONS = "$TEXTURES\nrock.bbm\n$SOUND 5 beep.raw\n";

// What comes before the directory: the offset of the directory and empty tables, in the edition's layout.
Bytes pig_before_directory(bool mac_edition)
{
    const Bytes empty_pig = datagen::write_pig({}, {}, mac_edition);
    return {empty_pig.begin(), empty_pig.end() - std::ssize(datagen::write_pig_directory({}))};
}

Bytes pig_of_edition(PigEdition edition, ByteView directory)
{
    static const std::array<Bytes, NUM_PIG_EDITIONS> start = {
        pig_before_directory(false), pig_before_directory(true), {}};
    Bytes file = start[edition];
    file.insert(file.end(), directory.begin(), directory.end());
    if (edition != STANDARD_PIG)
        file.resize(edition == MAC_PIG ? MAC_PIG_SIZE : SHAREWARE_PIG_SIZE);
    return file;
}

enum DefinitionsForm { PLAIN_DEFINITIONS, SCRAMBLED_DEFINITIONS, NUM_DEFINITION_FORMS };
constexpr std::array<const char*, NUM_DEFINITION_FORMS> DEFINITION_FILES = {DEFINITIONS_FILE, "BITMAPS.BIN"};

} // namespace

Seeds prepare_models(Arena& arena)
{
    datagen::ModelFile oldest = two_part_model(1);
    oldest.version = 6;
    datagen::ModelFile robot;
    robot.model = arena.original_tables->Polygon_models[Robot_info[Arena::ROBOT_TYPE].model_num];
    return {with_choice(2, write_model_file(two_part_model(2))), with_choice(1, write_model_file(oldest)),
            with_choice(robot.model.n_textures, write_model_file(robot))};
}

bool use_models(Arena& arena, ByteView input)
{
    const Choice textures(input, MAX_MODEL_TEXTURES + 1);
    arena.write("model.qof", textures.rest);
    N_polygon_models = N_robot_joints = 0;
    robot_info robot;
    draw_from_both_sides(load_polygon_model("model.qof", static_cast<int>(textures.number), 0, &robot));
    return true;
}

Seeds prepare_pig(Arena&)
{
    datagen::PigContents contents{
        {plain_bitmap("raw", 1, 3, 2), plain_bitmap("coded", 2, 64, 64, 1)}, {{"beep", {1, 2, 3}}}, {}};
    contents.bitmaps[1].flags = BMF_RLE | BMF_TRANSPARENT;
    // The Mac editions draw these at the size of the screen.
    const datagen::PigContents mac{
        {plain_bitmap("raw", 1, 3, 2), plain_bitmap("cockpit", 2, 4, 4), plain_bitmap("status", 3, 4, 4)}, {}, {}};
    const datagen::PigContents shareware{{plain_bitmap("rock", 1)}, {{"beep", {0x77, 0xF7}, true}}, {}};
    return {with_choice(STANDARD_PIG, write_pig_directory(contents)), with_choice(MAC_PIG, write_pig_directory(mac)),
            with_choice(SHAREWARE_PIG, write_pig_directory(shareware))};
}

// The input is what follows the tables, which have a target of their own.
bool use_pig(Arena& arena, ByteView input)
{
    const Choice edition(input, NUM_PIG_EDITIONS);
    arena.remove(DEFINITIONS_FILE);
    if (edition.number == SHAREWARE_PIG)
        arena.write(DEFINITIONS_FILE, bytes_of(SHAREWARE_DEFINITIONS));
    arena.write(PIG_FILE_NAME, pig_of_edition(static_cast<PigEdition>(edition.number), edition.rest));
    load_and_draw_game_data();
    return true;
}

Seeds prepare_tables(Arena&)
{
    return {Bytes{}, Bytes(9)};
}

bool use_tables(Arena& arena, ByteView input)
{
    const Bytes block = changed_block(*arena.original_tables, input);
    FieldReader in(block, PIG_FILE_NAME);
    const auto tables = std::make_unique<GameTables>();
    table_layout::table_block(in, *tables, false);
    install_tables(*tables);
    if (tables_fault().empty())
        return arena.play_level();
    install_tables(*arena.original_tables);
    return false;
}

Seeds prepare_definitions(Arena& arena)
{
    write_files_for_definitions(arena.game.files);
    return {with_choice(PLAIN_DEFINITIONS, bytes_of(DEFINITIONS_OF_EVERY_KIND)),
            with_choice(SCRAMBLED_DEFINITIONS, datagen::scramble_text(DEFINITIONS_OF_EVERY_KIND))};
}

// The scrambled form is read where the plain one is missing.
bool use_definitions(Arena& arena, ByteView input)
{
    write_one_of(arena, DEFINITION_FILES, input);
    load_and_draw_game_data();
    return true;
}
