// The start-up options, from the command line and from "krx.ini". They are read once into GameArg.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

constexpr int MAXIMUM_FPS = 200;
constexpr int UDP_PORT_DEFAULT = 42424;

struct game_arg {
    bool help = false;
    bool nicefps = true; // give spare time back to the system
    int maxfps = MAXIMUM_FPS;
    std::optional<std::string> hogdir;
    bool nohogdir = false;
    bool use_players_dir = false;
    bool lowmem = false;
    std::optional<std::string> pilot;
    bool window = false;
    bool noborders = false;
    bool autodemo = false;
    bool notitles = false;

    bool nocursor = false;
    bool nomouse = false;
    bool nojoystick = false;
    bool nostickykeys = false;

    bool nosound = false; // also set when the audio device cannot be opened
    bool nomusic = false;
    bool nosdlmixer = false;

    bool hiresfont = true;
    bool gl_fixedfont = false;
    bool nobm = false; // ignore text table definitions

    std::string udp_hostaddr = "localhost";
    int udp_hostport = 0;
    int udp_myport = 0;
    std::string tracker_hostaddr; // empty: there is no tracker to ask
    int tracker_hostport = 42420;

    int verbosity = 0; // the highest con_priority that is logged
    bool safelog = false;
    bool norun = false;
    bool renderstats = false;
    std::optional<std::string> text;
    std::optional<std::string> tmap; // accepted, without effect
    bool showmeminfo = false;
    bool doublebuffer = true;
    bool nobigpig = true; // bitmaps from outside the PIG file stay uncompressed
    int bpp = 32;
    bool gl_newtexmerge = true;
    bool DbgGlIntensity4Ok = true;
    bool DbgGlLuminance4Alpha4Ok = true;
    bool DbgGlRGBA2Ok = true;
    bool DbgGlReadPixelsOk = true;
    bool DbgGlGetTexLevelParamOk = true;
    bool netlog = false;
};

extern game_arg GameArg;

// Collects the tokens of the command line, program path first, and then those of "krx.ini", and fills GameArg.
void InitArgs(std::span<const char* const> command_line);
void args_exit();
