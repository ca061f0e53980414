// What happens when an object meets a side of the mine: doors open, lava burns, shots burst and debris breaks.
#include "game/world/objects/collide.h"

#include "engine/fixmath/random.h"
#include "engine/util/error.h"
#include "game/assets/clip_ids.h"
#include "game/assets/robot_ids.h"
#include "game/assets/sound_ids.h"
#include "game/assets/textures.h"
#include "game/assets/weapon_ids.h"
#include "game/assets/weapon_info.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player_view.h"
#include "game/world/mine/door.h"
#include "game/world/mine/monitor.h"
#include "game/world/mine/segment.h"
#include "game/world/objects/bump.h"
#include "game/world/objects/contacts.h"
#include "game/world/objects/damage.h"
#include "game/world/objects/damage_log.h"
#include "game/world/objects/debris.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/local_ship.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/robots/ai_senses.h"

#include <algorithm>

namespace {

constexpr fix SHIP_DAMAGE_TO_WALL = 20; // next to nothing
constexpr int SPEED_PER_DAMAGE = 128;
// One third of a point, reached at a hit speed of 128 / 3, about 42.7.
constexpr fix SLIGHTEST_DAMAGE = FIX_ONE / 3;
constexpr int SPEED_FOR_FULL_VOLUME = 20; // above the speed of the slightest damage
// Hits on a wall cost nothing at 10 shields or less, though the last one that counts may end below
// 10.
constexpr fix SHIELDS_SAFE_FROM_WALLS = 10_fix;

constexpr fix SCRAPE_SOUND_INTERVAL = 0.25_fix;
constexpr fix LAVA_PUSH = 8_fix;

// What lava adds to the explosion of a shot.
constexpr fix LAVA_FIREBALL_SIZE = 3_fix;
constexpr Blast LAVA_BLAST{.damage = 10_fix, .distance = 30_fix, .force = 5_fix};

fix64 Last_volatile_scrape_sound_time = 0;

// Holds the side by number and looks it up on each call, so it sees changes made to the side while
// the contact is being handled.
struct WallContact {
    int segnum = 0;
    int sidenum = 0;
    vms_vector point;

