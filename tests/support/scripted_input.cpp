/*
 * Keeps a queue of steps and plays one on each pass of the event loop, through a pass hook that
 * finds the script by a pointer in this file. Key and mouse steps push SDL events, so the input
 * arrives by the same queue as real input; waiting steps move the fake clock instead. The chained
 * methods only queue work, which happens once the loop runs, in a blocking window or in run().
 */
#include "support/scripted_input.h"

#include "engine/platform/event.h"
#include "engine/platform/key.h"
#include "engine/platform/timer.h"
#include "engine/util/strutil.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace {

// The hook is a static function without arguments, so it reaches its script through this. Null
// while no script exists.
ScriptedInput* active_script = nullptr;

constexpr auto MODIFIER_KEYS = std::to_array<std::pair<int, key_code>>({{KEY_MOD_SHIFT, KEY_LSHFT},
                                                                        {KEY_MOD_ALT, KEY_LALT},
                                                                        {KEY_MOD_CTRL, KEY_LCTRL},
                                                                        {KEY_MOD_DEBUG, KEY_DEL},
                                                                        {KEY_MOD_META, KEY_LCMD}});

constexpr std::uint32_t START_MS = 1000;

// Types the characters that have no key of their own.
constexpr int INTERNATIONAL_KEY = KEY_PAUSE + 1;

// The code indexes key_properties unchecked, so it must come without KEY_MOD_ bits.
void push_key(int code, bool down, unsigned char character = 0)
{
    SDL_Event event{};
    event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = static_cast<SDLKey>(key_properties[code].sym);
    event.key.keysym.unicode = character;
    SDL_PushEvent(&event);
}

void push_stroke(int keycode, unsigned char character)
{
    const auto push_modifiers = [keycode](bool down) {
        for (const auto& [bit, code] : MODIFIER_KEYS)
            if (keycode & bit)
                push_key(code, down);
    };
    // Shift with A becomes left Shift down, A down, A up, left Shift up, all in one step, so no
    // modifier stays held for the next.
    push_modifiers(true);
    push_key(keycode % NUM_KEY_CODES, true, character);
    push_key(keycode % NUM_KEY_CODES, false);
    push_modifiers(false);
}

char character_of(int keycode)
{
    const int ascii = key_properties[keycode % NUM_KEY_CODES].ascii;
    // Zero means that the stroke types nothing, as with any Ctrl combination.
    if (ascii == NO_CHARACTER || (keycode & KEY_MOD_CTRL))
        return 0;
    return keycode & KEY_MOD_SHIFT ? ascii_upper(static_cast<char>(ascii)) : static_cast<char>(ascii);
}

} // namespace

int keycode_of(char character)
{
    // The search is in lower case: 'A' finds the key of 'a' and gains KEY_MOD_SHIFT.
    const auto key =
        std::ranges::find(key_properties, static_cast<std::uint8_t>(ascii_lower(character)), &KeyProperties::ascii);
    if (key == key_properties.end())
        return INTERNATIONAL_KEY;
    return static_cast<int>(key - key_properties.begin()) | (character != ascii_lower(character) ? KEY_MOD_SHIFT : 0);
}

namespace {

void push_click(int x, int y, int button)
{
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    // The motion is relative: with the pointer at (100, 50), a click at (320, 200) sends 220 and
    // 150. The position is read when the step runs, not when it is queued.
    event.motion.xrel = static_cast<Sint16>(x - mouse_get_pos().x);
    event.motion.yrel = static_cast<Sint16>(y - mouse_get_pos().y);
    SDL_PushEvent(&event);

    // SDL counts buttons from 1 and puts the middle one before the right one, so those two are
    // mapped by name.
    const int sdl_button = button == MBTN_RIGHT    ? SDL_BUTTON_RIGHT
                           : button == MBTN_MIDDLE ? SDL_BUTTON_MIDDLE
                                                   : button + 1;
    for (const SDL_EventType type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        event = {};
        event.button.type = type;
        event.button.button = static_cast<Uint8>(sdl_button);
        SDL_PushEvent(&event);
    }
}

} // namespace

ScriptedInput::ScriptedInput(bool on_display)
{
    // SDL reads this variable inside SDL_Init. It is removed again before the status check, so a
    // failure does not leave it behind either.
    if (!on_display)
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    const int status = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE);
    if (!on_display)
        unsetenv("SDL_VIDEODRIVER");
    if (status < 0)
        throw std::runtime_error(SDL_GetError());

    timer_update();
    clock.now_ms += START_MS;
    timer_update();
    key_init();
    mouse_init();
    active_script = this;
    event_add_pass_hook(take_step);
}

ScriptedInput::~ScriptedInput()
{
    // Nothing here removes the hook, so the pointer must be cleared before the script is gone.
    active_script = nullptr;
    set_default_handler({}); // which may refer to the test's locals
    key_close();
    SDL_Quit();
}

ScriptedInput& ScriptedInput::press(int keycode, int times)
{
    // Three presses are three steps and take three passes.
    for (int i = 0; i < times; ++i)
        then([keycode] { push_stroke(keycode, character_of(keycode)); });
    return *this;
}

ScriptedInput& ScriptedInput::type(std::string_view text)
{
    for (const char character : text)
        then([character] { push_stroke(keycode_of(character), character); });
    return *this;
}

ScriptedInput& ScriptedInput::hold(int code)
{
    return then([code] { push_key(code % NUM_KEY_CODES, true, character_of(code)); });
}

ScriptedInput& ScriptedInput::release(int code)
{
    return then([code] { push_key(code % NUM_KEY_CODES, false); });
}

ScriptedInput& ScriptedInput::click(int x, int y, int button)
{
    return then([=] { push_click(x, y, button); });
}

ScriptedInput& ScriptedInput::wait(int passes, int ms_each)
{
    for (int i = 0; i < passes; ++i)
        then([this, ms_each] {
            clock.now_ms += ms_each;
            timer_update();
        });
    return *this;
}

ScriptedInput& ScriptedInput::then(std::function<void()> step)
{
    steps_.push_back(std::move(step));
    return *this;
}

void ScriptedInput::send_key(int code, bool down)
{
    push_key(code, down);
}

void ScriptedInput::run()
{
    while (!finished())
        event_process();
}

void ScriptedInput::take_step()
{
    if (active_script == nullptr)
        return;
    ScriptedInput& script = *active_script;
    if (!script.finished()) {
        // Taken off first, since the step may run the loop nested.
        const std::function<void()> step = std::move(script.steps_.front());
        script.steps_.pop_front();
        // Reset before the step, so that patience counts only passes in a row with an empty queue,
        // also in a nested loop.
        script.passes_beyond_end_ = 0;
        step();
    } else if (++script.passes_beyond_end_ > script.patience) {
        // This records the failure without leaving the function; the exception is what gets out of
        // the waiting window.
        ADD_FAILURE() << "The script has ended, and a window is still waiting for input.";
        throw LeaveEvents{};
    }
}
