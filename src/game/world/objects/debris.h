// Debris: the submodels of a destroyed model, which tumble away and explode a little later.
#pragma once

struct object;

// Changes to the object's dying model and throws off every submodel of it but the first.
void explode_model(object& obj);

// Null when there is too much debris already.
object* object_create_debris(const object& parent, int submodel);

void do_debris_frame(object& debris);

// Whether debris lasts and bounces: a pilot's choice, outside network games.
bool debris_is_persistent();
