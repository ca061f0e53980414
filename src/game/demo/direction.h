// What the playback keys mean for the events that are being read.
#pragma once

#include "game/state/demo_state.h"

// Events are undone.
inline bool demo_runs_backward()
{
    return Newdemo_vcr_state == ND_STATE_REWINDING || Newdemo_vcr_state == ND_STATE_ONEFRAMEBACKWARD;
}

// A frame read while paused is only looked at: it rebuilds the objects, and of its events only those that set a
// frame's own state (the flash, the countdown, the homing warning, the ship's flags) act.
inline bool demo_is_paused()
{
    return Newdemo_vcr_state == ND_STATE_PAUSED;
}

// Events are done again.
inline bool demo_runs_forward()
{
    return !demo_runs_backward() && !demo_is_paused();
}

// Only then are sounds heard, and the frames' times counted.
inline bool demo_runs_in_real_time()
{
    return Newdemo_vcr_state == ND_STATE_PLAYBACK;
}
