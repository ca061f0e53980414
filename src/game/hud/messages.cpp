/*
 * Queues short texts for the HUD, ages them and draws the newest four. Both HUD_init_message
 * functions filter by flags and settings; then queue_message either refreshes a repeated text or
 * appends a new one, which also goes to the demo recorder. HUD_render_message_frame removes what
 * has expired before it draws. The queue runs from oldest to newest, and the dropping, the timing
 * and the drawing of lines rely on that order.
 */
#include "game/hud/messages.h"

#include "engine/util/fixed_vector.h"
#include "engine/util/log.h"
#include "engine/util/strutil.h"
#include "game/assets/piggy.h"
#include "game/assets/text.h"
#include "game/ports/demo.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/world/objects/death.h"

#include <algorithm>
#include <cmath>

// Describes the top drawn line and is set anew by each HUD_render_message_frame.
bool HUD_toolong = false;

namespace {

constexpr std::size_t MAX_MESSAGES = 20;
constexpr std::size_t MAX_DRAWN_MESSAGES = 4;
constexpr std::size_t LONGEST_NARROW_MESSAGE = 38;
constexpr fix MESSAGE_TIME = 3_fix;
constexpr fix REPEAT_TIME = 2_fix;
constexpr HudColor MESSAGE_COLOR{0, 56, 0};

FixedVector<hud_message, MAX_MESSAGES> HUD_messages;

std::span<hud_message> newest_messages(std::size_t count)
{
    // The count is cut to the queue's size because last() must not be asked for more elements than
    // there are.
    return std::span(HUD_messages).last(std::min(count, HUD_messages.size()));
}

// Makes the drawn lines leave one after the other, from the top.
void stagger_drawn_messages()
{
    fix time = 0;
    // Four lines get 2, 4, 6 and 8 seconds from the top down. Older entries, which are not drawn,
    // keep the times they have.
    for (hud_message& entry : newest_messages(MAX_DRAWN_MESSAGES))
        entry.time = time += REPEAT_TIME;
}

bool is_worth_showing(int flags)
{
    // Tested first, so this setting drops redundant multiplayer messages as well.
    if ((flags & HUD_MSG_REDUNDANT) && PlayerCfg.NoRedundancy)
        return false;
    return (flags & HUD_MSG_MULTI) || !PlayerCfg.MultiMessages || !is_multiplayer();
}

// False when the text repeats nothing.
bool refresh_repeated_message(int flags, const HudText& text)
{
    for (hud_message& entry : newest_messages((flags & HUD_MSG_CHECK_ALL) ? MAX_MESSAGES : 1)) {
        if (d_stricmp(entry.message, text) != 0)
            continue;
        entry.time = REPEAT_TIME;
        // Both spans view the same array, so the address tells whether the entry is among the
        // drawn lines. If so, its place sets its time: the newest of four gets 8 seconds instead
        // of 2.
        if (&entry >= newest_messages(MAX_DRAWN_MESSAGES).data())
            stagger_drawn_messages();
        return true;
    }
    return false;
}

bool queue_message(int flags, const HudText& text)
{
    // A repeat adds no line and so reaches neither the log nor the demo.
    if (refresh_repeated_message(flags, text))
        return false;

    if (HUD_messages.full()) {
        std::shift_left(HUD_messages.begin(), HUD_messages.end(), 1);
        HUD_messages.pop_back();
    }
    HUD_messages.push_back({MESSAGE_TIME, text});
    // From four entries on, the new line's 3 seconds are replaced by 8.
    if (HUD_messages.size() >= MAX_DRAWN_MESSAGES)
        stagger_drawn_messages();

    if (!(flags & HUD_MSG_REPLAYED))
        con_printf(CON_HUD, "%s\n", text.c_str());
    newdemo_record_hud_message(text);
    return true;
}

void age_messages()
{
    for (hud_message& entry : HUD_messages)
        entry.time -= FrameTime;
    const auto expired = std::remove_if(HUD_messages.begin(), HUD_messages.end(),
                                        [](const hud_message& entry) { return entry.time <= 0; });
    while (HUD_messages.end() != expired)
        HUD_messages.pop_back();
}

void show_game_over()
{
    constexpr int PADDING_X = 20;
    constexpr int PADDING_Y = 8;
    gr_set_curfont(Gamefonts[MacPig ? GFONT_MENU : GFONT_TITLE]);
    const char* text = game_text(TXT_GAME_OVER);
    const StringSize size = gr_get_string_size(text);
    const int w = size.w + PADDING_X;
    const int h = size.h + PADDING_Y;
    const int x = (grd_curcanv->bitmap.w - w) / 2;
    const int y = (grd_curcanv->bitmap.h - h) / 2;
    black_out(x, y, x + w, y + h, BACKDROP_FADE_LEVEL);
    // A text 24 pixels high makes a box of 32, and an eighth of that is 4, half of the padding.
    gr_string(TEXT_CENTERED, y + h / 8, text);
}

} // namespace

// True only when a new line was queued: a filtered message and a repeat both give false. Text that
// may hold a percent sign belongs in HUD_init_message_literal, which does no formatting.
bool HUD_init_message(int flags, const char* format, ...)
{
    if (!is_worth_showing(flags))
        return false;
    std::va_list arguments;
    va_start(arguments, format);
    const HudText text = HudText::vformat(format, arguments);
    va_end(arguments);
    return queue_message(flags, text);
}

bool HUD_init_message_literal(int flags, std::string_view text)
{
    return is_worth_showing(flags) && queue_message(flags, text);
}

void HUD_clear_messages()
{
    HUD_messages.clear();
    HUD_toolong = false;
}

std::span<const hud_message> hud_messages()
{
    return HUD_messages;
}

void HUD_render_message_frame()
{
    // Each call takes FrameTime off the whole queue, so this function should run once a frame.
    // Ageing comes first so that an expired line is not drawn again.
    age_messages();
    const std::span<const hud_message> drawn = newest_messages(MAX_DRAWN_MESSAGES);
    HUD_toolong = !drawn.empty() && drawn.front().message.size() > LONGEST_NARROW_MESSAGE;

    float y = std::trunc(font_units_y(1));
    for (const hud_message& entry : drawn) {
        use_hud_font(MESSAGE_COLOR); // a chat line leaves its own colour behind
        draw_shaded_text_centered(y, entry.message);
        y = next_line(y);
    }
}

void player_dead_message()
{
    if (!Player_exploded)
        return;
    if (local_player().lives <= 1)
        show_game_over();
    // Selected after show_game_over, which leaves a larger box's font behind as the current one.
    use_hud_font(MESSAGE_COLOR);
    draw_text_centered(lines_above_bottom(1), game_text(TXT_PRESS_ANY_KEY));
}
