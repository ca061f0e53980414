/*
 * Loads and stores GameCfg as text, with settings_fields as the one list for both directions.
 * Reading also passes the gamma level and the screen mode on to the engine, and writing fetches
 * them back from there. While the game runs, the resolution in GameCfg can therefore be older than
 * Game_screen_mode.
 */
#include "game/persist/settings_file.h"

#include "engine/graphics/palette.h"
#include "engine/graphics/video.h"
#include "engine/util/files.h"
#include "engine/util/game_config.h"
#include "engine/util/log.h"
#include "game/persist/text_fields.h"
#include "game/state/player.h"

namespace {

constexpr const char* SETTINGS_FILE_NAME = "keldran.cfg";

constexpr int MIN_SCREEN_WIDTH = 320;
constexpr int MIN_SCREEN_HEIGHT = 200;

// The fields refer to the variables of `settings`, which must outlive the list. Renaming a key
// makes the line in an existing file unknown, and that setting falls back to its default.
TextFields settings_fields(game_config& settings)
{
    return {
        number_field("DigiVolume", settings.DigiVolume),
        number_field("MusicVolume", settings.MusicVolume),
        number_field("ReverseStereo", settings.ReverseStereo),
        number_field("OrigTrackOrder", settings.OrigTrackOrder),
        number_field("MusicType", settings.MusicType),
        number_field("CMLevelMusicPlayOrder", settings.CMLevelMusicPlayOrder),
        number_field("CMLevelMusicTrack0", settings.CMLevelMusicTrack[0]),
        number_field("CMLevelMusicTrack1", settings.CMLevelMusicTrack[1]),
        text_field("CMLevelMusicPath", settings.CMLevelMusicPath),
        text_field("CMMiscMusic0", settings.CMMiscMusic[0]),
        text_field("CMMiscMusic1", settings.CMMiscMusic[1]),
        text_field("CMMiscMusic2", settings.CMMiscMusic[2]),
        text_field("CMMiscMusic3", settings.CMMiscMusic[3]),
        text_field("CMMiscMusic4", settings.CMMiscMusic[4]),
        number_field("GammaLevel", settings.GammaLevel),
        text_field("LastPlayer", settings.LastPlayer),
        text_field("LastMission", settings.LastMission),
        number_field("ResolutionX", settings.ResolutionX),
        number_field("ResolutionY", settings.ResolutionY),
        number_field("AspectX", settings.AspectX),
        number_field("AspectY", settings.AspectY),
        number_field("WindowMode", settings.WindowMode),
        number_field("TexFilt", settings.TexFilt),
        number_field("VSync", settings.VSync),
        number_field("Multisample", settings.Multisample),
        number_field("FPSIndicator", settings.FPSIndicator),
        number_field("GrabInput", settings.GrabInput),
    };
}

} // namespace

bool ReadConfigFile()
{
    // Comes before the file is opened, so that a missing file or a missing key leaves the default
    // and not a value from an earlier read.
    GameCfg = {};
    const std::optional<Bytes> file = read_whole_file(SETTINGS_FILE_NAME);
    if (!file)
        return false;
    parse_fields(text_of(*file), settings_fields(GameCfg));

    // number_field keeps only the low byte, so 300 arrives here as 44. Values still above the
    // maximum are cut to it; the type is unsigned, so no lower limit is needed.
    for (std::uint8_t* volume : {&GameCfg.DigiVolume, &GameCfg.MusicVolume})
        *volume = std::min<std::uint8_t>(*volume, MAX_VOLUME_SETTING);
    gr_palette_set_gamma(GameCfg.GammaLevel);
    // Both sides must be large enough: 1280 by 100 is ignored, and the mode stays as it was.
    if (GameCfg.ResolutionX >= MIN_SCREEN_WIDTH && GameCfg.ResolutionY >= MIN_SCREEN_HEIGHT)
        Game_screen_mode = screen_mode(GameCfg.ResolutionX, GameCfg.ResolutionY);
    return true;
}

bool WriteConfigFile()
{
    // The palette holds the level in use, so GameCfg is brought up to date first.
    GameCfg.GammaLevel = gr_palette_get_gamma();

    // The pilot and the resolution go into a copy, so they reach the file without changing
    // GameCfg.
    game_config settings = GameCfg;
    settings.LastPlayer = local_player().callsign;
    settings.ResolutionX = screen_mode_width(Game_screen_mode);
    settings.ResolutionY = screen_mode_height(Game_screen_mode);
    if (replace_file(SETTINGS_FILE_NAME, bytes_of(format_fields(settings_fields(settings)))))
        return true;
    con_printf(CON_URGENT, "Cannot write %s: %s\n", SETTINGS_FILE_NAME, last_file_error());
    return false;
}
