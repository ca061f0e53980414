/*
 * Holds the four tables of bindings and moves their values to and from PlayerCfg. Short lists of
 * lines, one for each label on a screen, are unfolded at compile time into DEFAULT_ tables, which
 * supply both the starting contents of the live tables and the default settings. kc_set_controls
 * must fill the live tables before a screen edits them through kc_bind or kc_restore_defaults, and
 * kc_store_controls takes them back. A row's index is also its index in the pilot's settings, so
 * renumbering rows gives saved bindings to other actions.
 */
#include "game/controls/bindings.h"

#include "engine/platform/key_codes.h"
#include "engine/platform/mouse.h"
#include "game/state/controls.h"

#include <algorithm>

namespace {

constexpr int BOX_WIDTH = 26;
// Enough for the single letter of an invert row.
constexpr int INVERT_BOX_WIDTH = 8;

// The key, joystick and mouse rows of one action share its state byte. Each row has a bit of its
// own there, so the rows can be told apart.
enum column_bit : std::uint8_t {
    FIRST_KEY_BIT = 1,
    SECOND_KEY_BIT = 2,
    FIRST_JOYSTICK_BIT = 4,
    SECOND_JOYSTICK_BIT = 8,
    MOUSE_BIT = 16,
};

// What a key or a button does.
struct Action {
    const char* label;
    // Null where the action has no use for it: Fire flare has only a count, Accelerate only a
    // state, Fire primary both.
    std::uint8_t* state = nullptr;
    std::uint8_t* count = nullptr;
};

// Actions that several devices offer are defined once, so their rows all point to the same state
// and count.
constexpr Action FIRE_PRIMARY = {"Fire primary", &Controls.fire_primary_state, &Controls.fire_primary_count};
constexpr Action FIRE_SECONDARY = {"Fire secondary", &Controls.fire_secondary_state, &Controls.fire_secondary_count};
constexpr Action FIRE_FLARE = {"Fire flare", nullptr, &Controls.fire_flare_count};
constexpr Action DROP_BOMB = {"Drop bomb", nullptr, &Controls.drop_bomb_count};
constexpr Action ACCELERATE = {"Accelerate", &Controls.accelerate_state};
constexpr Action REVERSE = {"Reverse", &Controls.reverse_state};
constexpr Action REAR_VIEW = {"Rear view", &Controls.rear_view_state, &Controls.rear_view_count};
constexpr Action AUTOMAP = {"Automap", &Controls.automap_state, &Controls.automap_count};
constexpr Action SLIDE_ON = {"Slide on", &Controls.slide_on_state};
constexpr Action BANK_ON = {"Bank on", &Controls.bank_on_state};
constexpr Action CYCLE_PRIMARY = {"Cycle Primary", nullptr, &Controls.cycle_primary_count};
constexpr Action CYCLE_SECONDARY = {"Cycle Secondary", nullptr, &Controls.cycle_secondary_count};

// Buttons move at full rate, so they have states apart from those of the keys.
constexpr Action BUTTON_SLIDE_LEFT = {"Slide left", &Controls.btn_slide_left_state};
constexpr Action BUTTON_SLIDE_RIGHT = {"Slide right", &Controls.btn_slide_right_state};
constexpr Action BUTTON_SLIDE_UP = {"Slide up", &Controls.btn_slide_up_state};
constexpr Action BUTTON_SLIDE_DOWN = {"Slide down", &Controls.btn_slide_down_state};
constexpr Action BUTTON_BANK_LEFT = {"Bank left", &Controls.btn_bank_left_state};
constexpr Action BUTTON_BANK_RIGHT = {"Bank right", &Controls.btn_bank_right_state};

// Where the labels of one part of a screen stand, and how far to their right the first and second boxes are.
struct Column {
    int x;
    int first_box;
    // Stays 0 for mouse buttons, which have one box to a line. For axes this is the invert box.
    int second_box = 0;
};

struct KeyLine {
    Action action;
    Column column;
    int y;
    // A default left out of a line means an empty box.
    std::uint8_t first_default = UNBOUND;
    std::uint8_t second_default = UNBOUND;
};

struct ButtonLine {
    Action action;
    Column column;
    int y;
    // Given by hand, as the row numbers of buttons do not follow their order on the screen.
    int first_row;
    int second_row = 0; // the mouse has none
    // For the first box only; second boxes start out unbound.
    std::uint8_t first_default = UNBOUND;
};

struct AxisLine {
    const char* label;
    Column column;
    int y;
    // The row of the axis itself. Its invert box takes the row after it, so two axes must be at
    // least two rows apart.
    axis_row row;
    std::uint8_t default_axis = UNBOUND;
};

// Labels stand at x 15, the first boxes at 15 + 71 = 86 and the second at 15 + 100 = 115.
constexpr Column KEYS_LEFT = {15, 71, 100};
constexpr Column KEYS_RIGHT = {158, 83, 112};

// No key has this code. Pilot files hold it in two places where one would expect UNBOUND.
constexpr std::uint8_t KEY_CODE_ZERO = 0;

// Each line makes two rows, in this order.
constexpr KeyLine KEY_LINES[] = {
    {{"Pitch forward", &Controls.key_pitch_forward_state}, KEYS_LEFT, 49, KEY_UP, KEY_PAD8},
    {{"Pitch backward", &Controls.key_pitch_backward_state}, KEYS_LEFT, 57, KEY_DOWN, KEY_PAD2},
    {{"Turn left", &Controls.key_turn_left_state}, KEYS_LEFT, 65, KEY_LEFT, KEY_PAD4},
    {{"Turn right", &Controls.key_turn_right_state}, KEYS_LEFT, 73, KEY_RIGHT, KEY_PAD6},
    {SLIDE_ON, KEYS_LEFT, 85, KEY_LALT},
    {{"Slide left", &Controls.key_slide_left_state}, KEYS_LEFT, 93, UNBOUND, KEY_PAD1},
    {{"Slide right", &Controls.key_slide_right_state}, KEYS_LEFT, 101, UNBOUND, KEY_PAD3},
    {{"Slide up", &Controls.key_slide_up_state}, KEYS_LEFT, 109, UNBOUND, KEY_PADMINUS},
    {{"Slide down", &Controls.key_slide_down_state}, KEYS_LEFT, 117, UNBOUND, KEY_PADPLUS},
    {BANK_ON, KEYS_LEFT, 129},
    {{"Bank left", &Controls.key_bank_left_state}, KEYS_LEFT, 137, KEY_Q, KEY_PAD7},
    {{"Bank right", &Controls.key_bank_right_state}, KEYS_LEFT, 145, KEY_E, KEY_PAD9},
    {FIRE_PRIMARY, KEYS_RIGHT, 49, KEY_LCTRL, KEY_RCTRL},
    {FIRE_SECONDARY, KEYS_RIGHT, 57, KEY_SPC},
    {FIRE_FLARE, KEYS_RIGHT, 65, KEY_F},
    {ACCELERATE, KEYS_RIGHT, 105, KEY_A},
    {REVERSE, KEYS_RIGHT, 113, KEY_Z},
    {DROP_BOMB, KEYS_RIGHT, 73, KEY_B},
    {REAR_VIEW, KEYS_RIGHT, 85, KEY_R},
    {{"Cruise faster", &Controls.cruise_plus_state}, KEYS_RIGHT, 125},
    {{"Cruise slower", &Controls.cruise_minus_state}, KEYS_RIGHT, 133},
    {{"Cruise off", nullptr, &Controls.cruise_off_count}, KEYS_RIGHT, 141},
    {AUTOMAP, KEYS_RIGHT, 93, KEY_TAB},
    {CYCLE_PRIMARY, KEYS_LEFT, 157, KEY_COMMA, KEY_CODE_ZERO},
    {{"Cycle Second.", nullptr, &Controls.cycle_secondary_count}, KEYS_LEFT, 165, KEY_PERIOD, KEY_CODE_ZERO},
};

constexpr Column JOYSTICK_LEFT = {22, 82, 111};
constexpr Column JOYSTICK_RIGHT = {174, 74, 104};
constexpr Column JOYSTICK_AXES_LEFT = {22, 51, 99};
constexpr Column JOYSTICK_AXES_RIGHT = {164, 58, 106};

// After the column and y come the first row, the second row and the default button. The buttons
// use rows 0 to 12 and 25 to 47; the gap from 13 to 24 has room for six axes of two rows each. A
// number used twice would silently replace a row.
constexpr ButtonLine JOYSTICK_BUTTON_LINES[] = {
    {FIRE_PRIMARY, JOYSTICK_LEFT, 46, 0, 29, 0},     {FIRE_SECONDARY, JOYSTICK_LEFT, 54, 1, 30, 1},
    {FIRE_FLARE, JOYSTICK_LEFT, 62, 4, 33},          {DROP_BOMB, JOYSTICK_LEFT, 70, 26, 43},
    {ACCELERATE, JOYSTICK_LEFT, 78, 2, 31},          {REVERSE, JOYSTICK_LEFT, 86, 3, 32},
    {REAR_VIEW, JOYSTICK_LEFT, 94, 25, 42},          {AUTOMAP, JOYSTICK_LEFT, 102, 27, 28},
    {SLIDE_ON, JOYSTICK_RIGHT, 46, 5, 34},           {BUTTON_SLIDE_LEFT, JOYSTICK_RIGHT, 54, 6, 35},
    {BUTTON_SLIDE_RIGHT, JOYSTICK_RIGHT, 62, 7, 36}, {BUTTON_SLIDE_UP, JOYSTICK_RIGHT, 70, 8, 37},
    {BUTTON_SLIDE_DOWN, JOYSTICK_RIGHT, 78, 9, 38},  {BANK_ON, JOYSTICK_RIGHT, 86, 10, 39},
    {BUTTON_BANK_LEFT, JOYSTICK_RIGHT, 94, 11, 40},  {BUTTON_BANK_RIGHT, JOYSTICK_RIGHT, 102, 12, 41},
    {CYCLE_PRIMARY, JOYSTICK_RIGHT, 110, 44, 46},    {CYCLE_SECONDARY, JOYSTICK_RIGHT, 118, 45, 47},
};

// Only pitch and turn have an axis by default, 1 and 0; the others start out unbound.
constexpr AxisLine JOYSTICK_AXIS_LINES[] = {
    {"Pitch U/D", JOYSTICK_AXES_LEFT, 154, ROW_PITCH, 1},
    {"Turn L/R", JOYSTICK_AXES_LEFT, 162, ROW_TURN, 0},
    {"Slide L/R", JOYSTICK_AXES_RIGHT, 154, ROW_SLIDE_LEFT_RIGHT},
    {"Slide U/D", JOYSTICK_AXES_RIGHT, 162, ROW_SLIDE_UP_DOWN},
    {"Bank L/R", JOYSTICK_AXES_RIGHT, 170, ROW_BANK},
    {"Throttle", JOYSTICK_AXES_RIGHT, 178, ROW_THROTTLE},
};

constexpr Column MOUSE_LEFT = {25, 85};
constexpr Column MOUSE_RIGHT = {180, 59};
constexpr Column MOUSE_AXES_LEFT = {25, 58, 106};
constexpr Column MOUSE_AXES_RIGHT = {180, 58, 106};

// Row numbers agree with the joystick's first rows for the most part but not throughout: row 27 is
// Cycle Primary here and Automap there. A row number therefore means something only together with
// its table.
constexpr ButtonLine MOUSE_BUTTON_LINES[] = {
    {.action = FIRE_PRIMARY, .column = MOUSE_LEFT, .y = 46, .first_row = 0, .first_default = MBTN_LEFT},
    {.action = FIRE_SECONDARY, .column = MOUSE_LEFT, .y = 54, .first_row = 1, .first_default = MBTN_RIGHT},
    {FIRE_FLARE, MOUSE_LEFT, 62, 4},
    {DROP_BOMB, MOUSE_LEFT, 70, 26},
    {ACCELERATE, MOUSE_LEFT, 78, 2},
    {REVERSE, MOUSE_LEFT, 86, 3},
    {REAR_VIEW, MOUSE_LEFT, 94, 25},
    {CYCLE_PRIMARY, MOUSE_LEFT, 102, 27},
    {CYCLE_SECONDARY, MOUSE_LEFT, 110, 28},
    {SLIDE_ON, MOUSE_RIGHT, 46, 5},
    {BUTTON_SLIDE_LEFT, MOUSE_RIGHT, 54, 6},
    {BUTTON_SLIDE_RIGHT, MOUSE_RIGHT, 62, 7},
    {BUTTON_SLIDE_UP, MOUSE_RIGHT, 70, 8},
    {BUTTON_SLIDE_DOWN, MOUSE_RIGHT, 78, 9},
    {BANK_ON, MOUSE_RIGHT, 86, 10},
    {BUTTON_BANK_LEFT, MOUSE_RIGHT, 94, 11},
    {BUTTON_BANK_RIGHT, MOUSE_RIGHT, 102, 12},
};

constexpr AxisLine MOUSE_AXIS_LINES[] = {
    {"Pitch U/D", MOUSE_AXES_LEFT, 154, ROW_PITCH, MOUSE_AXIS_Y},
    {"Turn L/R", MOUSE_AXES_LEFT, 162, ROW_TURN, MOUSE_AXIS_X},
    {"Slide L/R", MOUSE_AXES_LEFT, 170, ROW_SLIDE_LEFT_RIGHT},
    {"Slide U/D", MOUSE_AXES_LEFT, 178, ROW_SLIDE_UP_DOWN},
    {"Bank L/R", MOUSE_AXES_RIGHT, 154, ROW_BANK},
    {"Throttle", MOUSE_AXES_RIGHT, 162, ROW_THROTTLE},
};

// The five primaries in the order of primary_index, then the five secondaries in the order of
// secondary_index. The position gives a weapon its rows and its digit key, so the labels cannot be
// reordered alone.
constexpr const char* WEAPON_LABELS[] = {
    "LASER CANNON",       "VULCAN CANNON",  "SPREADFIRE CANNON", "PLASMA CANNON", "FUSION CANNON",
    "CONCUSSION MISSILE", "HOMING MISSILE", "PROXIMITY BOMB",    "SMART MISSILE", "MEGA MISSILE",
};

constexpr kc_item action_row(const Action& action, int x, int y, int box, kc_item_type type, std::uint8_t bit,
                             std::uint8_t value)
{
    return {x, y, box, BOX_WIDTH, action.label, type, value, action.state, bit, action.count};
}

// Writes into a table that already has its button rows and touches only the two rows of each axis.
// These rows have no state or count to point to.
constexpr void add_axes(std::span<kc_item> rows, std::span<const AxisLine> lines, kc_item_type type)
{
    for (const auto& [label, column, y, row, default_axis] : lines) {
        rows[row] = {column.x, y, column.first_box, BOX_WIDTH, label, type, default_axis};
        // The invert row repeats the label and starts at 0, not inverted.
        rows[row + 1] = {column.x, y, column.second_box, INVERT_BOX_WIDTH, label, BT_INVERT, 0};
    }
}

// Runs at compile time, so a line too many, which would write past the array, stops the build.
constexpr auto DEFAULT_KEYBOARD = [] {
    std::array<kc_item, NUM_KEY_CONTROLS> rows;
    int row = 0;
    for (const auto& [action, column, y, first_key, second_key] : KEY_LINES) {
        // Rows are numbered by the position of the line: the line at index 2, Turn left, makes
        // rows 4 and 5. Inserting a line anywhere but at the end moves all later rows, and saved
        // settings would then apply to the wrong actions.
        rows[row++] = action_row(action, column.x, y, column.first_box, BT_KEY, FIRST_KEY_BIT, first_key);
        rows[row++] = action_row(action, column.x, y, column.second_box, BT_KEY, SECOND_KEY_BIT, second_key);
    }
    return rows;
}();

constexpr auto DEFAULT_JOYSTICK = [] {
    std::array<kc_item, NUM_JOYSTICK_CONTROLS> rows;
    for (const auto& [action, column, y, first, second, button] : JOYSTICK_BUTTON_LINES) {
        rows[first] = action_row(action, column.x, y, column.first_box, BT_JOY_BUTTON, FIRST_JOYSTICK_BIT, button);
        // Takes the same state and count as the first box, with the other joystick bit.
        rows[second] = action_row(action, column.x, y, column.second_box, BT_JOY_BUTTON, SECOND_JOYSTICK_BIT, UNBOUND);
    }
    add_axes(rows, JOYSTICK_AXIS_LINES, BT_JOY_AXIS);
    return rows;
}();

constexpr auto DEFAULT_MOUSE = [] {
    std::array<kc_item, NUM_MOUSE_CONTROLS> rows;
    for (const ButtonLine& line : MOUSE_BUTTON_LINES)
        rows[line.first_row] = action_row(line.action, line.column.x, line.y, line.column.first_box, BT_MOUSE_BUTTON,
                                          MOUSE_BIT, line.first_default);
    add_axes(rows, MOUSE_AXIS_LINES, BT_MOUSE_AXIS);
    return rows;
}();

// These rows drive nothing themselves: the number of the row tells the weapon.
constexpr auto DEFAULT_WEAPON_KEYS = [] {
    constexpr int X = 15, TOP = 69, LINE_HEIGHT = 8, KEY_BOX = 142, JOYSTICK_BOX = 200, MOUSE_BOX = 258;
    std::array<kc_item, NUM_KRX_CONTROLS> rows;
    int row = 0;
    for (int weapon = 0; weapon < std::ssize(WEAPON_LABELS); ++weapon) {
        // Lines are 8 units apart, from 69 for the laser to 69 + 8 * 9 = 141 for the mega missile.
        const int y = TOP + LINE_HEIGHT * weapon;
        // Counts on the codes of the ten digit keys following each other from KEY_1 on.
        const auto digit_key = static_cast<std::uint8_t>(KEY_1 + weapon);
        // Three rows to a weapon, for key, joystick and mouse, so the row divided by 3 is the
        // weapon: rows 6 to 8 belong to the spreadfire cannon, weapon 2.
        rows[row++] = {X, y, KEY_BOX, BOX_WIDTH, WEAPON_LABELS[weapon], BT_KEY, digit_key};
        rows[row++] = {X, y, JOYSTICK_BOX, BOX_WIDTH, WEAPON_LABELS[weapon], BT_JOY_BUTTON};
        rows[row++] = {X, y, MOUSE_BOX, BOX_WIDTH, WEAPON_LABELS[weapon], BT_MOUSE_BUTTON};
    }
    return rows;
}();

// Picks the plain values out of a table, in the order of its rows. Size must be no less than the
// number of rows; entries beyond them are 0.
template <std::size_t Size>
constexpr std::array<std::uint8_t, Size> values_of(std::span<const kc_item> rows)
{
    std::array<std::uint8_t, Size> values{};
    std::ranges::transform(rows, values.begin(), &kc_item::value);
    return values;
}

std::span<std::uint8_t> pilot_settings(binding_table table)
{
    // The weapon keys have an array of their own in PlayerCfg. KeySettings holds just the other
    // three tables, so this one must be caught before the lookup below.
    if (table == TABLE_WEAPON_KEYS)
        return PlayerCfg.KeySettingsKRX;
    return PlayerCfg.KeySettings[table];
}

// Checks only mouse buttons and axes; the numbers of keys and joystick inputs pass as they are.
bool input_exists(kc_item_type type, int input)
{
    if (type == BT_MOUSE_BUTTON)
        return input < NUM_MOUSE_BUTTONS;
    return type != BT_MOUSE_AXIS || input < control_state::NUM_MOUSE_AXES;
}

void load_values(std::span<kc_item> rows, std::span<const std::uint8_t> values)
{
    // A mouse input that does not exist becomes UNBOUND, which keeps value_name from reading past
    // mouseaxis_text. The loop goes by the rows, so the settings must be at least as long; what
    // they hold beyond is not read.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].value = input_exists(rows[i].type, values[i]) ? values[i] : UNBOUND;
}

} // namespace

