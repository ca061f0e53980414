// What the player's hands are doing in this frame, after the bindings have been applied.
#pragma once

#include "engine/fixmath/fix.h"

#include <array>
#include <cstdint>

// A "state" has a bit for each binding that holds the control down. A "count" is of presses, and its reader resets it.
struct control_state {
    static constexpr int NUM_KEY_RAMPS = 10;
    static constexpr int NUM_JOYSTICK_AXES = 1024;
    static constexpr int NUM_MOUSE_AXES = 3;

    // How far each movement key has come toward its full rate, 65536.0; in the order of the key states below.
    std::array<float, NUM_KEY_RAMPS> key_ramp{};

    // Seconds of full thrust in this frame. Positive is nose down, up, right, right, roll left and forward.
    fix pitch_time = 0;
    fix vertical_thrust_time = 0;
    fix heading_time = 0;
    fix sideways_thrust_time = 0;
    fix bank_time = 0;
    fix forward_thrust_time = 0;

    // What did not fit into this frame.
    fix pitch_overrun = 0;
    fix vertical_overrun = 0;
    fix heading_overrun = 0;
    fix sideways_overrun = 0;
    fix bank_overrun = 0;
    fix forward_overrun = 0;

    std::uint8_t key_pitch_forward_state = 0;
    std::uint8_t key_pitch_backward_state = 0;
    std::uint8_t key_turn_left_state = 0;
    std::uint8_t key_turn_right_state = 0;
    std::uint8_t key_slide_left_state = 0;
    std::uint8_t key_slide_right_state = 0;
    std::uint8_t key_slide_up_state = 0;
    std::uint8_t key_slide_down_state = 0;
    std::uint8_t key_bank_left_state = 0;
    std::uint8_t key_bank_right_state = 0;

    std::uint8_t btn_slide_left_state = 0;
    std::uint8_t btn_slide_right_state = 0;
    std::uint8_t btn_slide_up_state = 0;
    std::uint8_t btn_slide_down_state = 0;
    std::uint8_t btn_bank_left_state = 0;
    std::uint8_t btn_bank_right_state = 0;

    std::uint8_t slide_on_state = 0;
    std::uint8_t bank_on_state = 0;
    std::uint8_t accelerate_state = 0;
    std::uint8_t reverse_state = 0;
    std::uint8_t cruise_plus_state = 0;
    std::uint8_t cruise_minus_state = 0;
    std::uint8_t cruise_off_count = 0;

    std::uint8_t rear_view_state = 0;
    std::uint8_t rear_view_count = 0;
    std::uint8_t fire_primary_state = 0;
    std::uint8_t fire_primary_count = 0;
    std::uint8_t fire_secondary_state = 0;
    std::uint8_t fire_secondary_count = 0;
    std::uint8_t fire_flare_count = 0;
    std::uint8_t drop_bomb_count = 0;
    std::uint8_t automap_state = 0;
    std::uint8_t automap_count = 0;
    std::uint8_t cycle_primary_count = 0;
    std::uint8_t cycle_secondary_count = 0;
    std::uint8_t chosen_weapon = 0; // 0 for none, 1..5 the primary weapons, 6..10 the secondary

    std::array<fix, NUM_JOYSTICK_AXES> joy_axis{};     // scaled by the frame time
    std::array<fix, NUM_JOYSTICK_AXES> raw_joy_axis{}; // -128..127, outside the dead zone
    std::array<fix, NUM_MOUSE_AXES> mouse_axis{};      // scaled by the frame time
    std::array<fix, NUM_MOUSE_AXES> raw_mouse_axis{};  // the last movement; in the flight-sim style, the position
};

inline control_state Controls;

inline fix Cruise_speed = 0; // in percent of full throttle
