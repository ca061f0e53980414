/*
 * Describes sound effects as recipes and puts each one, synthesised, into the game data. Small
 * helpers such as thump() and clang() build single layers, while explosion(), laser() and launch()
 * build whole sounds from a few parameters. The group functions return tables of recipes, and
 * add_sound_effects() walks them, passing each Sound to synthesise() and the samples to
 * add_sound(). In a recipe the values after the layers are loudness, drive and echo, in that
 * order, and those left out keep the defaults of Sound. Peaks are rescaled later, so gain() only
 * sets a layer against the others in its sound.
 */
#include "datagen/audio/audio.h"

#include "datagen/audio/synth.h"
#include "datagen/catalogue/sounds.h"

#include <cmath>
#include <string_view>

namespace datagen {
namespace {

using enum Wave;

struct Recipe {
    // Also the seed for the noise in the effect, so changing an effect's number changes its hiss
    // and rumble too.
    int number;
    // Views a string literal, so it stays valid after the function that built the table has
    // returned. A temporary std::string here would leave it dangling.
    std::string_view name;
    Sound sound;
};
using Recipes = std::vector<Recipe>;

// Musical intervals, as factors of pitch.
constexpr double THIRD = 1.26;
// Given to times(), a factor is applied again at every repeat: three notes a FOURTH apart,
// starting from 784 Hz, are 784, 1047 and 1397 Hz.
constexpr double FOURTH = 1.335;
constexpr double FIFTH = 1.5;

// A sine that falls to a third of its pitch as it dies away: thump(0.15, 210) ends near 70 Hz.
Layer thump(double length, double hz)
{
    return tone(sine, length, hz, hz / 3);
}

// A burst of noise falling by an octave. The default attack of 3 ms and the release of 8 ms take
// up nearly half of its 25 ms, so there is hardly any body to it.
Layer click(double hz)
{
    return hiss(0.025, hz, hz / 2);
}

// The modulator runs at 1.41 times the pitch, which is not a whole ratio, so the overtones clash
// and sound like metal. The pitch sags by 3 percent, and sharp() puts most of the energy at the
// start.
Layer clang(double length, double hz)
{
    return tone(sine, length, hz, hz * 0.97).fm(1.41, 4).sharp();
}

// With held() the note is still at about half its level when nine tenths of its length have
// passed, so short beeps keep their full length to the ear.
Layer beep(double length, double hz)
{
    return tone(square, length, hz).held();
}

// For layers of a looping sound. A decay of 0 makes the envelope flat between attack and release;
// with any other decay the end of the loop would be quieter than its start, and the level would
// jump at each round. The layer is taken by value, so the caller's copy is unchanged.
Layer steady(Layer layer)
{
    layer.decay = 0;
    return layer;
}

// The length sets the rumble, and the hiss and the thump last a quarter and a half of it.
// Brightness is the upper edge of the rumble in Hz, which sinks to 70. Debris is mixed in before
// the peak is set, so loud debris makes the blast itself quieter; debris that runs past the length
// makes the sound longer.
Sound explosion(double length, double brightness, const std::vector<Layer>& debris = {})
{
    Sound sound{
        {rumble(length, brightness, 70), hiss(length / 4, 2600, 500).gain(0.6), thump(length / 2, 130).gain(1.2)},
        0.98,
        3.5,
        0.25};
    sound.layers.insert(sound.layers.end(), debris.begin(), debris.end());
    return sound;
}

// A higher weight brings up the thump and roughens the sine through its modulation. At laser(2600,
// 0.1) the thump has a gain of 0.1 and the modulation is 0.2; at laser(1400, 1.3) they are 1.3 and
// 2.6, and the saw falls from 1400 to 233 Hz.
Sound laser(double hz, double weight)
{
    return {{tone(saw, 0.2, hz, hz / 6), tone(sine, 0.22, hz * 0.75, hz / 5).fm(1.5, 2 * weight),
             thump(0.15, 210).gain(weight), click(3000).gain(0.4)},
            0.55,
            1.4,
            0.15};
}

// The rumble darkens to a quarter of its brightness while the hiss climbs from 900 to 2400 Hz. The
// voice is what tells one missile from another, and the voices used below are all shorter than the
// launch, so the length alone decides how long the sound lasts.
Sound launch(double length, double brightness, const std::vector<Layer>& voice = {})
{
    Sound sound{{thump(0.12, 180), clang(0.1, 420).gain(0.5), rumble(length, brightness, brightness / 4).swell(0.08),
                 hiss(length, 900, 2400).swell(0.15).gain(0.3)},
                0.8,
                2};
    sound.layers.insert(sound.layers.end(), voice.begin(), voice.end());
    return sound;
}

// The four lasers share one recipe, falling in pitch and gaining in weight from the first to the
// last. In "blobs" the six chirps start 0.05 s apart but last 0.3 s, so they overlap; the sixth
// starts at 0.25 s and is 1.09 to the fifth power, or 1.54 times, higher than the first.
Recipes player_weapons()
{
    return {
        {SOUND_DEFAULT_WEAPON_FIRE, "shot", {{tone(square, 0.16, 1300, 260)}, 0.5}},
        {SOUND_LASER_1_FIRE, "laser1", laser(2600, 0.1)},
        {SOUND_LASER_2_FIRE, "laser2", laser(2150, 0.4)},
        {SOUND_LASER_3_FIRE, "laser3", laser(1750, 0.8)},
        {SOUND_LASER_4_FIRE, "laser4", laser(1400, 1.3)},
        {SOUND_VULCAN_FIRE,
         "vulcan",
         {{hiss(0.07, 2200, 700).sharp(), thump(0.07, 240), rumble(0.09, 900, 300)}, 0.6, 3}},
        {SOUND_SPREADFIRE_FIRE,
         "spread",
         {{tone(sine, 0.11, 1900, 520).fm(0.5, 3).times(3, 0.035, 0.84), thump(0.1, 200).gain(0.5)}, 0.55, 1.5, 0.15}},
        {SOUND_PLASMA_FIRE,
         "plasma",
         {{tone(saw, 0.15, 820, 190).wobble(70, 0.3), hiss(0.12, 2800, 900).pulse(90).gain(0.5)}, 0.55, 2}},
        {SOUND_FUSION_CHARGE,
         "charge",
         {{tone(saw, 0.3, 110, 165).swell(0.05).held().pulse(28),
           tone(sine, 0.3, 440, 700).swell(0.05).held().fm(1.01, 2).gain(0.4)},
          0.5}},
        {SOUND_FUSION_FIRE,
         "fusion",
         {{tone(saw, 0.75, 520, 45).wobble(42, 0.25), hiss(0.5, 3000, 300).gain(0.7), thump(0.5, 150)},
          0.9,
          3.5,
          0.25}},
        {SOUND_FLARE_FIRE, "flare", {{tone(sine, 0.06, 700, 160), hiss(0.35, 3200, 2300).gain(0.3).pulse(37)}, 0.45}},
        {SOUND_MISSILE_LAUNCH, "missile", launch(0.75, 1500)},
        {SOUND_HOMING_LAUNCH, "homing", launch(0.8, 1300, {tone(sine, 0.7, 800, 2300).swell(0.2).gain(0.5)})},
        {SOUND_SMART_LAUNCH, "smart",
         launch(0.9, 1100, {tone(square, 0.85, 520, 880).wobble(13, 0.2).swell(0.1).gain(0.6)})},
        {SOUND_MEGA_LAUNCH, "mega", launch(1.7, 750, {tone(saw, 1.5, 75, 42).pulse(22).gain(1.3)})},
        {SOUND_BOMB_DROP, "bomb", {{clang(0.12, 310), click(1500).at(0.06), beep(0.09, 1245).at(0.2).gain(0.4)}, 0.55}},
        {SOUND_SMART_BLOBS,
         "blobs",
         {{tone(sine, 0.3, 900, 1500).wobble(31, 0.08).times(6, 0.05, 1.09)}, 0.55, 1, 0.3}},
    };
}

// Layers need not be equally long: in "rail" the hiss and the falling sine are over after 0.1 s,
// and the quiet bell rings on alone to 0.6 s.
Recipes robot_weapons()
{
    return {
        {SOUND_ROBOT_PELLET_FIRE, "pellet", {{tone(sine, 0.16, 760, 240).fm(2, 1)}, 0.6, 1, 0.2}},
        {SOUND_ROBOT_LASER_FIRE, "buzzgun", {{tone(square, 0.22, 1150, 270).pulse(75)}, 0.55, 1.5, 0.2}},
        {SOUND_ROBOT_HEAVY_FIRE,
         "arc",
         {{tone(saw, 0.34, 170, 95).fm(7.3, 4), hiss(0.3, 3000, 1700).pulse(60).gain(0.7)}, 0.7, 3, 0.2}},
        {SOUND_ROBOT_RIVET_FIRE,
         "rivet",
         {{clang(0.07, 520), hiss(0.1, 2500, 3300).at(0.015).gain(0.4), thump(0.05, 260)}, 0.6, 2}},
        {SOUND_ROBOT_NEEDLE_FIRE, "needle", {{tone(saw, 0.07, 3600, 1500)}, 0.4}},
        {SOUND_ROBOT_RAIL_FIRE,
         "rail",
         {{hiss(0.06, 3800, 900).gain(1.5), tone(sine, 0.1, 3000, 200), bell(0.6, 1130).gain(0.3)}, 0.8, 2.5, 0.3}},
        {SOUND_ROBOT_PLASMA_FIRE,
         "furnace",
         {{tone(sine, 0.2, 110, 430).fm(1, 3).held(), rumble(0.4, 350, 1400).swell(0.06)}, 0.7, 2}},
        {SOUND_REACTOR_FIRE,
         "reacfire",
         {{tone(saw, 0.6, 240, 55).pulse(19), thump(0.4, 160), rumble(0.4, 900, 150).gain(0.5)}, 0.85, 2.5, 0.3}},
    };
}

Recipes impacts()
{
    // Five falling pings that start between 0.2 and 0.54 s. The last ends at 0.64 s, just inside
    // the 0.65 s of the small robot's explosion. For the large robot at(0.7) replaces the start
    // rather than adding to it, so there they run from 0.7 to 1.14 s, and this layer itself is not
    // changed.
    const Layer scrap = bell(0.1, 2100).at(0.2).gain(0.2).times(5, 0.085, 0.89);
    // Four clangs, each 0.83 times as high as the one before, from 0.35 to 1.08 s, so in the 1.4 s
    // explosion the scrap begins while they are still falling.
    const Layer plates = clang(0.22, 470).at(0.35).gain(0.4).times(4, 0.17, 0.83);
    return {
        {SOUND_BLAST, "blast", explosion(1.3, 1300)},
        {SOUND_EXPLOSION, "explode", explosion(1.0, 850, {rumble(0.7, 1500, 200).at(0.12).pulse(17).gain(0.5)})},
        {SOUND_SHOT_HITS_LAVA, "lavahit",
         explosion(0.9, 520, {tone(sine, 0.09, 140, 420).at(0.15).times(5, 0.1, 1.1).gain(0.4)})},
        {SOUND_SMALL_ROBOT_EXPLODES, "smallbot", explosion(0.65, 2200, {scrap})},
        {SOUND_LARGE_ROBOT_EXPLODES, "largebot", explosion(1.4, 1000, {plates, scrap.at(0.7)})},
        {SOUND_MINE_BLOWS_UP, "minegone",
         explosion(4.2, 900, {rumble(1.2, 1700, 90).at(0.5).times(5, 0.55, 0.85).gain(0.7)})},
        {SOUND_SHIP_BUMP, "bump", {{clang(0.25, 165), thump(0.14, 150), click(1200).gain(0.5)}, 0.75, 2}},
        {SOUND_SHIP_HITS_WALL,
         "wallhit",
         {{thump(0.25, 120), rumble(0.3, 900, 150), clang(0.3, 118).gain(0.5)}, 0.85, 2.5}},
        {SOUND_SHIP_HIT, "shiphit", {{clang(0.35, 235), hiss(0.25, 2700, 600).pulse(55), thump(0.2, 170)}, 0.9, 3}},
        {SOUND_ROBOT_HIT,
         "bothit",
         {{clang(0.2, 640), hiss(0.1, 2400, 1000).gain(0.7), thump(0.08, 260).gain(0.7)}, 0.7, 2}},
        {SOUND_REACTOR_HIT, "reachit", {{clang(0.5, 196), rumble(0.25, 1500, 300).gain(0.7)}, 0.8, 2, 0.25}},
        {SOUND_SHOT_DEFLECTED,
         "deflect",
         {{tone(sine, 0.24, 900, 1900).fm(3.5, 1.5), click(3000).gain(0.5)}, 0.55, 1, 0.2}},
        {SOUND_SHOT_HITS_WALL, "sizzle", {{hiss(0.2, 2900, 1100), thump(0.07, 300).gain(0.7)}, 0.45, 1.5}},
        {SOUND_BULLET_HITS_WALL,
         "ricochet",
         {{click(2600), tone(sine, 0.2, 3100, 1500).wobble(60, 0.03).gain(0.35)}, 0.4}},
        {SOUND_FLARE_STICKS, "tack", {{thump(0.06, 420), click(900).gain(0.6)}, 0.45}},
        {SOUND_LAVA_SCRAPE,
         "scorch",
         {{hiss(0.33, 2300, 3300).swell(0.03).held().pulse(23), rumble(0.33, 300, 200).held().gain(0.6)}, 0.6}},
        {SOUND_MONITOR_BREAKS,
         "glass",
         {{hiss(0.25, 3600, 2400).sharp(), bell(0.12, 3300).times(6, 0.055, 0.93).gain(0.4),
           tone(saw, 0.3, 120, 60).gain(0.4)},
          0.7,
          2}},
        {SOUND_SAW_STRIKE,
         "sawhit",
         {{tone(saw, 0.45, 1250, 850).fm(1.41, 3).pulse(48).held(), hiss(0.45, 3000, 2200).held().gain(0.6)}, 0.8, 3}},
        {SOUND_BLADE_STRIKE,
         "shears",
         {{hiss(0.1, 1500, 3600).swell(0.08).held().gain(0.6), clang(0.3, 880).at(0.1), thump(0.12, 220).at(0.1)},
          0.8,
          2}},
        {SOUND_DEFAULT_ROBOT_CLAW, "claw", {{clang(0.16, 560).times(2, 0.09, 0.8)}, 0.7, 2}},
    };
}

// A looping sound loses 0.75 s in close_loop(), so "fan" lasts 1 s and "bosshum" 2 s. Their tones,
// pulses and wobbles have whole numbers of cycles in that time, as with 96 and 12 in the fan, or
// 110 and 112 cycles of the two saws in the boss. The end therefore meets the start in phase when
// they are blended. Keep to this when changing a pitch or a length.
Recipes machinery()
{
    // The motor's pulse and the latch's pitch both follow from_hz, so a lower door is also slower
    // and deeper: 130 Hz gives a pulse of 32.5 Hz and a latch at 221 Hz. The latch strikes at 0
    // when a door opens and near the end when it closes. A clang at 0.66 s makes the 0.7 s closing
    // sound last 0.88 s.
    const auto door = [](double length, double from_hz, double to_hz, double latch_time) {
        return Sound{{tone(saw, length, from_hz, to_hz).swell(0.08).held().pulse(from_hz / 4).gain(0.5),
                      hiss(length / 2, 2600, 1500).gain(0.4), clang(0.22, from_hz * 1.7).at(latch_time),
                      thump(0.2, 130).at(latch_time)},
                     0.7,
                     1.5,
                     0.2};
    };
    return {
        {SOUND_DOOR_OPEN, "dooropen", door(0.7, 130, 210, 0)},
        {SOUND_DOOR_CLOSE, "doorshut", door(0.7, 200, 125, 0.66)},
        {SOUND_HEAVY_DOOR_OPEN, "gateopen", door(1.1, 62, 98, 0)},
        {SOUND_HEAVY_DOOR_CLOSE, "gateshut", door(1.0, 96, 58, 0.95)},
        {SOUND_HIDDEN_DOOR_OPEN,
         "rockopen",
         {{rumble(0.9, 260, 620).swell(0.1).held().pulse(14), thump(0.15, 110)}, 0.65, 2}},
        {SOUND_HIDDEN_DOOR_CLOSE,
         "rockshut",
         {{rumble(0.8, 600, 240).swell(0.1).held().pulse(14), thump(0.25, 110).at(0.75)}, 0.65, 2}},
        {SOUND_ROBOT_APPEARS,
         "botwarp",
         {{tone(saw, 1.0, 70, 620).swell(0.6).held().wobble(17, 0.15),
           hiss(1.0, 400, 3200).swell(0.7).held().gain(0.4)},
          0.7,
          1.5,
          0.3}},
        {SOUND_SHIP_APPEARS,
         "shipwarp",
         {{tone(sine, 0.8, 220, 880).swell(0.3).fm(2, 2).pulse(24), bell(0.6, 1320).at(0.45).gain(0.4)}, 0.6, 1, 0.35}},
        {SOUND_POWERUP_FLASH, "flash", {{tone(sine, 0.3, 2100, 650).pulse(40)}, 0.4, 1, 0.3}},
        {SOUND_REFUEL, "refuel", {{tone(sine, 0.36, 330, 495).swell(0.08).held().fm(2, 1.2).pulse(18)}, 0.6}},
        {SOUND_FAN_HUM,
         "fan",
         {.layers = {steady(rumble(1.75, 420, 420)).pulse(12), steady(tone(sine, 1.75, 96)).gain(0.5)},
          .loudness = 0.3,
          .loops = true}},
        {SOUND_BOSS_HUM,
         "bosshum",
         {.layers = {steady(tone(saw, 2.75, 55)).pulse(3), steady(tone(saw, 2.75, 56)),
                     steady(tone(sine, 2.75, 165)).wobble(2, 0.03).gain(0.4)},
          .loudness = 0.6,
          .drive = 2,
          .loops = true}},
    };
}

// An interval of 0 in times() starts the copies together, so a FIFTH then gives a chord and not a
// run. In "life" the beeps are at 523, 659 and 830 Hz, and the last note, 1047 Hz at 0.33 s, is
// the next step in both pitch and time. A factor of 1.02 sets two nearly equal tones beating
// against each other.
Recipes pickups()
{
    return {
        {SOUND_PICKUP_LIFE,
         "life",
         {{beep(0.11, 523).times(3, 0.11, THIRD), tone(square, 0.5, 1047).at(0.33).wobble(7, 0.01)}, 0.55, 1, 0.3}},
        {SOUND_PICKUP_ENERGY, "energy", {{tone(sine, 0.16, 880).fm(2, 1).times(5, 0.045, 1.19)}, 0.55, 1, 0.25}},
        {SOUND_PICKUP_SHIELD,
         "shield",
         {{tone(sine, 0.5, 262, 330).swell(0.12).fm(1, 2).times(2, 0.02, FIFTH)}, 0.65, 1, 0.25}},
        {SOUND_PICKUP_KEY, "key", {{bell(0.6, 784).times(3, 0.12, FOURTH)}, 0.7, 1, 0.25}},
        {SOUND_PICKUP_WEAPON,
         "weapon",
         {{clang(0.1, 300).times(2, 0.1, 1.4), tone(saw, 0.5, 294).at(0.2).times(3, 0.01, FIFTH).gain(0.4)},
          0.7,
          1.5,
          0.2}},
        {SOUND_PICKUP_AMMO, "ammo", {{click(1900).times(2, 0.1, 0.7), clang(0.09, 390).times(2, 0.1, 1.3)}, 0.6, 2}},
        {SOUND_PICKUP_CLOAK,
         "cloakon",
         {{tone(sine, 0.9, 1500, 190).pulse(16).times(2, 0.03, 1.02), hiss(0.9, 3000, 400).gain(0.3)}, 0.6, 1, 0.35}},
        {SOUND_CLOAK_OFF,
         "cloakoff",
         {{tone(sine, 0.7, 190, 1400).swell(0.3).held().pulse(16).times(2, 0.03, 1.02)}, 0.55, 1, 0.3}},
        {SOUND_PICKUP_INVULNERABILITY,
         "invulon",
         {{tone(saw, 0.9, 196, 784).swell(0.15).held().wobble(9, 0.02).times(2, 0, FIFTH)}, 0.55, 1, 0.3}},
        {SOUND_INVULNERABILITY_OFF,
         "invuloff",
         {{tone(saw, 0.9, 740, 130).wobble(9, 0.04).times(2, 0, FIFTH)}, 0.55, 1, 0.3}},
        {SOUND_HOSTAGE_RESCUED,
         "rescue",
         {{tone(sine, 0.35, 587).fm(1, 1.5).times(4, 0.09, THIRD), hiss(0.4, 1200, 3200).swell(0.2).gain(0.15)},
          0.65,
          1,
          0.3}},
    };
}

Recipes signals()
{
    Recipes effects = {
        {SOUND_VOLUME_TEST, "volume", {{bell(0.18, 660)}}},
        {SOUND_HUD_NOTICE, "notice", {{bell(0.22, 988).times(2, 0.08, FOURTH)}, 0.5}},
        {SOUND_HUD_KILL, "kill", {{tone(square, 0.16, 440).times(3, 0.08, 0.79)}, 0.5}},
        {SOUND_HOMING_WARNING, "lock", {{beep(0.05, 1760)}, 0.45}},
        {SOUND_PRIMARY_SELECTED,
         "primary",
         {{tone(saw, 0.25, 160, 380).held().pulse(45).gain(0.5), clang(0.12, 480).at(0.25), click(2000)}, 0.55}},
        {SOUND_SECONDARY_SELECTED,
         "second",
         {{click(1100).times(4, 0.06), clang(0.16, 260).at(0.26), thump(0.12, 170).at(0.26)}, 0.55}},
        {SOUND_ALREADY_SELECTED, "already", {{beep(0.04, 700).times(2, 0.07)}, 0.35}},
        {SOUND_WARNING_BEEP, "refuse", {{beep(0.1, 233).times(2, 0.13, 0.84)}, 0.5}},
        {SOUND_CHEAT, "cheat", {{tone(square, 0.14, 392, 370).held().times(4, 0.15, 0.94).wobble(9, 0.02)}, 0.5}},
        {SOUND_SIREN, "siren", {{tone(saw, 0.55, 390, 780).swell(0.05).held().times(2, 0, 1.012)}, 0.5, 2}},
        {SOUND_SELF_DESTRUCT,
         "destruct",
         {{tone(saw, 0.85, 233, 220).swell(0.04).held().times(3, 1.1),
           tone(saw, 0.85, 330, 311).swell(0.04).held().times(3, 1.1), tone(sine, 3.4, 900, 50).gain(0.6)},
          0.75,
          2.5,
          0.35}},
        {SOUND_COUNTDOWN_WARNING,
         "tenleft",
         {{beep(0.14, 880).times(8, 0.3), beep(0.14, 622).at(0.15).times(8, 0.3)}, 0.6, 1, 0.25}},
    };

    // Each second is a whole tone above the one before, and the last is held.
    constexpr std::array NAMES = {"count0", "count1", "count2", "count3", "count4",
                                  "count5", "count6", "count7", "count8", "count9"};
    for (int left = 0; left < std::ssize(NAMES); ++left) {
        // A sixth of an octave per second left: 0 gives 1480 Hz, 6 gives 740 and 9 gives 523.
        const double hz = 1480 / std::pow(2, left / 6.0);
        // The ten sound numbers must follow one another from SOUND_COUNTDOWN, with the seconds
        // left as the offset. The bell lasts 0.5 s, so only the held beep of 0.6 s makes its sound
        // longer than the others.
        effects.push_back({SOUND_COUNTDOWN + left,
                           NAMES[left],
                           {{beep(left == 0 ? 0.6 : 0.16, hz), bell(0.5, hz / 2), thump(0.15, 160)}, 0.8, 1.5, 0.2}});
    }
    return effects;
}

// Where a robot has several layers, start times often string them into a phrase: "huntsee" has two
// notes filling the first 0.5 s and then four quick ones, and "guardsee" alternates 415 and 311 Hz
// every 0.2 s. In "bossdie" the six rumbles start 0.4 s apart, and the last ends at 2.6 s,
// together with the falling saws.
Recipes voices()
{
    return {
        {SOUND_DEFAULT_ROBOT_SEE, "botsee", {{beep(0.1, 620).times(3, 0.12, THIRD)}, 0.5, 1, 0.2}},
        {SOUND_DEFAULT_ROBOT_ATTACK, "botatk", {{beep(0.08, 830).times(2, 0.1, 0.75)}, 0.5, 1, 0.2}},
        {SOUND_DRONE_SEE,
         "dronesee",
         {{tone(sine, 0.08, 1050).fm(2, 1).held().times(3, 0.1, 0.89),
           tone(sine, 0.25, 800, 1700).at(0.33).fm(2, 1).held()},
          0.55,
          1,
          0.25}},
        {SOUND_DRONE_ATTACK,
         "droneatk",
         {{tone(sine, 0.06, 1400, 1000).fm(2, 1.5).held().times(4, 0.07)}, 0.5, 1, 0.2}},
        {SOUND_GUARD_SEE,
         "guardsee",
         {{tone(saw, 0.18, 415).held().times(2, 0.4), tone(saw, 0.18, 311).at(0.2).held().times(2, 0.4)},
          0.6,
          3,
          0.25}},
        {SOUND_GUARD_ATTACK, "guardatk", {{tone(saw, 0.3, 349, 294).held().pulse(30)}, 0.6, 3, 0.25}},
        {SOUND_CUTTER_SEE,
         "cutsee",
         {{tone(saw, 0.9, 90, 950).swell(0.1).held().fm(1.41, 1.5), hiss(0.9, 700, 3000).swell(0.6).held().gain(0.3)},
          0.65,
          2,
          0.2}},
        {SOUND_CUTTER_ATTACK,
         "cutatk",
         {{tone(saw, 0.45, 700, 980).held().fm(1.41, 1.5).wobble(11, 0.1)}, 0.6, 2, 0.2}},
        {SOUND_SCOUT_SEE,
         "scoutsee",
         {{tone(square, 0.3, 1700, 2700).pulse(38).held().times(2, 0.34, 0.85)}, 0.45, 1, 0.2}},
        {SOUND_SCOUT_ATTACK, "scoutatk", {{tone(square, 0.26, 2600, 1900).pulse(52).held()}, 0.45, 1, 0.2}},
        {SOUND_HEAVY_SEE,
         "heavysee",
         {{tone(saw, 0.95, 48, 92).swell(0.1).held().pulse(15).fm(3, 3),
           rumble(0.95, 300, 700).held().pulse(15).gain(0.5)},
          0.8,
          4,
          0.2}},
        {SOUND_HEAVY_ATTACK, "heavyatk", {{tone(saw, 0.5, 98, 58).held().pulse(21).fm(3, 3)}, 0.8, 4, 0.2}},
        {SOUND_GHOST_SEE,
         "ghostsee",
         {{tone(sine, 0.95, 430, 760).swell(0.35).wobble(6, 0.05).times(2, 0, 1.06),
           hiss(0.95, 900, 1900).swell(0.4).gain(0.7)},
          0.6,
          1,
          0.45}},
        {SOUND_GHOST_ATTACK,
         "ghostatk",
         {{tone(sine, 0.5, 820, 480).swell(0.15).wobble(8, 0.06), hiss(0.5, 2200, 1000).swell(0.1)}, 0.55, 1, 0.45}},
        {SOUND_HUNTER_SEE,
         "huntsee",
         {{tone(sine, 0.25, 1245).sharp().times(2, 0.25), tone(sine, 0.07, 1661).at(0.5).held().times(4, 0.1)},
          0.6,
          1,
          0.4}},
        {SOUND_HUNTER_ATTACK, "huntatk", {{tone(sine, 0.2, 1480).sharp().times(2, 0.12, 1.12)}, 0.55, 1, 0.4}},
        {SOUND_BOSS_SEE,
         "bosssee",
         {{tone(saw, 1.6, 62, 73).swell(0.25).held().fm(1, 2).times(3, 0.05, FIFTH),
           rumble(1.6, 250, 500).swell(0.3).gain(0.4)},
          0.95,
          3.5,
          0.4}},
        {SOUND_BOSS_ATTACK,
         "bossatk",
         {{tone(saw, 0.8, 98, 69).swell(0.08).held().fm(1, 2).times(2, 0, 1.414)}, 0.9, 3.5, 0.4}},
        {SOUND_BOSS_DYING,
         "bossdie",
         {{tone(saw, 2.6, 330, 35).held().wobble(7, 0.18).times(2, 0, 1.414),
           rumble(0.6, 1500, 120).times(6, 0.4, 0.9)},
          0.95,
          3.5,
          0.3}},
    };
}

} // namespace

// Each effect gets a fresh random generator seeded with its own number, so adding, removing or
// moving a recipe does not shift the noise of the others.
void add_sound_effects(GameData& data)
{
    for (const Recipes& group :
         {player_weapons(), robot_weapons(), impacts(), machinery(), pickups(), signals(), voices()})
        for (const Recipe& effect : group)
            add_sound(data, effect.number, effect.name, synthesise(effect.sound, effect.number));
}

} // namespace datagen
