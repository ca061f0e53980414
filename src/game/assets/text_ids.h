// The entries of the text table that the program uses, shared with the data generator.
// Only a text whose comment lists a conversion (%d, %s) takes arguments; "+ n" marks the first of a run.
#pragma once

enum text_id : int {
    // Main menu
    TXT_NEW_GAME = 0,
    TXT_HIGH_SCORES = 1,
    TXT_QUIT = 2,
    TXT_COPYRIGHT = 11,
    TXT_LOAD_GAME = 323,
    TXT_MULTIPLAYER_MENU_ENTRY = 324,
    TXT_OPTIONS_MENU_ENTRY = 325,
    TXT_CHANGE_PILOT = 326,
    TXT_WATCH_DEMO = 327,
    TXT_CREDITS = 328,
    TXT_CLOSING_PICTURE = 329,

    // Boxes and their buttons
    TXT_YES = 32,
    TXT_NO = 33,
    TXT_OK = 34,
    TXT_WARNING = 44,
    TXT_ERROR = 179,
    TXT_SORRY = 212,
    TXT_CONTINUE = 361,
    TXT_GRAPHICS_START_FAILED = 9, // %d: the result code
    TXT_CANNOT_OPEN_FILE = 45,     // the quoted file name follows
    TXT_EMPTY = 67,                // an unused save slot or score row
    TXT_LOADING = 425,
    TXT_READING_SETTINGS = 582,

    // Pilots
    TXT_NEW_PILOT = 31,
    TXT_DELETE_PILOT = 40, // the name follows
    TXT_COULD_NOT = 42,    // TXT_DELETE_PILOT or TXT_DELETE_DEMO follows
    TXT_PILOT_FILE_TOO_OLD = 180,
    TXT_SELECT_PILOT = 421,
    TXT_ENTER_PILOT_NAME = 422,
    TXT_PILOT = 423,
    TXT_NAME_IN_USE = 424,
    TXT_PILOT_WRITE_FAILED = 501,

    // Starting a game
    TXT_DIFFICULTY_1 = 312, // + difficulty 0 to 4
    TXT_DIFFICULTY_2 = 313,
    TXT_DIFFICULTY_3 = 314,
    TXT_DIFFICULTY_4 = 315,
    TXT_DIFFICULTY_5 = 316,
    TXT_DIFFICULTY_TITLE = 331,
    TXT_HIGHEST_START_LEVEL = 342, // the number follows
    TXT_START_LEVEL_TITLE = 343,
    TXT_INVALID_START_LEVEL = 345,
    TXT_MISSION_LOAD_FAILED = 534,

    // Options and bindings
    TXT_CONTROLS_TITLE = 151,
    TXT_OPTIONS = 208,
    TXT_EFFECTS_VOLUME = 349,
    TXT_SWAP_STEREO = 351,
    TXT_BRIGHTNESS = 352,
    TXT_CONTROLS_MENU_ENTRY = 353,
    TXT_AXIS_PITCH = 399,
    TXT_AXIS_TURN = 400,
    TXT_AXIS_SLIDE_LEFT_RIGHT = 401,
    TXT_AXIS_SLIDE_UP_DOWN = 402,
    TXT_AXIS_BANK = 403,
    TXT_AXIS_THROTTLE = 404,
    TXT_PRESS_KEY = 451,
    TXT_PRESS_JOYSTICK_BUTTON = 452,
    TXT_PRESS_MOUSE_BUTTON = 453,
    TXT_MOVE_JOYSTICK_AXIS = 454,
    TXT_MOVE_MOUSE_AXIS = 455,
    TXT_BUTTONS = 460,
    TXT_AXES = 461,
    TXT_AXIS = 462,
    TXT_INVERT = 463,

    // Key help, and questions during play
    TXT_HELP_ABANDON = 90,
    TXT_HELP_OPTIONS = 91,
    TXT_HELP_RECORD_DEMO = 94,
    TXT_HELP_PAUSE = 95,
    TXT_HELP_SCREENSHOT = 97,
    TXT_HELP_PRIMARY_WEAPONS = 98,
    TXT_HELP_SECONDARY_WEAPONS = 99,
    TXT_HELP_TITLE = 101,
    TXT_STOP_AUTO_DEMO = 102,
    TXT_ABANDON_GAME = 103,

    // Keys and doors
    TXT_BLUE = 12,
    TXT_RED = 13,
    TXT_GOLD = 14,
    TXT_KEY_NEEDED = 15, // follows a colour
    TXT_KEY_TAKEN = 16,  // follows a colour
    TXT_DOOR_LOCKED = 132,

