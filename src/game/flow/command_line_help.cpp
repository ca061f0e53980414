/*
 * Prints the command line options to the standard output, section by section.
 * print_commandline_help fixes the order of the sections, and each function hands its rows of
 * option and text to print_section, which sets them in two columns. Nothing here reads or checks
 * an option, so the rows have to be kept in step with the options by hand.
 */
#include "game/flow/command_line_help.h"

#include "engine/util/args.h"
#include "engine/util/strutil.h"

#include <cstdio>

namespace {

// With the two spaces in front, the text starts 32 columns in. The four tabs in the longer texts
// reach the same place at tab stops of eight, so changing this number means changing those tabs
// too.
constexpr int OPTION_COLUMN = 30;

// The option is only a pointer, here to literals that last as long as the program. The text owns
// its characters, because some rows are put together at run time.
struct OptionHelp {
    const char* option;
    std::string text;
};

// The rows are temporaries that last until the call returns, which is enough because nothing here
// keeps them.
void print_section(const char* heading, std::initializer_list<OptionHelp> rows, int width = OPTION_COLUMN)
{
    std::printf("\n %s:\n\n", heading);
    // The star takes the width from the arguments: "-debug" has 6 characters and gets 24 spaces
    // after it. A longer option would not be cut but would push its text to the right. Row texts
    // are passed as arguments and not as the format, so a percent sign in one prints as it stands.
    for (const OptionHelp& row : rows)
        std::printf("  %-*s%s\n", width, row.option, row.text.c_str());
}

void print_system_options()
{
    // MAXIMUM_FPS is given twice because it is both the default and the top of the range.
    print_section(
        "System Options",
        {
            {"-nonicefps", "Don't free CPU-cycles"},
            {"-maxfps <n>", string_printf("Set maximum framerate to <n>\n\t\t\t\t(default: %i, availble: 1-%i)",
                                          MAXIMUM_FPS, MAXIMUM_FPS)},
            {"-hogdir <s>", "set shared data directory to <s>"},
            {"-nohogdir", "don't try to use shared data directory"},
            {"-use_players_dir", "put player files and saved games in Players subdirectory"},
            {"-lowmem", "Lowers animation detail for better performance with\n\t\t\t\tlow memory"},
            {"-pilot <s>", "Select pilot <s> automatically"},
            {"-autodemo", "Start in demo mode"},
            {"-window", "Run the game in a window"},
            {"-noborders", "Do not show borders in window mode"},
            {"-notitles", "Skip title screens"},
        });
}

void print_device_options()
{
    print_section("Controls", {
                                  {"-nocursor", "Hide mouse cursor"},
                                  {"-nomouse", "Deactivate mouse"},
                                  {"-nojoystick", "Deactivate joystick"},
                                  {"-nostickykeys", "Make CapsLock and NumLock non-sticky"},
                              });
    print_section("Sound", {
                               {"-nosound", "Disables sound output"},
                               {"-nomusic", "Disables music output"},
                               {"-nosdlmixer", "Disable Sound output via SDL_mixer"},
                           });
    print_section("Graphics", {
                                  {"-lowresfont", "Force to use LowRes fonts"},
                                  {"-gl_fixedfont", "Do not scale fonts to current resolution"},
                              });
}

void print_multiplayer_options()
{
    // Made afresh, so the help shows the values that hold when no option is given, even if the
    // command line has set others.
    const game_arg defaults;
    // Without a default address the help says "none" instead of leaving a gap after the colon.
    const std::string tracker = defaults.tracker_hostaddr.empty() ? "none" : defaults.tracker_hostaddr;
    print_section("Multiplayer",
                  {
                      {"-udp_hostaddr <s>", "Use IP address/Hostname <s> for manual game joining\n\t\t\t\t(default: " +
                                                defaults.udp_hostaddr + ")"},
                      {"-udp_hostport <n>",
                       string_printf("Use UDP port <n> for manual game joining (default: %i)", UDP_PORT_DEFAULT)},
                      {"-udp_myport <n>", string_printf("Set my own UDP port to <n> (default: %i)", UDP_PORT_DEFAULT)},
                      {"-tracker_hostaddr <n>",
                       "Address of Tracker server to register/query games to/from\n\t\t\t\t(default: " + tracker + ")"},
                      {"-tracker_hostport <n>",
                       string_printf("Port of Tracker server to register/query games to/from\n\t\t\t\t(default: %i)",
                                     defaults.tracker_hostport)},
                  });
}

void print_debug_options()
{
    // The defaults in these rows are written into the text, unlike the ports and addresses above,
    // so a changed default has to be changed here as well.
    print_section(
        "Debug (use only if you know what you're doing)",
        {
            {"-debug", "Enable debugging output."},
            {"-verbose", "Enable verbose output."},
            {"-safelog", "Write gamelog.txt unbuffered.\n\t\t\t\tUse to keep helpful output to trace program crashes."},
            {"-norun", "Bail out after initialization"},
            {"-renderstats", "Enable renderstats info by default"},
            {"-text <s>", "Specify alternate .tex file"},
            {"-tmap <s>", "Select texmapper <s> to use\n\t\t\t\t(default: c, available: c, fp, quad, i386)"},
            {"-showmeminfo", "Show memory statistics"},
            {"-nodoublebuffer", "Disable Doublebuffering"},
            {"-bigpig", "Use uncompressed RLE bitmaps"},
            {"-16bpp", "Use 16Bpp instead of 32Bpp"},
            {"-gl_oldtexmerge", "Use old texmerge, uses more ram, but might be faster"},
            {"-gl_intensity4_ok <n>", "Override DbgGlIntensity4Ok (default: 1)"},
            {"-gl_luminance4_alpha4_ok <n>", "Override DbgGlLuminance4Alpha4Ok (default: 1)"},
            {"-gl_rgba2_ok <n>", "Override DbgGlRGBA2Ok (default: 1)"},
            {"-gl_readpixels_ok <n>", "Override DbgGlReadPixelsOk (default: 1)"},
            {"-gl_gettexlevelparam_ok <n>", "Override DbgGlGetTexLevelParamOk (default: 1)"},
        });
}

} // namespace

void print_commandline_help()
{
    print_system_options();
    print_device_options();
    print_multiplayer_options();
    print_debug_options();
    // One column less than elsewhere: this text starts 31 columns in, not 32.
    print_section("Help", {{"-help, -h, -?, ?", "View this help screen"}}, OPTION_COLUMN - 1);
    // puts adds a line break of its own, so the output ends with two.
    std::puts("\n");
}
