// The option screens for the picture's quality and for the reticle.
#include "engine/graphics/gl/texture.h"
#include "engine/graphics/palette.h"
#include "engine/graphics/video.h"
#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "game/hud/reticle.h"
#include "game/menus/option.h"
#include "game/menus/option_screens.h"
#include "game/state/player_config.h"

#include <algorithm>

namespace {

constexpr int FPS_DIGITS = 5;
constexpr const char* RETICLE_TITLE = "Reticle Options";

// The options work directly on the player's configuration, so there is no step here that applies
// them afterwards.
void reticle_config()
{
    // The position of a name is the value that is stored for it, so reordering the names would
    // change what saved settings mean.
    static constexpr std::array TYPES = {"Classic", "Classic Reboot", "None",     "X",    "Dot",
                                         "Circle",  "Cross V1",       "Cross V2", "Angle"};
    // These stand in the order of the elements of ReticleRGBA, which the loop below reaches by the
    // same index.
    static constexpr std::array CHANNELS = {"Red", "Green", "Blue", "Alpha"};
    constexpr int COLOR_STEPS = 16, COLOR_STEP = 2;

    Options options = {option_text("Reticle Type:")};
    for (std::size_t type = 0; type < TYPES.size(); ++type)
        options.push_back(option_radio(TYPES[type], PlayerCfg.ReticleType, static_cast<std::uint8_t>(type)));
    options.push_back(option_text());
    options.push_back(option_text("Reticle Color:"));
    for (std::size_t channel = 0; channel < CHANNELS.size(); ++channel)
        options.push_back(option_slider(CHANNELS[channel], PlayerCfg.ReticleRGBA[channel], COLOR_STEPS, COLOR_STEP));
    options.push_back(option_text());
    options.push_back(option_slider("Reticle Size:", PlayerCfg.ReticleSize, MAX_RETICLE_SIZE));
    run_options(RETICLE_TITLE, options, 1);
}

// What must not take effect before the video mode is set again, or while it is half typed.
struct PendingGraphics {
    // These defaults are read when the object is made, so each visit to the screen starts from the
    // settings then in force.
    int filter = GameCfg.TexFilt;
    bool vsync = GameCfg.VSync != 0;
    bool multisample = GameCfg.Multisample != 0;
    // Kept as text because the input line edits text. It becomes a number only in apply().
    std::string frame_rate = std::to_string(PlayerCfg.MaxFPS);
};

// Runs as soon as the anisotropic filter is picked. The choice is changed through the reference,
// so the screen goes on with trilinear and the unsupported value does not reach the configuration.
void insist_on_supported_filter(int& filter)
{
    if (ogl_maxanisotropy > 1.0f)
        return;
    filter = TEXFILT_TRILINEAR;
    nm_messagebox(game_text(TXT_ERROR), {game_text(TXT_OK)},
                  "Anisotropic Filtering not\nsupported by your hardware/driver.");
}

// The options and the callback refer to the caller's object, which therefore has to outlive the
// screen. Options that can take effect at once are tied to the configuration itself instead.
Options graphics_options(PendingGraphics& pending)
{
    return {
        option_text("Texture Filtering:"),
        option_radio("None (Classical)", pending.filter, TEXFILT_NEAREST),
        option_radio("Bilinear", pending.filter, TEXFILT_BILINEAR),
        option_radio("Trilinear", pending.filter, TEXFILT_TRILINEAR),
        option_radio("Anisotropic", pending.filter, TEXFILT_ANISOTROPIC).then([&] {
            insist_on_supported_filter(pending.filter);
        }),
        option_text(),
        option_slider(game_text(TXT_BRIGHTNESS), GameCfg.GammaLevel, MAX_GAMMA).then([] {
            // Sets the brightness as the slider moves, so the player can judge it on the screen.
            gr_palette_set_gamma(GameCfg.GammaLevel);
        }),
        option_entry(RETICLE_TITLE, reticle_config),
        option_check("Transparency Effects", PlayerCfg.AlphaEffects),
        option_check("Colored Dynamic Light", PlayerCfg.DynLightColor),
        option_check("VSync", pending.vsync),
        option_check("4x multisampling", pending.multisample),
        option_check("FPS Counter", GameCfg.FPSIndicator),
        option_check("Disable Cockpit View", PlayerCfg.DisableCockpit),
        option_text("Framerate"),
        option_input(pending.frame_rate, FPS_DIGITS),
    };
}

void apply(const PendingGraphics& pending)
{
    // Must come before the assignments below: afterwards the old and new values would be equal and
    // the message would not appear.
    if (pending.vsync != (GameCfg.VSync != 0) || pending.multisample != (GameCfg.Multisample != 0))
        nm_messagebox(NO_TITLE, {game_text(TXT_OK)},
                      "Setting VSync or 4x Multisample\nrequires restart on some systems.");
    GameCfg.TexFilt = pending.filter;
    GameCfg.VSync = pending.vsync;
    GameCfg.Multisample = pending.multisample;
    // The field takes whatever was typed, so the number is forced into the permitted range. One
    // that is too high becomes MAXIMUM_FPS.
    PlayerCfg.MaxFPS = std::clamp(parse_int(pending.frame_rate), MINIMUM_FPS, MAXIMUM_FPS);
    gr_set_attributes();
    // The mode is set again only after all the values have been stored, so that it comes up with
    // the new ones.
    gr_set_mode(Game_screen_mode);
}

} // namespace

void graphics_config()
{
    PendingGraphics pending;
    // The slider has to start from the brightness in use, so it is fetched before the options are
    // built.
    GameCfg.GammaLevel = gr_palette_get_gamma();
    run_options("Graphics Options", graphics_options(pending), 1);
    // There is no way to cancel: the pending values are applied however the screen was left.
    apply(pending);
}
