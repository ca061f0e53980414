/*
 * Tests that arch_init and arch_close start and stop the right SDL subsystems, and that failures
 * end in a fatal error with the right text. The fixture puts dummy drivers and a null GL in place,
 * so no screen or sound device is needed.
 */
#include "engine/arch.h"

#include "engine/graphics/video.h"
#include "engine/util/args.h"
#include "support/fatal_error.h"
#include "support/temp_folder.h"
#include "support/test_screen.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <cstdlib>

namespace {

class Arch : public testing::Test {
protected:
    Arch()
    {
        // Set before a test starts SDL, which reads the driver names when its subsystems start.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        install_null_gl();
    }
    ~Arch() override
    {
        arch_close();
        gr_close(); // which a test may have started by itself
        SDL_Quit();
        uninstall_null_gl();
    }

    TempFileTree files;
};

TEST_F(Arch, OptionsLeaveSoundAndJoysticksAlone)
{
    GameArg.nosound = GameArg.nojoystick = true;
    arch_init("");
    // Compared with the whole mask, so any further subsystem fails the test too.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), Uint32{SDL_INIT_VIDEO});
}

TEST_F(Arch, StartsAgainAfterItWasTakenDown)
{
    arch_init("");
    arch_close();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0U);

    EXPECT_EQ(fatal_message([] { arch_init(""); }), "");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), Uint32{SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK});
}

TEST_F(Arch, FatalErrorStillTakesEverythingDown)
{
    const auto start_and_fail = [] {
        // Handlers run in reverse order of registration, so this one, registered before arch_init,
        // reports after any that arch_init adds.
        std::atexit([] { std::fprintf(stderr, "afterwards %x", SDL_WasInit(SDL_INIT_EVERYTHING)); });
        arch_init("");
        std::fprintf(stderr, "running %x, ", SDL_WasInit(SDL_INIT_EVERYTHING));
        error_init([](const char*) {});
        Error("trouble");
    };
    // 230 is hexadecimal: joystick 200, video 20 and audio 10. EXPECT_EXIT runs this in a child
    // process, so the exit does not end the test program.
    EXPECT_EXIT(start_and_fail(), testing::ExitedWithCode(1), "running 230, .*afterwards 0");
}

TEST_F(Arch, FailuresAreFatalAndTheTextFromTheDataIsNoRawFormat)
{
    GameArg.nosound = true;
    // With graphics already started, arch_init fails with -1, which the first text shows through
    // its %d. The second text does not fit that number and must come out unchanged.
    gr_init(0);
    EXPECT_THAT(fatal_message([] { arch_init("No graphics (%d)"); }), testing::HasSubstr("No graphics (-1)"));
    EXPECT_THAT(fatal_message([] { arch_init("%s%n"); }), testing::HasSubstr("%s%n"));

    // SDL must be down for the new driver name to be read at the next start.
    SDL_Quit();
    setenv("SDL_VIDEODRIVER", "none such", 1);
    EXPECT_THAT(fatal_message([] { arch_init(""); }), testing::HasSubstr("SDL library initialisation failed: "));
}

} // namespace
