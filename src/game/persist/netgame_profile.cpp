/*
 * Saves a pilot's game rules as lines of text and reads them back. One list of fields, each tying
 * a name to a member of netgame_info, serves both directions, so a rule added there is both
 * written and read.
 */
#include "game/persist/netgame_profile.h"

#include "engine/util/files.h"
#include "game/persist/pilot_files.h"
#include "game/persist/text_fields.h"

namespace {

// The fields refer to the members of `game`, which must outlive them. The names are the file's
// keys: changing one makes existing files lose that setting.
TextFields profile_fields(netgame_info& game)
{
    return {
        text_field("game_name", game.game_name),
        number_field("gamemode", game.gamemode),
        number_field("RefusePlayers", game.RefusePlayers),
        number_field("difficulty", game.difficulty),
        number_field("game_flags", game.game_flags),
        number_field("AllowedItems", game.AllowedItems),
        number_field("ShowEnemyNames", game.ShowEnemyNames),
        number_field("BrightPlayers", game.BrightPlayers),
        number_field("SpawnStyle", game.SpawnStyle),
        number_field("KillGoal", game.KillGoal),
        number_field("PlayTimeAllowed", game.PlayTimeAllowed),
        number_field("control_invul_time", game.control_invul_time),
        number_field("PacketsPerSec", game.PacketsPerSec),
        number_field("ShortPackets", game.ShortPackets),
        number_field("NoFriendlyFire", game.NoFriendlyFire),
        number_field("ZorvaProtocol", game.ZorvaProtocol),
        number_field("RespawnConcs", game.RespawnConcs),
        number_field("LowVulcan", game.LowVulcan),
        number_field("AllowPreferredColors", game.AllowPreferredColors),
        number_field("AllowColoredLighting", game.AllowColoredLighting),
        number_field("FairColors", game.FairColors),
        number_field("BlackAndWhiteShips", game.BlackAndWhiteShips),
        number_field("Tracker", game.Tracker),
    };
}

} // namespace

void read_netgame_profile(netgame_info& game)
{
    // Without a file the rules stay as the caller set them.
    if (const std::optional<Bytes> file = read_whole_file(pilot_file_name(NETGAME_PROFILE_EXTENSION)))
        parse_fields(text_of(*file), profile_fields(game));
}

bool write_netgame_profile(const netgame_info& game)
{
    // The fields need a game they can write to, and this one is const, so formatting works on a
    // copy.
    netgame_info copy = game;
    const std::string text = format_fields(profile_fields(copy)) + "ngp version=" + TEXT_FILE_VERSION + '\n';
    return write_pilot_file(pilot_file_name(NETGAME_PROFILE_EXTENSION), bytes_of(text));
}
