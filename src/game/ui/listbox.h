// The list box: a titled list of texts, eight at a time, from which the player picks one.
// It never blocks; its callback learns of the choice.
#pragma once

#include "engine/platform/window.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct listbox;

// Sees every event of the window but EVENT_WINDOW_CLOSED first; true means that the list box leaves
// the event alone (and for EVENT_WINDOW_CLOSE, stays open). It also gets EVENT_NEWMENU_DRAW after
// drawing, and EVENT_NEWMENU_SELECTED when the current entry is chosen: true keeps the list open.
// It may open and close windows, its own included: the list box outlives the call.
using ListboxCallback = std::function<bool(listbox&, const d_event&)>;

WindowId newmenu_listbox1(std::string_view title, std::vector<std::string> items, bool allow_abort_flag,
                          int default_item, ListboxCallback callback);

std::span<const std::string> listbox_get_items(const listbox& lb);

// -1 after an abort and in an empty list; never during EVENT_NEWMENU_SELECTED.
int listbox_get_citem(const listbox& lb);

WindowId listbox_get_window(const listbox& lb);
void listbox_delete_item(listbox& lb, int index);
