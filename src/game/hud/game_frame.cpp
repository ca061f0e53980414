/*
 * Draws one frame of the game from back to front, with short texts over it. game_render_frame sets
 * the screen mode and sounds the homing warning, then game_render_frame_mono draws the 3D view,
 * the cockpit, the gauges and last the texts. These steps share the current canvas and font, and
 * the gauges change both, so the view's canvas is selected again before the texts. In demo
 * playback the gauges and the HUD are drawn under the recorded game mode, which is swapped in
 * around just those calls. show_boxed_message stands apart and puts a message in the middle of the
 * whole screen.
 */
#include "game/hud/game_frame.h"

#include "engine/graphics/video.h"
#include "engine/platform/timer.h"
#include "engine/util/game_config.h"
#include "game/assets/text.h"
#include "game/hud/cockpit.h"
#include "game/hud/gauges.h"
#include "game/hud/messages.h"
#include "game/hud/net_info.h"
#include "game/hud/view_gauges.h"
#include "game/ports/demo.h"
#include "game/ports/flow.h"
#include "game/render/render.h"
#include "game/state/chat.h"
#include "game/state/game_mode.h"
#include "game/ui/menu_background.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/death.h"

bool netplayerinfo_on = false;

namespace {

constexpr HudColor NOTICE_COLOR{0, 126, 0}; // beyond the palette's range: the brightest green there is
constexpr HudColor DEMO_COLOR{54, 0, 0};
constexpr HudColor BOXED_MESSAGE_COLOR{62, 62, 62};

// Below the message queue's lines.
constexpr int CHAT_LINE = 5;
constexpr int COUNTDOWN_LINE = 6;
constexpr int LONGEST_SHOWN_COUNTDOWN = 126;

// While it lives, a demo is drawn as the kind of game that it recorded. Playback itself runs as a single-player game.
class RecordedGameMode {
public:
    RecordedGameMode() { set_in_playback(Newdemo_game_mode); }
    // Puts back single-player rather than a saved mode, so two of these must not be nested: the
    // end of the inner one would end the recorded mode for the outer one too.
    ~RecordedGameMode() { set_in_playback(GM_SINGLE_PLAYER); }
    RecordedGameMode(const RecordedGameMode&) = delete;
    RecordedGameMode& operator=(const RecordedGameMode&) = delete;

private:
    static void set_in_playback(std::uint32_t mode)
    {
        if (Newdemo_state == ND_STATE_PLAYBACK)
            Game_mode = mode;
    }
};

// Counts calls, so count_frame has to be called once for each drawn frame. An interval closes at
// the first call that comes a second or more after its start, and the next one begins at that
// call's time.
class FrameRateCounter {
public:
    // Returns the frames of the last whole second.
    int count_frame(fix64 now)
    {
        ++count_;
        if (now >= since_ + FIX_ONE) {
            rate_ = count_;
            count_ = 0;
            since_ = now;
        }
        return rate_;
    }

private:
    fix64 since_ = 0;
    int count_ = 0;
    int rate_ = 0;
};

FrameRateCounter frame_rate;

void show_notice(int line, std::string_view text)
{
    use_hud_font(NOTICE_COLOR);
    draw_shaded_text_centered(static_cast<float>(line) * font_line_spacing() + font_units_y(1), text);
}

void game_draw_multi_message()
{
    if (!is_multiplayer())
        return;
    const char* typed = Network_message.c_str();
    if (multi_sending_message[Player_num])
        show_notice(CHAT_LINE, HudText::format("%s: %s_", game_text(TXT_MESSAGE_PROMPT), typed));
    if (const int macro = multi_defining_message)
        show_notice(CHAT_LINE, HudText::format("%s #%d: %s_", game_text(TXT_MACRO_PROMPT), macro, typed));
}

// Empty when there is nothing to show, which the caller tests. The size is cut to whole kilobytes,
// so 2047 bytes show as 1K.
HudText demo_indicator()
{
    if (Newdemo_state == ND_STATE_RECORDING)
        return HudText::format("%s (%dK)", game_text(TXT_DEMO_RECORDING), Newdemo_num_written / 1024);
    if (Newdemo_state == ND_STATE_PLAYBACK && Newdemo_show_percentage) {
        return HudText::format("%s (%d%% %s)", game_text(TXT_DEMO_PLAYING), newdemo_get_percent_done(),
                               game_text(TXT_DONE));
    }
    return {};
}

void show_demo_indicator()
{
    const HudText text = demo_indicator();
    if (text.empty() || current_cockpit_mode() == CM_REAR_VIEW)
        return;
    use_hud_font(DEMO_COLOR);
    const bool in_cockpit = current_cockpit_mode() == CM_FULL_COCKPIT;
    draw_text_centered(in_cockpit ? canvas_height() * 5 / 6 : lines_above_bottom(2), text);
}

void render_countdown_gauge()
{
    // Both 0 and 126 are shown; a longer countdown stays hidden until it has come down to 126.
    const int seconds = Countdown_seconds_left;
    if (!Endlevel_sequence && Control_center_destroyed && seconds >= 0 && seconds <= LONGEST_SHOWN_COUNTDOWN)
        show_notice(COUNTDOWN_LINE, HudText::format("T-%d s", seconds));
}

BottomRow frame_rate_row()
{
    switch (current_cockpit_mode()) {
    case CM_FULL_SCREEN:
        return {4, 10};
    case CM_STATUS_BAR:
        return {1, 6};
    default:
        return {2, 7};
    }
}

void show_framerate()
{
    if (!GameCfg.FPSIndicator || current_cockpit_mode() == CM_REAR_VIEW)
        return;
    use_hud_font(HUD_GREEN);
    // Frames are counted only here, so the counter stands still while the indicator is off or the
    // rear view is up.
    draw_text(grd_curscreen->w - font_units_x(37), lines_above_bottom(frame_rate_row()),
              HudText::format("FPS: %i", frame_rate.count_frame(timer_query())));
}

void game_draw_hud_stuff()
{
    game_draw_multi_message();
    show_demo_indicator();
    render_countdown_gauge();
    {
        // The scope ends before the death message, so just the frame rate and the HUD are drawn in
        // the recorded mode.
        const RecordedGameMode as_recorded;
        show_framerate();
        draw_hud();
    }
    if (Player_is_dead)
        player_dead_message();
}

} // namespace

