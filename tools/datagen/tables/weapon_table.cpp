/*
 * Describes each weapon as a chain of calls on a small builder that writes straight into the
 * weapon's record. A chain starts from a fresh record, gives it a look, then damage and speed,
 * then whatever is special. Later calls overwrite earlier ones, so their order matters: a look
 * brings its own flash, impact and sounds, and the damage call sets a lifetime. The player's
 * weapons use the same numbers on every difficulty, while those made for robots and the reactor
 * are graded.
 */
#include "datagen/tables/object_tables.h"

#include "datagen/catalogue/clips.h"
#include "datagen/catalogue/models.h"
#include "datagen/catalogue/sounds.h"
#include "game/assets/weapon_ids.h"

namespace datagen {
namespace {

// Builds a weapon's record: first its look, then what sets it apart.
class Weapon {
public:
    // Keeps references only, so the tables must outlive the builder, and a copy of it still edits
    // the same record.
    Weapon(weapon_info& record, const GameTables& tables) : info_(record), tables_(tables)
    {
        // Wipes the record apart from its picture, which is read before the assignment replaces
        // it. Fields not named here go back to their defaults, so defining an id again leaves
        // nothing of the earlier definition.
        info_ = {.fire_count = 1, .fire_wait = 1_fix, .mass = 0.08_fix, .light = 0.5_fix, .picture = record.picture};
    }

    Weapon& bolt(model_id model, Hue hue, fix radius)
    {
        info_.model_num_inner = MODEL_BOLT_CORE;
        return dart(model, hue, radius);
    }

    // A bolt too thin for a core.
    Weapon& dart(model_id model, Hue hue, fix radius) { return shaped(model, radius).flashes(hue); }

    Weapon& orb(int clip, Hue hue, fix radius)
    {
        info_.render_type = WEAPON_RENDER_VCLIP;
        info_.weapon_vclip = static_cast<std::int8_t>(clip);
        info_.blob_size = radius;
        return flashes(hue);
    }

    Weapon& bullet(fix radius)
    {
        // Must come first, since it sets the ordinary impact clips and wall sound that the next
        // lines replace.
        orb(VCLIP_TRACER, Hue::YELLOW, radius);
        info_.robot_hit_vclip = info_.wall_hit_vclip = VCLIP_SPARKS;
        info_.wall_hit_sound = SOUND_BULLET_HITS_WALL;
        info_.matter = 1;
        info_.light = 0;
        return weighs(0.02_fix);
    }

    Weapon& missile(model_id model)
    {
        info_.matter = info_.destroyable = 1;
        // A radius of one makes the ratio in shaped() equal to the model's own radius.
        return shaped(model, 1_fix).flashes(Hue::ORANGE).weighs(0.4_fix);
    }

    // The same on every difficulty.
    Weapon& hits(int damage, int speed) { return performs(damage, ALWAYS_THE_SAME, speed, ALWAYS_THE_SAME); }

    // As on the middle difficulty: gentler and easier to dodge below it.
    Weapon& threatens(int damage, int speed)
    {
        // A damage of 4 at speed 50 becomes 2, 3, 4, 5 and 6 at 35, 42.5, 50, 57.5 and 65.
        return performs(damage, {50, 75, 100, 125, 150}, speed, {70, 85, 100, 115, 130});
    }

    Weapon& uses_energy(fix energy, fix wait)
    {
        info_.energy_usage = energy;
        info_.fire_wait = wait;
        return *this;
    }

    Weapon& uses_ammo(fix wait)
    {
        info_.ammo_usage = 1;
        info_.fire_wait = wait;
        return *this;
    }

    // Call it after the look, whose flashes() would otherwise put back the small impact and its
    // sounds. A radius of 24 draws an impact of size 8.
    Weapon& blasts(int radius, int clip = VCLIP_MISSILE_BLAST)
    {
        info_.damage_radius = int_to_fix(radius);
        info_.impact_size = info_.damage_radius / 3;
        info_.robot_hit_vclip = info_.wall_hit_vclip = static_cast<std::int8_t>(clip);
        info_.robot_hit_sound = SOUND_BLAST;
        info_.wall_hit_sound = -1; // the blast has its own
        return *this;
    }