// The live tables, which hold the defaults until kc_set_controls runs. Being constinit, they are
// filled before any code runs at startup.
constinit std::array<kc_item, NUM_KEY_CONTROLS> kc_keyboard = DEFAULT_KEYBOARD;
constinit std::array<kc_item, NUM_JOYSTICK_CONTROLS> kc_joystick = DEFAULT_JOYSTICK;
constinit std::array<kc_item, NUM_MOUSE_CONTROLS> kc_mouse = DEFAULT_MOUSE;
constinit std::array<kc_item, NUM_KRX_CONTROLS> kc_krx = DEFAULT_WEAPON_KEYS;

// The order must be that of binding_table, keyboard, joystick and mouse, because
// kc_restore_defaults uses the table as the index.
constexpr decltype(player_config::KeySettings) DefaultKeySettings = {values_of<MAX_CONTROLS>(DEFAULT_KEYBOARD),
                                                                     values_of<MAX_CONTROLS>(DEFAULT_JOYSTICK),
                                                                     values_of<MAX_CONTROLS>(DEFAULT_MOUSE)};
constexpr decltype(player_config::KeySettingsKRX) DefaultKeySettingsKRX =
    values_of<MAX_KRX_CONTROLS>(DEFAULT_WEAPON_KEYS);

std::span<kc_item> kc_rows(binding_table table)
{
    // Listed in the order of binding_table too. The span returned points into the live table, so
    // writing through it changes the binding at once.
    const std::span<kc_item> tables[] = {kc_keyboard, kc_joystick, kc_mouse, kc_krx};
    return tables[table];
}

