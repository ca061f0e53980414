/*
 * Starts the platform layer step by step and stops it again through an exit handler. The started
 * record links the two: arch_init notes in it what came up, and arch_close goes by that record and
 * not by the options. Failures of SDL or the graphics go to Error, while a sound device that does
 * not open leaves the game running without sound.
 */
#include "engine/arch.h"

#include "engine/audio/digi.h"
#include "engine/audio/songs.h"
#include "engine/graphics/video.h"
#include "engine/os/desktop.h"
#include "engine/platform/event.h"
#include "engine/platform/joy.h"
#include "engine/platform/key.h"
#include "engine/platform/mouse.h"
#include "engine/util/args.h"
#include "engine/util/error.h"
#include "engine/util/log.h"
#include "engine/util/text_format.h"

#include <SDL.h>

#include <cstdlib>
#include <utility>

namespace {

// What arch_init started, so that arch_close stops that whatever the options say by then.
struct Started {
    bool running = false;
    bool sound = false;
    bool joystick = false;
    bool graphics = false;
};

Started started;

} // namespace

void arch_close()
{
    // The flag is cleared before anything is stopped, so the run at exit after an explicit close
    // returns here.
    if (!std::exchange(started.running, false))
        return;
    songs_close();
    if (started.graphics)
        gr_close();
    if (started.joystick)
        joy_close();
    mouse_close();
    if (started.sound)
        digi_close();
    key_close();
    SDL_Quit();
}

void arch_init(std::string_view graphics_error_text)
{
    event_catch_quit_signals();
    if (const std::string no_window = os::choose_window_video_driver(); !no_window.empty())
        con_printf(CON_URGENT, "No window can open: %s, and SDL_VIDEODRIVER names no driver.\n", no_window.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        Error("SDL library initialisation failed: %s.", SDL_GetError());
    // Sound and graphics stay false until their own start has returned, so a fatal error before
    // that skips their close.
    started = {.running = true, .joystick = !GameArg.nojoystick};
    std::atexit(arch_close); // also after a fatal error; a second run does nothing

    key_init();

    // Must precede digi_init, which calls into whichever driver is selected.
    digi_select_system(GameArg.nosdlmixer ? SoundSystem::plain_sdl : SoundSystem::sdl_mixer);
    if (!GameArg.nosound)
        digi_init();
    // The SDL_mixer driver sets nosound when its device does not open, so the option is read again
    // after digi_init.
    started.sound = !GameArg.nosound; // which the device may have set
    event_add_pass_hook(songs_poll);

    mouse_init();
    if (!GameArg.nojoystick)
        joy_init();

    // Zero means success. With no text given, a failure of 3 reads "Cannot start graphics (3)".
    // The finished text goes through "%s" so that a percent sign in it is not taken as a format.
    if (const int failure = gr_init(0); failure != 0) {
        const std::string_view text = graphics_error_text.empty() ? "Cannot start graphics (%d)" : graphics_error_text;
        Error("%s", format_text(text, failure).c_str());
    }
    started.graphics = true;
}
