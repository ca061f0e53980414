// What the faces of models can be covered with. Skins are gathered on a few sheets, each a texture of the game,
// so that a model needs few texture slots and few changes of texture.
#pragma once

namespace datagen::models {

// A model lists its textures in this order, which puts the ship's liveries where the game replaces them.
enum class Sheet {
    // Paints. Each holds the same panels, of which a face gets the one that suits its shape.
    YELLOW,
    ORANGE,
    CRIMSON,
    OLIVE,
    TEAL,
    COBALT,
    PURPLE,
    GOLD,
    OXIDE,
    CHARRED,
    IVORY,
    CHROME,
    IRON,

    DETAILS,
    LAMPS,
    BOSS_CORE,
    GUN_LIVERY,
    WING_LIVERY,
    NONE, // a flat colour that no light changes
};
constexpr int PAINT_COUNT = static_cast<int>(Sheet::DETAILS);
constexpr int SHEET_COUNT = static_cast<int>(Sheet::NONE);

struct Skin {
    Sheet sheet = Sheet::IRON;
    int cell = 0; // of DETAILS or LAMPS; with NONE a palette index

    bool operator==(const Skin&) const = default;
};

constexpr Skin YELLOW{Sheet::YELLOW};
constexpr Skin ORANGE{Sheet::ORANGE};
constexpr Skin CRIMSON{Sheet::CRIMSON};
constexpr Skin OLIVE{Sheet::OLIVE};
constexpr Skin TEAL{Sheet::TEAL};
constexpr Skin COBALT{Sheet::COBALT};
constexpr Skin PURPLE{Sheet::PURPLE};
constexpr Skin GOLD{Sheet::GOLD};
constexpr Skin OXIDE{Sheet::OXIDE};
constexpr Skin CHARRED{Sheet::CHARRED};
constexpr Skin IVORY{Sheet::IVORY};
constexpr Skin CHROME{Sheet::CHROME};
constexpr Skin IRON{Sheet::IRON};

constexpr Skin VENT{Sheet::DETAILS, 0};
constexpr Skin HAZARD{Sheet::DETAILS, 1};
constexpr Skin RIBS{Sheet::DETAILS, 2};
constexpr Skin BORE{Sheet::DETAILS, 3};
constexpr Skin EXHAUST{Sheet::DETAILS, 4}; // brightens with speed
constexpr Skin WHEEL{Sheet::DETAILS, 5};
constexpr Skin GLASS{Sheet::DETAILS, 6};
constexpr Skin WARHEADS{Sheet::DETAILS, 7};

// A lamp's colour as a round eye, and as a strip that suits any face.
struct Lamp {
    Skin lens;
    Skin strip;
};
constexpr Lamp RED_LAMP{{Sheet::LAMPS, 0}, {Sheet::LAMPS, 1}};
constexpr Lamp AMBER_LAMP{{Sheet::LAMPS, 2}, {Sheet::LAMPS, 3}};
constexpr Lamp GREEN_LAMP{{Sheet::LAMPS, 4}, {Sheet::LAMPS, 5}};
constexpr Lamp CYAN_LAMP{{Sheet::LAMPS, 6}, {Sheet::LAMPS, 7}};
constexpr Lamp VIOLET_LAMP{{Sheet::LAMPS, 8}, {Sheet::LAMPS, 9}};
constexpr Skin FURNACE{Sheet::LAMPS, 10};
constexpr Skin FLAME{Sheet::LAMPS, 11};
constexpr Skin EMBERS{Sheet::LAMPS, 12};

constexpr Skin BOSS_CORE{Sheet::BOSS_CORE};
constexpr Skin GUN_LIVERY{Sheet::GUN_LIVERY};
constexpr Skin WING_LIVERY{Sheet::WING_LIVERY};

// A rectangle of a sheet, in pixels.
struct Patch {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

constexpr Patch PAINT_SHEET{0, 0, 128, 128};
constexpr Patch HATCH_PANEL{0, 0, 64, 64};
constexpr Patch HUB_PANEL{64, 0, 64, 64};
constexpr Patch SLOTTED_PANEL{0, 64, 64, 32};
constexpr Patch STRIPED_PANEL{64, 64, 64, 32};
constexpr Patch RIVETED_STRIP{0, 96, 96, 16};
constexpr Patch PLAIN_STRIP{0, 112, 96, 16};
constexpr Patch PLAIN_PANEL{96, 96, 32, 32};

constexpr Patch DETAILS_SHEET{0, 0, 256, 128};
constexpr Patch LAMPS_SHEET{0, 0, 128, 128};
constexpr Patch SINGLE_SHEET{0, 0, 64, 64};

constexpr bool is_paint(Sheet sheet)
{
    return sheet < Sheet::DETAILS;
}

constexpr Patch whole_sheet(Sheet sheet)
{
    if (is_paint(sheet))
        return PAINT_SHEET;
    if (sheet == Sheet::DETAILS)
        return DETAILS_SHEET;
    return sheet == Sheet::LAMPS ? LAMPS_SHEET : SINGLE_SHEET;
}

// Where a skin that is no paint lies on its sheet.
constexpr Patch patch_of(Skin skin)
{
    constexpr int COLUMNS = 4;
    if (skin.sheet != Sheet::DETAILS && skin.sheet != Sheet::LAMPS)
        return SINGLE_SHEET;
    const int side = whole_sheet(skin.sheet).width / COLUMNS;
    return {skin.cell % COLUMNS * side, skin.cell / COLUMNS * side, side, side};
}

} // namespace datagen::models
