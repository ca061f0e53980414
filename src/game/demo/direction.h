// What the playback keys mean for the events that are being read.
#pragma once

#include "game/state/demo_state.h"

// Events are undone.
inline bool demo_runs_backward()
{
    return Newdemo_vcr_state == ND_STATE_REWINDING || Newdemo_vcr_state == ND_STATE_ONEFRAMEBACKWARD;
}

// Only then are sounds heard, and the frames' times counted.
inline bool demo_runs_in_real_time()
{
    return Newdemo_vcr_state == ND_STATE_PLAYBACK;
}
