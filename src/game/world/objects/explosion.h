// Fireballs, the blasts that hurt and push what is near them, and the destruction of an object: at once, or
// after a delay and in two stages. A function that returns a fireball returns null when none could be made.
#pragma once

#include "engine/fixmath/vecmat.h"

struct object;

// How long a destroyed robot or piece of clutter hangs in the air before it bursts.
constexpr fix STANDARD_EXPLOSION_DELAY = 0.25_fix;

// Damage and force fall off in a straight line, from these values at the centre to nothing at the distance.
struct Blast {
    fix damage = 0;
    fix distance = 0;
    fix force = 0;
    int parent = -1; // the object that is to blame
};

// A fireball that does no harm.
object* object_create_explosion(int segnum, const vms_vector& pos, fix size, int vclip_num);
object* object_create_muzzle_flash(int segnum, const vms_vector& pos, fix size, int vclip_num);

// A small one that clings to a burning object, and now and then makes a sound.
void create_small_fireball_on_object(object& obj, fix size_scale, bool with_sound);

// A fireball with a blast, which also releases a smart missile's children. `exploding` is what blows up, if anything.
object* object_create_badass_explosion(object* exploding, int segnum, const vms_vector& pos, fix size, int vclip_num,
                                       const Blast& blast);

// These make the blast and its sound, and leave the object itself as it is.
object* explode_badass_weapon(object& weapon);
object* explode_badass_player(object& ship);

// Stage 0 is the first flash and stage 1 the burst that follows a delay.
int get_explosion_vclip(const object& obj, int stage);

// Destroys the object. With a delay it bursts later, and only then drops what it carries.
void explode_object(object& obj, fix delay);

// One frame of a fireball.
void do_explosion_sequence(object& fireball);
