/*
 * Builds, at compile time, the table that gives each key code its name, its character and its SDL
 * symbol. make_key_table starts from default entries, stores the named keys under their codes, and
 * then spreads the 96 international keys over two free ranges of codes. The keyboard code reads
 * the result in both directions: by code for names and key state, and by searching the symbols to
 * turn an SDL key into a code.
 */
#include "engine/platform/key_codes.h"

#include <SDL_keysym.h>

namespace {

// One row of the list below; the character is not given here, since character_of derives it from
// the symbol.
struct NamedKey {
    key_code code;
    const char* text;
    SDLKey sym;
};

// Each row is stored under its own code, so the order of the rows has no effect. A new key needs a
// code outside the two ranges of international keys, which are written later and would replace it.
constexpr NamedKey NAMED_KEYS[] = {
    {KEY_ESC, "ESC", SDLK_ESCAPE},
    {KEY_1, "1", SDLK_1},
    {KEY_2, "2", SDLK_2},
    {KEY_3, "3", SDLK_3},
    {KEY_4, "4", SDLK_4},
    {KEY_5, "5", SDLK_5},
    {KEY_6, "6", SDLK_6},
    {KEY_7, "7", SDLK_7},
    {KEY_8, "8", SDLK_8},
    {KEY_9, "9", SDLK_9},
    {KEY_0, "0", SDLK_0},
    {KEY_MINUS, "-", SDLK_MINUS},
    {KEY_EQUAL, "=", SDLK_EQUALS},
    {KEY_BSPC, "BSPC", SDLK_BACKSPACE},
    {KEY_TAB, "TAB", SDLK_TAB},
    {KEY_Q, "Q", SDLK_q},
    {KEY_W, "W", SDLK_w},
    {KEY_E, "E", SDLK_e},
    {KEY_R, "R", SDLK_r},
    {KEY_T, "T", SDLK_t},
    {KEY_Y, "Y", SDLK_y},
    {KEY_U, "U", SDLK_u},
    {KEY_I, "I", SDLK_i},
    {KEY_O, "O", SDLK_o},
    {KEY_P, "P", SDLK_p},
    {KEY_LBRACKET, "[", SDLK_LEFTBRACKET},
    {KEY_RBRACKET, "]", SDLK_RIGHTBRACKET},
    {KEY_ENTER, "ENTER", SDLK_RETURN},
    {KEY_LCTRL, "LCTRL", SDLK_LCTRL},
    {KEY_A, "A", SDLK_a},
    {KEY_S, "S", SDLK_s},
    {KEY_D, "D", SDLK_d},
    {KEY_F, "F", SDLK_f},
    {KEY_G, "G", SDLK_g},
    {KEY_H, "H", SDLK_h},
    {KEY_J, "J", SDLK_j},
    {KEY_K, "K", SDLK_k},
    {KEY_L, "L", SDLK_l},
    {KEY_SEMICOLON, ";", SDLK_SEMICOLON},
    {KEY_QUOTE, "'", SDLK_QUOTE},
    {KEY_BACKQUOTE, "`", SDLK_BACKQUOTE},
    {KEY_LSHFT, "LSHFT", SDLK_LSHIFT},
    {KEY_BACKSLASH, "\\", SDLK_BACKSLASH},
    {KEY_Z, "Z", SDLK_z},
    {KEY_X, "X", SDLK_x},
    {KEY_C, "C", SDLK_c},
    {KEY_V, "V", SDLK_v},
    {KEY_B, "B", SDLK_b},
    {KEY_N, "N", SDLK_n},
    {KEY_M, "M", SDLK_m},
    {KEY_COMMA, ",", SDLK_COMMA},
    {KEY_PERIOD, ".", SDLK_PERIOD},
    {KEY_SLASH, "/", SDLK_SLASH},
    {KEY_RSHFT, "RSHFT", SDLK_RSHIFT},
    {KEY_PADMULTIPLY, "PAD*", SDLK_KP_MULTIPLY},
    {KEY_LALT, "LALT", SDLK_LALT},
    {KEY_SPC, "SPC", SDLK_SPACE},
    {KEY_CPSLK, "CPSLK", SDLK_CAPSLOCK},
    {KEY_F1, "F1", SDLK_F1},
    {KEY_F2, "F2", SDLK_F2},
    {KEY_F3, "F3", SDLK_F3},
    {KEY_F4, "F4", SDLK_F4},
    {KEY_F5, "F5", SDLK_F5},
    {KEY_F6, "F6", SDLK_F6},
    {KEY_F7, "F7", SDLK_F7},
    {KEY_F8, "F8", SDLK_F8},
    {KEY_F9, "F9", SDLK_F9},
    {KEY_F10, "F10", SDLK_F10},
    {KEY_NMLCK, "NMLCK", SDLK_NUMLOCK},
    {KEY_SCLK, "SCLK", SDLK_SCROLLOCK},
    {KEY_PAD7, "PAD7", SDLK_KP7},
    {KEY_PAD8, "PAD8", SDLK_KP8},
    {KEY_PAD9, "PAD9", SDLK_KP9},
    {KEY_PADMINUS, "PAD-", SDLK_KP_MINUS},
    {KEY_PAD4, "PAD4", SDLK_KP4},
    {KEY_PAD5, "PAD5", SDLK_KP5},
    {KEY_PAD6, "PAD6", SDLK_KP6},
    {KEY_PADPLUS, "PAD+", SDLK_KP_PLUS},
    {KEY_PAD1, "PAD1", SDLK_KP1},
    {KEY_PAD2, "PAD2", SDLK_KP2},
    {KEY_PAD3, "PAD3", SDLK_KP3},
    {KEY_PAD0, "PAD0", SDLK_KP0},
    {KEY_PADPERIOD, "PAD.", SDLK_KP_PERIOD},
    {KEY_F11, "F11", SDLK_F11},
    {KEY_F12, "F12", SDLK_F12},
    {KEY_PAUSE, "PAUSE", SDLK_PAUSE},
    {KEY_PADENTER, "PAD", SDLK_KP_ENTER},
    {KEY_RCTRL, "RCTRL", SDLK_RCTRL},
    {KEY_LCMD, "LCMD", SDLK_LMETA},
    {KEY_RCMD, "RCMD", SDLK_RMETA},
    {KEY_PADDIVIDE, "PAD/", SDLK_KP_DIVIDE},
    {KEY_PRSCR, "PRSCR", SDLK_PRINT},
    {KEY_RALT, "RALT", SDLK_RALT},
    {KEY_HOME, "HOME", SDLK_HOME},
    {KEY_UP, "UP", SDLK_UP},
    {KEY_PGUP, "PGUP", SDLK_PAGEUP},
    {KEY_LEFT, "LEFT", SDLK_LEFT},
    {KEY_RIGHT, "RIGHT", SDLK_RIGHT},
    {KEY_END, "END", SDLK_END},
    {KEY_DOWN, "DOWN", SDLK_DOWN},
    {KEY_PGDN, "PGDN", SDLK_PAGEDOWN},
    {KEY_INS, "INS", SDLK_INSERT},
    {KEY_DEL, "DEL", SDLK_DELETE},
};

// The keys of international keyboards fill two gaps in the scan codes.
constexpr int NUM_WORLD_KEYS = 96;
// The other 44 go into the second gap.
constexpr int WORLD_KEYS_IN_FIRST_GAP = 52;
constexpr int FIRST_GAP = KEY_PAUSE + 1;
constexpr int SECOND_GAP = KEY_DEL + 1;

// "W0" to "W95".
constexpr auto WORLD_KEY_TEXTS = [] {
    // Four characters hold the W, two digits and the closing zero that readers of a C string need.
    std::array<std::array<char, 4>, NUM_WORLD_KEYS> texts{};
    for (int i = 0; i < NUM_WORLD_KEYS; ++i) {
        const auto tens = static_cast<char>('0' + i / 10);
        const auto ones = static_cast<char>('0' + i % 10);
        // No leading zero: 7 gives "W7", and 42 gives "W42" from the digits 4 and 2.
        texts[i] = i < 10 ? std::array{'W', ones, '\0', '\0'} : std::array{'W', tens, ones, '\0'};
    }
    return texts;
}();

// SDL's symbols from space to z equal their ASCII codes, so SDLK_q gives a lower-case q although
// the key's name is "Q". Enter and Tab lie below that range and the keypad above it, so they have
// no character, except for the keypad's asterisk.
constexpr std::uint8_t character_of(SDLKey sym)
{
    if (sym == SDLK_KP_MULTIPLY)
        return '*';
    return sym >= SDLK_SPACE && sym <= SDLK_z ? static_cast<std::uint8_t>(sym) : NO_CHARACTER;
}

constexpr std::array<KeyProperties, NUM_KEY_CODES> make_key_table()
{
    std::array<KeyProperties, NUM_KEY_CODES> table;
    // Codes that neither loop reaches keep these defaults, so that a look-up by any code in range
    // finds a defined entry.
    table.fill({});
    for (const NamedKey& key : NAMED_KEYS)
        table[key.code] = {key.text, character_of(key.sym), key.sym};
    for (int i = 0; i < NUM_WORLD_KEYS; ++i) {
        // Key 51 takes the last place of the first gap, key 52 the first of the second, and key 95
        // ends at SECOND_GAP + 43. A code past the end of the table would stop the build, as this
        // runs at compile time.
        const int code = i < WORLD_KEYS_IN_FIRST_GAP ? FIRST_GAP + i : SECOND_GAP + i - WORLD_KEYS_IN_FIRST_GAP;
        // The entry keeps a pointer, not a copy, which works because WORLD_KEY_TEXTS lives as long
        // as the program. SDL numbers these symbols in one run from SDLK_WORLD_0.
        table[code] = {WORLD_KEY_TEXTS[i].data(), NO_CHARACTER, SDLK_WORLD_0 + i};
    }
    return table;
}

} // namespace

// Being initialised at compile time, it can be read even by the start-up initialisers of other
// files, whatever their order.
constinit const std::array<KeyProperties, NUM_KEY_CODES> key_properties = make_key_table();