void game_render_frame()
{
    set_screen_mode(SCREEN_GAME);
    play_homing_warning();
    game_render_frame_mono();
}

void game_render_frame_mono()
{
    gr_set_current_canvas(&Screen_3d_window);
    render_frame();

    update_cockpits();
    if (has_instrument_panel(current_cockpit_mode())) {
        const RecordedGameMode as_recorded;
        render_gauges();
    }

    gr_set_current_canvas(&Screen_3d_window);
    game_draw_hud_stuff();

    if (netplayerinfo_on && is_multiplayer())
        show_netplayerinfo();
}

void show_boxed_message(const char* text, bool no_flip)
{
    gr_set_current_canvas(nullptr);
    gr_set_curfont(Gamefonts[GFONT_MENU]);
    set_text_color(BOXED_MESSAGE_COLOR);

    constexpr int MARGIN = 15; // on a screen of 320x200, and in whole multiples on larger ones
    // Dividing first keeps the factor whole: a width of 640 gives a margin of 30, and one of 1024
    // gives 3 * 15 = 45.
    const int margin_x = grd_curscreen->w / 320 * MARGIN;
    const int margin_y = grd_curscreen->h / 200 * MARGIN;
    const StringSize size = gr_get_string_size(text);
    const int x = (grd_curscreen->w - size.w) / 2;
    const int y = (grd_curscreen->h - size.h) / 2;
    nm_draw_background(x - margin_x, y - margin_y, x + size.w + margin_x, y + size.h + margin_y);
    gr_string(TEXT_CENTERED, y, text);

    // With no_flip the box is only drawn, and the caller has to bring it to the screen.
    if (!no_flip)
        gr_flip();
}
