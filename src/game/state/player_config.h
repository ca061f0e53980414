// The settings of the current pilot, which persist in the pilot's files.
// The initial values are a new pilot's, but for the bindings, the macros and the frame-rate limit.
#pragma once

#include "engine/util/fixed_string.h"

#include <array>
#include <cstdint>
#include <vector>

enum cockpit_mode : int { CM_FULL_COCKPIT, CM_REAR_VIEW, CM_STATUS_BAR, CM_FULL_SCREEN, CM_LETTERBOX };

enum mouse_control_style : std::uint8_t { MOUSE_CONTROL_NORMAL, MOUSE_CONTROL_FLIGHT_SIM, MOUSE_CONTROL_OLD_SCHOOL };

// The bits of ControlType.
constexpr std::uint8_t CONTROL_USING_JOYSTICK = 1;
constexpr std::uint8_t CONTROL_USING_MOUSE = 2;

// Besides weapon indices, an order list holds these. Nothing below the separator is selected automatically.
constexpr std::uint8_t ORDER_QUAD_LASERS = 16;
constexpr std::uint8_t ORDER_SEPARATOR = 255;

inline constexpr std::array<std::uint8_t, 7> DefaultPrimaryOrder = {4, 3, 2, 1, 0, ORDER_SEPARATOR, ORDER_QUAD_LASERS};
inline constexpr std::array<std::uint8_t, 6> DefaultSecondaryOrder = {4, 3, 1, 0, ORDER_SEPARATOR, 2};

constexpr int MAX_CONTROLS = 50;
constexpr int MAX_KRX_CONTROLS = 30;
constexpr int MAX_HIGHEST_LEVELS = 5000;
constexpr int NO_PREFERRED_COLOR = 8;
constexpr int MINIMUM_FPS = 25; // the lowest limit that a pilot can set

using ChatText = FixedString<34>;

// The highest level reached in a mission.
struct hli {
    FixedString<8> Shortname; // empty for the built-in mission
    std::uint8_t LevelNum = 1;

    bool operator==(const hli&) const = default;
};

struct player_config {
    // Turn, pitch, slide left and right, slide up and down, bank, throttle.
    using AxisSettings = std::array<int, 6>;

    std::uint8_t ControlType = 0;
    std::array<std::uint8_t, 7> PrimaryOrder = DefaultPrimaryOrder; // best first
    std::array<std::uint8_t, 6> SecondaryOrder = DefaultSecondaryOrder;
    std::array<std::array<std::uint8_t, MAX_CONTROLS>, 3> KeySettings{}; // keyboard, joystick, mouse; 255 is unbound
    std::array<std::uint8_t, MAX_KRX_CONTROLS> KeySettingsKRX{};         // the same three for each of the ten weapons
    int DefaultDifficulty = 1;
    int AutoLeveling = 1;
    std::vector<hli> HighestLevels = {hli{}};

    std::array<int, 5> KeyboardSens = {16, 16, 16, 16, 16};
    AxisSettings JoystickSens = {8, 8, 8, 8, 8, 8};
    AxisSettings JoystickDead{};
    AxisSettings JoystickUndercalibrate{};
    mouse_control_style MouseFlightSim = MOUSE_CONTROL_OLD_SCHOOL;
    int MouseImpulse = 8;
    AxisSettings MouseSens = {8, 8, 8, 8, 8, 8};
    AxisSettings MouseOverrun{};
    int MouseFSDead = 0;
    int MouseFSIndicator = 1;

    std::array<cockpit_mode, 2> CockpitMode{}; // the pilot's choice, and the mode in use now
    std::array<ChatText, 4> NetworkMessageMacro;
    int LifetimeKills = 0;
    int LifetimeKilled = 0;
    std::uint8_t ReticleType = 0;
    std::array<int, 4> ReticleRGBA = {0, 32, 0, 0};
    int ReticleSize = 0;
    int HudMode = 0;

    int PersistentDebris = 0;
    int PRShot = 0;                 // screenshots without the HUD
    std::uint8_t NoRedundancy = 0;  // no messages about pickups that were refused
    std::uint8_t MultiMessages = 0; // only the players' messages in a multiplayer game
    std::uint8_t NoRankings = 0;
    std::uint8_t BombGauge = 1;
    std::uint8_t AutomapFreeFlight = 0;
    std::uint8_t NoFireAutoselect = 1;
    std::uint8_t CycleAutoselectOnly = 0;
    std::uint8_t VulcanAmmoWarnings = 1;
    std::uint8_t ShieldWarnings = 0;
    std::uint8_t QuietFireSound = 1; // in no file
    int AlphaEffects = 0;
    int DynLightColor = 0;
    std::uint8_t DisableCockpit = 0;
    std::uint8_t StickyRearview = 0;
    std::uint8_t SelectAfterFire = 1;
    int MaxFPS = 200;
    int ShipColor = NO_PREFERRED_COLOR;
    int MissileColor = NO_PREFERRED_COLOR;

    bool operator==(const player_config&) const = default;
};

inline player_config PlayerCfg;

inline cockpit_mode current_cockpit_mode()
{
    return PlayerCfg.CockpitMode[1];
}
