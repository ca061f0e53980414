// "keldran.cfg": GameCfg as key=value lines, with the screen mode, the gamma level and the last pilot.
#pragma once

// Starts from the defaults. False when there is no file to read.
bool ReadConfigFile();

// A failure is logged, and leaves the old file whole.
bool WriteConfigFile();