    // Pickups
    TXT_EXTRA_LIFE = 10,
    TXT_RAISED_TO = 17, // between a quantity and a number
    TXT_ENERGY = 18,
    TXT_SHIELD = 19,
    TXT_LASER = 20,
    TXT_AT_MAXIMUM = 21, // %s: the quantity
    TXT_QUAD_LASERS = 22,
    TXT_ALREADY_CARRYING = 23, // a count or an item follows
    TXT_VULCAN_AMMO = 24,
    TXT_VULCAN_ROUNDS = 25,
    TXT_ALREADY_IN_STATE = 26, // TXT_CLOAKED or TXT_INVULNERABLE follows
    TXT_CLOAKED = 27,
    TXT_CLOAK_TAKEN = 28,
    TXT_INVULNERABLE = 29,
    TXT_INVULNERABILITY = 30,
    TXT_PRIMARY_ALREADY_OWNED = 131, // the weapon's name follows
    TXT_HOSTAGE_RESCUED = 445,

    // Weapons
    TXT_PRIMARY_NAME = 104,       // + primary index 0 to 4
    TXT_SECONDARY_NAME = 109,     // + secondary index 0 to 4
    TXT_PRIMARY_SHORT_NAME = 114, // + primary index 0 to 4
    TXT_SPREADFIRE_SHORT_NAME = 116,
    TXT_SECONDARY_SHORT_NAME = 119, // + secondary index 0 to 4; for the weapon box
    TXT_SECONDARY_HUD_NAME = 521,   // + secondary index 0 to 4; for the full-screen HUD
    TXT_WEAPON_SELECTED = 124,      // follows the weapon's name
    TXT_PRIMARY_NOT_OWNED = 125,    // the weapon's name follows
    TXT_PRIMARY_NO_AMMO = 126,      // the weapon's name follows
    TXT_SECONDARY_NONE_LEFT = 127,  // the weapon's name follows
    TXT_PLURAL_SUFFIX = 129,
    TXT_NO_USABLE_PRIMARY = 130,
    TXT_WEAPON_NOT_IN_EDITION = 419, // follows the weapon's name

    // HUD and cockpit
    TXT_EXIT_SEQUENCE = 43,
    TXT_SCORE = 52,
    TXT_CRUISE = 183,
    TXT_SAVING_SCREENSHOT = 184, // the quoted file name follows
    TXT_KILLS = 193,
    TXT_HOMING_LOCK = 306,
    TXT_DEATHS = 307,
    TXT_LIVES = 308,
    TXT_LASER_LEVEL = 309,
    TXT_QUAD = 310,
    TXT_REAR_VIEW = 311,
    TXT_REACTOR_INVULNERABLE_FOR = 554, // the time follows

    // Death
    TXT_GAME_OVER = 420,
    TXT_PRESS_ANY_KEY = 444,
    TXT_DIED_IN_MINE = 495,
    TXT_SHIP_LOST = 502,
    TXT_SHIP_AND_HOSTAGE_LOST = 503,
    TXT_SHIP_AND_HOSTAGES_LOST = 504, // %d: the hostages aboard

    // Cheats
    TXT_CHEATS_ENABLED = 185,
    TXT_CHEAT_WEAPONS = 413,
    TXT_CHEAT_KEYS = 414,
    TXT_CLOAK = 415,
    TXT_CHEAT_SHIELDS = 416,
    TXT_ON = 417,
    TXT_OFF = 418,
    TXT_WARP_TO_LEVEL = 511,
    TXT_CHEATER = 516,

    // Automap
    TXT_AUTOMAP = 374,
    TXT_AUTOMAP_HELP_TURN = 375,
    TXT_AUTOMAP_HELP_MOVE = 376,

    // End of a level
    TXT_LEVEL = 377,
    TXT_FULL_RESCUE_BONUS = 426,
    TXT_SHIELD_BONUS = 427,
    TXT_ENERGY_BONUS = 428,
    TXT_HOSTAGE_BONUS = 429,
    TXT_SKILL_BONUS = 430,
    TXT_TOTAL_BONUS = 431,
    TXT_TOTAL_SCORE = 432,
    TXT_SECRET_LEVEL = 433,
    TXT_LEVEL_COMPLETE = 434, // follows the level's number
    TXT_MINE_DESTROYED = 435, // follows the level's name
    TXT_SHIP_BONUS = 496,
    TXT_SECRET_EXIT_FOUND = 547,

    // High scores
    TXT_ENTER_SAYING = 46,
    TXT_HIGH_SCORE = 47,
    TXT_PLACE_REACHED = 48, // the ordinal follows
    TXT_FIRST_PLACE = 49,
    TXT_SCORE_TABLE_TITLE = 50,
    TXT_COLUMN_NAME = 51,
    TXT_COLUMN_DIFFICULTY = 53,
    TXT_COLUMN_LEVELS = 54,
    TXT_COLUMN_TIME = 55,
    TXT_DEFAULT_SAYING = 56,
    TXT_ORDINAL = 57, // + place 0 to 9
    TXT_RESET_SCORES_HINT = 437,
    TXT_RESET_SCORES_QUESTION = 438,

