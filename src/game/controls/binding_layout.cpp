/*
 * Finds the row that an arrow key leads to, from nothing but the positions of the boxes, and lists
 * the tables as C source. place_along flattens the screen into a single order for each arrow, and
 * kc_neighbour takes the next row in it. The listing asks kc_neighbour too, so it shows the same
 * steps as the keys make.
 */
#include "game/controls/binding_layout.h"

#include "engine/util/files.h"

#include <algorithm>
#include <utility>

namespace {

// These must exceed the largest x and y of a box, or the places of neighbouring lines or columns
// would overlap.
constexpr int SCREEN_W = 320;
constexpr int SCREEN_H = 200;

constexpr std::array btype_text = {"BT_KEY",        "BT_MOUSE_BUTTON", "BT_MOUSE_AXIS",
                                   "BT_JOY_BUTTON", "BT_JOY_AXIS",     "BT_INVERT"};

// Numbers the points of the screen in the order in which the arrow passes them.
int place_along(const kc_item& row, Arrow arrow)
{
    const bool vertical = arrow == Arrow::up || arrow == Arrow::down;
    // Going down, the box at x 86, y 49 has place 86 * 200 + 49 = 17249, the one below it at y 57
    // has 17257, and the next column starts past 23000.
    const int place = vertical ? row.box_x() * SCREEN_H + row.y : row.y * SCREEN_W + row.box_x();
    // Negated for up and left, so that the next row is the one with the next larger place for all
    // four arrows.
    return arrow == Arrow::down || arrow == Arrow::right ? place : -place;
}

// Lists what PlayerCfg holds. Changes on an open screen are not in it until kc_store_controls runs
// at closing.
void dump_pilot_settings(const File& file)
{
    PHYSFSX_printf(file, "ubyte DefaultKeySettings[3][MAX_CONTROLS] = {\n");
    for (const auto& settings : PlayerCfg.KeySettings) {
        for (std::size_t i = 0; i < settings.size(); ++i)
            PHYSFSX_printf(file, "%c0x%2x", i == 0 ? '{' : ',', settings[i]);
        PHYSFSX_printf(file, "},\n");
    }
    PHYSFSX_printf(file, "};\n");
}

void dump_table(const File& file, const char* declarator, std::span<const kc_item> rows)
{
    PHYSFSX_printf(file, "\nkc_item %s = {\n", declarator);
    for (int id = 0; id < std::ssize(rows); ++id) {
        const kc_item& row = rows[id];
        PHYSFSX_printf(file, "\t{ %2d,%3d,%3d,%3d,%3d,", id, row.x, row.y, row.value_x, row.value_w);
        for (const Arrow arrow : {Arrow::up, Arrow::down, Arrow::left, Arrow::right})
            PHYSFSX_printf(file, "%3d,", kc_neighbour(rows, id, arrow));
        PHYSFSX_printf(file, "\"%s\", %s, 255 },\n", row.text, btype_text[row.type]);
    }
    PHYSFSX_printf(file, "};");
}

} // namespace

int kc_neighbour(std::span<const kc_item> rows, int row, Arrow arrow)
{
    const int start = place_along(rows[row], arrow);
    const auto nearest = std::ranges::min_element(rows, {}, [=](const kc_item& other) {
        const int place = place_along(other, arrow);
        // False sorts before true, so rows ahead of the start win, nearest first. If there are
        // none, the smallest place wins, which is the far end of the screen. The row itself counts
        // as behind, so a lone row leads to itself.
        const bool only_after_wrapping = place <= start;
        return std::pair(only_after_wrapping, place);
    });
    return static_cast<int>(nearest - rows.begin());
}

void kc_dump_tables()
{
    const File file = PHYSFSX_openWriteBuffered("kconfig.cod");
    if (!file)
        return;
    dump_pilot_settings(file);
    dump_table(file, "kc_keyboard[NUM_KEY_CONTROLS]", kc_keyboard);
    dump_table(file, "kc_joystick[NUM_JOYSTICK_CONTROLS]", kc_joystick);
    dump_table(file, "kc_mouse[NUM_MOUSE_CONTROLS]", kc_mouse);
    dump_table(file, "kc_krx[NUM_KRX_CONTROLS]", kc_krx);
}
