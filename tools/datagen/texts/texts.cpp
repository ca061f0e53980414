/*
 * Holds the wording of the game's texts and lays it out as one list ordered by text number. Each
 * row of WORDING gives a first number and the texts that start there; the rows are grouped by
 * where a player meets them, and their order has no effect on the result. add_text_table copies
 * them into their places and stops with an exception if two rows claim the same number or a run
 * leaves the table. Only a list that passed these checks is written out and added to the game's
 * data.
 */
#include "datagen/texts/texts.h"

#include "datagen/formats/text_writer.h"
#include "game/assets/text.h"

#include <array>
#include <stdexcept>

namespace datagen {
namespace {

// Several texts fill consecutive entries. The comments show how the game puts the pieces together.
struct Wording {
    // The number of the first text; the others take the numbers after it. TXT_ORDINAL has ten
    // texts, so "first" lands on TXT_ORDINAL itself and "tenth" on TXT_ORDINAL + 9. The numbers of
    // a run must therefore follow one another in text_id, in the order of the words here. Putting
    // a new id into the middle of such a run would shift the later words onto the wrong entries.
    text_id first;
    // Views of string literals, which last as long as the program; a text made at run time would
    // have to outlive WORDING. Some texts are formats or parts of a sentence, so a new wording
    // should keep what the old one carried: the %d in TXT_SHIP_AND_HOSTAGES_LOST, the %s in
    // TXT_AT_MAXIMUM, the tab that ends TXT_SHIELD_BONUS, the line break that ends
    // TXT_DEMO_READ_FAILED. Pieces that are joined, such as "You finished" and "third", have no
    // space at their ends.
    std::vector<std::string_view> texts;

