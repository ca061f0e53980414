// Menus and message boxes: a centred box with a title, a subtitle and a column of items.
// A blocking menu works on its caller's items and returns the choice; the others own their items,
// return at once and live on through their callback.
#pragma once

#include "engine/platform/window.h"
#include "game/ui/menu_item.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

struct newmenu;

// What a blocking menu returns when it was left without a choice.
constexpr int MENU_ABORTED = -1;

// A callback's answers.
constexpr int MENU_UNHANDLED = 0; // the menu goes on with the event; after a choice it closes
constexpr int MENU_HANDLED = 1;   // the menu leaves the event alone, and stays open
constexpr int MENU_CLOSE = -2;    // or lower: the menu closes, with this as its result

// Sees every event of the menu's window but EVENT_WINDOW_CLOSED before the menu does, and also
//   EVENT_NEWMENU_DRAW      after drawing, on the menu's canvas (the answer is ignored),
//   EVENT_NEWMENU_CHANGED   after the current item's value or text changed (likewise), and
//   EVENT_NEWMENU_SELECTED  when the current item is chosen (any answer but 0 keeps the menu open).
// It may open and close windows, its own included: the menu outlives the call.
using MenuCallback = std::function<int(newmenu&, const d_event&)>;

// An empty title or subtitle takes no room; " " keeps the line free.
constexpr std::string_view NO_TITLE;

// Blocking: the index of the chosen item, MENU_ABORTED, or the callback's closing answer.
// `citem` is the item to start on, `filename` a full-screen picture to show in place of the box.
int newmenu_do(std::string_view title, std::string_view subtitle, std::span<newmenu_item> items,
               MenuCallback callback = {});
int newmenu_do1(std::string_view title, std::string_view subtitle, std::span<newmenu_item> items, MenuCallback callback,
                int citem);
int newmenu_do2(std::string_view title, std::string_view subtitle, std::span<newmenu_item> items, MenuCallback callback,
                int citem, std::string_view filename);

// Blocking. Shift+Up and Shift+Down move the current item's text and value.
int newmenu_doreorder(std::string_view title, std::string_view subtitle, std::span<newmenu_item> items,
                      MenuCallback callback = {});

// Not blocking. No items open no window.
WindowId newmenu_do3(std::string_view title, std::string_view subtitle, std::vector<newmenu_item> items,
                     MenuCallback callback, int citem = 0, std::string_view filename = {});

// Not blocking, in the small font. With `tabs_flag` the tabs in a label lay it out in columns;
// without, as in every menu, the text after a tab is set against the right edge.
WindowId newmenu_dotiny(std::string_view title, std::string_view subtitle, std::vector<newmenu_item> items,
                        bool tabs_flag, MenuCallback callback = {});

// Blocking: shows the text as it stands, and returns the index of the choice or MENU_ABORTED.
int nm_messagebox(std::string_view title, std::initializer_list<std::string_view> choices, std::string_view text);
int nm_messagebox1(std::string_view title, MenuCallback callback, std::initializer_list<std::string_view> choices,
                   std::string_view text);
// Leaving the box without a choice counts as no.
bool ask_yes_or_no(std::string_view question);

std::span<newmenu_item> newmenu_get_items(newmenu& menu);
int newmenu_get_nitems(const newmenu& menu);
int newmenu_get_citem(const newmenu& menu); // -1 for none
WindowId newmenu_get_window(const newmenu& menu);

// Moves the current item by that many, past plain text. A single step wraps at either end.
void newmenu_scroll(newmenu& menu, int amount);
