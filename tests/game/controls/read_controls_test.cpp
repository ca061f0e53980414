/*
 * Feeds single events to kconfig_read_controls and checks the times, states and counts that it
 * leaves in the global Controls. Each read stands for one frame, with an empty event for a frame
 * in which nothing arrives. Held keys, stick positions and cruise speed carry over from read to
 * read, so several tests flush the inputs between their cases. Bindings come from PlayerCfg
 * through kc_set_controls, and the last test goes on from Controls to the thrust of a ship.
 */
#include "game/controls/read_controls.h"

#include "engine/platform/key_codes.h"
#include "engine/platform/timer.h"
#include "game/assets/object_info.h"
#include "game/controls/bindings.h"
#include "game/controls/movement.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/world/objects/death.h"
#include "game/world/objects/object.h"
#include "support/printers.h"
#include "support/scripted_input.h"

#include <gtest/gtest.h>

namespace {

// A control at full rate gives a time equal to FrameTime, so the expected values are fractions of
// this. 65536 / 64 = 1024 can be halved and quartered without a remainder.
constexpr fix FRAME = 1024; // 64 frames a second

// Pitch, heading, bank, sideways, vertical and forward.
using Movement = std::array<fix, 6>;

Movement movement()
{
    return {Controls.pitch_time,           Controls.heading_time,         Controls.bank_time,
            Controls.sideways_thrust_time, Controls.vertical_thrust_time, Controls.forward_thrust_time};
}

void read(const d_event& event = {})
{
    kconfig_read_controls(event, false);
}

d_event key_down(int key)
{
    return {EVENT_KEY_COMMAND, d_event_key{key}};
}

d_event key_up(int key)
{
    return {EVENT_KEY_RELEASE, d_event_key{key}};
}

d_event stick(int axis, int value)
{
    return {EVENT_JOYSTICK_MOVED, d_event_joystick_axis{axis, value}};
}

d_event mouse_move(std::int16_t dx, std::int16_t dy = 0, std::int16_t dz = 0)
{
    return {EVENT_MOUSE_MOVED, d_event_mouse_moved{dx, dy, dz}};
}

class ReadControls : public testing::Test {
protected:
    ReadControls()
    {
        FrameTime = FRAME;
        PlayerCfg = {};
        PlayerCfg.ControlType = CONTROL_USING_JOYSTICK | CONTROL_USING_MOUSE;
        PlayerCfg.MouseFlightSim = MOUSE_CONTROL_NORMAL;
        PlayerCfg.KeySettings = DefaultKeySettings;
        PlayerCfg.KeySettingsKRX = DefaultKeySettingsKRX;
        // Copies the bindings from PlayerCfg into the kc_ tables, so it has to follow the
        // assignments above.
        kc_set_controls();
        game_flush_inputs();
        reset_cruise();
    }

    void idle_after(int milliseconds)
    {
        input.clock.now_ms += milliseconds;
        timer_update();
        read();
    }

