#include "support/fatal_error.h"
#include "support/fresh_state.h"

#include <gmock/gmock.h>

// Read by the leak sanitizer. SDL 1.2 keeps a few blocks of Xlib's for good once it has opened a window, and SDL_mixer
// loses a copy of a path whenever it loads a MIDI file.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime looks for this name, reserved as it is.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libX11.so\nleak:libSDL_mixer\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    throw_on_fatal_error();
    reset_state_after_each_test();
    return RUN_ALL_TESTS();
}
