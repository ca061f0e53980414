// The exchange of momentum between objects that touch.
#pragma once

#include "engine/fixmath/vecmat.h"

struct object;

enum class BumpDamage { none, by_force };

void bump_one_object(object& obj, const vms_vector& direction, fix magnitude);

// An object that meets something not moved by physics is stopped dead, without damage.
void bump_two_objects(object& a, object& b, BumpDamage damage);
