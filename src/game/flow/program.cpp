/*
 * Takes the program from the command line to its exit code. run_program prepares memory, error
 * reporting and files, mounts the main archive, and then goes through start_up, open_main_menu,
 * repeated main loop passes and shut_down. The order matters, because later stages use the text,
 * settings and hooks set up by earlier ones. The engine reaches the game through the hooks filled
 * in connect_engine. Windows drive the main loop, which ends when there is no front window left.
 */
#include "game/flow/program.h"

#include "engine/arch.h"
#include "engine/audio/hooks.h"
#include "engine/graphics/palette.h"
#include "engine/graphics/video.h"
#include "engine/platform/key.h"
#include "engine/platform/messagebox.h"
#include "engine/util/args.h"
#include "engine/util/error.h"
#include "engine/util/files.h"
#include "engine/util/log.h"
#include "engine/util/mem.h"
#include "engine/util/search_path.h"
#include "engine/util/version.h"
#include "game/assets/gamedata.h"
#include "game/assets/gamefont.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/demo/naming.h"
#include "game/flow/command_line_help.h"
#include "game/flow/default_handler.h"
#include "game/flow/game_window.h"
#include "game/persist/pilot.h"
#include "game/persist/pilot_files.h"
#include "game/persist/settings_file.h"
#include "game/ports/hud.h"
#include "game/ports/menus.h"
#include "game/render/texmerge.h"
#include "game/scenes/titles.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/ui/menu_background.h"
#include "game/world/objects/sound_objects.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The failing cases have no break, and so rely on Error not returning. The size is read only after
// a successful mount.
void mount_main_archive()
{
    std::string path;
    switch (mount_checked_archive(MAIN_ARCHIVE_NAME, path, true)) {
    case ArchiveMount::mounted:
        break;
    case ArchiveMount::unreadable:
        Error("The archive %s cannot be read.", path.c_str());
    case ArchiveMount::damaged:
        Error("The archive %s is damaged: its files run past its end.\n./play puts a good copy in place.",
              path.c_str());
    case ArchiveMount::missing:
        Error("Could not find a valid hog file (keldran.hog)\nPossible locations are:\n\tDirectory containing KRX\n"
              "\tIn a subdirectory called 'Data'\nOr use the -hogdir option to specify an alternate location.");
    }

    // The Mac data release is known by the two sizes of its archive, in bytes.
    constexpr std::int64_t MAC_ARCHIVE_SIZE = 3'370'339;
    constexpr std::int64_t MAC_CD_ARCHIVE_SIZE = 7'456'179;
    const std::int64_t size = PHYSFSX_fsize(MAIN_ARCHIVE_NAME);
    // Either size is enough to set the flag; an archive of some other size is taken as not being
    // the Mac release.
    MacHog = size == MAC_ARCHIVE_SIZE || size == MAC_CD_ARCHIVE_SIZE;
}

void show_hud_line(std::string_view text)
{
    HUD_init_message_literal(HUD_MSG_DEFAULT, text);
}

// Gives the engine the functions that it calls back into the game, so that engine code need not
// include game headers. The lambdas look up the text and the game mode when called, not now.
void connect_engine()
{
    gr_hooks = {
        .choose_fonts = gamefont_choose_game_font,
        .stop_time = stop_time,
        .start_time = start_time,
        .hud_message = show_hud_line,
        .screenshot_label = [] { return std::string_view(game_text(TXT_SAVING_SCREENSHOT)); },
        .black_and_white_ships = [] { return is_multiplayer() && Netgame.BlackAndWhiteShips; },
    };
    audio_hooks = {
        .init_sounds = digi_init_sounds,
        .sync_sounds = digi_sync_sounds,
        .stop_time = stop_time,
        .start_time = start_time,
        .hud_message = show_hud_line,
    };
}

void start_graphics()
{
    con_printf(CON_VERBOSE, "Going into graphics mode...\n");
    gr_set_mode(Game_screen_mode);
    con_printf(CON_DEBUG, "Initializing palette system...\n");
    gr_use_palette_table(GAME_PALETTE_FILE);
    con_printf(CON_DEBUG, "Initializing font system...\n");
    gamefont_init();
}

