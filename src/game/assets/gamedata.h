// Loads the bitmaps, sounds and tables at start-up, and releases them at exit.
#pragma once

// Needs the palette. Data that is missing or damaged is fatal.
void gamedata_init();
void gamedata_close();
