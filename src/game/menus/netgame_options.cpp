/*
 * Lets the host change the settings in Netgame and, on a second screen, the set of allowed
 * objects. Changes are written while the screen is open, so leaving with Esc takes nothing back.
 * The packet rate is edited as text in a local string and the port in UDP_MyPort, and both are
 * checked after the screen has been left for good. Helpers such as labelled wrap a plain slider to
 * give it a text that follows its value.
 */
#include "game/menus/netgame_options.h"

#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "game/menus/option.h"
#include "game/menus/own_port.h"
#include "game/multi/allowed_items.h"
#include "game/net/sockets.h"
#include "game/net/tracker.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"

#include <algorithm>

namespace {

// Serves two settings with different units: PlayTimeAllowed holds the number of steps,
// control_invul_time the time itself. At step 3 both sliders read 15 minutes.
constexpr int MINUTES_PER_STEP = 5;
constexpr fix REACTOR_LIFE_STEP = MINUTES_PER_STEP * 60 * 1_fix;
constexpr int KILLS_PER_STEP = 10;
constexpr int LIMIT_STEPS = 10;
constexpr int MAX_COPIES = 4;
constexpr int PACKETS_FIELD_LENGTH = 2;

void net_udp_set_power()
{
    Options options;
    // The position in ALLOWABLE_ITEMS is the bit number in AllowedItems, so reordering the table
    // changes the meaning of an existing set.
    for (std::size_t bit = 0; bit < ALLOWABLE_ITEMS.size(); ++bit)
        options.push_back(option_flag(ALLOWABLE_ITEMS[bit].menu_text, Netgame.AllowedItems, 1U << bit));
    run_options("Objects to allow", options);
}

using Label = std::function<std::string(int value)>;

// A slider whose label tells its value.
Option labelled(Option slider, const Label& label)
{
    // Keeps a copy of the old load and runs it first, since the text is made from the value that
    // it sets.
    slider.load = [load = slider.load, label](newmenu_item& item) {
        load(item);
        item.text = label(item.value);
    };
    // Gives the item its value and text before the menu is laid out.
    slider.load(slider.item);
    return slider;
}

Option reactor_life_slider()
{
    return labelled(option_slider({}, Netgame.control_invul_time, LIMIT_STEPS, REACTOR_LIFE_STEP), [](int steps) {
        return string_printf("%s: %d %s", game_text(TXT_REACTOR_LIFE), steps * MINUTES_PER_STEP,
                             game_text(TXT_MINUTES));
    });
}

Option limit_slider(int& limit, bool cooperative, const Label& label)
{
    // The new value is already stored when this action runs. A cooperative game puts it back to 0,
    // and the reload that follows in options_handler moves the slider back too.
    return labelled(option_slider({}, limit, LIMIT_STEPS), label).then([&limit, cooperative] {
        if (!cooperative)
            return;
        limit = 0;
        nm_messagebox("Sorry", {game_text(TXT_OK)}, "You can't change those for coop!");
    });
}

// It gains a capital once the slider has been moved.
Label max_time_label()
{
    // `moved` is kept inside the label and stays true even when the slider returns to its first
    // position.
    return [first = Netgame.PlayTimeAllowed, moved = false](int steps) mutable {
        moved = moved || steps != first;
        return string_printf("%s: %d %s", moved ? "Max Time" : "Max time", steps * MINUTES_PER_STEP,
                             game_text(TXT_MINUTES));
    };
}

std::string kill_goal_label(int steps)
{
    return string_printf("Kill Goal: %d kills", steps * KILLS_PER_STEP);
}

// The setting counts the original too, and 0 means the same as 1.
Option copies_slider(const char* name, std::uint8_t& copies)
{
    // Settings 0 and 1 both give 0 extras. A setting of 3 gives 2, which is shown as x3.
    const auto extras = [&copies] { return std::max(copies - 1, 0); };
    Option slider = {.item = nm_item_slider({}, 0, 0, MAX_COPIES - 1)};
    slider.load = [name, extras](newmenu_item& item) {
        item.value = extras();
        item.text = item.value == 0 ? string_printf("%s: None", name) : string_printf("%s: x%d", name, item.value + 1);
    };
    slider.store = [&copies, extras](const newmenu_item& item) {
        // Leaving the screen stores every item, so without this test an untouched setting of 0
        // would become 1.
        if (item.value != extras())
            copies = static_cast<std::uint8_t>(item.value + 1);
    };
    slider.load(slider.item);
    return slider;
}

Option secondary_cap_slider()
{
    // SecondaryCap is itself the index into this table, so it must lie between 0 and 2.
    static constexpr std::array CAPS = {"Uncapped", "Max Six", "Max Two"};
    return labelled(option_slider({}, Netgame.SecondaryCap, CAPS.size() - 1),
                    [](int cap) { return string_printf("Cap Secondaries: %s", CAPS[cap]); });
}

// Off, and it stays off, while no tracker is named; the pilot's choice is kept for a game that has one.
Option tracker_check()
{
    Option check = option_check("Track this game", Netgame.Tracker);
    // Both functions have to be replaced: the box shows 0, and the store on leaving the screen
    // would otherwise write that 0 over the pilot's choice.
    if (!udp_tracker_named()) {
        check.load = [](newmenu_item& item) { item.value = 0; };
        check.store = [](const newmenu_item&) {};
    }
    return check;
}

// The options refer to `packets_text`, which must outlive them. The objects entry has no action,
// so Enter on it leaves the screen and returns its line to the caller.
Options advanced_options(bool cooperative, std::string& packets_text)
{
    return {
        option_slider(game_text(TXT_DIFFICULTY), Netgame.difficulty, NUM_DIFFICULTY_LEVELS - 1),
        reactor_life_slider(),
        limit_slider(Netgame.PlayTimeAllowed, cooperative, max_time_label()),
        limit_slider(Netgame.KillGoal, cooperative, kill_goal_label),
        copies_slider("Extra Primaries", Netgame.DuplicatePrimaries),
        copies_slider("Extra Secondaries", Netgame.DuplicateSecondaries),
        secondary_cap_slider(),
        option_check("Low Vulcan Ammo", Netgame.LowVulcan),
        {.item = nm_item_menu("Set Objects allowed...")},
        option_text(),
        option_text("Spawn Style"),
        option_radio("No Invuln", Netgame.SpawnStyle, SPAWN_STYLE_NO_INVUL),
        option_radio("Half Second Invuln", Netgame.SpawnStyle, SPAWN_STYLE_SHORT_INVUL),
        option_radio("Two Second Invuln", Netgame.SpawnStyle, SPAWN_STYLE_LONG_INVUL),
        option_radio("Preview", Netgame.SpawnStyle, SPAWN_STYLE_PREVIEW),
        option_text(),
        option_check("Respawn Concussions", Netgame.RespawnConcs),
        option_check("All Players Blue", Netgame.FairColors),
        option_check("Allow Colored Dynamic Lighting", Netgame.AllowColoredLighting),
        option_check("Allow Players To Choose Their Colors", Netgame.AllowPreferredColors),
        option_text(),
        option_text("Packets per second (2 - 30)"),
        option_input(packets_text, PACKETS_FIELD_LENGTH),
        option_text("Network port"),
        option_input(UDP_MyPort, PORT_FIELD_LENGTH),
        tracker_check(),
        option_check("Zorva Protocol (p2p, etc.)", Netgame.ZorvaProtocol),
        option_text(),
        option_flag(game_text(TXT_SHOW_ALL_ON_AUTOMAP), Netgame.game_flags, NETGAME_FLAG_SHOW_MAP),
        option_check("Bright player ships", Netgame.BrightPlayers),
        option_check("Show enemy names on HUD", Netgame.ShowEnemyNames),
        option_check("No friendly fire (Team, Coop)", Netgame.NoFriendlyFire),
        option_check("Alternate Colors (Ships 6 and 7)", Netgame.BlackAndWhiteShips),
    };
}

void accept_packet_rate(int wanted)
{
    const int rate = std::clamp(wanted, MIN_PACKETS_PER_SEC, MAX_PACKETS_PER_SEC);
    Netgame.PacketsPerSec = static_cast<std::int16_t>(rate);
    if (rate != wanted)
        nm_messagebox(game_text(TXT_ERROR), {game_text(TXT_OK)},
                      string_printf("Packet value out of range\nSetting value to %d", rate));
}

} // namespace

void net_udp_more_game_options(bool cooperative)
{
    std::string packets_text = std::to_string(Netgame.PacketsPerSec);
    const Options options = advanced_options(cooperative, packets_text);
    const auto is_objects_entry = [&](int line) { return line >= 0 && options[line].item.type == NM_TYPE_MENU; };
    // The objects entry is the one menu item on the screen, so its type is enough to know it by.
    // The sign is tested first, which keeps MENU_ABORTED from being used as an index. After the
    // objects screen the same options are shown again.
    while (is_objects_entry(run_options("Advanced netgame options", options)))
        net_udp_set_power();

    accept_packet_rate(parse_int(packets_text));
    check_own_port(0);
    Difficulty_level = Netgame.difficulty;
}
