// The items that menus are made of, and a constructor for each kind.
// An item owns its text: the menu edits it in place, and a callback may rewrite it at any time.
#pragma once

#include <string>
#include <string_view>

enum newmenu_item_type {
    NM_TYPE_MENU,  // an entry to choose
    NM_TYPE_INPUT, // a text field
    NM_TYPE_CHECK,
    NM_TYPE_RADIO,
    NM_TYPE_TEXT, // never the current item
    NM_TYPE_NUMBER,
    NM_TYPE_INPUT_MENU, // an entry that becomes a text field when chosen
    NM_TYPE_SLIDER,
};

struct newmenu_item {
    newmenu_item_type type = NM_TYPE_TEXT;
    std::string text = {}; // the label, or what a text field holds

    // Check box and radio button: 0 or 1. Number and slider: the value.
    // Text field: the cursor, or -1 while untouched, when typing replaces the whole text.
    int value = 0;
    int min_value = 0;
    int max_value = 0;

    int group = 0; // one radio button of each group is on

    int text_len = 0;               // the most characters that can be typed into a text field
    std::string allowed_chars = {}; // pairs of lowest and highest character; empty allows all
    bool label_only = false;        // an entry that becomes a text field: its text is a label, cleared for typing

    // The rest belongs to the menu. Positions are pixels in the menu's window.
    bool editing = false; // NM_TYPE_INPUT_MENU only
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    std::string saved_text = {}; // text field: what a cancelled edit restores; slider: its bar
};

// The characters of the names that become file names.
constexpr std::string_view FILE_NAME_CHARS = "azAZ09__--";

newmenu_item nm_item_text(std::string_view text = {});

// The value is the caller's own; in a reorder menu it moves with the label.
newmenu_item nm_item_menu(std::string_view label, int value = 0);

newmenu_item nm_item_check(std::string_view label, bool on);
newmenu_item nm_item_radio(std::string_view label, bool on, int group = 0);
newmenu_item nm_item_number(std::string_view label, int value, int min_value, int max_value);
newmenu_item nm_item_slider(std::string_view label, int value, int min_value, int max_value);
newmenu_item nm_item_input(std::string_view text, int text_len, std::string_view allowed_chars = {});
newmenu_item nm_item_input_menu(std::string_view text, int text_len);
