// Every wall texture by name: the numbers that levels put on their sides.
// All are 64 x 64, upright when v grows downward. A side that carries an overlay or a door should span u and v
// from 0 to 1; everything else tiles.
#pragma once

#include <array>

namespace datagen {

enum class Theme {
    BASALT,    // grey moon rock, bare steel
    SANDSTONE, // ochre strata, brass
    MAGMA,     // black rock with glowing seams, dark iron
    RUST,      // red crags, corroded plate
    MOSS,      // overgrown stone, verdigris
    ICE,       // glacier, frosted white panels
    AMETHYST,  // violet crystal, gunmetal
    FOUNDRY,   // hewn blocks and heavy machinery
};
constexpr int THEME_COUNT = 8;

// Each theme has a texture for each role: one set for raw caves and one for built halls.
enum class Role {
    ROCK_WALL,
    ROCK_ACCENT, // ore, crystals or seams
    ROCK_FLOOR,
    ROCK_CEILING,
    PANEL_WALL,
    PANEL_ACCENT, // pipes, vents or machinery
    PANEL_FLOOR,
    PANEL_CEILING,
    TRIM, // for door frames, shafts and short joining cells
};
constexpr int ROLE_COUNT = 9;

constexpr int theme_texture(Theme theme, Role role)
{
    return static_cast<int>(theme) * ROLE_COUNT + static_cast<int>(role);
}

enum texture_id : int {
    // Base textures with a purpose.
    TEX_LAVA = THEME_COUNT * ROLE_COUNT, // hurts, and makes shots explode
    TEX_FUEL_WALL,                       // the solid sides of a fuel centre
    TEX_ROBOT_MAKER,                     // the solid sides of a robot maker
    TEX_REACTOR_WALL,                    // turns red when the reactor is destroyed
    TEX_EXIT_TUNNEL,                     // running lights that travel toward v = 0
    TEX_HAZARD,

    // See-through base textures, for walls between two cells.
    TEX_FUEL_FIELD, // for an illusion wall across the way into a fuel centre
    TEX_GRATE_BARS,
    TEX_GRATE_MESH,
    TEX_GRATE_HONEYCOMB,

    // Overlays: lamps, which are always drawn at full brightness.
    TEX_LAMP_PANEL,
    TEX_LAMP_TUBES,
    TEX_LAMP_ROUND,
    TEX_LAMP_AMBER,
    TEX_LAMP_RED,
    TEX_LAMP_GREEN,
    TEX_LAMP_BLUE,
    TEX_LAMP_VIOLET,
    TEX_LAMP_BEACON, // steady, until it flashes red when the reactor is destroyed

    // Overlays: signs and fittings.
    TEX_SIGN_EXIT,
    TEX_SIGN_ARROW, // points toward v = 0; turn it with the overlay's rotation
    TEX_SIGN_DANGER,
    TEX_SIGN_FUEL,
    TEX_SIGN_REACTOR,
    TEX_SIGN_HOSTAGES,
    TEX_VENT,
    TEX_FAN, // hums

    // Overlays: monitors that can be shot out. A level holds at most 32.
    TEX_MONITOR_RADAR,
    TEX_MONITOR_WAVE,
    TEX_MONITOR_LOG,
    TEX_MONITOR_BARS,

    // What effects show by themselves; never placed in a level.
    TEX_MONITOR_FAILING,
    TEX_MONITOR_WRECK,
    TEX_REACTOR_WALL_ALARM,
    TEX_LAMP_BEACON_ALARM,

    TEX_FIRST_DOOR_FRAME,
};

// The lamp that suits a theme's caves; the three white ones suit any hall.
constexpr texture_id theme_lamp(Theme theme)
{
    constexpr std::array<texture_id, THEME_COUNT> LAMPS = {TEX_LAMP_ROUND,  TEX_LAMP_AMBER, TEX_LAMP_RED,
                                                           TEX_LAMP_AMBER,  TEX_LAMP_GREEN, TEX_LAMP_BLUE,
                                                           TEX_LAMP_VIOLET, TEX_LAMP_TUBES};
    return LAMPS[static_cast<int>(theme)];
}

// Door animations (WallAnims). Their frames are base textures: both sides of a door get door_texture(door) as
// their base and no overlay.
enum door_id : int {
    DOOR_SLIDING,
    DOOR_JAWS,
    DOOR_IRIS,
    DOOR_BLUE,
    DOOR_GOLD,
    DOOR_RED,
    DOOR_EXIT,
    DOOR_SECRET_EXIT,
    DOOR_BLAST_PLATE, // these two are for blastable walls
    DOOR_BLAST_BLOCKS,
    DOOR_FIRST_HIDDEN,
};
constexpr int DOOR_COUNT = DOOR_FIRST_HIDDEN + 2 * THEME_COUNT;
constexpr int DOOR_FRAMES = 10;

// A door that looks like the theme's Role::ROCK_WALL or Role::PANEL_WALL, but for a hairline crack.
constexpr door_id hidden_door(Theme theme, Role wall)
{
    return static_cast<door_id>(DOOR_FIRST_HIDDEN + 2 * static_cast<int>(theme) + (wall == Role::PANEL_WALL ? 1 : 0));
}

// Frame 0 is the closed door.
constexpr int door_texture(door_id door, int frame = 0)
{
    return TEX_FIRST_DOOR_FRAME + door * DOOR_FRAMES + frame;
}

constexpr int TEXTURE_COUNT = TEX_FIRST_DOOR_FRAME + DOOR_COUNT * DOOR_FRAMES;

} // namespace datagen
