/*
 * Fills the tables of textures, animated effects and doors. A still texture gets one bitmap, an
 * effect owns a texture whose bitmap changes with time, and a door gets a texture for every frame.
 * The helpers add the bitmaps and then write the table entries under fixed numbers, which the
 * entries also use to refer to each other. Because of that, an entry may name another that is
 * filled later. add_wall_art runs all the groups and sets the table sizes.
 */
#include "datagen/art/art.h"

#include "datagen/art/doors.h"
#include "datagen/art/fixtures.h"
#include "datagen/art/living_walls.h"
#include "datagen/art/monitors.h"
#include "datagen/art/themes.h"
#include "datagen/catalogue/clips.h"
#include "datagen/catalogue/sounds.h"
#include "engine/graphics/bitmap.h"

namespace datagen {
namespace {

// Texture, door and effect numbers index their tables directly, so the counts have to fit.
static_assert(TEXTURE_COUNT <= MAX_TEXTURES && DOOR_COUNT <= MAX_WALL_ANIMS && ECLIP_COUNT <= MAX_EFFECTS);

// From SELF_LIT up a texture is never shaded. The light that it casts on others is set in levels/lighting.cpp.
constexpr fix UNLIT = 0;
constexpr fix SELF_LIT = 0.15_fix;
constexpr fix GLOWING = 0.5_fix;
constexpr fix COLORED_LAMP = 0.8_fix;
constexpr fix WHITE_LAMP = 1_fix;

constexpr fix LAVA_DAMAGE_PER_SECOND = 10_fix;
constexpr fix MONITOR_BURST_SIZE = 6_fix;

// The limit is inclusive: a sign at exactly SELF_LIT is exempt from shading, as is a lamp at 0.8,
// while UNLIT gives no flag.
int bitmap_flags_for(fix lighting)
{
    return lighting >= SELF_LIT ? BMF_NO_LIGHTING : 0;
}

void add_texture(GameData& data, int texture, std::string_view name, const Image& image, fix lighting = UNLIT)
{
    data.tables.Textures[texture] = add_bitmap(data, name, quantize(image), bitmap_flags_for(lighting));
    // Replaces the whole entry, so flags or damage set before this call would be lost.
    data.tables.TmapInfo[texture] = {.filename = name, .lighting = lighting};
}

eclip looping(const vclip& clip)
{
    // Starting with the time of one frame keeps the first frame on show for its full turn.
    return {.vc = clip, .time_left = clip.frame_time};
}

// Links texture and effect both ways: the effect names the texture it changes, and the texture
// names the effect that drives it. The returned entry is for settings that few effects need, such
// as a sound or an alarm version.
eclip& add_effect(GameData& data, int effect, texture_id texture, std::string_view name, const Animation& frames,
                  fix play_time, fix lighting)
{
    eclip& clip = data.tables.Effects[effect];
    // Overwrites the entry, so the texture number has to be set after it.
    clip = looping(add_frames(data, name, frames, play_time, bitmap_flags_for(lighting)));
    clip.changing_wall_texture = static_cast<std::int16_t>(texture);
    // Until the effect first advances, the texture shows the first frame.
    data.tables.Textures[texture] = clip.vc.frames.front();
    data.tables.TmapInfo[texture] = {.filename = name, .lighting = lighting, .eclip_num = effect};
    return clip;
}

// What doors of one sort have in common, apart from their pictures.
struct DoorKind {
    fix play_time;
    std::int16_t open_sound;
    std::int16_t close_sound;
    std::int16_t flags;
};

constexpr DoorKind LIGHT_DOOR{0.6_fix, SOUND_DOOR_OPEN, SOUND_DOOR_CLOSE, WCF_TMAP1};
constexpr DoorKind HEAVY_DOOR{0.8_fix, SOUND_HEAVY_DOOR_OPEN, SOUND_HEAVY_DOOR_CLOSE, WCF_TMAP1};
constexpr DoorKind HIDDEN_DOOR{0.8_fix, SOUND_HIDDEN_DOOR_OPEN, SOUND_HIDDEN_DOOR_CLOSE, WCF_TMAP1 | WCF_HIDDEN};
// No sound numbers here: a wall of this kind is blown apart, not opened and closed.
constexpr DoorKind BLASTABLE_WALL{1_fix, -1, -1, WCF_TMAP1 | WCF_BLASTABLE | WCF_EXPLODES};

// Adds the frames as bitmaps and gives each a texture of its own. The door's frame list holds
// texture numbers, not bitmap numbers: frame 3 leads to door_texture(door, 3), and that entry in
// Textures leads to the bitmap. An animation passed in must therefore have DOOR_FRAMES frames.
void add_door(GameData& data, door_id door, std::string_view name, const Animation& frames, const DoorKind& kind)
{
    const vclip bitmaps = add_frames(data, name, frames, kind.play_time);
    wclip& clip = data.tables.WallAnims[door];
    // Has to precede the loop, because assigning the whole entry also resets its frame list.
    clip = {.play_time = kind.play_time,
            .num_frames = DOOR_FRAMES,
            .open_sound = kind.open_sound,
            .close_sound = kind.close_sound,
            .flags = kind.flags,
            .filename = name};
    for (int frame = 0; frame < DOOR_FRAMES; ++frame) {
        const int texture = door_texture(door, frame);
        clip.frames[frame] = static_cast<std::int16_t>(texture);
        data.tables.Textures[texture] = bitmaps.frames[frame];
        // Sets nothing but the name, so the lighting stays as the table had it.
        data.tables.TmapInfo[texture].filename = name;
    }
}

void add_theme(GameData& data, Theme theme)
{
    // In the order of Theme. These are names of bitmaps and differ from those of the painting
    // functions: "sand" is sandstone, "violet" amethyst and "works" the foundry.
    constexpr std::array<std::string_view, THEME_COUNT> NAMES = {"basalt", "sand", "magma",  "rust",
                                                                 "moss",   "ice",  "violet", "works"};
    const std::string name(NAMES[static_cast<int>(theme)]);
    // Painted once and used twice: the hidden doors below are made from the very images of the
    // walls they sit in, so they match them. For basalt the names run "basalt0", "basalt1" and so
    // on, then "basalthr" and "basalthp" for the doors.
    const std::array<Image, ROLE_COUNT> images = paint_theme(theme);
    for (int role = 0; role < ROLE_COUNT; ++role)
        add_texture(data, theme_texture(theme, static_cast<Role>(role)), name + std::to_string(role), images[role]);
    add_door(data, hidden_door(theme, Role::ROCK_WALL), name + "hr",
             hidden_rock_door(images[static_cast<int>(Role::ROCK_WALL)]), HIDDEN_DOOR);
    add_door(data, hidden_door(theme, Role::PANEL_WALL), name + "hp",
             hidden_panel_door(images[static_cast<int>(Role::PANEL_WALL)]), HIDDEN_DOOR);
}

void add_fixtures(GameData& data)
{
    add_texture(data, TEX_HAZARD, "hazard", hazard_wall());
    add_texture(data, TEX_GRATE_BARS, "bars", barred_grate());
    add_texture(data, TEX_GRATE_MESH, "mesh", mesh_grate());
    add_texture(data, TEX_GRATE_HONEYCOMB, "comb", honeycomb_grate());

    add_texture(data, TEX_LAMP_PANEL, "lampanel", panel_lamp(), WHITE_LAMP);
    add_texture(data, TEX_LAMP_TUBES, "lamptube", tube_lamp(), WHITE_LAMP);
    add_texture(data, TEX_LAMP_ROUND, "lampwhit", round_lamp(WHITE_LIGHT), WHITE_LAMP);
    add_texture(data, TEX_LAMP_AMBER, "lampambr", caged_lamp(FIRE), COLORED_LAMP);
    add_texture(data, TEX_LAMP_RED, "lampred", caged_lamp(RED_LIGHT), COLORED_LAMP);
    add_texture(data, TEX_LAMP_GREEN, "lampgrn", caged_lamp(GREEN_LIGHT), COLORED_LAMP);
    add_texture(data, TEX_LAMP_BLUE, "lampblue", round_lamp(BLUE_LIGHT), COLORED_LAMP);
    add_texture(data, TEX_LAMP_VIOLET, "lampviol", round_lamp(VIOLET_LIGHT), COLORED_LAMP);

    add_texture(data, TEX_SIGN_EXIT, "signexit", exit_sign(), SELF_LIT);
    add_texture(data, TEX_SIGN_ARROW, "signway", symbol_sign(arrow_symbol(), GREEN_LIGHT), SELF_LIT);
    // The one sign without a lighting value: it is shaded like an ordinary wall, while the others
    // stay readable in the dark.
    add_texture(data, TEX_SIGN_DANGER, "signwarn", danger_sign());
    add_texture(data, TEX_SIGN_FUEL, "signfuel", symbol_sign(lightning_symbol(), YELLOW_LIGHT), SELF_LIT);
    add_texture(data, TEX_SIGN_REACTOR, "signcore", symbol_sign(atom_symbol(), RED_LIGHT), SELF_LIT);
    add_texture(data, TEX_SIGN_HOSTAGES, "signcrew", symbol_sign(person_symbol(), CYAN_LIGHT), SELF_LIT);
    add_texture(data, TEX_VENT, "vent", wall_vent());
}

void add_living_walls(GameData& data)
{
    add_effect(data, ECLIP_LAVA, TEX_LAVA, "lava", flowing_lava(), 2.4_fix, COLORED_LAMP);
    // Both lines must follow add_effect, which writes this entry afresh.
    data.tables.TmapInfo[TEX_LAVA].flags = TMI_VOLATILE;
    data.tables.TmapInfo[TEX_LAVA].damage = LAVA_DAMAGE_PER_SECOND;

    add_effect(data, ECLIP_FUEL_WALL, TEX_FUEL_WALL, "fuelwall", fuel_wall(), 0.8_fix, GLOWING);
    add_effect(data, ECLIP_FUEL_CENTER, TEX_FUEL_FIELD, "fuelmote", fuel_field(), 1_fix, GLOWING);
    add_effect(data, ECLIP_ROBOT_MAKER, TEX_ROBOT_MAKER, "maker", robot_maker_wall(), 0.7_fix, GLOWING);
    add_effect(data, ECLIP_EXIT_TUNNEL, TEX_EXIT_TUNNEL, "runway", exit_tunnel_wall(), 0.4_fix, GLOWING);
    // Nothing on the fan glows, so it is shaded although it is animated.
    add_effect(data, ECLIP_FAN, TEX_FAN, "fan", turning_fan(), 0.2_fix, UNLIT).sound_num = SOUND_FAN_HUM;

    // This effect animates a texture on an object rather than on a wall. It bypasses add_effect
    // because it has no entry in Textures or TmapInfo, and records the number that
    // add_object_bitmap returns instead.
    eclip& boss = data.tables.Effects[ECLIP_BOSS];
    boss = looping(add_frames(data, "bosscore", boss_core(), 0.8_fix, BMF_NO_LIGHTING));
    boss.changing_object_texture = static_cast<std::int16_t>(add_object_bitmap(data, boss.vc.frames.front()));
}

// What changes when the reactor is destroyed.
void add_alarms(GameData& data)
{
    // The calm effect names its successor in crit_clip, and the successor carries EF_CRITICAL.
    // Each has its own texture. The alarm swaps cyan for red and runs through its frames in 0.45
    // instead of 1.2.
    add_effect(data, ECLIP_REACTOR_WALL, TEX_REACTOR_WALL, "conduit", reactor_wall(CYAN_LIGHT), 1.2_fix, SELF_LIT)
        .crit_clip = ECLIP_REACTOR_WALL_ALARM;
    add_effect(data, ECLIP_REACTOR_WALL_ALARM, TEX_REACTOR_WALL_ALARM, "meltdown", reactor_wall(RED_LIGHT), 0.45_fix,
               SELF_LIT)
        .flags = EF_CRITICAL;
    // A single frame, so the lamp does not move. It is an effect all the same, because crit_clip
    // belongs to an effect and a plain texture has nowhere to put it.
    add_effect(data, ECLIP_BEACON, TEX_LAMP_BEACON, "beacon", {round_lamp(FIRE)}, 1_fix, COLORED_LAMP).crit_clip =
        ECLIP_BEACON_ALARM;
    add_effect(data, ECLIP_BEACON_ALARM, TEX_LAMP_BEACON_ALARM, "alarm", flashing_beacon(), 0.65_fix, COLORED_LAMP)
        .flags = EF_CRITICAL;
}

// Sets what becomes of a monitor that is shot: a burst of MONITOR_BURST_SIZE, the failing screen,
// and the wreck as its final texture. The lambda gives these settings to the four working screens.
void add_monitors(GameData& data)
{
    const auto add_monitor = [&](effect_id effect, texture_id texture, std::string_view name, const Animation& frames,
                                 fix play_time) {
        eclip& clip = add_effect(data, effect, texture, name, frames, play_time, SELF_LIT);
        clip.dest_bm_num = TEX_MONITOR_WRECK;
        clip.dest_vclip = VCLIP_MONITOR_BURST;
        clip.dest_eclip = ECLIP_MONITOR_FAILING;
        clip.dest_size = MONITOR_BURST_SIZE;
    };
    add_monitor(ECLIP_MONITOR_RADAR, TEX_MONITOR_RADAR, "monradar", radar_monitor(), 1.5_fix);
    add_monitor(ECLIP_MONITOR_WAVE, TEX_MONITOR_WAVE, "monwave", wave_monitor(), 1_fix);
    add_monitor(ECLIP_MONITOR_LOG, TEX_MONITOR_LOG, "monlog", log_monitor(), 2.5_fix);
    add_monitor(ECLIP_MONITOR_BARS, TEX_MONITOR_BARS, "monbars", bar_monitor(), 1.6_fix);
    // Added without the lambda, so the failing screen does not name itself as its own successor.
    add_effect(data, ECLIP_MONITOR_FAILING, TEX_MONITOR_FAILING, "monsnow", failing_monitor(), 0.7_fix, SELF_LIT);
    // Passes no lighting, so the dead screen is shaded like the wall around it.
    add_texture(data, TEX_MONITOR_WRECK, "monwreck", wrecked_monitor());
}

void add_doors(GameData& data)
{
    add_door(data, DOOR_SLIDING, "doorslid", sliding_door(), LIGHT_DOOR);
    add_door(data, DOOR_JAWS, "doorjaws", jaw_door(), LIGHT_DOOR);
    add_door(data, DOOR_IRIS, "dooriris", iris_door(), LIGHT_DOOR);
    add_door(data, DOOR_BLUE, "doorblue", keyed_door(BLUE_KEY), HEAVY_DOOR);
    add_door(data, DOOR_GOLD, "doorgold", keyed_door(GOLD_KEY), HEAVY_DOOR);
    add_door(data, DOOR_RED, "doorred", keyed_door(RED_KEY), HEAVY_DOOR);
    add_door(data, DOOR_EXIT, "doorexit", exit_door(GREEN_LIGHT), HEAVY_DOOR);
    add_door(data, DOOR_SECRET_EXIT, "doorsecr", exit_door(VIOLET_LIGHT), HEAVY_DOOR);
    add_door(data, DOOR_BLAST_PLATE, "weakplat", blastable_plate(), BLASTABLE_WALL);
    add_door(data, DOOR_BLAST_BLOCKS, "weakwall", blastable_blocks(), BLASTABLE_WALL);
}

} // namespace

void add_wall_art(GameData& data)
{
    for (int theme = 0; theme < THEME_COUNT; ++theme)
        add_theme(data, static_cast<Theme>(theme));
    add_fixtures(data);
    add_living_walls(data);
    add_alarms(data);
    add_monitors(data);
    add_doors(data);
    // The sizes are the enum counts, not tallies. A new texture, effect or door needs a number
    // below its count and a call that fills it.
    data.tables.NumTextures = TEXTURE_COUNT;
    data.tables.Num_effects = ECLIP_COUNT;
    data.tables.Num_wall_anims = DOOR_COUNT;
}

} // namespace datagen