    // Not explicit, so that a row can be a plain braced list. Each literal arrives as a pointer to
    // its characters and becomes a view that ends at the terminating zero. The braces around the
    // pack choose the vector's constructor for a list of elements, so five texts make five
    // elements; round brackets would take two texts for the beginning and end of a range. A row
    // with an id and no text compiles as well, and fills nothing.
    Wording(text_id id, auto... run) : first(id), texts{run...} {}
};

// Nothing wraps a message box, and a line of one holds about 36 characters.
const auto WORDING = std::to_array<Wording>({
    // Main menu
    {TXT_NEW_GAME, "New game"},
    {TXT_LOAD_GAME, "Load game"},
    {TXT_MULTIPLAYER_MENU_ENTRY, "Multiplayer"},
    {TXT_OPTIONS_MENU_ENTRY, "Options"},
    {TXT_CHANGE_PILOT, "Pilots"},
    {TXT_WATCH_DEMO, "Demos"},
    {TXT_HIGH_SCORES, "High scores"},
    {TXT_CLOSING_PICTURE, "About Keldran"},
    {TXT_CREDITS, "Credits"},
    {TXT_QUIT, "Quit"},
    {TXT_COPYRIGHT, "Made by the Keldran developers"},

    // Boxes and their buttons
    {TXT_YES, "Yes"},
    {TXT_NO, "No"},
    {TXT_OK, "OK"},
    {TXT_WARNING, "Warning"},
    {TXT_ERROR, "Error"},
    {TXT_SORRY, "Sorry"},
    {TXT_CONTINUE, "Continue"},
    {TXT_GRAPHICS_START_FAILED, "The graphics system could not be started (code %d)."},
    {TXT_CANNOT_OPEN_FILE, "This file could not be opened:"},
    {TXT_EMPTY, "- empty -"},
    {TXT_LOADING, "Entering the mine..."},
    {TXT_READING_SETTINGS, "Reading the settings..."},

    // Pilots
    {TXT_NEW_PILOT, "< New pilot >"},
    {TXT_DELETE_PILOT, "Delete pilot"},
    {TXT_COULD_NOT, "Failed:"}, // Failed: Delete pilot ada
    {TXT_PILOT_FILE_TOO_OLD, "This pilot's file is from a version\nthat is too old to be read."},
    {TXT_SELECT_PILOT, "Choose your pilot\n<Ctrl-D> deletes"},
    {TXT_ENTER_PILOT_NAME, "Pilot, enter your callsign:"},
    {TXT_PILOT, "Pilot"},
    {TXT_NAME_IN_USE, "already exists."}, // Pilot 'ada' already exists.
    {TXT_PILOT_WRITE_FAILED, "The pilot's file could not be saved."},

    // Starting a game
    {TXT_DIFFICULTY_1, "Cadet", "Regular", "Veteran", "Elite", "Legend"},
    {TXT_DIFFICULTY_TITLE, "Choose the difficulty"},
    {TXT_HIGHEST_START_LEVEL, "You may start on levels 1 to"},
    {TXT_START_LEVEL_TITLE, "Starting level"},
    {TXT_INVALID_START_LEVEL, "You cannot start on that level."},
    {TXT_MISSION_LOAD_FAILED, "The mission could not be loaded."},

    // Options and bindings
    {TXT_CONTROLS_TITLE, "Controls"},
    {TXT_OPTIONS, "Options"},
    {TXT_EFFECTS_VOLUME, "Effects volume"},
    {TXT_SWAP_STEREO, "Swap left and right"},
    {TXT_BRIGHTNESS, "Brightness"},
    {TXT_CONTROLS_MENU_ENTRY, "Controls..."},
    {TXT_AXIS_PITCH, "Pitch"},
    {TXT_AXIS_TURN, "Turn"},
    {TXT_AXIS_SLIDE_LEFT_RIGHT, "Slide left/right"},
    {TXT_AXIS_SLIDE_UP_DOWN, "Slide up/down"},
    {TXT_AXIS_BANK, "Bank"},
    {TXT_AXIS_THROTTLE, "Throttle"},
    {TXT_PRESS_KEY, "Press the new key"},
    {TXT_PRESS_JOYSTICK_BUTTON, "Press the new joystick button"},
    {TXT_PRESS_MOUSE_BUTTON, "Press the new mouse button"},
    {TXT_MOVE_JOYSTICK_AXIS, "Move the joystick along the new axis"},
    {TXT_MOVE_MOUSE_AXIS, "Move the mouse along the new axis"},
    {TXT_BUTTONS, "Buttons"},
    {TXT_AXES, "Axes"},
    {TXT_AXIS, "Axis"},
    {TXT_INVERT, "Invert"},

    // Key help, in capitals like the rows around it, and questions during play
    {TXT_HELP_TITLE, "Keys"},
    {TXT_HELP_ABANDON, "ESC\t  ABANDON THE GAME"},
    {TXT_HELP_OPTIONS, "F2\t  OPTIONS"},
    {TXT_HELP_RECORD_DEMO, "F5\t  START/STOP RECORDING A DEMO"},
    {TXT_HELP_PAUSE, "PAUSE\t  PAUSE THE GAME"},
    {TXT_HELP_SCREENSHOT, "PRINT SCREEN\t  SAVE A SCREENSHOT"},
    {TXT_HELP_PRIMARY_WEAPONS, "1 TO 5\t  CHOOSE A PRIMARY WEAPON"},
    {TXT_HELP_SECONDARY_WEAPONS, "6 TO 0\t  CHOOSE A SECONDARY WEAPON"},
    {TXT_STOP_AUTO_DEMO, "Stop playing demos?"},
    {TXT_ABANDON_GAME, "Abandon this game?"},

    // Keys and doors
    {TXT_BLUE, "Blue"},
    {TXT_RED, "Red"},
    {TXT_GOLD, "Gold"},
    {TXT_KEY_NEEDED, "key required"},
    {TXT_KEY_TAKEN, "key acquired"},
    {TXT_DOOR_LOCKED, "This door is sealed"},

    // Pickups
    {TXT_EXTRA_LIFE, "Spare ship gained!"},
    {TXT_ENERGY, "Energy"},
    {TXT_SHIELD, "Shield"},
    {TXT_LASER, "Laser"},
    {TXT_RAISED_TO, "raised to"}, // Shield raised to 118
    {TXT_AT_MAXIMUM, "%s is already at maximum"},
    {TXT_QUAD_LASERS, "Quad Lasers"},
    {TXT_ALREADY_CARRYING, "You already carry"}, // You already carry 10000 Vulcan rounds!
    {TXT_VULCAN_AMMO, "Vulcan ammunition"},
    {TXT_VULCAN_ROUNDS, "Vulcan rounds"},
    {TXT_ALREADY_IN_STATE, "Your ship is already"},
    {TXT_CLOAKED, "CLOAKED"}, // these two also stand alone on the HUD
    {TXT_INVULNERABLE, "INVULNERABLE"},
    {TXT_CLOAK_TAKEN, "Cloak engaged"},
    {TXT_INVULNERABILITY, "Invulnerability"},
    {TXT_PRIMARY_ALREADY_OWNED, "You already have the"},
    {TXT_HOSTAGE_RESCUED, "Hostage safely aboard!"},

    // Weapons
    {TXT_PRIMARY_NAME, "Laser Cannon", "Vulcan Cannon", "Spreadfire Cannon", "Plasma Cannon", "Fusion Cannon"},
    {TXT_SECONDARY_NAME, "Concussion Missile", "Homing Missile", "Proximity Bomb", "Smart Missile", "Mega Missile"},
    {TXT_PRIMARY_SHORT_NAME, "Laser", "Vulcan", "Spread", "Plasma", "Fusion"},
    {TXT_SECONDARY_SHORT_NAME, "Conc.\nmissile", "Homing\nmissile", "Prox.\nbomb", "Smart\nmissile", "Mega\nmissile"},
    {TXT_SECONDARY_HUD_NAME, "Concussion", "Homing", "Proximity", "Smart", "Mega"},
    {TXT_WEAPON_SELECTED, "selected"},
    {TXT_PRIMARY_NOT_OWNED, "You have not found the"},
    {TXT_PRIMARY_NO_AMMO, "No ammunition for the"},
    {TXT_SECONDARY_NONE_LEFT, "You have no"}, // You have no Smart Missiles
    {TXT_PLURAL_SUFFIX, "s"},
    {TXT_NO_USABLE_PRIMARY, "No primary weapon can fire!"},
    {TXT_WEAPON_NOT_IN_EDITION, "is not part of this edition"},

    // HUD and cockpit
    {TXT_EXIT_SEQUENCE, "Autopilot engaged: leaving the mine"},
    {TXT_SCORE, "Score"},
    {TXT_CRUISE, "Cruise"},
    {TXT_SAVING_SCREENSHOT, "Saving screenshot"},
    {TXT_KILLS, "Kills"},
    {TXT_HOMING_LOCK, "MISSILE LOCK"},
    {TXT_DEATHS, "Deaths"},
    {TXT_LIVES, "Ships"},
    {TXT_LASER_LEVEL, "Level"},
    {TXT_QUAD, "Quad"},
    {TXT_REAR_VIEW, "REAR VIEW"},
    {TXT_REACTOR_INVULNERABLE_FOR, "The reactor is shielded for another"},

    // Death
    {TXT_GAME_OVER, "GAME OVER"},
    {TXT_PRESS_ANY_KEY, "Press a key or button to go on"},
    {TXT_DIED_IN_MINE,
     "You did not reach the exit in time.\n\nYour ship and everyone aboard\nwere lost with the mine."},
    {TXT_SHIP_LOST, "Ship destroyed!"},
    {TXT_SHIP_AND_HOSTAGE_LOST, "Ship destroyed, with a hostage aboard!"},
    {TXT_SHIP_AND_HOSTAGES_LOST, "Ship destroyed, with %d hostages aboard!"},

    // Cheats
    {TXT_CHEATS_ENABLED, "Cheats enabled: no more points will be scored"},
    {TXT_CHEAT_WEAPONS, "ARSENAL GRANTED!"}, // also follows "SUPER"
    {TXT_CHEAT_KEYS, "All keys granted!"},
    {TXT_CLOAK, "Cloak"},
    {TXT_CHEAT_SHIELDS, "Shield fully charged!"},
    {TXT_ON, "on"},
    {TXT_OFF, "off"},
    {TXT_WARP_TO_LEVEL, "Warp to which level?"},
    {TXT_CHEATER, "CHEATER!"},

    // Automap
    {TXT_AUTOMAP, "MINE SURVEY"},
    {TXT_AUTOMAP_HELP_TURN, "The steering controls turn the view"},
    {TXT_AUTOMAP_HELP_MOVE, "The thrust and slide controls move it"},

    // End of a level; the tab sends the number to the right edge
    {TXT_LEVEL, "Level"},
    {TXT_SECRET_LEVEL, "Secret level"},
    {TXT_LEVEL_COMPLETE, "complete"},
    {TXT_MINE_DESTROYED, "destroyed"},
    {TXT_SHIELD_BONUS, "Shield bonus\t"},
    {TXT_ENERGY_BONUS, "Energy bonus\t"},
    {TXT_HOSTAGE_BONUS, "Hostage bonus\t"},
    {TXT_SKILL_BONUS, "Skill bonus\t"},
    {TXT_FULL_RESCUE_BONUS, "Everyone rescued\t"},
    {TXT_SHIP_BONUS, "Spare ship bonus\t"},
    {TXT_TOTAL_BONUS, "Total bonus\t"},
    {TXT_TOTAL_SCORE, "Total score\t"},
    {TXT_SECRET_EXIT_FOUND, "You have found a hidden shaft.\n\nIt leads to a secret level!"},

    // High scores
    {TXT_HIGH_SCORE, "High score!"},
    {TXT_FIRST_PLACE, "Nobody has ever flown better!"},
    {TXT_ENTER_SAYING, "Leave a word for your rivals:"},
    {TXT_PLACE_REACHED, "You finished"}, // You finished third!
    {TXT_ORDINAL, "first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth", "tenth"},
    {TXT_SCORE_TABLE_TITLE, "High scores"},
    {TXT_COLUMN_NAME, "Pilot"},
    {TXT_COLUMN_DIFFICULTY, "Skill"},
    {TXT_COLUMN_LEVELS, "Levels"},
    {TXT_COLUMN_TIME, "Time"},
    {TXT_DEFAULT_SAYING, "Find the way out before you need it."},
    {TXT_RESET_SCORES_HINT, "Ctrl-R resets the table"},
    {TXT_RESET_SCORES_QUESTION, "Erase all high scores?"},

    // Demos
    {TXT_NO_DEMOS, "No demos yet."},
    {TXT_RECORD_HINT_START, "Press F5"},
    {TXT_RECORD_HINT_END, "during a game to record one."},
    {TXT_DELETE_DEMO, "Delete demo"},
    {TXT_DEMO_PLAYING, "Playback"},
    {TXT_DONE, "done"}, // Playback (40% done)
    {TXT_DEMO_RECORDING, "Recording"},
    {TXT_SELECT_DEMO, "Choose a demo\n<Ctrl-D> deletes"},
    {TXT_CANNOT_PLAY_DEMO, "Cannot play the demo:"},
    {TXT_DEMO_DAMAGED, "damaged file"},
    {TXT_DEMO_TOO_OLD, "wrong version"},
    {TXT_DEMO_LEVEL_MISSING, "its level is not in the mission."},
    {TXT_DEMO_OLD_OR_DAMAGED, "It may be outdated or damaged."},
    {TXT_DEMO_READ_FAILED, "The demo could not be read.\n"},
    {TXT_NAME_DEMO, "Save the demo as:"},
    {TXT_BAD_DEMO_NAME, "A demo's name may hold only\nletters, digits and underscores."},
    {TXT_DEMO_MISSION_MISSING, "This demo needs the mission\n'%s', which is not installed."},
    {TXT_DEMO_WRITE_FAILED,
     "Writing the demo failed, so it\nmay be damaged. Name it to keep\nit, or press Esc to discard it."},

    // Multiplayer: kills and events
    {TXT_KILLED, "shot down"},
    {TXT_YOU, "YOU"}, // YOU shot down ada! / ada shot down YOU!
    {TXT_YOURSELF, "yourself"},
    {TXT_SUICIDE, "self-destructed!"},
    {TXT_YOU_WERE_KILLED_BY, "You were killed by"},
    {TXT_WAS_KILLED_BY, "was killed by"},
    {TXT_THE_REACTOR, "the reactor"},
    {TXT_A_ROBOT, "a robot"},
    {TXT_PLAYER_DESTROYED_REACTOR, "has destroyed the reactor!"},
    {TXT_REACTOR_DESTROYED, "The reactor has been destroyed!"},
    {TXT_YOU_DESTROYED_REACTOR, "You have destroyed the reactor!"},
    {TXT_PLAYER_ESCAPED, "has escaped from the mine!"},
    {TXT_PLAYER_FOUND_SECRET_EXIT, "has found the secret exit!"},
    {TXT_PLAYER_LEFT, "has left the game."},
    {TXT_PLAYER_JOINING, "is joining the game."},
    {TXT_PLAYER_REJOINING, "is back in the game."},
    {TXT_KILL_MATRIX_TITLE, "BATTLE REPORT"},
    {TXT_CONSISTENCY_ERROR,
     "Your game has fallen out of step\nwith the others. Check your\nconnection and join again."},

    // Multiplayer: chat
    {TXT_MACRO_EMPTY, "That key holds no message"},
    {TXT_SENDING, "Sending"},
    {TXT_SAYS, "says"},
    {TXT_MESSAGE_SENT_TO, "Message sent to"},
    {TXT_NOBODY, "nobody."},
    {TXT_TEAM, "team"},
    {TXT_DEFAULT_MACRO, "You will pay dearly for that!", "Revenge is mine!!", "Man I'm good!", "Its almost too easy!"},
    {TXT_MESSAGE_PROMPT, "Message"},
    {TXT_MACRO_PROMPT, "Macro"},

    // Multiplayer: hosting
    {TXT_MULTIPLAYER_TITLE, "Multiplayer"},
    {TXT_SELECT_MULTIPLAYER_MISSION, "Host a game\n\nChoose the mission"},
    {TXT_HOST_SETUP_TITLE, "Game setup"},
    {TXT_GAME_NAME, "Name of the game:"},
    {TXT_GAME_NAME_SUFFIX, "'s game"},
    {TXT_HOST_START_LEVEL, "Level"},
    {TXT_MODE_ANARCHY, "Anarchy"},
    {TXT_MODE_TEAM_ANARCHY, "Team Anarchy"},
    {TXT_MODE_ROBO_ANARCHY, "Robo Anarchy"},
    {TXT_MODE_COOPERATIVE, "Cooperative"},
    {TXT_CLOSED_GAME, "Closed game"},
    {TXT_LEVEL_NOT_IN_MISSION, "The mission has no such level."},
    {TXT_DIFFICULTY, "Difficulty"},
    {TXT_SHOW_ALL_ON_AUTOMAP, "Show all players on the map"},
    {TXT_REACTOR_LIFE, "Reactor life"},
    {TXT_MINUTES, "min"},
    {TXT_TOO_MANY_PLAYERS_START, "No more than"},
    {TXT_TOO_MANY_PLAYERS_END, "players\ncan take part."},
    {TXT_SELECT_PLAYERS_START, "Select up to"},
    {TXT_SELECT_PLAYERS_END, "players,\nthen press Enter"},
    {TXT_SELECT_TEAMS, "Choose a player to move\nthem to the other team"},
    {TXT_ACCEPT_TEAMS, "Accept these teams"},
    {TXT_FORCE_LEVEL_START, "Start without them"},
    {TXT_END_NETGAME_QUESTION, "If you leave now, the game\nends for everyone.\n\nLeave anyway?"},

    // Multiplayer: joining
    {TXT_REFUSED_CLOSED, "That game is closed\nto new players."},
    {TXT_REFUSED_FULL, "That game has no room\nfor another player."},
    {TXT_REFUSED_LEVEL_ENDING, "The level is just ending.\nTry again in a moment."},
    {TXT_REFUSED_NOT_CHOSEN, "The host did not\nlet you into the game."},
    {TXT_REFUSED_CALLED_OFF, "The host has\ncalled the game off."},
    {TXT_REFUSED_OTHER, "The host turned\nyour request down."},
    {TXT_REFUSED_WRONG_LEVEL, "The host has moved on\nto another level."},
    {TXT_WAITING_TITLE, "Stand by"},
    {TXT_LEVEL_MISMATCH, "Your copy of this level differs\nfrom the host's. You cannot join."},
    {TXT_WAITING_FOR_OTHERS, "Waiting for the others. Esc gives up."},
    {TXT_WAITING_FOR_HOST_START, "Waiting for the signal from"},
    {TXT_WAITING_FOR_HOST_END, "to begin."},
    {TXT_NO_GAME_CHOSEN, "There is no game on that line."},
    {TXT_GAME_BETWEEN_LEVELS, "That game is between levels.\nTry again in a moment."},
    {TXT_GAME_FULL, "That game is full."},
    {TXT_GAME_IN_PROGRESS, "That game is under way\nand cannot be joined."},
    {TXT_OBJECTS_INCOMPLETE, "Part of the level was lost on\nthe way. Please join again."},
    {TXT_NETGAME_MISSION_MISSING, "That game's mission is not\ninstalled here. You cannot join."},
});

} // namespace

// Relies on WORDING, which is built when the program starts because its vectors take memory from
// the heap. It must therefore not be called while another source file's globals are still being
// initialised. Both exceptions below are thrown before data is passed on, so a mistake in the rows
// leaves the game's data as it was.
void add_text_table(GameData& data)
{
    // One empty string for each number in the table. Empty also means that no row has claimed the
    // number yet, which the check below depends on, so nothing may be filled in beforehand.
    // Numbers without a wording stay in the list as empty entries, which keeps the texts after
    // them in their places. Nothing here reports them, so a forgotten text shows up only as an
    // empty one.
    std::vector<std::string> entries(N_TEXT_STRINGS);
    for (const Wording& wording : WORDING) {
        // Starts afresh for each row and counts through its run. For TXT_DIFFICULTY_1 it goes from
        // "Cadet" at the first number to "Legend" four further on, and ends at the number after
        // that, which belongs to some other text.
        int id = wording.first;
        for (const std::string_view text : wording.texts) {
            // The checked access throws std::out_of_range when a run goes past the end of the
            // table, so the plain access below needs no check of its own. A run with one text too
            // many reaches the next number instead. If another row words that number, whichever of
            // the two comes later in WORDING throws, so the row at fault may be the other one. The
            // message gives the number that clashed, not the row. A run that is one text short
            // passes, and leaves its last entry empty.
            if (!entries.at(id).empty())
                throw std::invalid_argument("text " + std::to_string(id) + " is worded twice");
            // Copies the characters, so the entries no longer depend on the views. The step to the
            // next number belongs here, after the check, so that the number tested is the one
            // filled and the one named in the message. Only numbers must be unique, not words:
            // TXT_LEVEL and TXT_HOST_START_LEVEL are both "Level". An empty text would leave its
            // number looking unclaimed, and a second row could then take it without an error.
            entries[id++] = text;
        }
    }
    // Reached only when all rows have found a free place. The writer gets the full list, empty
    // entries included, so an entry's position is its text number. A change to the order or size
    // of text_id therefore needs this table to be made again.
    add_text_file(data, "keldran.tex", write_text_table(entries));
}

} // namespace datagen
