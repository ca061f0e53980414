/*
 * Picks a show's picture to suit the screen, reads it along with its palette, and opens a window
 * as large as the current screen, which a key can close.
 */
#include "game/scenes/scene_screen.h"

#include "engine/graphics/pcx.h"
#include "engine/util/error.h"
#include "engine/util/files.h"
#include "game/ui/menu_background.h"

#include <string>

const char* choose_picture(const char* high_resolution, const char* plain)
{
    // The plain name is returned unchecked, so a missing file only comes to light in
    // read_scene_picture.
    return screen_is_high_resolution() && PHYSFSX_exists(high_resolution) ? high_resolution : plain;
}

gr_bm read_scene_picture(std::string_view filename)
{
    gr_bm picture;
    if (const pcx_error error = pcx_read_bitmap(filename, picture, &gr_palette); error != PCX_OK)
        Error("Error loading briefing screen <%s>, PCX load error: %s (%i)\n", std::string(filename).c_str(),
              pcx_errormsg(error), error);
    return picture;
}

WindowId open_full_screen_window(window_handler handler)
{
    return window_create(grd_curscreen->canvas, 0, 0, grd_curscreen->w, grd_curscreen->h, std::move(handler));
}

void close_on_key(WindowId wind, const d_event& event)
{
    // Only a key that the default handler leaves alone closes the window.
    if (!call_default_handler(event))
        window_close(wind);
}
