/*
 * Builds three lists of keys as plain text and hands them to the same tiny menu. show_key_list
 * turns every string into one menu row, in the order given. The rows are descriptions and nothing
 * more: no key is handled here, so a key that changes in its handler needs its row changed here by
 * hand.
 */
#include "game/flow/help_screens.h"

#include "game/assets/text.h"
#include "game/ui/newmenu.h"

namespace {

// A tab separates a key from what it does.
void show_key_list(std::string_view subtitle, std::initializer_list<std::string_view> lines)
{
    // The braces in the caller make a temporary list that lasts until this call returns, so the
    // rows are built from it at once.
    std::vector<newmenu_item> items;
    for (const std::string_view line : lines)
        items.push_back(nm_item_text(line));
    // The menu stays open after this function has returned, so it is given the vector itself; a
    // reference to the local one would dangle.
    newmenu_dotiny(NO_TITLE, subtitle, std::move(items), false);
}

} // namespace

void show_help()
{
    // Rows that come from game_text follow the text table, while the literal ones are fixed in the
    // code. A literal row needs its tab, or it would have no second column.
    show_key_list(game_text(TXT_HELP_TITLE), {
                                                 game_text(TXT_HELP_ABANDON),
                                                 "SHIFT-ESC\t  SHOW GAME LOG",
                                                 "F1\t  THIS SCREEN",
                                                 game_text(TXT_HELP_OPTIONS),
                                                 "Alt-F2/F3\t  SAVE/LOAD GAME",
                                                 "Alt-F1\t  Fast Save",
                                                 "F3\t  SWITCH COCKPIT MODES",
                                                 game_text(TXT_HELP_RECORD_DEMO),
                                                 "ALT-F7\t  SWITCH HUD MODES",
                                                 game_text(TXT_HELP_PAUSE),
                                                 game_text(TXT_HELP_SCREENSHOT),
                                                 game_text(TXT_HELP_PRIMARY_WEAPONS),
                                                 game_text(TXT_HELP_SECONDARY_WEAPONS),
                                                 "Alt-Shift-F9\t  Eject Audio CD",
                                                 "Alt-Shift-F10\t  Play/Pause Jukebox/Audio CD",
                                                 "Alt-Shift-F11/F12\t  Previous/Next Song",
                                             });
}

void show_netgame_help()
{
    // The empty string makes a blank row that sets the chat commands apart, and their heading has
    // no tab because it names no key. The range given for the handicap is text too; nothing here
    // enforces it.
    show_key_list(game_text(TXT_HELP_TITLE), {
                                                 "F1\t  THIS SCREEN",
                                                 "Alt-F2/F3\t  SAVE/LOAD COOP GAME",
                                                 "ALT-F4\t  SHOW PLAYER NAMES ON HUD",
                                                 "F6\t  TOGGLE CONNECTION STATS",
                                                 "F7\t  TOGGLE KILL LIST",
                                                 "F8\t  SEND MESSAGE",
                                                 "(SHIFT-)F9 to F12\t  (DEFINE)SEND MACRO",
                                                 "PAUSE\t  SHOW NETGAME INFORMATION",
                                                 "",
                                                 "MULTIPLAYER MESSAGE COMMANDS:",
                                                 "(*): TEXT\t  SEND TEXT TO PLAYER/TEAM (*)",
                                                 "/Handicap: (*)\t  SET YOUR STARTING SHIELDS TO (*) [10-100]",
                                                 "/move: (*)\t  MOVE PLAYER (*) TO OTHER TEAM (Host-only)",
                                                 "/kick: (*)\t  KICK PLAYER (*) FROM GAME (Host-only)",
                                                 "/KillReactor\t  BLOW UP THE MINE (Host-only)",
                                             });
}

void show_newdemo_help()
{
    // The title is a literal, unlike the other two lists, which share TXT_HELP_TITLE.
    // TXT_HELP_OPTIONS appears in show_help as well, so a change to that text shows up on both
    // screens.
    show_key_list("DEMO PLAYBACK CONTROLS", {
                                                "ESC\t  QUIT DEMO PLAYBACK",
                                                "F1\t  THIS SCREEN",
                                                game_text(TXT_HELP_OPTIONS),
                                                "F3\t  SWITCH COCKPIT MODES",
                                                "F4\t  TOGGLE PERCENTAGE DISPLAY",
                                                "UP\t  PLAY",
                                                "DOWN\t  PAUSE",
                                                "RIGHT\t  ONE FRAME FORWARD",
                                                "LEFT\t  ONE FRAME BACKWARD",
                                                "SHIFT-RIGHT\t  FAST FORWARD",
                                                "SHIFT-LEFT\t  FAST BACKWARD",
                                                "CTRL-RIGHT\t  JUMP TO END",
                                                "CTRL-LEFT\t  JUMP TO START",
                                            });
}
