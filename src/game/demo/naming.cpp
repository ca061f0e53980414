#include "game/demo/naming.h"

#include "engine/platform/key.h"
#include "game/assets/text.h"
#include "game/demo/demo_files.h"
#include "game/ui/newmenu.h"

#include <algorithm>

namespace {

constexpr int MAX_NAME_LENGTH = 258;

std::string last_name;
int unnamed_demos = 0;

// "run07" gives "run8", and "run" gives "run1".
std::string next_name(const std::string& name)
{
    const std::size_t digits = name.find_last_not_of("0123456789") + 1;
    const std::int64_t number = parse_int(name.substr(digits));
    return (name.substr(0, digits) + std::to_string(number + 1)).substr(0, MAX_NAME_LENGTH);
}

// Odd, and kept: a hyphen can be typed, but is refused here.
bool is_name_character(char c)
{
    const char small = ascii_lower(c);
    return (small >= 'a' && small <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

enum class Answer { name, discard, none };

// Edits last_name. There is no answer when the menu is closed from outside, as it is when the program ends.
Answer ask_for_name(bool damaged)
{
    std::vector<newmenu_item> items;
    if (damaged)
        items.push_back(nm_item_text(game_text(TXT_DEMO_WRITE_FAILED)));
    items.push_back(nm_item_input(last_name, MAX_NAME_LENGTH, FILE_NAME_CHARS));

    // An abort is the player's own if it comes straight from the key or the button.
    bool dismissed = false;
    const auto watch = [&](newmenu&, const d_event& event) {
        last_name = items.back().text;
        if (event.type != EVENT_WINDOW_CLOSE && event.type != EVENT_WINDOW_DEACTIVATED)
            dismissed = event_is_key(event, KEY_ESC) || event.type == EVENT_MOUSE_BUTTON_DOWN ||
                        event.type == EVENT_MOUSE_BUTTON_UP;
        return MENU_UNHANDLED;
    };
    if (newmenu_do(NO_TITLE, damaged ? "" : game_text(TXT_NAME_DEMO), items, watch) >= 0)
        return Answer::name;
    return dismissed ? Answer::discard : Answer::none;
}

bool keep_as(const std::string& name)
{
    const std::string path = demo_path(name).append(DEMO_EXTENSION);
    if (d_stricmp(path, TEMPORARY_DEMO) == 0)
        return true;
    delete_file(path);
    return PHYSFSX_rename(TEMPORARY_DEMO, path);
}

// If this fails, the recording is still there under its temporary name.
void keep_unanswered()
{
    keep_as(last_name.empty() ? string_printf("tmp%d", unnamed_demos++) : last_name);
}

// False when the player has to be asked again.
bool accept_name()
{
    if (last_name.empty())
        return false;
    if (!std::ranges::all_of(last_name, is_name_character)) {
        nm_messagebox(NO_TITLE, {game_text(TXT_CONTINUE)}, game_text(TXT_BAD_DEMO_NAME));
        return false;
    }
    if (!keep_as(last_name)) {
        nm_messagebox(game_text(TXT_ERROR), {game_text(TXT_OK)},
                      "The demo could not be renamed.\nIt is in " + std::string(TEMPORARY_DEMO) +
                          "\nuntil the next recording.");
    }
    return true;
}

} // namespace

void name_recorded_demo(bool damaged)
{
    if (!last_name.empty())
        last_name = next_name(last_name);

    Answer answer = Answer::none;
    try {
        do
            answer = ask_for_name(damaged);
        while (answer == Answer::name && !accept_name());
    } catch (const LeaveEvents&) { // a multiplayer game has ended behind the menu
        keep_unanswered();
        throw;
    }

    if (answer == Answer::discard)
        delete_file(TEMPORARY_DEMO);
    else if (answer == Answer::none)
        keep_unanswered();
}

void forget_demo_names()
{
    last_name.clear();
    unnamed_demos = 0;
}
