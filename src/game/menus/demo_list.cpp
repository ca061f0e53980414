// Choosing a demo to watch, and deleting and converting demos.
#include "engine/platform/key.h"
#include "game/assets/text.h"
#include "game/demo/demo_files.h"
#include "game/demo/playback.h"
#include "game/menus/file_entry.h"
#include "game/menus/file_lists.h"
#include "game/ui/listbox.h"
#include "game/ui/newmenu.h"

#include <algorithm>

namespace {

// The question shows the name without a leading "$", while the conversion gets the entry exactly
// as the list holds it.
void convert_demo(const std::string& entry)
{
    const std::string name = entry_name(entry);
    const std::string backup = change_filename_extension(name, DEMO_BACKUP_EXTENSION);
    if (ask_yes_or_no(string_printf("Are you sure you want to\nswap the endianness of\n%s? If the file is\n"
                                    "already endian native, KRX\nwill likely crash. A backup\n%s will be created",
                                    name.c_str(), backup.c_str())))
        newdemo_swap_endian(entry);
}

// The list stays under a demo that plays, and is there again afterwards.
bool demo_menu_handler(listbox& list, const d_event& event)
{
    const int index = listbox_get_citem(list);
    // With no current entry there is nothing to act on, and a negative index must not reach the
    // items below.
    if (index < 0)
        return false;
    // This refers to the list's own string, so it must not be used once listbox_delete_item() has
    // run. The question, the path and the deletion of the file all come before that.
    const std::string& entry = listbox_get_items(list)[index];

    if (event.type == EVENT_NEWMENU_SELECTED) {
        newdemo_start_playback(entry);
    } else if (event_is_key(event, KEY_C | KEY_MOD_CTRL)) {
        convert_demo(entry);
    } else if (event_is_key(event, KEY_D | KEY_MOD_CTRL)) {
        if (delete_listed_file(TXT_DELETE_DEMO, entry, demo_path(entry)))
            listbox_delete_item(list, index);
    } else {
        return false;
    }
    // True claims the event, for a selection too, which is why the list stays open after playback
    // has been started.
    return true;
}

} // namespace

void select_demo()
{
    string_array demos = list_demos();
    if (demos.empty()) {
        nm_messagebox(NO_TITLE, {game_text(TXT_OK)},
                      string_printf("%s %s\n%s", game_text(TXT_NO_DEMOS), game_text(TXT_RECORD_HINT_START),
                                    game_text(TXT_RECORD_HINT_END)));
        return;
    }
    // Sorted before the list is made, because the handler passes on the index it gets from the
    // list box and the entry at that index, and the strings are moved away in the next step.
    std::ranges::sort(demos, string_array_sort_func);
    newmenu_listbox1(game_text(TXT_SELECT_DEMO), std::move(demos), true, 0, demo_menu_handler);
}
