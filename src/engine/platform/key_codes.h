// The program's own key codes, in PC scan-code numbering, and the table of their names.
// Pilot files store these numbers, so they never change.
#pragma once

#include <array>
#include <cstdint>

enum key_code {
    KEY_ESC = 1,
    KEY_1 = 2,
    KEY_2 = 3,
    KEY_3 = 4,
    KEY_4 = 5,
    KEY_5 = 6,
    KEY_6 = 7,
    KEY_7 = 8,
    KEY_8 = 9,
    KEY_9 = 10,
    KEY_0 = 11,
    KEY_MINUS = 12,
    KEY_EQUAL = 13,
    KEY_BSPC = 14,
    KEY_TAB = 15,
    KEY_Q = 16,
    KEY_W = 17,
    KEY_E = 18,
    KEY_R = 19,
    KEY_T = 20,
    KEY_Y = 21,
    KEY_U = 22,
    KEY_I = 23,
    KEY_O = 24,
    KEY_P = 25,
    KEY_LBRACKET = 26,
    KEY_RBRACKET = 27,
    KEY_ENTER = 28,
    KEY_LCTRL = 29,
    KEY_A = 30,
    KEY_S = 31,
    KEY_D = 32,
    KEY_F = 33,
    KEY_G = 34,
    KEY_H = 35,
    KEY_J = 36,
    KEY_K = 37,
    KEY_L = 38,
    KEY_SEMICOLON = 39,
    KEY_QUOTE = 40,
    KEY_BACKQUOTE = 41,
    KEY_LSHFT = 42,
    KEY_BACKSLASH = 43,
    KEY_Z = 44,
    KEY_X = 45,
    KEY_C = 46,
    KEY_V = 47,
    KEY_B = 48,
    KEY_N = 49,
    KEY_M = 50,
    KEY_COMMA = 51,
    KEY_PERIOD = 52,
    KEY_SLASH = 53,
    KEY_RSHFT = 54,
    KEY_PADMULTIPLY = 55,
    KEY_LALT = 56,
    KEY_SPC = 57,
    KEY_CPSLK = 58,
    KEY_F1 = 59,
    KEY_F2 = 60,
    KEY_F3 = 61,
    KEY_F4 = 62,
    KEY_F5 = 63,
    KEY_F6 = 64,
    KEY_F7 = 65,
    KEY_F8 = 66,
    KEY_F9 = 67,
    KEY_F10 = 68,
    KEY_NMLCK = 69,
    KEY_SCLK = 70,
    KEY_PAD7 = 71,
    KEY_PAD8 = 72,
    KEY_PAD9 = 73,
    KEY_PADMINUS = 74,
    KEY_PAD4 = 75,
    KEY_PAD5 = 76,
    KEY_PAD6 = 77,
    KEY_PADPLUS = 78,
    KEY_PAD1 = 79,
    KEY_PAD2 = 80,
    KEY_PAD3 = 81,
    KEY_PAD0 = 82,
    KEY_PADPERIOD = 83,
    KEY_F11 = 87,
    KEY_F12 = 88,
    KEY_PAUSE = 97,
    KEY_PADENTER = 156,
    KEY_RCTRL = 157,
    KEY_LCMD = 158,
    KEY_RCMD = 159,
    KEY_PADDIVIDE = 181,
    KEY_PRSCR = 183,
    KEY_RALT = 184,
    KEY_HOME = 199,
    KEY_UP = 200,
    KEY_PGUP = 201,
    KEY_LEFT = 203,
    KEY_RIGHT = 205,
    KEY_END = 207,
    KEY_DOWN = 208,
    KEY_PGDN = 209,
    KEY_INS = 210,
    KEY_DEL = 211,
};

constexpr int NUM_KEY_CODES = 256;

// Added to the code in a key event while such a key is held.
constexpr int KEY_MOD_SHIFT = 0x100;
constexpr int KEY_MOD_ALT = 0x200;
constexpr int KEY_MOD_CTRL = 0x400;
constexpr int KEY_MOD_DEBUG = 0x800; // the Delete key
constexpr int KEY_MOD_META = 0x1000;

// Stands for "no character" in the table below and from key_ascii.
constexpr int NO_CHARACTER = 255;

struct KeyProperties {
    const char* key_text = ""; // the name shown to the player; empty for a code without a key
    std::uint8_t ascii = NO_CHARACTER;
    std::int32_t sym = -1; // the SDL key symbol
};

extern const std::array<KeyProperties, NUM_KEY_CODES> key_properties;
