// The record of an open binding screen, and its drawing. For binding_screen.cpp only.
#pragma once

#include "engine/platform/joy.h"
#include "engine/platform/window.h"
#include "game/controls/bindings.h"

#include <string>

struct kc_menu {
    binding_table table = TABLE_KEYBOARD;
    std::string title = {};
    WindowId wind = {};
    int citem = 0;
    bool changing = false;    // waiting for the input to bind to the current row
    int question_fade = 0;    // how far the waiting box has come in its pulse
    bool mouse_state = false; // the left button is held
    std::array<int, JOY_MAX_AXES> old_joy_axis{};

    std::span<kc_item> items() const { return kc_rows(table); }
    kc_item& current() const { return items()[citem]; }
};

void kconfig_draw(kc_menu& menu);

bool pointer_is_on_box(const kc_menu& menu, const kc_item& row);