    // Leaves at half speed. Not for what homes, since the thrust keeps its first direction.
    Weapon& accelerates()
    {
        info_.drag = 0.005_fix;
        // Uses the mass as it is now, so any weighs() has to come before. A missile's 0.4 gives a
        // thrust of 2.4.
        info_.thrust = info_.mass * 6;
        return *this;
    }

    Weapon& sounds(int sound) { return set(&weapon_info::flash_sound, sound); }
    Weapon& weighs(fix mass) { return set(&weapon_info::mass, mass); }
    Weapon& shines(fix light) { return set(&weapon_info::light, light); }
    Weapon& lasts(fix seconds) { return set(&weapon_info::lifetime, seconds); }
    Weapon& homes() { return set(&weapon_info::homing_flag, 1); }

    // The field's type is deduced from the member pointer, so one function serves wide and narrow
    // fields alike. The cast hides a value too large for a narrow field, so check the range when
    // adding one.
    template <typename Field>
    Weapon& set(Field weapon_info::*field, int value)
    {
        info_.*field = static_cast<Field>(value);
        return *this;
    }

private:
    static constexpr PerDifficulty<int> ALWAYS_THE_SAME{100, 100, 100, 100, 100};

    Weapon& shaped(model_id model, fix radius)
    {
        info_.render_type = WEAPON_RENDER_POLYMODEL;
        info_.model_num = static_cast<std::int8_t>(model);
        // How many times the model's radius exceeds the wanted one: 1.6 against 0.8 gives 2. The
        // model must already be loaded, or its radius is not there to read.
        info_.po_len_to_width_ratio = fixdiv(tables_.Polygon_models[model].rad, radius);
        return *this;
    }

    Weapon& flashes(Hue hue)
    {
        info_.flash_vclip = static_cast<std::int8_t>(muzzle_flash_clip(hue));
        info_.flash_size = 1.6_fix;
        info_.robot_hit_vclip = info_.wall_hit_vclip = static_cast<std::int8_t>(impact_clip(hue));
        info_.impact_size = 2.5_fix;
        info_.robot_hit_sound = SOUND_ROBOT_HIT;
        info_.wall_hit_sound = SOUND_SHOT_HITS_WALL;
        return *this;
    }

    Weapon& performs(int damage, const PerDifficulty<int>& damages, int speed, const PerDifficulty<int>& speeds)
    {
        constexpr fix RANGE = 600_fix; // beyond the longest line of sight
        info_.strength = graded(int_to_fix(damage), damages);
        info_.speed = graded(int_to_fix(speed), speeds);
        // Uses the first speed, the slowest, so that a shot covers the range on every difficulty.
        // The pellet's 35 gives about 17.1 seconds. A weapon with a lifetime of its own must call
        // lasts() after this, as the flare does to get 12 seconds instead of about 5.5.
        return lasts(fixdiv(RANGE, info_.speed.front()));
    }

