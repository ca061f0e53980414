/*
 * Opens, changes and closes the game's window and ends each frame. gr_init loads OpenGL and calls
 * gr_set_mode, which checks the mode, updates the screen record, opens the window and then does
 * what needs a live context, such as the driver checks. The fullscreen flag goes into each request
 * to the window system, so it must be right before a mode is checked or opened. gl_initialized
 * tells whether a window has been opened, gr_installed whether gr_init has run.
 */
#include "engine/graphics/video.h"

#include <algorithm>
#include <string>

#include "engine/graphics/gl/screen_draw.h"
#include "engine/graphics/gl/state.h"
#include "engine/graphics/gl/statistics.h"
#include "engine/graphics/gl/texture.h"
#include "engine/graphics/gl/window_system.h"
#include "engine/graphics/screenshot.h"
#include "engine/os/memory_usage.h"
#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "engine/util/log.h"
#include "engine/util/strutil.h"

namespace {

constexpr int BASE_WIDTH = 640;
constexpr int BASE_HEIGHT = 480;
constexpr std::uint32_t FALLBACK_MODE = screen_mode(BASE_WIDTH, BASE_HEIGHT);
constexpr int MIN_LISTED_WIDTH = 320;
constexpr int MIN_LISTED_HEIGHT = 200;
constexpr int MAX_LISTED_SIDE = 65520;
constexpr std::size_t MAX_LISTED_MODES = 50;

bool gr_installed = false;
bool fullscreen = false;

WindowMode window_mode(std::uint32_t mode)
{
    return {screen_mode_width(mode), screen_mode_height(mode), GameArg.bpp, fullscreen, GameArg.noborders};
}

// Replaces the window, and with it perhaps the GL context.
void ogl_init_window(std::uint32_t mode)
{
    const WindowMode window = window_mode(mode);
    // Textures belong to the GL context, which may go with the old window, so they are released
    // while it still exists.
    if (gl_initialized)
        ogl_smash_texture_list_internal();
    gr_window_system.open(window);
    gl_initialized = true;
    // 1920 x 1080 gives min(3, 2) = 2; a window below 640 x 480 gives 0, raised to 1.
    linedotscale = std::max(1, std::min(window.w / BASE_WIDTH, window.h / BASE_HEIGHT));
    ogl_reset_state(window.w, window.h);
}

const char* gl_string(GLenum name)
{
    const GLubyte* text = dglGetString(name);
    // glGetString may return null, which neither printf's %s nor the string views made from the
    // result could take.
    return text ? reinterpret_cast<const char*>(text) : "";
}

bool has_extension(const std::string& name)
{
    // The added spaces make only whole names match, not the beginning of a longer extension's
    // name.
    return (std::string(" ") + gl_string(GL_EXTENSIONS) + " ").find(" " + name + " ") != std::string::npos;
}

void work_around_driver_faults(std::string_view vendor, std::string_view renderer, std::string_view version)
{
    const bool riva =
        d_stricmp(renderer, "Mesa NVIDIA RIVA 1.0\n") == 0 || d_stricmp(renderer, "Mesa NVIDIA RIVA 1.2\n") == 0;
    if (riva && version == "1.2 Mesa 3.0") {
        GameArg.DbgGlIntensity4Ok = false;
        GameArg.DbgGlReadPixelsOk = false;
        GameArg.DbgGlGetTexLevelParamOk = false;
    }
    if (vendor == "Matrox Graphics Inc.")
        GameArg.DbgGlIntensity4Ok = false;
}

void ogl_get_verinfo()
{
    const char* vendor = gl_string(GL_VENDOR);
    const char* renderer = gl_string(GL_RENDERER);
    const char* version = gl_string(GL_VERSION);
    con_printf(CON_VERBOSE, "OpenGL: vendor: %s\nOpenGL: renderer: %s\nOpenGL: version: %s\n", vendor, renderer,
               version);
    work_around_driver_faults(vendor, renderer, version);

    if (has_extension("GL_EXT_texture_filter_anisotropic")) {
        dglGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &ogl_maxanisotropy);
        con_printf(CON_VERBOSE, "ogl_maxanisotropy:%f\n", ogl_maxanisotropy);
    } else if (GameCfg.TexFilt > TEXFILT_TRILINEAR) {
        GameCfg.TexFilt = TEXFILT_TRILINEAR;
    }
}

