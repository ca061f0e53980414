// The option screen for the video mode, the monitor's aspect and full screen.
#include "engine/graphics/video.h"
#include "engine/util/game_config.h"
#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "game/hud/cockpit.h"
#include "game/menus/option.h"
#include "game/menus/option_screens.h"
#include "game/ports/flow.h"
#include "game/ui/menu_background.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

// Shares Wish::listed_mode with the real modes, so no display mode may have this value.
constexpr std::uint32_t CUSTOM_MODE = 0;
constexpr int SIZE_TEXT_LENGTH = 11;

struct Size {
    int w = 0;
    int h = 0;

    bool operator==(const Size&) const = default;
};

constexpr Size SMALLEST_MODE = {320, 200};

Size size_of(std::uint32_t mode)
{
    return {screen_mode_width(mode), screen_mode_height(mode)};
}

// Both sides must be positive.
Size lowest_terms(Size size)
{
    // 1920x1080 has the divisor 120 and becomes 16x9.
    const int divisor = std::gcd(size.w, size.h);
    return {size.w / divisor, size.h / divisor};
}

// The settings keep the width in AspectY.
Size stored_aspect()
{
    return {GameCfg.AspectY, GameCfg.AspectX};
}

void store_aspect(Size size)
{
    const Size aspect = lowest_terms(size);
    // Width goes to AspectY and height to AspectX, the reverse of what the names suggest: 1024x768
    // is stored as AspectY 4 and AspectX 3. stored_aspect must swap in the same way.
    GameCfg.AspectY = aspect.w;
    GameCfg.AspectX = aspect.h;
}

std::string size_text(Size size)
{
    return string_printf("%ix%i", size.w, size.h);
}

std::optional<Size> parse_size(std::string_view text)
{
    // Only a lower-case x separates the sides. Without one there is no size at all, while the
    // numbers themselves are left for the callers to check.
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    return Size{parse_int(text), parse_int(text.substr(cross + 1))};
}

// Starts out as the present state, so leaving the screen without a change asks for the same mode,
// aspect and window again. The options write straight into it.
struct Wish {
    std::uint32_t listed_mode = CUSTOM_MODE;
    std::string resolution = size_text(size_of(Game_screen_mode));
    std::string aspect = size_text(stored_aspect());
    bool fullscreen = gr_check_fullscreen();
};

// A display may list a mode twice, but a value can have only one radio button.
std::vector<std::uint32_t> distinct_modes()
{
    std::vector<std::uint32_t> modes;
    for (const std::uint32_t mode : gr_list_modes())
        if (std::ranges::find(modes, mode) == modes.end())
            modes.push_back(mode);
    return modes;
}

Wish ask_for_mode()
{
    Wish wish;
    Options options;
    for (const std::uint32_t mode : distinct_modes()) {
        options.push_back(option_radio(size_text(size_of(mode)), wish.listed_mode, mode));
        // Mode and aspect must both match. A listed 1920x1080 with a 4x3 aspect opens as "custom
        // values" instead, since picking the listed mode would replace the aspect with 16x9.
        // Setting the value after the button is made works because the button refers to the field.
        if (mode == Game_screen_mode && lowest_terms(size_of(mode)) == stored_aspect())
            wish.listed_mode = mode;
    }
    const Options below_modes = {
        option_text(),
        option_radio("use custom values", wish.listed_mode, CUSTOM_MODE),
        option_text("resolution:"),
        option_input(wish.resolution, SIZE_TEXT_LENGTH),
        option_text("aspect:"),
        option_input(wish.aspect, SIZE_TEXT_LENGTH),
        option_text(),
        option_check("Fullscreen", wish.fullscreen),
    };
    options.insert(options.end(), below_modes.begin(), below_modes.end());
    run_options("Screen Resolution", options);
    return wish;
}

std::uint32_t custom_mode(Size typed)
{
    // A negative side becomes 0 before it is packed into a mode, and then fails the size test.
    const std::uint32_t mode = screen_mode(std::max(typed.w, 0), std::max(typed.h, 0));
    // The size is read back from the packed mode, so what is tested is what would be set. Each
    // side has its own minimum: 800x100 is refused for its height.
    if (size_of(mode).w >= SMALLEST_MODE.w && size_of(mode).h >= SMALLEST_MODE.h)
        return mode;
    nm_messagebox(game_text(TXT_WARNING), {"OK"}, "Entered resolution is too small.\nReverting ...");
    // A refused size keeps the current mode, but change_res still goes on to store the aspect.
    return Game_screen_mode;
}

Size custom_aspect(std::string_view text, std::uint32_t mode)
{
    const std::optional<Size> typed = parse_size(text);
    // Both sides must be positive because store_aspect divides by their common divisor, which is 0
    // for 0x0. Anything else falls back to the shape of the mode itself.
    return typed && typed->w > 0 && typed->h > 0 ? *typed : size_of(mode);
}

void switch_to(std::uint32_t mode)
{
    newmenu_free_background();
    set_screen_mode(SCREEN_MENU);
    // Setting the mode again is skipped when it is the current one, as after a refused size.
    if (mode != Game_screen_mode) {
        Game_screen_mode = mode; // first, since a mode that the display refuses replaces it
        gr_set_mode(mode);
        // This has a running game lay itself out again.
        window_send_activated(Game_wind);
        window_send_deactivated(Game_wind);
    }
    // Uses Game_screen_mode and not `mode`, because the display may have put another one in its
    // place.
    game_init_render_buffers(screen_mode_width(Game_screen_mode), screen_mode_height(Game_screen_mode));
}

} // namespace

void change_res()
{
    const Wish wish = ask_for_mode();
    // Full screen is a toggle, so it is touched only when the wish differs from the present state.
    // It takes effect even if the typed resolution cannot be read.
    if (wish.fullscreen != gr_check_fullscreen())
        gr_toggle_fullscreen();

    // A listed mode brings its own aspect, and the typed fields are ignored. With custom values, a
    // resolution without an x leaves both mode and aspect alone.
    if (wish.listed_mode != CUSTOM_MODE) {
        store_aspect(size_of(wish.listed_mode));
        switch_to(wish.listed_mode);
    } else if (const std::optional<Size> typed = parse_size(wish.resolution)) {
        // The mode is settled first, since custom_aspect may need its size. After a refused
        // resolution that is the size of the current mode.
        const std::uint32_t mode = custom_mode(*typed);
        store_aspect(custom_aspect(wish.aspect, mode));
        switch_to(mode);
    }
}
