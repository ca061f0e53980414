// Music from an audio CD. Tracks count from 1. Without a drive, all of this does nothing.
#pragma once

#include "engine/audio/songs.h"

#include <cstdint>

// Opens the first drive whose disc has an audio track, unless one is in use already.
void RBAInit();
bool RBAEnabled();

// -1 without a drive.
int RBAGetNumberOfTracks();
// Made from the table of contents; 0 without a drive.
std::uint32_t RBAGetDiscID();

// Plays from the start of `first` to the end of `last`. The hook may be null.
bool RBAPlayTracks(int first, int last, MusicHook hook);
// Calls the hook once playing has ended. Meant for every frame: it asks the drive only every two seconds.
void RBACheckFinishedHook();

void RBAStop();
void RBAPause();
void RBAResume();
void RBAPauseResume();
void RBAEjectDisk();