void kc_set_controls()
{
    for (const binding_table table : ALL_BINDING_TABLES) {
        const std::span<kc_item> rows = kc_rows(table);
        const std::span<std::uint8_t> settings = pilot_settings(table);
        // Anything but 1 counts as not inverted, such as the UNBOUND that deleting an invert row
        // leaves behind. The settings themselves are corrected, and this has to happen before
        // load_values copies them.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].type == BT_INVERT && settings[i] != 1)
                settings[i] = 0;
        load_values(rows, settings);
    }
}

void kc_store_controls()
{
    // Writes as many entries as the table has rows; any beyond them in the pilot's array keep
    // their values.
    for (const binding_table table : ALL_BINDING_TABLES)
        std::ranges::transform(kc_rows(table), pilot_settings(table).begin(), &kc_item::value);
}

// Changes the live rows only. PlayerCfg keeps the old bindings until kc_store_controls.
void kc_restore_defaults(binding_table table)
{
    if (table == TABLE_WEAPON_KEYS)
        load_values(kc_krx, DefaultKeySettingsKRX);
    else
        load_values(kc_rows(table), DefaultKeySettings[table]);
}

void kc_bind(binding_table table, int row, std::uint8_t input)
{
    const std::span<kc_item> rows = kc_rows(table);
    // An input can serve only one row of a table, so whichever row has it loses it. The type
    // counts too: in the weapon table a joystick button and a mouse button may have the same
    // number without clashing.
    for (kc_item& other : rows)
        if (other.is_bound_to(rows[row].type, input))
            other.value = UNBOUND;
    // Must come after the loop, which also visits this row: binding a row again to the input it
    // already has clears it there and sets it here.
    rows[row].value = input;
}
