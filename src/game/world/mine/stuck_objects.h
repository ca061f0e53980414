// Flares that stick in a door or a blastable wall are remembered here, so that they go out when the wall
// goes away instead of hanging in the air.
#pragma once

struct object;

void add_stuck_object(object& obj, int segnum, int sidenum);

// Once a frame; looks at one entry each time.
void remove_obsolete_stuck_objects();

// Gives the weapons in that wall a last quarter of a second. Takes -1 for no wall.
void kill_stuck_objects(int wallnum);
