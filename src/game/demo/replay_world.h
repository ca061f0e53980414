// What a demo does to the world: the objects of each frame, the walls and the sounds.
#pragma once

#include "game/demo/events.h"

// Objects live for one frame. This removes all but the viewer.
void clear_frame_objects();

// Does or undoes an event that concerns the world, and ignores any other. One with a number that is not in its table
// does nothing. `last_object` is the number of the frame's latest object, or -1; an explosion may hang on it.
void replay_world_event(const DemoEvent& event, int& last_object);

// Shows the doors that the reactor's destruction opens as open.
void newdemo_pop_ctrlcen_triggers();