// Leaves the callsign empty, so that the main menu asks, unless the pilot exists and can be read.
void select_named_pilot(std::string_view option)
{
    // The option may come with or without the extension. It is cut to the longest possible file
    // name and then at the first space. Both "ace" and "ace" with the extension give the callsign
    // "ace", and "ace two" does as well.
    std::string file(option.substr(0, CALLSIGN_LEN + PROFILE_EXTENSION.size()));
    file = file.substr(0, file.find(' '));
    if (file.find(PROFILE_EXTENSION) == std::string::npos)
        file += PROFILE_EXTENSION;

    const std::string name = file.substr(0, file.find(PROFILE_EXTENSION));
    // The cut above leaves room for the extension, so a name without one can still be longer than
    // a callsign. Such a name is refused, not shortened further.
    if (name.size() > CALLSIGN_LEN || !PHYSFSX_exists(std::string(pilot_directory()) + file, false))
        return;
    // read_player_file takes no name, so the callsign must be set before the call. If the read
    // fails it is cleared again, which makes the menu ask.
    local_player().callsign = name;
    if (read_player_file() == PilotRead::ok)
        WriteConfigFile();
    else
        local_player().callsign.clear();
}

// Stops at a window that refuses, which would only refuse again.
void close_all_windows()
{
    show_menus();
    for (bool closed = true; closed && window_get_front();) {
        try {
            closed = window_close(window_get_front());
        } catch (const LeaveEvents&) {
            // The exception leaves window_close before it can return a result. It counts as a
            // successful close, so the loop goes on to the next window.
            closed = true;
        }
    }
}

} // namespace

int run_program(std::span<const char* const> command_line)
{
    // Memory and the two message handlers come first, so that trouble in the steps below can be
    // reported. The options in GameArg are looked at only after PHYSFSX_init has been given the
    // command line.
    mem_init();
    error_init(msgbox_error);
    set_warn_func(msgbox_warning);
    PHYSFSX_init(command_line);
    con_init();
    // Without buffering, console output appears at once and is not lost if the program ends
    // abruptly.
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    // Help needs no game data, so it is printed before the archives are checked and mounted.
    if (GameArg.help) {
        print_commandline_help();
        return EXIT_SUCCESS;
    }
    std::printf("\nType %s -help' for a list of command-line options.\n\n",
                command_line.empty() ? "krx" : command_line.front());
    PHYSFSX_listSearchPathContent();
    if (!PHYSFSX_checkSupportedArchiveTypes())
        return EXIT_FAILURE;
    mount_main_archive();

    start_up();
    // This exit comes after the whole of start_up but before a menu opens, and it skips shut_down.
    if (GameArg.norun)
        return EXIT_SUCCESS;
    open_main_menu();
    while (window_get_front())
        run_main_loop_pass();
    shut_down();
    return EXIT_SUCCESS;
}

void start_up()
{
    // The text comes first because the log line and the failure message for arch_init below are
    // taken from it.
    load_text();
    con_printf(CON_NORMAL, "%s  %s %s\n", VERSION_TEXT, __DATE__, __TIME__);
    con_printf(CON_VERBOSE, "%s\n", game_text(TXT_READING_SETTINGS));
    ReadConfigFile();
    PHYSFSX_addArchiveContent();

    // The hooks are filled before the platform and the graphics start, so that they are there for
    // any call made from then on.
    connect_engine();
    arch_init(game_text(TXT_GRAPHICS_START_FAILED));
    start_graphics();
    set_default_handler(standard_handler);
    show_titles();
    set_screen_mode(SCREEN_MENU);

    con_printf(CON_DEBUG, "\nDoing gamedata_init...");
    gamedata_init();
}

void open_main_menu()
{
    con_printf(CON_DEBUG, "\nInitializing texture caching system...");
    texmerge_init(TEXMERGE_CACHE_ENTRIES);
    con_printf(CON_DEBUG, "\nRunning game...\n");
    init_game();

    // An empty callsign is the sign that no pilot is chosen. select_named_pilot fills it only when
    // the named pilot can be read.
    local_player().callsign.clear();
    // Drops keys pressed during the title screens, which would otherwise reach the menu.
    key_flush();
    if (GameArg.pilot)
        select_named_pilot(*GameArg.pilot);
    Game_mode = GM_GAME_OVER;
    DoMenu();
}

// An exception that ends nested event loops stops here, so the main loop in run_program carries on
// with the windows that remain.
void run_main_loop_pass()
{
    try {
        event_process();
    } catch (const LeaveEvents&) {
        // The game window has closed, and every loop that ran nested in it has been left.
    }
}

// The windows close first, while the fonts, text and bitmaps that their handlers may use are still
// loaded. The settings are written before the data is released.
void shut_down()
{
    close_all_windows();
    WriteConfigFile();
    show_order_form();

    con_printf(CON_DEBUG, "\nCleanup...\n");
    close_game();
    forget_demo_names();
    forget_menu_places();
    texmerge_close();
    gamedata_close();
    gamefont_close();
    free_text();
    args_exit();
    newmenu_free_background();
    free_mission();
    PHYSFSX_removeArchiveContent();
}