    segment& seg() const { return Segments[segnum]; }
    const side& surface() const { return seg().sides[sidenum]; }
    // Reads the base texture only, while is_volatile() also counts the overlay.
    fix damage_per_second() const { return TmapInfo[surface().tmap_num].damage; }
};

// A tmap_num2 of 0 means no overlay. Otherwise it must be masked before it can index TmapInfo, as
// it may carry other bits besides the texture number.
bool is_volatile(const side& s)
{
    return (TmapInfo[s.tmap_num].flags & TMI_VOLATILE) ||
           (s.tmap_num2 != 0 && (TmapInfo[s.tmap_num2 & OVERLAY_TEXTURE_MASK].flags & TMI_VOLATILE));
}

// Only the door opener and robots with the AIB_RUN_FROM behavior open doors by touch. The door
// must need no key, be unlocked and be closed, so one that is already moving is not started again.
void collide_robot_and_wall(const object& robot, const WallContact& contact)
{
    if (robot.id != ROBOT_DOOR_OPENER && robot.ai_info.behavior != AIB_RUN_FROM)
        return;
    const wall* w = wall_on_side(contact.seg(), contact.sidenum);
    if (w && w->type == WALL_DOOR && w->keys == WALL_KEY_NONE && w->state == WALL_DOOR_CLOSED &&
        !(w->flags & WALL_DOOR_LOCKED))
        wall_open_door(contact.seg(), contact.sidenum);
}

// Lava is left to scrape_player_on_wall().
void collide_player_and_wall(object& ship, fix hit_speed, const WallContact& contact)
{
    if (!is_local_ship(ship) || contact.damage_per_second() > 0)
        return;
    // Comes before the damage test, so that even a gentle touch is passed on to the wall.
    wall_hit_process(contact.seg(), contact.sidenum, SHIP_DAMAGE_TO_WALL, ship.id, ship);

    // A hit speed of 50 does 50 / 128 = 0.39 damage, just over the limit of 0.33. The volume below
    // is then (50 - 42.7) / 20 = 0.37; it reaches 1.0 at a speed of about 62.7 and is capped
    // there.
    const fix damage = hit_speed / SPEED_PER_DAMAGE;
    if (damage < SLIGHTEST_DAMAGE)
        return;
    create_awareness_event(ship, AWARE_WALL_HIT);
    const fix volume = std::min((hit_speed - SLIGHTEST_DAMAGE * SPEED_PER_DAMAGE) / SPEED_FOR_FULL_VOLUME, FIX_ONE);
    if (volume > 0)
        play_ship_sound(SOUND_SHIP_HITS_WALL, contact.segnum, contact.point, volume);
    // Tested after the sound and the awareness event, so a ship that takes no damage is still
    // heard and noticed.
    if (!local_player_is_invulnerable() && local_player().shields > SHIELDS_SAFE_FROM_WALLS) {
        log_damage_from("hitting a wall", damage);
        apply_damage_to_player(ship, &ship, damage, false);
    }
}

// Adds a share of the shot's own strength to the fixed blast of the lava. A strength of 20 gives a
// damage of 10 + 20 / 4 = 15 and a force of 5 + 20 / 2 = 15. This happens even to a weapon that
// has no blast of its own.
void burst_on_lava(object& weapon, const WallContact& contact)
{
    const weapon_info& info = Weapon_info[weapon.id];
    const fix strength = info.strength[Difficulty_level];
    const Blast blast{.damage = LAVA_BLAST.damage + strength / 4,
                      .distance = LAVA_BLAST.distance + info.damage_radius,
                      .force = LAVA_BLAST.force + strength / 2,
                      .parent = weapon.laser_info.parent_num};
    play_sound_at(SOUND_SHOT_HITS_LAVA, contact.segnum, contact.point);
    object_create_badass_explosion(&weapon, contact.segnum, contact.point, LAVA_FIREBALL_SIZE + info.impact_size,
                                   VCLIP_LAVA_HIT, blast);
    weapon.flags |= OF_SHOULD_BE_DEAD;
}

void burst_on_wall(object& weapon, bool with_sound)
{
    const weapon_info& info = Weapon_info[weapon.id];
    if (with_sound)
        play_sound_at(info.wall_hit_sound, weapon.segnum, weapon.pos);
    // Without a clip there is no explosion, whatever the damage radius; only the sound remains.
    if (info.wall_hit_vclip < 0)
        return;
    if (info.damage_radius != 0)
        explode_badass_weapon(weapon);
    else
        object_create_explosion(weapon.segnum, weapon.pos, info.impact_size, info.wall_hit_vclip);
}

// Plays the target's sound in place of the one that burst_on_wall() was told to leave out. Results
// other than locked and blastable add nothing here.
void sound_player_shot_on_wall(const object& weapon, wall_hit_result result)
{
    if (was_fired_by_local_ship(weapon))
        create_awareness_event(weapon, AWARE_WALL_HIT);
    if (result == WALL_HIT_LOCKED)
        play_sound_at(SOUND_SHOT_DEFLECTED, weapon.segnum, weapon.pos);
    else if (result == WALL_HIT_BLASTABLE)
        play_sound_at(SOUND_BLAST, weapon.segnum, weapon.pos);
}

// The parent may have gone or may be no player; both give -1, so wall_hit_process() gets a player
// number only for a player's shot.
int shooter_player_num(const object& weapon)
{
    const object* parent = object_or_null(weapon.laser_info.parent_num);
    return parent && parent->type == OBJ_PLAYER ? parent->id : -1;
}

void collide_weapon_and_wall(object& weapon, const WallContact& contact)
{
    // A bouncing weapon flies on, and one at rest does not burst on the side it touches.
    if ((weapon.physics_info.flags & PF_BOUNCE) || weapon.physics_info.velocity == vmd_zero_vector)
        return;

    // This and wall_hit_process() run before the burst, because their results decide whether the
    // weapon's own wall sound is played.
    const bool blew_up_monitor = check_effect_blowup(contact.seg(), contact.sidenum, contact.point);
    const wall_hit_result result =
        wall_hit_process(contact.seg(), contact.sidenum, weapon.shields, shooter_player_num(weapon), weapon);

    const bool by_player = weapon.laser_info.parent_type == OBJ_PLAYER;
    const bool audible = !(weapon.flags & OF_SILENT);
    // Only a player's shot gives up its sound for that of the target; a robot's shot keeps it.
    const bool target_has_own_sound = by_player && (result != WALL_HIT_NONE || blew_up_monitor);
    if (is_volatile(contact.surface()))
        burst_on_lava(weapon, contact);
    else
        burst_on_wall(weapon, audible && !target_has_own_sound);

    // A silent weapon skips the whole call, so it raises no awareness event either.
    if (by_player && audible)
        sound_player_shot_on_wall(weapon, result);
    // A player's flare is not marked here and can outlive the hit, but on lava burst_on_lava() has
    // already marked it.
    if (!by_player || weapon.id != WEAPON_ID_FLARE)
        weapon.flags |= OF_SHOULD_BE_DEAD;
}

void collide_debris_and_wall(object& debris, const WallContact& contact)
{
    // Persistent debris survives ordinary sides, but not one whose base texture does damage.
    if (!debris_is_persistent() || contact.damage_per_second() > 0)
        explode_object(debris, 0);
}

// The normal plus an eighth of a random vector gives a push away from the side that varies from
// one call to the next. The spin about x and z is replaced, not added to, and y is left alone.
void throw_off_lava(object& ship, const side& lava)
{
    const vms_vector direction = vm_vec_scale_add(lava.normals[0], make_random_vector(), 0.125_fix);
    bump_one_object(ship, vm_vec_normalized_quick(direction), LAVA_PUSH);
    ship.physics_info.rotvel.x = d_rand_signed() / 2;
    ship.physics_info.rotvel.z = d_rand_signed() / 2;
}

} // namespace

