/*
 * Lets the host set the rules of a new network game and starts it. The rules live in the global
 * Netgame, which is filled with defaults, then from the saved profile, then from the current
 * mission, before the menu's lines are built from it. Each change in the menu is written back at
 * once, so starting the game and the advanced options both find current values. The rules are
 * saved at the end whether or not a game began, but the network is closed only if none did.
 */
#include "game/menus/host_setup.h"

#include "engine/util/args.h"
#include "engine/util/strutil.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/menus/netgame_options.h"
#include "game/menus/own_port.h"
#include "game/menus/player_selection.h"
#include "game/multi/players.h"
#include "game/net/session.h"
#include "game/net/sockets.h"
#include "game/persist/netgame_profile.h"
#include "game/ports/multi.h"
#include "game/state/game_mode.h"
#include "game/state/player_config.h"
#include "game/ui/newmenu.h"

#include <algorithm>

namespace {

constexpr int MIN_PLAYERS = 2;
constexpr int MAX_COOP_PLAYERS = 4;
constexpr int DEFAULT_PACKETS_PER_SEC = 20;
// The thirteen lowest bits, 0 to 12, one for each item that can be allowed.
constexpr std::uint32_t ALL_ITEMS_ALLOWED = 0x1FFF;
constexpr int GAME_NAME_LENGTH = 15;
constexpr int LEVEL_FIELD_LENGTH = 4;

// In the order of their buttons.
constexpr std::array MODES = {NETGAME_ANARCHY, NETGAME_TEAM_ANARCHY, NETGAME_ROBOT_ANARCHY, NETGAME_COOPERATIVE,
                              NETGAME_BOUNTY};

// Separate groups, so that choosing a game mode does not switch off the chosen access.
enum RadioGroup { MODE_GROUP, ACCESS_GROUP };

// These are positions in the list that setup_items() builds, and both must change together. The
// numbers skipped, 1, 3, 5 and 11, are plain text lines.
enum SetupLine {
    START_LINE = 0,
    NAME_LINE = 2,
    LEVEL_LINE = 4,
    ANARCHY_LINE = 6,
    TEAM_LINE,
    ROBOT_LINE,
    COOPERATIVE_LINE,
    BOUNTY_LINE,
    OPEN_LINE = 12,
    CLOSED_LINE,
    RESTRICTED_LINE,
    PLAYERS_LINE,
    ADVANCED_LINE,
};

using Items = std::span<newmenu_item>;

void set_default_rules()
{
    Netgame.max_players = MAX_PLAYERS;
    // Uses the local player's callsign, so the player number must have been set before this runs.
    Netgame.game_name = std::string(local_player().callsign.view()) + game_text(TXT_GAME_NAME_SUFFIX);
    Netgame.difficulty = static_cast<std::uint8_t>(PlayerCfg.DefaultDifficulty);
    Netgame.PacketsPerSec = DEFAULT_PACKETS_PER_SEC;
    Netgame.BrightPlayers = 1;
    Netgame.SpawnStyle = SPAWN_STYLE_PREVIEW;
    Netgame.AllowedItems = ALL_ITEMS_ALLOWED;
    Netgame.PacketLossPrevention = 1;
    Netgame.ZorvaProtocol = 1;
    Netgame.BlackAndWhiteShips = 1;
    Netgame.AllowPreferredColors = 1;
    Netgame.Tracker = 1;
}

// The profile is a text file that anybody may have edited.
void take_rules_from_profile()
{
    read_netgame_profile(Netgame);
    // Out of range values are pulled to the nearest limit instead of rejecting the profile as a
    // whole.
    Netgame.PacketsPerSec = std::clamp<std::int16_t>(Netgame.PacketsPerSec, MIN_PACKETS_PER_SEC, MAX_PACKETS_PER_SEC);
    Netgame.difficulty = std::min<std::uint8_t>(Netgame.difficulty, NUM_DIFFICULTY_LEVELS - 1);
    Netgame.SpawnStyle = std::min(Netgame.SpawnStyle, SPAWN_STYLE_PREVIEW);
    // A mode without a button would leave the whole group unlit, so it is replaced by anarchy.
    if (std::ranges::find(MODES, Netgame.gamemode) == MODES.end())
        Netgame.gamemode = NETGAME_ANARCHY;
    // The slider takes its range from max_players, so the lower cooperative limit has to be in
    // place before the menu is built.
    if (Netgame.gamemode == NETGAME_COOPERATIVE)
        Netgame.max_players = MAX_COOP_PLAYERS;
}

void prepare_netgame()
{
    net_udp_init();
    // Comes before every use of local_player() below, since the number decides which player that
    // is.
    change_playernum_to(multi_who_is_master());
    for (player& other : Players)
        if (&other != &local_player())
            other.callsign.clear();

    UDP_MyPort = port_text(port_or_default(GameArg.udp_myport));
    // The defaults go in first so that the profile can override them.
    set_default_rules();
    take_rules_from_profile();
    // Mission and level are set after the profile has been read, so they always belong to the
    // mission now loaded. Level 1 matches the "1" that the menu's field starts with.
    Netgame.mission_name = Current_mission->filename;
    Netgame.mission_title = Current_mission->mission_name;
    Netgame.levelnum = 1;
}

std::string level_label()
{
    // Secret levels count downwards from -1. A last one of -3 gives ", S1-S3", -1 gives ", S1",
    // and 0 adds nothing.
    const int secret_levels = -Current_mission->last_secret_level;
    const std::string secrets = secret_levels > 1    ? string_printf(", S1-S%d", secret_levels)
                                : secret_levels == 1 ? ", S1"
                                                     : "";
    return string_printf("%s (1-%d%s)", game_text(TXT_HOST_START_LEVEL), Current_mission->last_level, secrets.c_str());
}

std::string max_players_label()
{
    return string_printf("Maximum players: %d", Netgame.max_players);
}

std::vector<newmenu_item> setup_items()
{
    const auto mode_button = [](std::string_view label, netgame_mode mode) {
        return nm_item_radio(label, Netgame.gamemode == mode, MODE_GROUP);
    };
    // The slider counts from 0, which stands for MIN_PLAYERS. In a cooperative game it has 4 - 2 =
    // 2 steps, for two, three or four players.
    const int player_steps = Netgame.max_players - MIN_PLAYERS;
    // The order is fixed by SetupLine, and the mode buttons must also follow MODES.
    return {
        nm_item_menu("Start Game"),
        nm_item_text(game_text(TXT_GAME_NAME)),
        nm_item_input(Netgame.game_name, GAME_NAME_LENGTH),
        nm_item_text(level_label()),
        nm_item_input("1", LEVEL_FIELD_LENGTH),
        nm_item_text(game_text(TXT_OPTIONS)),
        mode_button(game_text(TXT_MODE_ANARCHY), NETGAME_ANARCHY),
        mode_button(game_text(TXT_MODE_TEAM_ANARCHY), NETGAME_TEAM_ANARCHY),
        mode_button(game_text(TXT_MODE_ROBO_ANARCHY), NETGAME_ROBOT_ANARCHY),
        mode_button(game_text(TXT_MODE_COOPERATIVE), NETGAME_COOPERATIVE),
        mode_button("Bounty", NETGAME_BOUNTY),
        nm_item_text(),
        nm_item_radio("Open game", Netgame.game_flags == 0 && !Netgame.RefusePlayers, ACCESS_GROUP),
        nm_item_radio(game_text(TXT_CLOSED_GAME), Netgame.game_flags & NETGAME_FLAG_CLOSED, ACCESS_GROUP),
        nm_item_radio("Restricted Game              ", Netgame.RefusePlayers, ACCESS_GROUP),
        nm_item_slider(max_players_label(), player_steps, 0, player_steps),
        nm_item_menu("Advanced options"),
    };
}

// "s2" is the second secret level.
int parse_level(std::string_view text)
{
    // Secret levels are stored as negative numbers, so "s2" gives -2. The lower bound keeps a
    // second sign from undoing the first: "s-2" gives 0 and not level 2.
    return !text.empty() && ascii_lower(text.front()) == 's' ? -std::max(parse_int(text.substr(1)), 0)
                                                             : parse_int(text);
}

void store_player_limit(newmenu_item& slider, bool cooperative)
{
    const int steps = (cooperative ? MAX_COOP_PLAYERS : MAX_PLAYERS) - MIN_PLAYERS;
    // The old maximum tells whether the mode has just changed. Leaving cooperative raises the
    // limit and the slider jumps to the new end; entering it cuts the value to 2, which is four
    // players. With an unchanged limit the player's choice stays.
    slider.value = slider.max_value < steps ? steps : std::min(slider.value, steps);
    slider.max_value = steps;
    Netgame.max_players = static_cast<std::uint8_t>(slider.value + MIN_PLAYERS);
    // The label is made from Netgame.max_players, so that has to be stored first.
    slider.text = max_players_label();
}

void store_change(Items items, int changed_line)
{
    // Choosing team anarchy also closes the game. It happens only at that moment, so the host can
    // open it again afterwards. The buttons must be set before the access is read from them below.
    if (changed_line == TEAM_LINE)
        for (const int line : {OPEN_LINE, CLOSED_LINE, RESTRICTED_LINE})
            items[line].value = line == CLOSED_LINE;

    for (std::size_t i = 0; i < MODES.size(); ++i)
        if (items[ANARCHY_LINE + i].value != 0)
            Netgame.gamemode = MODES[i];
    const bool cooperative = Netgame.gamemode == NETGAME_COOPERATIVE;
    store_player_limit(items[PLAYERS_LINE], cooperative);
    // A cooperative game has neither a time limit nor a kill goal, so values left from another
    // mode are cleared.
    if (cooperative)
        Netgame.PlayTimeAllowed = Netgame.KillGoal = 0;

    Netgame.game_name = items[NAME_LINE].text;
    Netgame.levelnum = parse_level(items[LEVEL_LINE].text);
    // Only this one bit is rebuilt. The other flags are set elsewhere and must survive.
    Netgame.game_flags &= ~NETGAME_FLAG_CLOSED;
    if (items[CLOSED_LINE].value != 0)
        Netgame.game_flags |= NETGAME_FLAG_CLOSED;
    Netgame.RefusePlayers = items[RESTRICTED_LINE].value != 0;
}

// True when the game has started.
bool act_on_choice(Items items, int chosen_line)
{
    // Checked for every choice, the advanced options included, so the host is told about a wrong
    // level before going on. The field and the stored level are reset together to stay in step.
    if (!Current_mission->has_level(Netgame.levelnum)) {
        nm_messagebox(game_text(TXT_ERROR), {game_text(TXT_OK)}, game_text(TXT_LEVEL_NOT_IN_MISSION));
        items[LEVEL_LINE].text = "1";
        Netgame.levelnum = 1;
        return false;
    }
    if (chosen_line == ADVANCED_LINE)
        net_udp_more_game_options(Netgame.gamemode == NETGAME_COOPERATIVE);
    // The start is attempted only from its own line. If it fails, the result is false and the host
    // is back in the menu.
    return chosen_line == START_LINE && net_udp_start_game();
}

int net_udp_game_param_handler(newmenu& menu, const d_event& event)
{
    if (event.type == EVENT_NEWMENU_CHANGED)
        store_change(newmenu_get_items(menu), newmenu_get_citem(menu));
    // Claiming the selection keeps the menu open. Once the game has started it is left unclaimed,
    // so the menu ends with the chosen line.
    if (event.type == EVENT_NEWMENU_SELECTED && !act_on_choice(newmenu_get_items(menu), newmenu_get_citem(menu)))
        return MENU_HANDLED;
    return MENU_UNHANDLED;
}

} // namespace

bool net_udp_setup_game()
{
    prepare_netgame();
    std::vector<newmenu_item> items = setup_items();
    // The handler lets a selection through only after a successful start, so a result of 0 or more
    // means that the game is running. A negative one means that the menu was left.
    const bool started = newmenu_do(NO_TITLE, game_text(TXT_HOST_SETUP_TITLE), items, net_udp_game_param_handler) >= 0;
    if (!started)
        net_udp_close();
    write_netgame_profile(Netgame);
    return started;
}
