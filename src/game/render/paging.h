// Pages in every bitmap that the current level can show, so that play never waits for the disk.
#pragma once

// Once the level file is read: empties the bitmap cache and fills it for this level, behind a "loading" box.
void piggy_load_level_data();
