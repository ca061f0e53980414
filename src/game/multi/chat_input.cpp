// Typing a chat line, and recording and sending the four macros.
#include "engine/platform/key.h"
#include "game/assets/text.h"
#include "game/multi/chat.h"
#include "game/multi/chat_commands.h"
#include "game/ports/controls.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/ports/persist.h"
#include "game/ui/typing.h"

#include <algorithm>

namespace {

// The order sets the macro's index: F9 is 0 and F12 is 3.
constexpr std::array MACRO_KEYS{KEY_F9, KEY_F10, KEY_F11, KEY_F12};

// One more makes a chat line break.
constexpr std::size_t LONGEST_UNBROKEN_LINE = ChatText::capacity() - 1;

std::optional<int> macro_of(int key)
{
    // Shift is masked out, so that F10 with or without it gives macro 1.
    const auto found = std::ranges::find(MACRO_KEYS, key & ~KEY_MOD_SHIFT);
    if (!is_multiplayer() || found == MACRO_KEYS.end())
        return std::nullopt;
    return static_cast<int>(found - MACRO_KEYS.begin());
}

// Key repeat stays on while a line is being typed, so each start has to be matched by end_input.
void begin_input()
{
    Network_message.clear();
    key_toggle_repeat(true);
}

void end_input()
{
    multi_defining_message = 0;
    key_toggle_repeat(false);
}

void multi_send_message_end()
{
    multi_send_msgsend_state(false);
    end_input();
    // end_input leaves Network_message as it is, so the command still finds the typed text here.
    // When the command returns nothing, nothing is posted.
    if (const std::optional<ChatText> line = run_chat_command(Network_message)) {
        multi_post_line(*line);
        multi_send_message();
        game_flush_inputs();
    }
}

void multi_define_macro_end()
{
    // multi_defining_message holds the index plus one, as 0 means that no macro is being typed. It
    // has to be used before end_input resets it.
    PlayerCfg.NetworkMessageMacro[multi_defining_message - 1] = Network_message;
    Network_message.clear();
    end_input();
    write_player_file();
}

// Sends all but the last word, which begins the next line to the same addressee.
void break_line()
{
    // A copy, because Network_message is overwritten below while the views still point into this
    // text.
    const ChatText full = Network_message;
    const std::size_t blank = full.view().rfind(' ');
    // A single long word has no place to break: it is sent whole, and no new line is opened.
    if (blank == std::string_view::npos) {
        multi_send_message_end();
        return;
    }

    const std::string_view sent = full.view().substr(0, blank);
    Network_message = sent;
    multi_send_message_end();

    multi_send_message_start();
    // The text is the tail of the sent part, so cutting off its length leaves just the addressee
    // in front. This must follow multi_send_message_start, which clears the message.
    Network_message = sent.substr(0, sent.size() - split_chat_line(sent).text.size());
    Network_message.append(full.view().substr(blank + 1));
}

void type_character(int character)
{
    if (character == NO_CHARACTER)
        return;
    const bool full = Network_message.size() >= LONGEST_UNBROKEN_LINE;
    // A macro is not sent when it is full, so there is nothing to break, and further characters
    // are dropped.
    if (full && !multi_sending_message[Player_num])
        return;
    Network_message.push_back(static_cast<char>(character));
    // Measured before the character was added: with a capacity of 40, the fortieth character is
    // stored and then breaks the line.
    if (full)
        break_line();
}

} // namespace

void multi_send_message_start()
{
    if (!is_multiplayer())
        return;
    multi_send_msgsend_state(true);
    begin_input();
}

bool multi_message_input_sub(int key)
{
    switch (key) {
    case KEY_ENTER:
        if (multi_sending_message[Player_num])
            multi_send_message_end();
        else if (multi_defining_message != 0)
            multi_define_macro_end();
        game_flush_inputs();
        return true;
    case KEY_ESC:
    case KEY_F8:
        // Escape leaves a macro as well as a chat line, and in neither case is the text stored or
        // sent.
        multi_send_msgsend_state(false);
        end_input();
        game_flush_inputs();
        return true;
    case KEY_BSPC:
    case KEY_PAD4:
    case KEY_LEFT:
        if (!Network_message.empty())
            Network_message.truncate(Network_message.size() - 1);
        return true;
    default:
        type_character(typed_character());
        return false;
    }
}

void multi_send_macro(int key)
{
    const std::optional<int> macro = macro_of(key);
    if (!macro)
        return;
    if (const ChatText& line = PlayerCfg.NetworkMessageMacro[*macro]; line.empty())
        HUD_init_message_literal(HUD_MSG_MULTI, game_text(TXT_MACRO_EMPTY));
    else
        multi_post_line(line);
}

void multi_define_macro(int key)
{
    if (const std::optional<int> macro = macro_of(key)) {
        multi_defining_message = *macro + 1;
        begin_input();
    }
}
