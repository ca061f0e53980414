// A test of sound or music begins as a fresh start would, whatever the test before it left.
#pragma once

#include "engine/os/midi.h"
#include "engine/util/args.h"
#include "engine/util/game_config.h"

// To be a fixture's first member, so that the sound driver starts from these settings too. At the end the MIDI
// device's thread, which runs without a sound device as well, is stopped: a later test that forks would find it gone
// in the copy, and wait for it there.
struct FreshStart {
    FreshStart()
    {
        GameCfg = {};
        GameArg = {};
    }
    ~FreshStart() { os::midi_disconnect_output(); }
    FreshStart(const FreshStart&) = delete;
    FreshStart& operator=(const FreshStart&) = delete;
};