    weapon_info& info_;
    const GameTables& tables_;
};

Weapon define(GameTables& tables, int id)
{
    return {tables.Weapon_info[id], tables};
}

// Lasers are thrifty; the vulcan needs no lead; spreadfire forgives bad aim at close range; plasma kills fastest and
// drains fastest; fusion goes through a whole row.
void add_primaries(GameTables& tables)
{
    constexpr std::array LASER_HUES{Hue::ORANGE, Hue::YELLOW, Hue::CYAN, Hue::VIOLET};
    for (int level = 0; level < std::ssize(LASER_HUES); ++level) {
        // The four levels rely on weapons, models and sounds being numbered in the same order
        // without gaps. Damage runs 8, 10, 12, 14 and speed 140 to 170, at an unchanged cost and
        // rate of fire.
        define(tables, WEAPON_ID_LASER_1 + level)
            .bolt(static_cast<model_id>(MODEL_LASER_1_BOLT + level), LASER_HUES[level], 0.8_fix)
            .hits(8 + 2 * level, 140 + 10 * level)
            .uses_energy(0.35_fix, 0.24_fix)
            .sounds(SOUND_LASER_1_FIRE + level);
    }
    define(tables, WEAPON_ID_VULCAN).bullet(0.7_fix).hits(8, 420).uses_ammo(0.07_fix).sounds(SOUND_VULCAN_FIRE);
    // Both ids get identical records, so a change to the shot reaches the two of them.
    for (const weapon_id id : {WEAPON_ID_SPREADFIRE, WEAPON_ID_SPREADFIRE_SHOT}) {
        define(tables, id)
            .orb(VCLIP_SPREADFIRE_SHOT, Hue::BLUE, 1.2_fix)
            .hits(11, 170)
            .uses_energy(0.55_fix, 0.2_fix)
            .shines(0.35_fix)
            .sounds(SOUND_SPREADFIRE_FIRE);
    }
    define(tables, WEAPON_ID_PLASMA)
        .orb(VCLIP_PLASMA_SHOT, Hue::GREEN, 1.3_fix)
        .hits(15, 190)
        .uses_energy(0.65_fix, 0.14_fix)
        .sounds(SOUND_PLASMA_FIRE);
    define(tables, WEAPON_ID_FUSION)
        .orb(VCLIP_FUSION_SHOT, Hue::VIOLET, 2_fix)
        .hits(50, 160)
        .uses_energy(0, 0.8_fix)
        .shines(1_fix)
        .sounds(SOUND_FUSION_FIRE)
        .set(&weapon_info::persistent, 1)
        .set(&weapon_info::impact_size, 5_fix);
    define(tables, WEAPON_ID_FLARE)
        .orb(VCLIP_FLARE, Hue::ORANGE, 0.8_fix)
        .hits(1, 110)
        .lasts(12_fix)
        .uses_energy(0.5_fix, 0.25_fix)
        .shines(0.8_fix)
        .sounds(SOUND_FLARE_FIRE)
        .set(&weapon_info::wall_hit_sound, SOUND_FLARE_STICKS);
}

void add_secondaries(GameTables& tables)
{
    define(tables, WEAPON_ID_CONCUSSION)
        .missile(MODEL_CONCUSSION_MISSILE)
        .hits(40, 180)
        .accelerates()
        .blasts(24)
        .uses_ammo(0.5_fix)
        .sounds(SOUND_MISSILE_LAUNCH);
    define(tables, WEAPON_ID_HOMING)
        .missile(MODEL_HOMING_MISSILE)
        .hits(42, 110)
        .homes()
        .blasts(22)
        .uses_ammo(0.6_fix)
        .sounds(SOUND_HOMING_LAUNCH);
    define(tables, WEAPON_ID_PROXIMITY)
        .orb(VCLIP_PROXIMITY_BOMB, Hue::RED, 2.4_fix)
        .hits(45, 0)
        .lasts(45_fix)
        .blasts(28)
        .uses_ammo(0.4_fix)
        .weighs(1_fix)
        .shines(0.1_fix)
        .sounds(SOUND_BOMB_DROP)
        .set(&weapon_info::flash_vclip, -1)
        .set(&weapon_info::drag, 0.06_fix)
        .set(&weapon_info::bounce, 1)
        .set(&weapon_info::matter, 1)
        .set(&weapon_info::destroyable, 1);
    // The tallyman in the robot table fires this too, so a change here alters both the player's
    // missile and that boss. As it uses hits(), the boss's shot is equally strong on every
    // difficulty.
    define(tables, WEAPON_ID_SMART)
        .missile(MODEL_SMART_MISSILE)
        .hits(28, 95)
        .blasts(22, VCLIP_PLASMA_BLAST)
        .uses_ammo(1_fix)
        .sounds(SOUND_SMART_LAUNCH);
    define(tables, WEAPON_ID_PLAYER_SMART_BLOB)
        .orb(VCLIP_PLAYER_SMART_BLOB, Hue::YELLOW, 1.6_fix)
        .hits(32, 130)
        .homes()
        .sounds(SOUND_SMART_BLOBS);
    define(tables, WEAPON_ID_MEGA)
        .missile(MODEL_MEGA_MISSILE)
        .hits(210, 100)
        .homes()
        .blasts(50, VCLIP_LARGE_EXPLOSION)
        .uses_ammo(1.5_fix)
        .shines(1_fix)
        .sounds(SOUND_MEGA_LAUNCH);
}

void add_hostile_guns(GameTables& tables)
{
    // Returns the builder by value. The one made by define() ends with this statement, so a
    // reference to it would dangle, while the copy goes on editing the same record.
    const auto orb = [&](int id, Hue hue, fix radius) { return define(tables, id).orb(shot_clip(hue), hue, radius); };
    orb(WEAPON_ID_PELLET, Hue::ORANGE, 1.1_fix).threatens(4, 50).sounds(SOUND_ROBOT_PELLET_FIRE);
    orb(WEAPON_ID_PULSE, Hue::CYAN, 1.3_fix).threatens(7, 85).sounds(SOUND_ROBOT_PELLET_FIRE);
    orb(WEAPON_ID_SLAG, Hue::ORANGE, 2.2_fix).threatens(11, 75).sounds(SOUND_ROBOT_PLASMA_FIRE);
    orb(WEAPON_ID_BAILIFF_ORB, Hue::VIOLET, 1.5_fix).threatens(10, 125).sounds(SOUND_ROBOT_HEAVY_FIRE);
    orb(WEAPON_ID_REACTOR, Hue::VIOLET, 2_fix).threatens(7, 55).sounds(SOUND_REACTOR_FIRE);
    // No wait is given here or for the other robot weapons, so they keep the default of one
    // second; the pace set for each robot is in its own record.
    define(tables, WEAPON_ID_ROBOT_LASER)
        .bolt(MODEL_ROBOT_BOLT, Hue::RED, 0.7_fix)
        .threatens(5, 72)
        .sounds(SOUND_ROBOT_LASER_FIRE);
    define(tables, WEAPON_ID_WELDING_ARC)
        .bolt(MODEL_WELDING_BOLT, Hue::BLUE, 1_fix)
        .threatens(12, 90)
        .sounds(SOUND_ROBOT_HEAVY_FIRE);
    define(tables, WEAPON_ID_RAIL)
        .bolt(MODEL_RAIL_BOLT, Hue::GREEN, 0.7_fix)
        .threatens(20, 180)
        .weighs(0.3_fix)
        .sounds(SOUND_ROBOT_RAIL_FIRE);
    define(tables, WEAPON_ID_NEEDLE)
        .dart(MODEL_NEEDLE, Hue::YELLOW, 0.5_fix)
        .threatens(3, 110)
        .shines(0.25_fix)
        .sounds(SOUND_ROBOT_NEEDLE_FIRE);
    define(tables, WEAPON_ID_RIVET).bullet(0.8_fix).threatens(3, 150).sounds(SOUND_ROBOT_RIVET_FIRE);
}

void add_hostile_missiles(GameTables& tables)
{
    define(tables, WEAPON_ID_ROCKET)
        .missile(MODEL_ROBOT_ROCKET)
        .threatens(22, 85)
        .accelerates()
        .blasts(20)
        .sounds(SOUND_MISSILE_LAUNCH);
    define(tables, WEAPON_ID_SEEKER)
        .missile(MODEL_ROBOT_SEEKER)
        .threatens(27, 60)
        .homes()
        .blasts(18)
        .sounds(SOUND_HOMING_LAUNCH);
    define(tables, WEAPON_ID_SHELL)
        .orb(shot_clip(Hue::RED), Hue::RED, 2.2_fix)
        .threatens(34, 90)
        .blasts(26)
        .weighs(0.6_fix)
        .sounds(SOUND_REACTOR_FIRE);
    define(tables, WEAPON_ID_ROBOT_SMART_BLOB)
        .orb(VCLIP_ROBOT_SMART_BLOB, Hue::RED, 1.6_fix)
        .threatens(5, 65)
        .lasts(5_fix)
        .homes()
        .sounds(SOUND_SMART_BLOBS);
}

} // namespace

void add_weapon_table(GameTables& tables)
{
    add_primaries(tables);
    add_secondaries(tables);
    add_hostile_guns(tables);
    add_hostile_missiles(tables);
    // Counts the whole table, so an id that no chain defines is included with whatever its record
    // holds.
    tables.N_weapon_types = MAX_WEAPON_TYPES;
}

} // namespace datagen