void reset_screen_record(std::uint32_t mode)
{
    const int w = screen_mode_width(mode);
    const int h = screen_mode_height(mode);
    grd_curscreen->mode = mode;
    grd_curscreen->w = static_cast<std::int16_t>(w);
    grd_curscreen->h = static_cast<std::int16_t>(h);
    // With AspectX 3 and AspectY 4, 640 x 480 gives 1920 / 1920, a ratio of one.
    grd_curscreen->aspect = fixdiv(w * GameCfg.AspectX, h * GameCfg.AspectY);
    gr_init_canvas(grd_curscreen->canvas, nullptr, BM_GL, w, h);
    gr_set_current_canvas(nullptr);
}

} // namespace

std::uint32_t Game_screen_mode = FALLBACK_MODE;
GraphicsHooks gr_hooks;

int gr_init(std::uint32_t mode)
{
    if (gr_installed)
        return -1;
    os::keep_freed_memory();
    ogl_init_load_library();
    fullscreen = !GameCfg.WindowMode && !GameArg.window;
    // Attributes go first because they hold only from the next mode change. With mode 0,
    // gr_set_mode returns at once and no window is opened yet.
    gr_set_attributes();
    gr_set_mode(mode);
    gr_set_current_canvas(nullptr);
    gr_installed = true;
    return 0;
}

void gr_close()
{
    gr_screen_flash = {};
    // Textures and buffers are released before the library is unloaded, as that takes the GL
    // functions away.
    ogl_smash_texture_list_internal();
    gl_initialized = false;
    *grd_curscreen = {};
    gr_set_current_canvas(nullptr);
    ogl_close_pixel_buffers();
    ogl_unload_library();
    gr_installed = false;
}

namespace {

bool gr_check_mode(std::uint32_t mode)
{
    return gr_window_system.accepts(window_mode(mode));
}

} // namespace

void gr_set_mode(std::uint32_t mode)
{
    if (mode == 0)
        return;
    if (!gr_check_mode(mode)) {
        con_printf(CON_URGENT, "Cannot set %ix%i. Fallback to 640x480\n", screen_mode_width(mode),
                   screen_mode_height(mode));
        // The player's wish is overwritten as well, so a later gr_toggle_fullscreen compares
        // against the mode in use.
        Game_screen_mode = mode = FALLBACK_MODE;
    }
    reset_screen_record(mode);
    ogl_init_window(mode);
    ogl_get_verinfo();
    gr_palette_step_up(0, 0, 0);
    ogl_init_pixel_buffers(grd_curscreen->w, grd_curscreen->h);
    gr_hooks.choose_fonts(grd_curscreen->w, grd_curscreen->h);
}

std::vector<std::uint32_t> gr_list_modes()
{
    std::vector<std::uint32_t> modes = gr_window_system.fullscreen_modes();
    std::erase_if(modes, [](std::uint32_t mode) {
        const int w = screen_mode_width(mode);
        const int h = screen_mode_height(mode);
        return w < MIN_LISTED_WIDTH || h < MIN_LISTED_HEIGHT || std::max(w, h) > MAX_LISTED_SIDE;
    });
    // Cutting after the filter keeps unsuitable modes from taking up the 50 places; the min keeps
    // resize from padding a short list with zeros.
    modes.resize(std::min(modes.size(), MAX_LISTED_MODES));
    return modes;
}

bool gr_check_fullscreen()
{
    return fullscreen;
}

bool gr_toggle_fullscreen()
{
    // Flipped first, because both paths below read it through window_mode. Without a window only
    // the flag and the setting change.
    fullscreen = !fullscreen;
    if (gl_initialized) {
        // Canvases and fonts stay as they are unless the size has to change.
        if (Game_screen_mode == grd_curscreen->mode && gr_check_mode(Game_screen_mode))
            ogl_init_window(Game_screen_mode);
        else
            gr_set_mode(Game_screen_mode);
    }
    GameCfg.WindowMode = !fullscreen;
    return fullscreen;
}

void gr_set_attributes()
{
    gr_window_system.set_attributes(GameCfg.VSync, GameCfg.Multisample);
    ogl_smash_texture_list_internal();
}

void gr_flip()
{
    if (GameArg.renderstats)
        ogl_texture_stats();
    // The order matters: the flash and any queued drawing must be in the back buffer before the
    // screenshot reads it, and swapping leaves that buffer's contents undefined, hence the clear.
    ogl_do_palfx();
    ogl_flush_drawing();
    write_requested_screenshot();
    gr_window_system.swap_buffers();
    dglClear(GL_COLOR_BUFFER_BIT);
}
