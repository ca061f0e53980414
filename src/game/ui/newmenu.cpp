/*
 * Puts a menu together as a shared record, lays it out, opens a window over its box and hands the
 * window's events on. An event goes to the callback first; what that leaves unhandled goes to the
 * mouse, key or drawing steps. The blocking calls run the window and then read the result from the
 * record, while the others move their items into the record and return the window's id at once.
 * The window's handler shares ownership of the record, so the record lasts at least as long as
 * that handler.
 */
#include "game/ui/newmenu.h"

#include "engine/platform/key.h"
#include "game/assets/text.h"
#include "game/ui/menu_background.h"
#include "game/ui/menu_record.h"

#include <memory>
#include <utility>

namespace {

using MenuRef = std::shared_ptr<newmenu>;

// Tells whether the callback has dealt with the event.
bool offer_to_callback(newmenu& menu, const d_event& event)
{
    if (!menu.callback)
        return false;
    const int answer = menu.callback(menu, event);
    // Minus one is no closing answer: it fails this test, differs from MENU_UNHANDLED below, and
    // so counts as handled. Minus two or lower closes the menu and becomes its result.
    if (answer <= MENU_CLOSE)
        menu_close(menu, answer);
    // A callback may close the window itself and still answer MENU_UNHANDLED. The second test then
    // stops the menu from working on a window that is gone.
    return answer != MENU_UNHANDLED || !window_exists(menu.wind);
}

bool newmenu_handler(newmenu& menu, const d_event& event)
{
    if (event.type == EVENT_WINDOW_CLOSED)
        return false;
    if (offer_to_callback(menu, event))
        return true;

    switch (event.type) {
    case EVENT_MOUSE_BUTTON_DOWN:
    case EVENT_MOUSE_BUTTON_UP:
        return newmenu_mouse(menu, event_mouse_get_button(event), event.type == EVENT_MOUSE_BUTTON_DOWN);
    case EVENT_KEY_COMMAND:
        return newmenu_key_command(menu, event_key_get(event));
    case EVENT_WINDOW_DRAW:
        newmenu_draw(menu);
        return true;
    default:
        menu_window_event(event);
        return false;
    }
}

MenuRef make_menu(std::string_view title, std::string_view subtitle, MenuCallback callback)
{
    auto menu = std::make_shared<newmenu>();
    // Title, subtitle and picture name are copied into strings of the record, so the caller's
    // views may end before a non-blocking menu does.
    menu->title = title;
    menu->subtitle = subtitle;
    menu->callback = std::move(callback);
    return menu;
}

WindowId newmenu_do4(const MenuRef& menu)
{
    // Without items the callback is never called, and the record keeps the MENU_ABORTED that it
    // began with.
    if (menu->items.empty())
        return NO_WINDOW;
    newmenu_free_background();
    // The layout has to come first, because window_create takes the box from the record, where it
    // is all zeros until then.
    newmenu_create_structure(*menu);
    // The capture is by value: after newmenu_do3 or newmenu_dotiny has returned, this copy of the
    // pointer is what keeps the record alive.
    return window_create(grd_curscreen->canvas, menu->x, menu->y, menu->w, menu->h,
                         [menu](WindowId id, const d_event& event) {
                             menu->wind = id; // the first event comes before window_create returns
                             return newmenu_handler(*menu, event);
                         });
}

WindowId open_with_own_items(const MenuRef& menu, std::vector<newmenu_item> items)
{
    menu->owned_items = std::move(items);
    // The span must be taken from the record's own vector, after the move. Adding to owned_items
    // later could move its storage and leave the span dangling.
    menu->items = menu->owned_items;
    return newmenu_do4(menu);
}

int run_blocking(const MenuRef& menu, std::span<newmenu_item> items)
{
    // Nothing is copied here: changes made in the menu land in the caller's items, which must stay
    // alive until window_run returns.
    menu->items = items;
    window_run(newmenu_do4(menu));
    // The local pointer still holds the record, so the result can be read although the window is
    // gone.
    return menu->result;
}

} // namespace

int newmenu_do(std::string_view title, std::string_view subtitle, std::span<newmenu_item> items, MenuCallback callback)
{
    return newmenu_do1(title, subtitle, items, std::move(callback), 0);
}

int newmenu_do1(std::string_view title, std::string_view subtitle, std::span<newmenu_item> items, MenuCallback callback,
                int citem)
{
    return newmenu_do2(title, subtitle, items, std::move(callback), citem, {});
}

int newmenu_do2(std::string_view title, std::string_view subtitle, std::span<newmenu_item> items, MenuCallback callback,
                int citem, std::string_view filename)
{
    const MenuRef menu = make_menu(title, subtitle, std::move(callback));
    menu->citem = citem;
    menu->filename = filename;
    return run_blocking(menu, items);
}

int newmenu_doreorder(std::string_view title, std::string_view subtitle, std::span<newmenu_item> items,
                      MenuCallback callback)
{
    const MenuRef menu = make_menu(title, subtitle, std::move(callback));
    menu->reorder = true;
    return run_blocking(menu, items);
}

WindowId newmenu_do3(std::string_view title, std::string_view subtitle, std::vector<newmenu_item> items,
                     MenuCallback callback, int citem, std::string_view filename)
{
    const MenuRef menu = make_menu(title, subtitle, std::move(callback));
    menu->citem = citem;
    menu->filename = filename;
    return open_with_own_items(menu, std::move(items));
}

WindowId newmenu_dotiny(std::string_view title, std::string_view subtitle, std::vector<newmenu_item> items,
                        bool tabs_flag, MenuCallback callback)
{
    const MenuRef menu = make_menu(title, subtitle, std::move(callback));
    menu->tiny_mode = true;
    menu->tabs_flag = tabs_flag;
    return open_with_own_items(menu, std::move(items));
}

int nm_messagebox(std::string_view title, std::initializer_list<std::string_view> choices, std::string_view text)
{
    return nm_messagebox1(title, {}, choices, text);
}

int nm_messagebox1(std::string_view title, MenuCallback callback, std::initializer_list<std::string_view> choices,
                   std::string_view text)
{
    std::vector<newmenu_item> items;
    // Items keep the order of the choices, so the index that comes back is also the position in
    // the list of choices.
    for (const std::string_view choice : choices)
        items.push_back(nm_item_menu(choice));
    return newmenu_do(title, text, items, std::move(callback));
}

bool ask_yes_or_no(std::string_view question)
{
    // Yes stands first and has index 0. No gives 1 and leaving gives MENU_ABORTED, and both
    // compare as false.
    return nm_messagebox(NO_TITLE, {game_text(TXT_YES), game_text(TXT_NO)}, question) == 0;
}

std::span<newmenu_item> newmenu_get_items(newmenu& menu)
{
    return menu.items;
}

int newmenu_get_nitems(const newmenu& menu)
{
    return menu.nitems();
}

int newmenu_get_citem(const newmenu& menu)
{
    return menu.citem;
}

WindowId newmenu_get_window(const newmenu& menu)
{
    return menu.wind;
}
