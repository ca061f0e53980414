// What is written at the other players' ships in view: the callsign, a note while its player types, and the bracket
// round the bounty target.
#pragma once

// After the 3D view has been drawn, whose projection it uses.
void show_HUD_names();
