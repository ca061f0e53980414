/*
 * Words and runs the dialogs that go with deleting a listed file, so that the question and the
 * report of a failure name the same deed.
 */
#include "game/menus/file_entry.h"

#include "engine/util/files.h"
#include "game/assets/text.h"
#include "game/ui/newmenu.h"

std::string entry_name(std::string_view entry)
{
    return std::string(entry.starts_with('$') ? entry.substr(1) : entry);
}

bool delete_listed_file(text_id action, std::string_view entry, std::string_view filename)
{
    // The same words serve twice: "delete pilot" and "$anna" give "delete pilot anna", used in the
    // question and again after the words for a failure.
    const std::string deed = game_text(action) + (" " + entry_name(entry));
    if (!ask_yes_or_no(deed + "?"))
        return false;
    if (delete_file(filename))
        return true;
    nm_messagebox(NO_TITLE, {game_text(TXT_OK)}, game_text(TXT_COULD_NOT) + (" " + deed));
    return false;
}
