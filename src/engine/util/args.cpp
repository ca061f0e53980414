/*
 * Gathers the command line and then krx.ini into one list of tokens, and fills GameArg from it.
 * InitArgs keeps a fixed order: the list must be complete before ReadCmdArgs reads it, and the
 * file's tokens must come last, as the first match wins. Options are looked up by name, so unknown
 * tokens are passed over without a message. A value is the token that follows its option.
 */
#include "engine/util/args.h"

#include "engine/util/files.h"
#include "engine/util/log.h"
#include "engine/util/strutil.h"

#include <SDL.h>

game_arg GameArg;

namespace {

constexpr std::size_t MAX_ARGS = 1000;
// Far more than any option needs; a longer line goes on as the next one.
constexpr std::size_t LONGEST_OPTIONS_LINE = 4096;

string_array Args;

// The position of the first token that matches, in any letter case; 0 for none. The command line wins over the file.
int FindArg(std::string_view name)
{
    // The first token can never count as an option, because its position, 0, is also the answer
    // for none.
    for (std::size_t i = 0; i < Args.size(); ++i)
        if (d_stricmp(Args[i], name) == 0)
            return static_cast<int>(i);
    return 0;
}

bool given(std::string_view name)
{
    return FindArg(name) != 0;
}

void append_options_file()
{
    const File file = PHYSFSX_openReadBuffered("krx.ini");
    if (!file)
        return;
    std::string line;
    while (Args.size() < MAX_ARGS) {
        const PHYSFS_sint64 start = PHYSFS_tell(file.get());
        PHYSFSX_fgets(line, LONGEST_OPTIONS_LINE + 1, file);
        // An unmoved position means that nothing was left to read. The text alone could not show
        // this, as a blank line is empty too.
        if (PHYSFS_tell(file.get()) == start)
            return;
        for (std::string_view rest = line; !rest.empty();)
            if (const std::string_view token = splitword(rest, ' '); !token.empty())
                Args.emplace_back(token);
    }
}

// The token that follows the option.
std::optional<std::string> get_str_arg(std::string_view name)
{
    const std::size_t position = FindArg(name);
    // An option at the very end has no value. Otherwise the next token is taken whatever it looks
    // like: -pilot -window names the pilot "-window" and still turns the window option on.
    if (position == 0 || position + 1 >= Args.size())
        return std::nullopt;
    return Args[position + 1];
}

int get_int_arg(std::string_view name, int fallback)
{
    const std::optional<std::string> value = get_str_arg(name);
    return value ? parse_int(*value) : fallback;
}

void read_system_options(game_arg& options)
{
    options.help = given("-help") || given("-h") || given("-?") || given("?");
    options.nicefps = !given("-nonicefps");
    const int maxfps = get_int_arg("-maxfps", MAXIMUM_FPS);
    // Values outside 1 to MAXIMUM_FPS become MAXIMUM_FPS, so -maxfps 0 gives the highest rate.
    options.maxfps = maxfps >= 1 && maxfps <= MAXIMUM_FPS ? maxfps : MAXIMUM_FPS;
    options.hogdir = get_str_arg("-hogdir");
    // Ignored when -hogdir comes with a value.
    options.nohogdir = !options.hogdir && given("-nohogdir");
    options.use_players_dir = given("-use_players_dir");
    options.lowmem = given("-lowmem");
    options.pilot = get_str_arg("-pilot");
    options.window = given("-window");
    options.noborders = given("-noborders");
    options.notitles = given("-notitles");
    options.autodemo = given("-autodemo");
}

void read_device_options(game_arg& options)
{
    options.nocursor = given("-nocursor");
    options.nomouse = given("-nomouse");
    options.nojoystick = given("-nojoystick");
    options.nostickykeys = given("-nostickykeys");
    options.nosound = given("-nosound");
    options.nomusic = given("-nomusic");
    options.nosdlmixer = given("-nosdlmixer");
    options.hiresfont = !given("-lowresfont");
    options.gl_fixedfont = given("-gl_fixedfont");
}

void read_network_options(game_arg& options)
{
    // Options that are not given keep the defaults, which ReadCmdArgs has just restored by
    // assigning an empty game_arg.
    options.udp_hostaddr = get_str_arg("-udp_hostaddr").value_or(options.udp_hostaddr);
    options.udp_hostport = get_int_arg("-udp_hostport", options.udp_hostport);
    options.udp_myport = get_int_arg("-udp_myport", options.udp_myport);
    options.tracker_hostaddr = get_str_arg("-tracker_hostaddr").value_or(options.tracker_hostaddr);
    options.tracker_hostport = get_int_arg("-tracker_hostport", options.tracker_hostport);
    options.netlog = given("-netlog");
}

void read_debug_options(game_arg& options)
{
    options.nobm = given("-nobm");
    // With both options given, -debug outranks -verbose.
    options.verbosity = given("-debug") ? CON_DEBUG : given("-verbose") ? CON_VERBOSE : CON_NORMAL;
    options.safelog = given("-safelog");
    options.norun = given("-norun");
    options.renderstats = given("-renderstats");
    options.text = get_str_arg("-text");
    options.tmap = get_str_arg("-tmap");
    options.showmeminfo = given("-showmeminfo");
    options.doublebuffer = !given("-nodoublebuffer");
    options.nobigpig = !given("-bigpig");
    options.bpp = given("-16bpp") ? 16 : 32;
    options.gl_newtexmerge = !given("-gl_oldtexmerge");
    // This and the four below are on unless a 0 follows the option: -gl_rgba2_ok 0 gives false,
    // while the option left out, or last with nothing after it, gives true.
    options.DbgGlIntensity4Ok = get_int_arg("-gl_intensity4_ok", 1) != 0;
    options.DbgGlLuminance4Alpha4Ok = get_int_arg("-gl_luminance4_alpha4_ok", 1) != 0;
    options.DbgGlRGBA2Ok = get_int_arg("-gl_rgba2_ok", 1) != 0;
    options.DbgGlReadPixelsOk = get_int_arg("-gl_readpixels_ok", 1) != 0;
    options.DbgGlGetTexLevelParamOk = get_int_arg("-gl_gettexlevelparam_ok", 1) != 0;
}

// SDL reads this variable when it starts. The environment keeps the pointer, hence the static texts.
void tell_sdl_about_lock_keys()
{
    static char plain_keys[] = "SDL_DISABLE_LOCK_KEYS=1";
    static char sticky_keys[] = "SDL_DISABLE_LOCK_KEYS=0";
    SDL_putenv(GameArg.nostickykeys ? plain_keys : sticky_keys);
}

void ReadCmdArgs()
{
    GameArg = {};
    read_system_options(GameArg);
    read_device_options(GameArg);
    read_network_options(GameArg);
    read_debug_options(GameArg);
    // Reads GameArg.nostickykeys, so it has to come after the device options.
    tell_sdl_about_lock_keys();
}

} // namespace

void InitArgs(std::span<const char* const> command_line)
{
    Args.assign(command_line.begin(), command_line.end());
    // Only tokens with a dash are put in lower case; a value such as a folder name keeps its
    // letters.
    for (std::string& token : Args)
        if (token.starts_with('-'))
            d_strlwr(token);
    append_options_file();
    // The file reader checks the limit only between lines, so its last line may pass it, as may a
    // long command line. The min keeps resize from adding empty tokens to a shorter list.
    Args.resize(std::min(Args.size(), MAX_ARGS));
    ReadCmdArgs();
}

void args_exit()
{
    Args.clear();
}
