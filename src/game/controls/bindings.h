// The four binding tables: which key, button or axis drives each control, and where it stands on its binding screen.
// A row's number is its place in the pilot's files, so rows never move.
#pragma once

#include "game/state/player_config.h"

#include <array>
#include <cstdint>
#include <span>

enum kc_item_type : std::uint8_t {
    BT_KEY,
    BT_MOUSE_BUTTON,
    BT_MOUSE_AXIS,
    BT_JOY_BUTTON,
    BT_JOY_AXIS,
    BT_INVERT, // the flag of the axis in the row before
};

constexpr std::uint8_t UNBOUND = 255;

struct kc_item {
    // In the layout units of a 320 x 200 screen. The value's box starts value_x to the right of the label.
    int x = 0;
    int y = 0;
    int value_x = 0;
    int value_w = 0;

    const char* text = "";
    kc_item_type type = BT_KEY;
    std::uint8_t value = UNBOUND; // a key code, a button or an axis; for BT_INVERT 0 or 1

    // Bytes of Controls, or null. Each column of a table has a bit of its own in the state.
    std::uint8_t* state_ptr = nullptr;
    std::uint8_t state_bit = 0;
    std::uint8_t* count_ptr = nullptr;

    constexpr int box_x() const { return x + value_x; }
    constexpr bool is_bound_to(kc_item_type kind, int input) const
    {
        return type == kind && value != UNBOUND && value == input;
    }
};

constexpr int NUM_KEY_CONTROLS = 50;
constexpr int NUM_JOYSTICK_CONTROLS = 48;
constexpr int NUM_MOUSE_CONTROLS = 29;
constexpr int NUM_KRX_CONTROLS = MAX_KRX_CONTROLS;

// A weapon has a row for a key, a joystick button and a mouse button.
constexpr int ROWS_PER_WEAPON = 3;

// The joystick and the mouse have their axes in the same rows, each followed by its invert flag.
enum axis_row {
    ROW_PITCH = 13,
    ROW_TURN = 15,
    ROW_SLIDE_LEFT_RIGHT = 17,
    ROW_SLIDE_UP_DOWN = 19,
    ROW_BANK = 21,
    ROW_THROTTLE = 23,
};

enum mouse_axis_number { MOUSE_AXIS_X, MOUSE_AXIS_Y, MOUSE_AXIS_WHEEL };

extern std::array<kc_item, NUM_KEY_CONTROLS> kc_keyboard;
extern std::array<kc_item, NUM_JOYSTICK_CONTROLS> kc_joystick;
extern std::array<kc_item, NUM_MOUSE_CONTROLS> kc_mouse;
extern std::array<kc_item, NUM_KRX_CONTROLS> kc_krx; // the weapon keys

// A new pilot's bindings.
extern const decltype(player_config::KeySettings) DefaultKeySettings;
extern const decltype(player_config::KeySettingsKRX) DefaultKeySettingsKRX;

// The first three are also the rows of KeySettings.
enum binding_table { TABLE_KEYBOARD, TABLE_JOYSTICK, TABLE_MOUSE, TABLE_WEAPON_KEYS };
inline constexpr std::array ALL_BINDING_TABLES = {TABLE_KEYBOARD, TABLE_JOYSTICK, TABLE_MOUSE, TABLE_WEAPON_KEYS};

std::span<kc_item> kc_rows(binding_table table);

// From PlayerCfg into the tables. A mouse button or axis that does not exist counts as unbound.
void kc_set_controls();
// From the tables into PlayerCfg.
void kc_store_controls();

void kc_restore_defaults(binding_table table);

// Binds the input to that row, and takes it from every other row of the table.
void kc_bind(binding_table table, int row, std::uint8_t input);
