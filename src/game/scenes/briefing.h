// The briefings before the levels and the ending after the last: pictures on which a script is typed, page by page.
// Both calls return when the reader is through or has pressed Esc. docs/formats.md describes the script language.
#pragma once

#include <string_view>

// Level 1 begins with the mission's introduction. Without the script, or a screen for the level, nothing is shown.
void do_briefing_screens(std::string_view filename, int level);

void do_end_briefing_screens(std::string_view filename);
