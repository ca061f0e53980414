// All that a test needs to work menus and list boxes: a screen without a display, a private file tree that holds the
// menu pictures, and scripted input. Windows that are still open at the end are closed.
#pragma once

#include "support/scripted_input.h"
#include "support/temp_folder.h"
#include "support/test_screen.h"

class MenuScreen {
public:
    explicit MenuScreen(int w = 640, int h = 480);
    ~MenuScreen();

    // Writes a plain 320 x 200 picture with the test palette.
    void add_picture(std::string_view filename, int color = TEST_BLUE) const;

    TempFileTree files;
    TestScreen screen;
    ScriptedInput input;
};