void collide_object_with_wall(object& obj, fix hit_speed, int segnum, int sidenum, const vms_vector& point)
{
    const WallContact contact{segnum, sidenum, point};
    switch (obj.type) {
    case OBJ_ROBOT:
        return collide_robot_and_wall(obj, contact);
    case OBJ_PLAYER:
        return collide_player_and_wall(obj, hit_speed, contact);
    case OBJ_WEAPON:
        return collide_weapon_and_wall(obj, contact);
    case OBJ_DEBRIS:
        return collide_debris_and_wall(obj, contact);
    // These types ignore walls. A new object type needs its own case, or its first contact ends in
    // the Error() of the default.
    case OBJ_FIREBALL:
    case OBJ_HOSTAGE:
    case OBJ_CAMERA:
    case OBJ_POWERUP:
    case OBJ_GHOST:
        return;
    case OBJ_NONE:
        Error("A object of type NONE hit a wall!\n");
    default:
        Error("Unhandled object type hit wall in collide\n");
    }
}

void scrape_player_on_wall(object& ship, int segnum, int sidenum, const vms_vector& point)
{
    const WallContact contact{segnum, sidenum, point};
    if (!is_local_ship(ship) || contact.damage_per_second() <= 0)
        return;

    // The texture's damage is per second, so it is scaled by the length of the frame. At 8 per
    // second, a frame of 0.125 s costs 1.0 and adds 4 to the red flash.
    const fix damage = fixmul(contact.damage_per_second(), FrameTime);
    if (!local_player_is_invulnerable()) {
        log_damage_from("lava", damage);
        apply_damage_to_player(ship, &ship, damage, false);
    }
    // From here on an invulnerable ship is treated like any other: it is spared the damage, but
    // not the flash, the sound or the push.
    PALETTE_FLASH_ADD(fix_to_int(damage * 4), 0, 0);
    // Scraping can go on frame after frame; the stored time keeps the sound from starting anew in
    // each of them.
    if (game_time_has_passed(Last_volatile_scrape_sound_time, SCRAPE_SOUND_INTERVAL)) {
        Last_volatile_scrape_sound_time = GameTime64;
        play_ship_sound(SOUND_LAVA_SCRAPE, segnum, point, FIX_ONE);
    }
    throw_off_lava(ship, contact.surface());
}
