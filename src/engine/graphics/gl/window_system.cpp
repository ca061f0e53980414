/*
 * Fills the table of window calls with SDL's versions. The caller sets the attributes first and
 * then opens the window, since SDL applies them when the video mode is set. The check and the
 * opening build their flags in the same place, so a mode is tested as it will be opened.
 */
#include "engine/graphics/gl/window_system.h"

#include <SDL.h>

#include "engine/graphics/video.h"
#include "engine/util/error.h"
#include "engine/util/version.h"

namespace {

constexpr int DEPTH_BITS = 16;
constexpr int MULTISAMPLE_SAMPLES = 4;

Uint32 video_flags(const WindowMode& mode)
{
    return SDL_OPENGL | (mode.fullscreen ? SDL_FULLSCREEN : 0) | (mode.borderless ? SDL_NOFRAME : 0);
}

void set_attributes(bool vsync, bool multisample)
{
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, DEPTH_BITS);
    for (const SDL_GLattr unused : {SDL_GL_STENCIL_SIZE, SDL_GL_ACCUM_RED_SIZE, SDL_GL_ACCUM_GREEN_SIZE,
                                    SDL_GL_ACCUM_BLUE_SIZE, SDL_GL_ACCUM_ALPHA_SIZE})
        SDL_GL_SetAttribute(unused, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, vsync);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? MULTISAMPLE_SAMPLES : 0);
}

bool accepts(const WindowMode& mode)
{
    return SDL_VideoModeOK(mode.w, mode.h, mode.bpp, video_flags(mode)) != 0;
}

std::vector<std::uint32_t> fullscreen_modes()
{
    std::vector<std::uint32_t> modes;
    SDL_Rect** const list = SDL_ListModes(nullptr, SDL_OPENGL | SDL_FULLSCREEN);
    // SDL returns -1 instead of a list when any size will do, and null when there is no mode. Both
    // give an empty result, and neither may be walked as a list.
    const bool any_size = reinterpret_cast<std::intptr_t>(list) == -1;
    for (SDL_Rect** size = list; list && !any_size && *size; ++size)
        modes.push_back(screen_mode((*size)->w, (*size)->h));
    return modes;
}

void open(const WindowMode& mode)
{
    SDL_WM_SetCaption(VERSION_TEXT, "Keldran");
    // A missing icon is no error. It is set before the video mode, as SDL requires.
    if (SDL_Surface* icon = SDL_LoadBMP("krx-pelwick.bmp")) {
        SDL_WM_SetIcon(icon, nullptr);
        SDL_FreeSurface(icon);
    }
    if (!SDL_SetVideoMode(mode.w, mode.h, mode.bpp, video_flags(mode)))
        Error("Could not set %dx%dx%d opengl video mode: %s\n", mode.w, mode.h, mode.bpp, SDL_GetError());
}

} // namespace

WindowSystem gr_window_system{set_attributes, accepts, fullscreen_modes, open, SDL_GL_SwapBuffers};
