/*
 * Loads the local player's profile and options into PlayerCfg, saves them again and keeps the
 * highest level of each mission. read_player_file() starts from a new pilot's settings, then lets
 * the profile and after it the options overwrite them; write_player_file() turns PlayerCfg back
 * into both files. In between, saved_games carries the unconverted records of the profile, so that
 * a later write puts them back. The highest-level functions read the files again before they touch
 * the table.
 */
#include "game/persist/pilot.h"

#include "engine/util/args.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/controls/bindings.h"
#include "game/persist/options_file.h"
#include "game/persist/pilot_files.h"
#include "game/persist/profile_file.h"
#include "game/persist/save_game.h"
#include "game/persist/settings_file.h"
#include "game/state/demo_state.h"
#include "game/ui/newmenu.h"

#include <algorithm>

namespace {

// The built-in mission once was an add-on of this name, and the levels reached then still count.
constexpr std::string_view FORMER_BUILTIN_MISSION = "VENKORB";

// One that could not be converted stays here, and so in the profile, for the next attempt.
OldSavedGames saved_games{};

void show_error(std::string_view text)
{
    nm_messagebox(game_text(TXT_ERROR), {game_text(TXT_OK)}, text);
}

std::string read_error_text(const char* cause)
{
    return string_printf("%s\n\n%s", "Error reading PLR file", cause);
}

std::string fault_text(ProfileFault fault)
{
    switch (fault) {
    case ProfileFault::not_a_profile:
        return "Invalid player file";
    case ProfileFault::too_old:
        return game_text(TXT_PILOT_FILE_TOO_OLD);
    case ProfileFault::unknown_size:
        return "Error invalid or unknown\nplayerfile-size";
    default:
        return read_error_text(PHYSFS_getErrorByCode(PHYSFS_ERR_PAST_EOF));
    }
}

// Whether any was converted.
bool convert_old_saved_games()
{
    // A converted record loses the first byte of its name, which marks it as unused, so that the
    // write that follows in read_player_file() stores it as empty and it is not converted twice.
    bool converted = false;
    for (int slot = 0; auto& record : saved_games) {
        if (record.front() != '\0' && state_save_old_game(slot, record)) {
            record.front() = '\0';
            converted = true;
        }
        // Unused records are counted too, so a game keeps its place: one in the third record goes
        // to slot 2.
        ++slot;
    }
    return converted;
}

} // namespace

void new_player_config()
{
    // Cleared with the settings, or the next profile written would hold the former pilot's games.
    saved_games = {};
    PlayerCfg = {};
    PlayerCfg.KeySettings = DefaultKeySettings;
    PlayerCfg.KeySettingsKRX = DefaultKeySettingsKRX;
    PlayerCfg.MaxFPS = GameArg.maxfps;
    for (int text = TXT_DEFAULT_MACRO; ChatText & macro : PlayerCfg.NetworkMessageMacro)
        macro = game_text(text++);
    kc_set_controls();
}

PilotRead read_player_file()
{
    const std::string filename = pilot_file_name(PROFILE_EXTENSION);
    if (!PHYSFSX_exists(filename))
        return PilotRead::missing;
    const std::optional<Bytes> file = read_whole_file(filename);
    if (!file) {
        show_error(read_error_text(last_file_error()));
        return PilotRead::failed;
    }

    new_player_config();
    if (const ProfileFault fault = parse_profile(*file, PlayerCfg, saved_games); fault != ProfileFault::none) {
        // The fault may have come after parse_profile() had stored part of the file, and a
        // half-read pilot must not remain.
        new_player_config();
        show_error(fault_text(fault));
        return PilotRead::failed;
    }

    // The options come before the write, which would otherwise replace them with the defaults.
    read_player_krx(pilot_file_name(OPTIONS_EXTENSION));
    if (convert_old_saved_games())
        write_player_file();
    kc_set_controls();
    return PilotRead::ok;
}

bool write_player_file()
{
    if (Newdemo_state == ND_STATE_PLAYBACK)
        return false;

    WriteConfigFile();
    // Each error is fetched right after its write fails, before other file calls can replace it.
    // The profile is tried even when the options fail, and its cause is the one shown if both do.
    const char* cause = nullptr;
    if (!write_player_krx(pilot_file_name(OPTIONS_EXTENSION)))
        cause = last_file_error();
    if (!write_pilot_file(pilot_file_name(PROFILE_EXTENSION), profile_bytes(PlayerCfg, saved_games)))
        cause = last_file_error();

    if (cause)
        show_error(string_printf("%s\n\n%s", game_text(TXT_PILOT_WRITE_FAILED), cause));
    return !cause;
}

int find_hli_entry()
{
    std::vector<hli>& table = PlayerCfg.HighestLevels;
    const hli fresh = {std::string_view(Current_mission->filename), 0};
    const auto found =
        std::ranges::find_if(table, [&](const hli& entry) { return d_stricmp(entry.Shortname, fresh.Shortname) == 0; });
    if (found != table.end())
        return static_cast<int>(found - table.begin());

    // A full table gives up its last entry, so the new mission gets index MAX_HIGHEST_LEVELS - 1.
    if (table.size() == MAX_HIGHEST_LEVELS)
        table.pop_back();
    table.push_back(fresh);
    return static_cast<int>(table.size()) - 1;
}

int get_highest_level()
{
    read_player_file();

    // With 12 stored under the former name and 7 under the empty one, the answer is 12.
    int former_level = 0;
    if (Current_mission->filename.empty())
        for (const hli& entry : PlayerCfg.HighestLevels)
            if (d_stricmp(entry.Shortname, FORMER_BUILTIN_MISSION) == 0)
                former_level = entry.LevelNum;
    const int index = find_hli_entry();
    return std::max<int>(former_level, PlayerCfg.HighestLevels[index].LevelNum);
}

void set_highest_level(int level)
{
    // A missing profile is let through, so this call creates one. After a failed read, writing
    // could replace the player's file with a new pilot's settings.
    if (read_player_file() == PilotRead::failed)
        return;

    const int index = find_hli_entry();
    hli& entry = PlayerCfg.HighestLevels[index];
    if (level > entry.LevelNum)
        entry.LevelNum = static_cast<std::uint8_t>(level);
    write_player_file();
}
