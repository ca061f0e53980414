// Choosing, creating and deleting pilots.
#include "engine/platform/event.h"
#include "engine/platform/key.h"
#include "engine/util/files.h"
#include "engine/util/game_config.h"
#include "game/assets/text.h"
#include "game/menus/file_entry.h"
#include "game/menus/file_lists.h"
#include "game/persist/pilot.h"
#include "game/persist/pilot_files.h"
#include "game/persist/save_slots.h"
#include "game/persist/settings_file.h"
#include "game/state/player.h"
#include "game/ui/listbox.h"
#include "game/ui/newmenu.h"

#include <algorithm>

namespace {

// The row that RegisterPlayer puts in front of the sorted pilots. The handler tells it from a
// pilot by this index alone, so it must stay first.
constexpr int NEW_PILOT_ENTRY = 0;

void set_callsign(std::string_view name)
{
    local_player().callsign = name;
    d_strlwr(local_player().callsign);
}

// A name that no pilot has yet. Without `allow_abort` only quitting the program gets round the question.
std::optional<std::string> ask_for_callsign(bool allow_abort)
{
    // Works on a copy, so the current callsign survives an abandoned question. What was typed is
    // kept from one round to the next, and a refused name can be edited.
    std::string name(local_player().callsign);
    while (!event_quitting()) {
        std::array items = {nm_item_input(name, CALLSIGN_LEN, FILE_NAME_CHARS)};
        const bool aborted = newmenu_do(NO_TITLE, game_text(TXT_ENTER_PILOT_NAME), items) == MENU_ABORTED;
        if (aborted && allow_abort)
            break;
        name = items.front().text;
        if (aborted || name.empty())
            continue;

        // Lower case comes before the look-up, because set_callsign stores the name that way:
        // "Ace" must be found to clash with an existing "ace".
        d_strlwr(name);
        if (!PHYSFSX_exists(pilot_file_name(name, PROFILE_EXTENSION)))
            return name;
        nm_messagebox(NO_TITLE, {game_text(TXT_OK)},
                      string_printf("%s '%s' %s", game_text(TXT_PILOT), name.c_str(), game_text(TXT_NAME_IN_USE)));
    }
    return std::nullopt;
}

bool MakeNewPlayerFile(bool allow_abort)
{
    const std::optional<std::string> name = ask_for_callsign(allow_abort);
    if (!name)
        return false;
    // Nothing of the current pilot is touched until a name is certain. The callsign is set before
    // the write, so that the fresh settings are saved under the new name.
    new_player_config();
    set_callsign(*name);
    write_player_file();
    return true;
}

void delete_player_saved_games(std::string_view callsign)
{
    // The slot is one hexadecimal digit in the extension, so slot 10 would be ".sga" and ".mga".
    // Both kinds of save go.
    for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
        delete_file(pilot_file_name(callsign, string_printf(".sg%x", slot)));
        delete_file(pilot_file_name(callsign, string_printf(".mg%x", slot)));
    }
}

void delete_pilot(listbox& list, int index)
{
    const std::string name = listbox_get_items(list)[index];
    // The profile goes first. When this gives false, the pilot's other files and the row in the
    // list stay as they are.
    if (!delete_listed_file(TXT_DELETE_PILOT, name, pilot_file_name(name, PROFILE_EXTENSION)))
        return;
    delete_player_saved_games(name);
    for (const std::string_view extension : {OPTIONS_EXTENSION, STATISTICS_EXTENSION, NETGAME_PROFILE_EXTENSION})
        delete_file(pilot_file_name(name, extension));
    listbox_delete_item(list, index);
}

// Returning true from a selection or a close keeps the list open, and false lets it go on. Ctrl-D
// works only on rows after the first, so the "new pilot" row cannot be deleted.
bool player_menu_handler(listbox& list, const d_event& event)
{
    const int index = listbox_get_citem(list);
    if (event_is_key(event, KEY_D | KEY_MOD_CTRL) && index > NEW_PILOT_ENTRY) {
        delete_pilot(list, index);
        return true;
    }
    if (event.type == EVENT_NEWMENU_SELECTED) {
        // An abandoned creation gives true here, which brings the player back to the list.
        if (index == NEW_PILOT_ENTRY)
            return !MakeNewPlayerFile(true);
        // Choosing a pilot only sets the callsign. The settings are read when the window closes,
        // which also covers leaving the list without a choice.
        set_callsign(entry_name(listbox_get_items(list)[index]));
    }
    if (event.type == EVENT_WINDOW_CLOSE) {
        // The game cannot go on without a pilot's settings, but the program can end without them. Shut-down then
        // records the last pilot as it was.
        if (read_player_file() != PilotRead::ok) {
            if (!event_quitting())
                return true;
            local_player().callsign = GameCfg.LastPlayer;
            return false;
        }
        WriteConfigFile();
    }
    return false;
}

string_array known_pilots()
{
    string_array names;
    for (const std::string& file : PHYSFSX_findFiles(pilot_directory(), std::array{PROFILE_EXTENSION})) {
        const std::size_t length = file.size() - PROFILE_EXTENSION.size();
        // Leaves out a file that is nothing but an extension, and names too long for a callsign.
        if (length >= 1 && length <= CALLSIGN_LEN)
            names.push_back(file.substr(0, file.find('.')));
    }
    std::ranges::sort(names, string_array_sort_func);
    return names;
}

} // namespace

void RegisterPlayer()
{
    // A reference, so the fallbacks below become the local player's callsign at once.
    Callsign& callsign = local_player().callsign;
    if (callsign.empty())
        callsign = GameCfg.LastPlayer;
    const bool has_pilot = !callsign.empty();
    if (!has_pilot)
        callsign = "player";

    string_array entries = known_pilots();
    if (entries.empty()) {
        // With no pilot on disk there is nothing to list, and the question for a name cannot be
        // aborted.
        MakeNewPlayerFile(false);
        return;
    }
    // Inserted after the sort, which would otherwise move it away from row 0.
    entries.insert(entries.begin(), game_text(TXT_NEW_PILOT));

    // Stays on the "new pilot" row when no file matches the callsign. Case is ignored in the
    // comparison.
    int preselected = NEW_PILOT_ENTRY;
    for (int i = 0; i < std::ssize(entries); ++i)
        if (d_stricmp(entries[i], callsign) == 0)
            preselected = i;
    newmenu_listbox1(game_text(TXT_SELECT_PILOT), std::move(entries), has_pilot, preselected, player_menu_handler);
}
