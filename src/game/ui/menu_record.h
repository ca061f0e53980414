// The menu record and the steps that work on it. For the files of the menu toolkit only: screens
// use newmenu.h.
#pragma once

#include "game/ui/newmenu.h"
#include "game/ui/widget.h"

#include <string>

// Characters of the game fonts.
constexpr std::string_view GLYPH_RADIO_OFF = "\x7F";
constexpr std::string_view GLYPH_RADIO_ON = "\x80";
constexpr std::string_view GLYPH_CHECK_OFF = "\x81";
constexpr std::string_view GLYPH_CHECK_ON = "\x82";
constexpr std::string_view GLYPH_SLIDER_LEFT = "\x83";
constexpr std::string_view GLYPH_SLIDER_RIGHT = "\x84";
constexpr std::string_view GLYPH_SLIDER_CELL = "\x85";
constexpr std::string_view GLYPH_SLIDER_KNOB = "\x86";
constexpr std::string_view GLYPH_MORE_ITEMS = "+";

constexpr int NO_ITEM = -1;
constexpr int CURSOR_UNTOUCHED = -1;

struct newmenu {
    std::string title = {};
    std::string subtitle = {};
    std::string shown_subtitle = {};    // broken into lines, and cut, to fit the screen
    std::span<newmenu_item> items = {}; // the blocking caller's, or those below
    std::vector<newmenu_item> owned_items = {};
    MenuCallback callback = {};
    int citem = 0;
    std::string filename = {};
    bool tiny_mode = false;
    bool tabs_flag = false;
    bool reorder = false;

    WindowId wind = {};
    int result = MENU_ABORTED;

    ScreenMetrics laid_out_for = {};
    int x = 0; // the box on the screen
    int y = 0;
    int w = 0;
    int h = 0;
    int scroll_offset = 0;   // the first item shown
    int max_displayable = 0; // the number of items shown
    bool all_text = false;   // no item can be current

    int nitems() const { return static_cast<int>(items.size()); }
    int last_shown() const { return scroll_offset + max_displayable - 1; }
    int max_scroll_offset() const { return nitems() - max_displayable; }
    bool is_scroll_box() const { return max_scroll_offset() > 0; }
    newmenu_item* current() const { return citem != NO_ITEM ? &items[citem] : nullptr; }
};

// A scrolling menu keeps this many items in view on either side of the current one.
constexpr int SCROLL_MARGIN = 4;

// menu_layout.cpp
void newmenu_create_structure(newmenu& menu);
const gr_font* menu_title_font();
const gr_font* menu_item_font(const newmenu& menu);
const gr_font* menu_highlight_font(const newmenu& menu);
int menu_marker_x();
int menu_item_drawn_y(const newmenu& menu, int index); // in the current font
const std::string& update_slider_bar(newmenu_item& slider);

// menu_draw.cpp
void newmenu_draw(newmenu& menu);

// menu_actions.cpp
int menu_notify(newmenu& menu, event_type type);
void menu_close(newmenu& menu, int result);
void menu_choose(newmenu& menu);
void menu_abort_or_cancel_edit(newmenu& menu);
void menu_set_current(newmenu& menu, int index);
void menu_bring_current_into_view(newmenu& menu);
bool menu_select_radio(newmenu& menu, int index); // whether another button went off
void menu_start_editing(newmenu_item& item);
void menu_clamp_value(newmenu_item& item);

// menu_keys.cpp and menu_mouse.cpp; both tell whether they used the event.
bool newmenu_key_command(newmenu& menu, int keycode);
bool newmenu_mouse(newmenu& menu, int button, bool pressed);
