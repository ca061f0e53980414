/*
 * Fills the clip table with the sprites of explosions, flashes, shots, pickups and the hostage.
 * The groups go through add_clip, which stores the painted frames under a fixed clip number and
 * returns the entry, so that a caller can still attach a sound or flags. add_sprites has to mark
 * the whole table as unused first, since doing so later would wipe out the clips already added.
 */
#include "datagen/art/art.h"

#include "datagen/art/fire.h"
#include "datagen/art/pickups.h"
#include "datagen/catalogue/clips.h"
#include "datagen/catalogue/sounds.h"

namespace datagen {
namespace {

// Clip numbers serve directly as indexes into the table, with no check in add_clip.
static_assert(VCLIP_COUNT <= MAX_VCLIPS);

// The light counts only for a clip shown as a fireball, where 1 reaches 64 units.
vclip& add_clip(GameData& data, int number, std::string_view name, const Animation& frames, fix play_time,
                fix light = 0)
{
    vclip& clip = data.tables.Vclip[number];
    // This replaces the whole entry, so the light, and whatever a caller sets through the returned
    // reference, must come afterwards.
    clip = add_frames(data, name, frames, play_time);
    clip.light_value = light;
    return clip;
}

// The larger a blast is, the longer it lasts and the farther it shines: at 64 units for a light of
// 1, the small one reaches 64 and the large one 192. The large one spreads 26 frames over 1.5,
// about 0.058 for each, against 12 over 0.5, about 0.042.
void add_explosions(GameData& data)
{
    constexpr Explosion SMALL{.colors = FIRE, .size = 64, .frames = 12, .puffs = 14, .sparks = 10, .seed = 1};
    constexpr Explosion ROBOT{.colors = FIRE, .size = 128, .frames = 18, .puffs = 30, .sparks = 28, .seed = 2};
    constexpr Explosion MISSILE{.colors = FIRE, .size = 96, .frames = 14, .puffs = 22, .sparks = 16, .seed = 3};
    // Same size and length as the missile's blast, but with 48 sparks to 12 puffs instead of 16 to
    // 22, so it reads as a splash rather than a cloud.
    constexpr Explosion LAVA{.colors = FIRE, .size = 96, .frames = 14, .puffs = 12, .sparks = 48, .seed = 4};
    constexpr Explosion PLASMA{.colors = GREEN_LIGHT, .size = 96, .frames = 14, .puffs = 24, .sparks = 24, .seed = 5};
    constexpr Explosion MONITOR{.colors = BLUE_LIGHT, .size = 64, .frames = 10, .puffs = 9, .sparks = 26, .seed = 6};
    constexpr Explosion LARGE{.colors = FIRE, .size = 128, .frames = 26, .puffs = 48, .sparks = 32, .seed = 7};
    add_clip(data, VCLIP_SMALL_EXPLOSION, "firesmal", explode(SMALL), 0.5_fix, 1_fix);
    add_clip(data, VCLIP_ROBOT_EXPLOSION, "firebot", explode(ROBOT), 0.9_fix, 2_fix);
    add_clip(data, VCLIP_MISSILE_BLAST, "fireshot", explode(MISSILE), 0.65_fix, 2_fix);
    add_clip(data, VCLIP_LAVA_HIT, "firelava", explode(LAVA), 0.7_fix, 1.5_fix);
    add_clip(data, VCLIP_PLASMA_BLAST, "firegrn", explode(PLASMA), 0.65_fix, 2_fix);
    add_clip(data, VCLIP_MONITOR_BURST, "fireblue", explode(MONITOR), 0.5_fix, 1_fix).sound_num = SOUND_MONITOR_BREAKS;
    add_clip(data, VCLIP_LARGE_EXPLOSION, "firebig", explode(LARGE), 1.5_fix, 3_fix);
}

void add_flashes(GameData& data)
{
    add_clip(data, VCLIP_SHIP_HIT, "shiphit", hull_sparks(BLUE_LIGHT), 0.3_fix, 0.5_fix);
    add_clip(data, VCLIP_SPARKS, "sparks", sparks(FIRE, 2), 0.25_fix, 0.3_fix);
    add_clip(data, VCLIP_ROBOT_APPEARS, "botwarp", materialisation(VIOLET_LIGHT), 1.2_fix, 1.5_fix).sound_num =
        SOUND_ROBOT_APPEARS;
    add_clip(data, VCLIP_SHIP_APPEARS, "shipwarp", materialisation(BLUE_LIGHT), 0.8_fix, 1_fix).sound_num =
        SOUND_SHIP_APPEARS;
    add_clip(data, VCLIP_POWERUP_FLASH, "itemwarp", materialisation(YELLOW_LIGHT), 0.6_fix, 0.7_fix).sound_num =
        SOUND_POWERUP_FLASH;
}

void add_shots(GameData& data)
{
    // Must stay in the order of Hue, because the loop below turns the index into the hue.
    constexpr std::array<Gradient, HUE_COUNT> HUES = {RED_LIGHT,  FIRE,       YELLOW_LIGHT, GREEN_LIGHT,
                                                      CYAN_LIGHT, BLUE_LIGHT, VIOLET_LIGHT};
    // Hue 0 gives the clips "shot0", "muzzle0" and "impact0". The ball in flight passes no light
    // and keeps the default of 0.
    for (int i = 0; i < HUE_COUNT; ++i) {
        const auto hue = static_cast<Hue>(i);
        const std::string number = std::to_string(i);
        add_clip(data, shot_clip(hue), "shot" + number, energy_ball(HUES[i]), 0.24_fix);
        add_clip(data, muzzle_flash_clip(hue), "muzzle" + number, muzzle_flash(HUES[i]), 0.1_fix, 0.3_fix);
        add_clip(data, impact_clip(hue), "impact" + number, impact(HUES[i], i), 0.3_fix, 0.6_fix);
    }
    add_clip(data, VCLIP_TRACER, "tracer", twinkling_star(YELLOW_LIGHT, 4), 0.15_fix);
    add_clip(data, VCLIP_SPREADFIRE_SHOT, "spread", twinkling_star(BLUE_LIGHT, 4), 0.25_fix);
    add_clip(data, VCLIP_PLASMA_SHOT, "plasma", crackling_ball(GREEN_LIGHT, 1), 0.35_fix);
    add_clip(data, VCLIP_FUSION_SHOT, "fusion", vortex(VIOLET_LIGHT), 0.25_fix);
    add_clip(data, VCLIP_FLARE, "flare", twinkling_star(FIRE, 8), 0.3_fix);
    add_clip(data, VCLIP_PLAYER_SMART_BLOB, "seeker", crackling_ball(YELLOW_LIGHT, 2), 0.35_fix);
    add_clip(data, VCLIP_ROBOT_SMART_BLOB, "hunter", crackling_ball(RED_LIGHT, 3), 0.35_fix);
    add_clip(data, VCLIP_PROXIMITY_BOMB, "bomb", armed_bomb(), 0.6_fix);
}

} // namespace

void add_sprites(GameData& data)
{
    // A level object that names a clip with a negative count gets the fallback instead.
    data.tables.Vclip.fill({.num_frames = -1});
    add_clip(data, VCLIP_FALLBACK, "spark", twinkling_star(WHITE_LIGHT, 4), 0.5_fix);
    add_explosions(data);
    add_flashes(data);
    add_shots(data);
    for (const powerup_id powerup : POWERUPS_IN_USE)
        add_clip(data, powerup_clip(powerup), "pickup" + std::to_string(powerup), spinning_pickup(powerup), 1.5_fix);
    add_clip(data, VCLIP_HOSTAGE, "hostage", waving_hostage(), 0.9_fix).flags = VF_ROD;
    // A constant, not a tally of the calls above: a number below it that nobody filled keeps its
    // frame count of -1.
    data.tables.Num_vclips = VCLIP_COUNT;
}

} // namespace datagen
