#include "engine/platform/key.h"

#include "engine/platform/timer.h"
#include "engine/util/args.h"
#include "engine/util/fixed_string.h"
#include "engine/util/log.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string_view>

std::array<bool, NUM_KEY_CODES> keyd_pressed{};
fix64 keyd_time_when_last_pressed = 0;

namespace {

constexpr int REPEAT_DELAY_MS = 400;
constexpr int REPEAT_INTERVAL_MS = 50;

bool installed = false;
bool keyd_repeat = false;             // SDL accepted the repeat that was asked for
FixedString<16> unicode_frame_buffer; // typed during this pass
FixedString<15> typed_queue;          // asked for, and not yet handed out

std::optional<int> code_of(SDLKey sym)
{
    for (int code = NUM_KEY_CODES - 1; code > 0; --code)
        if (key_properties[code].sym == sym)
            return code;
    return std::nullopt;
}

// Under X, SDL's scan code is the server's key code, which for the keys of the main block is their PC scan code plus 8.
constexpr int X_KEY_CODE_OFFSET = 8;

bool scan_codes_are_x_key_codes()
{
    std::array<char, 16> driver{};
    if (SDL_VideoDriverName(driver.data(), static_cast<int>(driver.size())) == nullptr)
        return false;
    const std::string_view name = driver.data();
    return name == "x11" || name == "dga";
}

// By the place of the key rather than by its symbol: a French layout puts "&" on the key of "1", an accented e on "2".
int top_row_key(const SDL_keysym& keysym)
{
    const int code = keysym.scancode - X_KEY_CODE_OFFSET;
    return code >= KEY_1 && code <= KEY_0 && scan_codes_are_x_key_codes() ? code : 0;
}

// As SDL has it. A pilot file can bind a code that has no key.
bool is_down(int code)
{
    const int sym = key_properties[code].sym;
    return sym >= 0 && SDL_GetKeyState(nullptr)[sym] != 0;
}

int held_modifiers()
{
    int bits = 0;
    if (keyd_pressed[KEY_LSHFT] || keyd_pressed[KEY_RSHFT])
        bits |= KEY_MOD_SHIFT;
    if (keyd_pressed[KEY_LALT] || keyd_pressed[KEY_RALT])
        bits |= KEY_MOD_ALT;
    if (keyd_pressed[KEY_LCTRL] || keyd_pressed[KEY_RCTRL])
        bits |= KEY_MOD_CTRL;
    if (keyd_pressed[KEY_DEL])
        bits |= KEY_MOD_DEBUG;
    if (keyd_pressed[KEY_LCMD] || keyd_pressed[KEY_RCMD])
        bits |= KEY_MOD_META;
    return bits;
}

void send_key(int code, int top_row, bool down)
{
    const int modifiers = held_modifiers();
    const auto word = [modifiers](int bit, const char* name) { return modifiers & bit ? name : ""; };
    con_printf(CON_DEBUG, "Sending event %s: %s %s %s %s %s %s\n", down ? "EVENT_KEY_COMMAND" : "EVENT_KEY_RELEASE",
               word(KEY_MOD_META, "META"), word(KEY_MOD_DEBUG, "DEBUG"), word(KEY_MOD_CTRL, "CTRL"),
               word(KEY_MOD_ALT, "ALT"), word(KEY_MOD_SHIFT, "SHIFT"), key_properties[code].key_text);
    event_send({down ? EVENT_KEY_COMMAND : EVENT_KEY_RELEASE, d_event_key{code | modifiers, top_row}});
}

} // namespace

void key_init()
{
    if (installed)
        return;
    installed = true;
    SDL_EnableUNICODE(1);
    keyd_time_when_last_pressed = timer_query();
    key_toggle_repeat(true);
}

void key_close()
{
    installed = false;
}

void key_flush()
{
    key_init();
    unicode_frame_buffer.clear();
    typed_queue.clear();

    for (int code = 0; code < NUM_KEY_CODES; ++code)
        keyd_pressed[code] = key_ismodlck(code) == KeyClass::lock && is_down(code) && !GameArg.nostickykeys;
}

bool key_resume_hold(int code)
{
    keyd_pressed[code] = is_down(code);
    return keyd_pressed[code];
}

void key_toggle_repeat(bool on)
{
    key_init(); // or the flush would start the keyboard, and with it the repeat
    const bool accepted = SDL_EnableKeyRepeat(on ? REPEAT_DELAY_MS : 0, on ? REPEAT_INTERVAL_MS : 0) == 0;
    keyd_repeat = on && accepted;
    key_flush();
}

int key_ascii()
{
    const std::size_t moved = std::min(unicode_frame_buffer.size(), typed_queue.capacity() - typed_queue.size());
    typed_queue.append(unicode_frame_buffer);
    unicode_frame_buffer = unicode_frame_buffer.view().substr(moved);
    if (typed_queue.empty())
        return NO_CHARACTER;

    const auto character = static_cast<unsigned char>(typed_queue[0]);
    typed_queue = typed_queue.view().substr(1);
    return character;
}

KeyClass key_ismodlck(int code)
{
    switch (code) {
    case KEY_LCTRL:
    case KEY_RCTRL:
    case KEY_LSHFT:
    case KEY_RSHFT:
    case KEY_LALT:
    case KEY_RALT:
    case KEY_LCMD:
    case KEY_RCMD:
        return KeyClass::modifier;
    case KEY_CPSLK:
    case KEY_NMLCK:
    case KEY_SCLK:
        return KeyClass::lock;
    default:
        return KeyClass::ordinary;
    }
}

int event_key_get(const d_event& event)
{
    return std::get<d_event_key>(event.detail).keycode;
}

int event_key_get_raw(const d_event& event)
{
    return event_key_get(event) & ~(KEY_MOD_SHIFT | KEY_MOD_ALT | KEY_MOD_CTRL | KEY_MOD_DEBUG | KEY_MOD_META);
}

int event_key_top_row(const d_event& event)
{
    return std::get<d_event_key>(event.detail).top_row;
}

bool event_is_key(const d_event& event, int keycode)
{
    return event.type == EVENT_KEY_COMMAND && event_key_get(event) == keycode;
}

void key_begin_pass()
{
    unicode_frame_buffer.clear();
}

void key_handler(const SDL_KeyboardEvent& event)
{
    const bool down = event.type == SDL_KEYDOWN;
    if (down && event.keysym.unicode >= ' ' && event.keysym.unicode < NO_CHARACTER)
        unicode_frame_buffer.push_back(static_cast<char>(event.keysym.unicode));

    // A key whose symbol has no code of its own, such as "&", takes that of its place in the top row.
    const int top_row = top_row_key(event.keysym);
    std::optional<int> code = code_of(event.keysym.sym);
    if (!code && top_row != 0)
        code = top_row;
    if (!code)
        return;
    const bool is_repeat = keyd_pressed[*code] == down;
    if (is_repeat && (!keyd_repeat || key_ismodlck(*code) != KeyClass::ordinary))
        return;
    keyd_pressed[*code] = down;
    send_key(*code, top_row, down);
}
