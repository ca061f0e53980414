// The options of the command line and of "krx.ini", which start-up reads before anything else.
#include "engine/util/args.h"
#include "engine/util/search_path.h"
#include "engine/util/strutil.h"
#include "fuzz/targets/targets.h"

#include <physfs.h>

#include <algorithm>

namespace {

enum OptionSource { COMMAND_LINE, OPTIONS_FILE, NUM_OPTION_SOURCES };
constexpr const char* OPTIONS_FILE_NAME = "krx.ini";
constexpr const char* HOG_FOLDER = "hogs";

// Every option that the game reads but "-hogdir", each with a value where it takes one, as a player would write them
// in the file.
constexpr std::string_view EVERY_OPTION = R"(-window -noborders -notitles -nonicefps
-maxfps 45
-lowmem -pilot tester -use_players_dir
-nocursor -nomouse -nojoystick -nostickykeys -nosound -nomusic -nosdlmixer -lowresfont -gl_fixedfont
-udp_hostaddr 127.0.0.1 -udp_hostport 28342 -udp_myport 28343
-tracker_hostaddr localhost -tracker_hostport 42420
-nobm -verbose -norun -renderstats -text keldran.tex -tmap c -showmeminfo -nodoublebuffer -bigpig -16bpp
-gl_oldtexmerge -gl_intensity4_ok 0 -gl_luminance4_alpha4_ok 0 -gl_rgba2_ok 0 -gl_readpixels_ok 0
-gl_gettexlevelparam_ok 0 -autodemo
)";

std::string options_file(const std::string& hog_folder)
{
    return "-hogdir " + hog_folder + "\n" + std::string(EVERY_OPTION);
}

// On the command line each word is one of the program's arguments, which an input gives one a line.
std::string command_line_of(std::string options)
{
    std::ranges::replace(options, ' ', '\n');
    return options;
}

} // namespace

Seeds prepare_options(Arena& arena)
{
    const std::string hog_folder = (arena.game.files.path() / HOG_FOLDER).string();
    arena.write(std::string(HOG_FOLDER) + "/keldran.hog", Arena::read("keldran.hog"));
    const std::string options = options_file(hog_folder);
    return {with_choice(COMMAND_LINE, bytes_of(command_line_of(options))),
            with_choice(OPTIONS_FILE, bytes_of(options))};
}

// The options take the place of the arena's own while the folders are added and a level is played.
bool use_options(Arena& arena, ByteView input)
{
    const Choice source(input, NUM_OPTION_SOURCES);
    std::vector<std::string> words;
    for (std::string_view rest = source.number == COMMAND_LINE ? text_of(source.rest) : ""; !rest.empty();)
        words.emplace_back(splitword(rest, '\n'));
    std::vector<const char*> command_line = {"krx"};
    for (const std::string& word : words)
        command_line.push_back(word.c_str());
    if (source.number == OPTIONS_FILE)
        arena.write(OPTIONS_FILE_NAME, source.rest);

    const game_arg arena_options = GameArg;
    InitArgs(command_line);
    GameArg.verbosity = arena_options.verbosity;
    // The arena's clock moves only while the game sleeps, so it must not spin between frames.
    GameArg.nicefps = arena_options.nicefps;
    // A folder that is in the search path already stays there.
    const bool new_folder = GameArg.hogdir && PHYSFSX_isNewPath(*GameArg.hogdir);
    mount_data_folders();
    const bool played = arena.play_level();
    arena.return_to_menu();
    if (new_folder)
        PHYSFS_unmount(GameArg.hogdir->c_str());
    GameArg = arena_options;
    arena.remove(OPTIONS_FILE_NAME);
    return played;
}