    ScriptedInput input;
};

TEST_F(ReadControls, KeysMoveTheShipTheWayThatTheirModifiersSay)
{
    constexpr int BANK_ON_ROW = 18;
    kc_bind(TABLE_KEYBOARD, BANK_ON_ROW, KEY_X);
    // Pitch keys give half the rate of the others. Under KEY_LALT the arrows slide, under KEY_X
    // left and right bank, and with both held KEY_RIGHT does both. Two inputs for one direction,
    // as in the last case, still give no more than a frame's worth.
    const std::pair<std::vector<int>, Movement> cases[] = {
        {{KEY_UP}, {FRAME / 2, 0, 0, 0, 0, 0}},
        {{KEY_PAD2, KEY_LEFT}, {-FRAME / 2, -FRAME, 0, 0, 0, 0}},
        {{KEY_LEFT, KEY_RIGHT}, {}},
        {{KEY_Q, KEY_PAD3, KEY_PADMINUS, KEY_A}, {0, 0, FRAME, FRAME, FRAME, FRAME}},
        {{KEY_E, KEY_PAD1, KEY_PADPLUS, KEY_Z | KEY_MOD_CTRL}, {0, 0, -FRAME, -FRAME, -FRAME, -FRAME}},
        {{KEY_LALT, KEY_UP, KEY_LEFT}, {0, 0, 0, -FRAME, FRAME, 0}},
        {{KEY_X, KEY_UP, KEY_LEFT}, {FRAME / 2, 0, FRAME, 0, 0, 0}},
        {{KEY_LALT, KEY_X, KEY_RIGHT}, {0, 0, -FRAME, FRAME, 0, 0}},
        {{KEY_LALT, KEY_RIGHT, KEY_PAD3}, {0, 0, 0, FRAME, 0, 0}},
    };
    for (const auto& [keys, expected] : cases) {
        game_flush_inputs();
        for (const int key : keys)
            read(key_down(key));
        EXPECT_EQ(movement(), expected) << testing::PrintToString(keys);
    }
}

TEST_F(ReadControls, AnInsensitiveKeyTakesFourSecondsToReachFullRateAndStartsOverWhenReleased)
{
    PlayerCfg.KeyboardSens[SETTING_TURN] = 0;
    read(key_down(KEY_RIGHT));
    EXPECT_EQ(Controls.heading_time, 0);
    // One second of 64 frames adds a quarter of the full rate: 256, 512, 768, then 1024, where a
    // fifth second adds nothing more.
    for (const fix expected : {FRAME / 4, FRAME / 2, 3 * FRAME / 4, FRAME, FRAME}) {
        for (int frame = 0; frame < 64; ++frame)
            read();
        EXPECT_EQ(Controls.heading_time, expected);
    }

    read(key_up(KEY_RIGHT));
    PlayerCfg.KeyboardSens[SETTING_TURN] = 4;
    cheats.turbo = true;
    read(key_down(KEY_RIGHT));
    // Half the rate on the first frame, not the full rate that the long hold had reached: the
    // release cleared the ramp.
    EXPECT_EQ(Controls.heading_time, FRAME / 2);
    cheats.turbo = false;
}

TEST_F(ReadControls, AControlIsHeldUntilItsLastInputIsReleasedAndCountsEveryPress)
{
    const d_event mouse_up = {EVENT_MOUSE_BUTTON_UP, d_event_mouse_button{MBTN_LEFT}};
    const d_event button_down = {EVENT_JOYSTICK_BUTTON_DOWN, d_event_joystick_button{0}};
    read(key_down(KEY_LCTRL));
    read(key_down(KEY_RCTRL));
    read({EVENT_MOUSE_BUTTON_DOWN, d_event_mouse_button{MBTN_LEFT}});
    read(button_down);
    // Each of these inputs has a bit of its own. Releasing the left Ctrl key and the mouse button
    // clears 1 and 16, and 2 and 4 keep the control held. The count goes up with each press and is
    // not lowered by a release.
    EXPECT_EQ(Controls.fire_primary_state, 1 | 2 | 4 | 16);
    read(key_up(KEY_LCTRL));
    read(mouse_up);
    EXPECT_EQ(Controls.fire_primary_state, 2 | 4);
    EXPECT_EQ(Controls.fire_primary_count, 4);

    game_flush_inputs();
    PlayerCfg.ControlType = 0;
    for (const d_event& event : {button_down, stick(0, 100), mouse_move(5)})
        read(event);
    EXPECT_EQ(Controls.fire_primary_count, 0);
    EXPECT_EQ(movement(), Movement{});
}

TEST_F(ReadControls, WeaponKeysChooseAWeaponExceptInTheAutomap)
{
    kconfig_read_controls(key_down(KEY_3), true);
    // A button numbered like the unbound mark must not set off the rows that have no button.
    read({EVENT_JOYSTICK_BUTTON_DOWN, d_event_joystick_button{UNBOUND}});
    EXPECT_EQ(Controls.chosen_weapon, 0);
    read(key_down(KEY_0));
    EXPECT_EQ(Controls.chosen_weapon, 10);
    // Weapons are counted from 1 in chosen_weapon but from 0 in the table, so the rows of index 3
    // choose weapon 4. The third column is the mouse's.
    kc_bind(TABLE_WEAPON_KEYS, 3 * ROWS_PER_WEAPON + 2, MBTN_MIDDLE);
    read({EVENT_MOUSE_BUTTON_DOWN, d_event_mouse_button{MBTN_MIDDLE}});
    EXPECT_EQ(Controls.chosen_weapon, 4);
}

TEST_F(ReadControls, EachAxisPushesItsOwnWayUntilItIsInverted)
{
    constexpr fix Q = FRAME / 4;
    const struct {
        axis_row row;
        // The row whose invert flag applies. With a modifier held this is the row of the movement
        // that results: a turn axis that slides is inverted by the slide row.
        axis_row inverted_by;
        std::uint8_t* modifier;
        Movement joystick;
        Movement mouse;
    } cases[] = {
        {ROW_PITCH, ROW_PITCH, nullptr, {-Q}, {-Q}},
        {ROW_TURN, ROW_TURN, nullptr, {0, Q}, {0, Q}},
        {ROW_BANK, ROW_BANK, nullptr, {0, 0, -Q}, {0, 0, Q}},
        {ROW_SLIDE_LEFT_RIGHT, ROW_SLIDE_LEFT_RIGHT, nullptr, {0, 0, 0, Q}, {0, 0, 0, Q}},
        {ROW_SLIDE_UP_DOWN, ROW_SLIDE_UP_DOWN, nullptr, {0, 0, 0, 0, Q}, {0, 0, 0, 0, Q}},
        {ROW_THROTTLE, ROW_THROTTLE, nullptr, {0, 0, 0, 0, 0, -Q}, {0, 0, 0, 0, 0, -Q}},
        {ROW_PITCH, ROW_SLIDE_UP_DOWN, &Controls.slide_on_state, {0, 0, 0, 0, Q}, {0, 0, 0, 0, -Q}},
        {ROW_TURN, ROW_SLIDE_LEFT_RIGHT, &Controls.slide_on_state, {0, 0, 0, Q}, {0, 0, 0, Q}},
        {ROW_TURN, ROW_BANK, &Controls.bank_on_state, {0, 0, -Q}, {0, 0, Q}},
    };
    for (const auto& c : cases) {
        for (const binding_table table : {TABLE_JOYSTICK, TABLE_MOUSE}) {
            SCOPED_TRACE(testing::Message() << "table " << table << ", rows " << c.row << " " << c.inverted_by);
            // Puts back the bindings and invert flags that the previous case changed. The flush
            // then clears its modifier, so both must come before this case sets its own.
            kc_set_controls();
            game_flush_inputs();
            // Axis 0 belongs to ROW_TURN by default. kc_bind takes it from there, or the ship
            // would turn as well.
            kc_bind(table, c.row, 0);
            if (c.modifier != nullptr)
                *c.modifier = 1;
            const d_event quarter = table == TABLE_JOYSTICK ? stick(0, 32) : mouse_move(2);
            Movement expected = table == TABLE_JOYSTICK ? c.joystick : c.mouse;
            read(quarter);
            EXPECT_EQ(movement(), expected);

            kc_rows(table)[c.inverted_by + 1].value = 1;
            for (fix& value : expected)
                value = -value;
            read(quarter);
            EXPECT_EQ(movement(), expected);
        }
    }
}

TEST_F(ReadControls, TheJoystickHasDeadZonesSensitivityAndUndercalibration)
{
    PlayerCfg.JoystickDead.fill(8); // 64 steps, but 24 for the throttle
    kc_bind(TABLE_JOYSTICK, ROW_THROTTLE, 2);
    read(stick(0, 64));
    // Past a dead zone of 24 this is (76 - 24) / (128 - 24) = 1/2, while axis 0 at 64 is still
    // inside its own zone.
    read(stick(2, -76));
    EXPECT_EQ(movement(), (Movement{0, 0, 0, 0, 0, FRAME / 2}));

    PlayerCfg.JoystickSens[SETTING_TURN] = 4;
    PlayerCfg.JoystickUndercalibrate[SETTING_TURN] = 2;
    // This is (80 - 64) / (128 - 64) = 1/4 of the way, which the sensitivity and the
    // undercalibration together make 3/8.
    read(stick(0, -80));
    EXPECT_EQ(Controls.heading_time, -FRAME / 4 * 3 / 2);

    // The dead zone of 16 * 8 = 128 steps takes the whole range and leaves nothing to divide by,
    // so the result has to be 0.
    PlayerCfg.JoystickDead.fill(16);
    read(stick(0, -128));
    EXPECT_EQ(Controls.heading_time, 0);
}

TEST_F(ReadControls, AMouseAtRestStopsTheShipUnlessItIsAFlightStick)
{
    read(mouse_move(4));
    idle_after(30);
    EXPECT_EQ(Controls.heading_time, FRAME / 2);
    idle_after(10);
    EXPECT_EQ(Controls.heading_time, 0);

    game_flush_inputs();
    PlayerCfg.MouseFlightSim = MOUSE_CONTROL_FLIGHT_SIM;
    PlayerCfg.MouseFSDead = 16;
    // The y position, 128, is exactly the edge of the dead zone of 16 * 8 and gives no pitch. x
    // ends at 512 - 192 = 320, and (320 - 128) / (512 - 128) = 1/2.
    read(mouse_move(1000, 128));
    read(mouse_move(-192)); // from the stop at 512 to half way between there and the dead zone
    idle_after(1000);
    EXPECT_EQ(movement(), (Movement{0, FRAME / 2}));
}

TEST_F(ReadControls, TheOldSchoolMouseGainsWithTheFrameRateAndSurvivesTheTimeBeforeTheFirstFrame)
{
    PlayerCfg.MouseFlightSim = MOUSE_CONTROL_OLD_SCHOOL;
    PlayerCfg.MouseImpulse = 15;
    for (const auto& [frame_time, expected] : {std::pair{FRAME, 3 * FRAME / 8}, {0x1000, 0}, {0, 0}}) {
        FrameTime = frame_time;
        read(mouse_move(1));
        EXPECT_EQ(Controls.mouse_axis[MOUSE_AXIS_X], expected) << frame_time;
    }
}

TEST_F(ReadControls, TheOverrunBufferPaysOutWhatTheMouseAskedForBeyondAFrame)
{
    const auto total_turn = [](const d_event& event) {
        game_flush_inputs();
        read(event);
        fix total = Controls.heading_time;
        // With the axes cleared, what the following frames still turn comes from the overrun
        // buffer alone.
        Controls.mouse_axis = {};
        Controls.joy_axis = {};
        for (int frame = 0; frame < 20; ++frame) {
            read();
            total += Controls.heading_time;
        }
        return total;
    };
    EXPECT_EQ(total_turn(mouse_move(28)), FRAME);
    PlayerCfg.MouseOverrun[SETTING_TURN] = 1;
    // 28 units ask for 28 / 8 = 3.5 frames of turning, of which one frame is all that passes
    // without the buffer.
    EXPECT_EQ(total_turn(mouse_move(28)), 7 * FRAME / 2);
    // The buffer holds no more than 4096, four frames' worth, however far the mouse went.
    EXPECT_EQ(total_turn(mouse_move(-800)), -FRAME - 4096);
    PlayerCfg.JoystickSens[SETTING_TURN] = 16;
    EXPECT_EQ(total_turn(stick(0, 127)), FRAME);
}

TEST_F(ReadControls, CruiseDrivesTheShipWhileTheThrottleIsLeftAlone)
{
    Controls.cruise_plus_state = 1;
    for (int frame = 0; frame < 40; ++frame)
        read();
    // 40 of 64 frames raise the speed to 50, which is 80 a second. 100 more would lead to 175, but
    // it stops at 100.
    EXPECT_EQ(Cruise_speed, 50_fix);
    EXPECT_EQ(Controls.forward_thrust_time, FRAME / 2);
    for (int frame = 0; frame < 100; ++frame)
        read();
    EXPECT_EQ(Cruise_speed, 100_fix);

    read(key_down(KEY_Z));
    EXPECT_EQ(Controls.forward_thrust_time, -FRAME);
    // Wins over cruise_plus_state, which is still set, and is used up by the read.
    Controls.cruise_off_count = 1;
    read(key_up(KEY_Z));
    EXPECT_EQ(Controls.forward_thrust_time, 0);
    EXPECT_EQ(Controls.cruise_off_count, 0);
}

TEST_F(ReadControls, APilotFileCannotBindWhatTheMouseLacks)
{
    // Button 16, axis 3 and button 200 are out of range for the mouse and are loaded as unbound.
    // The invert flag of 7 is set to 0 in the pilot's own settings.
    PlayerCfg.KeySettings[TABLE_MOUSE][0] = 16;
    PlayerCfg.KeySettings[TABLE_MOUSE][ROW_TURN] = 3;
    PlayerCfg.KeySettings[TABLE_MOUSE][ROW_PITCH + 1] = 7;
    PlayerCfg.KeySettingsKRX[2] = 200;
    kc_set_controls();
    EXPECT_EQ(kc_mouse[0].value, UNBOUND);
    EXPECT_EQ(kc_mouse[ROW_TURN].value, UNBOUND);
    EXPECT_EQ(kc_krx[2].value, UNBOUND);
    EXPECT_EQ(PlayerCfg.KeySettings[TABLE_MOUSE][ROW_PITCH + 1], 0);
}

TEST_F(ReadControls, OnlyThePressOfATurningKeyIsARotateEvent)
{
    EXPECT_TRUE(is_key_rotate_event(key_down(KEY_PAD7)));
    EXPECT_TRUE(is_key_rotate_event(key_down(KEY_DOWN | KEY_MOD_SHIFT)));
    for (const d_event& event : {key_up(KEY_DOWN), key_down(KEY_PAD1), key_down(KEY_F), mouse_move(9)})
        EXPECT_FALSE(is_key_rotate_event(event));
}

TEST_F(ReadControls, FullInputIsTheShipsFullThrustAlongItsOwnAxes)
{
    *Player_ship = {};
    Player_ship->max_thrust = 8_fix;
    Player_ship->max_rotthrust = 2_fix;
    Player_ship->wiggle = 0.5_fix;
    object ship;
    // The ship faces along +x with its right side towards -z, so forward and slide right come out
    // as +8 on x and -8 on z. The pitch key's half rate makes 1 of the 2 units of rotational
    // thrust.
    ship.orient = {{0, 0, -FIX_ONE}, {0, FIX_ONE, 0}, {FIX_ONE, 0, 0}};
    for (const int key : {KEY_A, KEY_PAD3, KEY_UP, KEY_E})
        read(key_down(key));
    read_flying_controls(ship);
    EXPECT_EQ(ship.physics_info.thrust, (vms_vector{8_fix, 0, -8_fix}));
    EXPECT_EQ(ship.physics_info.rotthrust, (vms_vector{1_fix, 0, -2_fix}));
    EXPECT_EQ(ship.physics_info.velocity, vms_vector{});

    FrameTime = 4; // the quotient would not fit
    read();
    read_flying_controls(ship);
    EXPECT_GT(ship.physics_info.thrust.x, 0);

    FrameTime = FRAME;
    // A quarter of a second is the top of the wiggle's swing. Death stops the thrust of the keys
    // still held, but the wiggle goes on along the ship's up axis.
    GameTime64 = 0.25_fix;
    Player_is_dead = true;
    ship.physics_info.flags = PF_WIGGLE;
    read_flying_controls(ship);
    Player_is_dead = false;
    EXPECT_EQ(ship.physics_info.thrust, vms_vector{});
    EXPECT_EQ(ship.physics_info.velocity, (vms_vector{0, 15 * FRAME, 0}));
}

} // namespace
