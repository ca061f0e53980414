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

namespace {

// arch_init has it run at exit, also after a fatal error.
void arch_close()
{
    songs_uninit();
    gr_close();
    if (!GameArg.nojoystick)
        joy_close();
    mouse_close();
    if (!GameArg.nosound)
        digi_close();
    key_close();
    SDL_Quit();
}

} // namespace

void arch_init(std::string_view graphics_error_text)
{
    event_catch_quit_signals();
    if (const std::string no_window = os::choose_window_video_driver(); !no_window.empty())
        con_printf(CON_URGENT, "No window can open: %s, and SDL_VIDEODRIVER names no driver.\n", no_window.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        Error("SDL library initialisation failed: %s.", SDL_GetError());

    key_init();

    digi_select_system(GameArg.nosdlmixer ? SoundSystem::plain_sdl : SoundSystem::sdl_mixer);
    if (!GameArg.nosound)
        digi_init();
    event_add_pass_hook(songs_poll);

    mouse_init();
    if (!GameArg.nojoystick)
        joy_init();

    if (const int failure = gr_init(0); failure != 0) {
        const std::string_view text = graphics_error_text.empty() ? "Cannot start graphics (%d)" : graphics_error_text;
        Error("%s", format_text(text, failure).c_str());
    }

    std::atexit(arch_close);
}