    // Demos
    TXT_NO_DEMOS = 35,
    TXT_RECORD_HINT_START = 36,
    TXT_RECORD_HINT_END = 37,
    TXT_DELETE_DEMO = 41, // the file name follows
    TXT_DEMO_PLAYING = 181,
    TXT_DEMO_RECORDING = 182,
    TXT_SELECT_DEMO = 330,
    TXT_CANNOT_PLAY_DEMO = 362, // a reason follows
    TXT_DEMO_DAMAGED = 363,
    TXT_DEMO_TOO_OLD = 364,
    TXT_DEMO_LEVEL_MISSING = 369,
    TXT_DEMO_OLD_OR_DAMAGED = 370,
    TXT_DEMO_READ_FAILED = 371,
    TXT_NAME_DEMO = 372,
    TXT_BAD_DEMO_NAME = 373,
    TXT_DONE = 514,
    TXT_DEMO_MISSION_MISSING = 526, // %s: the mission's file name
    TXT_DEMO_WRITE_FAILED = 553,

    // Multiplayer: kills and events
    TXT_KILLED = 68,  // between the killer and the victim
    TXT_SUICIDE = 69, // follows a callsign
    TXT_YOU = 70,
    TXT_YOURSELF = 71,
    TXT_PLAYER_DESTROYED_REACTOR = 77, // follows a callsign
    TXT_REACTOR_DESTROYED = 78,
    TXT_PLAYER_ESCAPED = 79,           // follows a callsign
    TXT_PLAYER_FOUND_SECRET_EXIT = 80, // follows a callsign
    TXT_PLAYER_LEFT = 81,              // follows a callsign
    TXT_YOU_DESTROYED_REACTOR = 84,
    TXT_PLAYER_JOINING = 196,   // follows a callsign
    TXT_PLAYER_REJOINING = 197, // follows a callsign
    TXT_YOU_WERE_KILLED_BY = 439,
    TXT_WAS_KILLED_BY = 440, // follows a callsign
    TXT_THE_REACTOR = 441,   // as a killer
    TXT_A_ROBOT = 549,       // as a killer
    TXT_KILL_MATRIX_TITLE = 498,
    TXT_CONSISTENCY_ERROR = 551,

    // Multiplayer: chat
    TXT_MACRO_EMPTY = 72,
    TXT_SENDING = 73,
    TXT_SAYS = 74,
    TXT_MESSAGE_SENT_TO = 86,
    TXT_NOBODY = 87,
    TXT_TEAM = 219,
    TXT_DEFAULT_MACRO = 541, // + macro 0 to 3
    TXT_MESSAGE_PROMPT = 613,
    TXT_MACRO_PROMPT = 614,

    // Multiplayer: hosting
    TXT_MULTIPLAYER_TITLE = 360,
    TXT_SELECT_MULTIPLAYER_MISSION = 533,
    TXT_GAME_NAME_SUFFIX = 200, // follows the host's callsign
    TXT_GAME_NAME = 201,
    TXT_HOST_START_LEVEL = 202,
    TXT_MODE_ANARCHY = 204,
    TXT_MODE_TEAM_ANARCHY = 205,
    TXT_MODE_ROBO_ANARCHY = 206,
    TXT_MODE_COOPERATIVE = 207,
    TXT_CLOSED_GAME = 209,
    TXT_HOST_SETUP_TITLE = 210,
    TXT_LEVEL_NOT_IN_MISSION = 211,
    TXT_DIFFICULTY = 267,
    TXT_SHOW_ALL_ON_AUTOMAP = 548,
    TXT_REACTOR_LIFE = 556,
    TXT_MINUTES = 557,
    TXT_TOO_MANY_PLAYERS_START = 198, // the limit follows
    TXT_TOO_MANY_PLAYERS_END = 199,
    TXT_SELECT_PLAYERS_START = 222, // the limit follows
    TXT_SELECT_PLAYERS_END = 223,
    TXT_SELECT_TEAMS = 220,
    TXT_ACCEPT_TEAMS = 271,
    TXT_FORCE_LEVEL_START = 530,
    TXT_END_NETGAME_QUESTION = 531,

    // Multiplayer: joining
    TXT_REFUSED_CLOSED = 186, // + the reason 0 to 6
    TXT_REFUSED_FULL = 187,
    TXT_REFUSED_LEVEL_ENDING = 188,
    TXT_REFUSED_NOT_CHOSEN = 189,
    TXT_REFUSED_CALLED_OFF = 190,
    TXT_REFUSED_OTHER = 191,
    TXT_REFUSED_WRONG_LEVEL = 192,
    TXT_WAITING_TITLE = 214,
    TXT_LEVEL_MISMATCH = 218,
    TXT_WAITING_FOR_OTHERS = 231,
    TXT_WAITING_FOR_HOST_START = 232, // the host's callsign follows
    TXT_WAITING_FOR_HOST_END = 233,
    TXT_NO_GAME_CHOSEN = 235,
    TXT_GAME_BETWEEN_LEVELS = 236,
    TXT_GAME_FULL = 238,
    TXT_GAME_IN_PROGRESS = 239,
    TXT_OBJECTS_INCOMPLETE = 513,
    TXT_NETGAME_MISSION_MISSING = 532,
};
