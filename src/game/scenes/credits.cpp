/*
 * Scrolls the credits over a picture while their song plays. Each draw is one step: it waits,
 * moves the lines up a little, and reads a new line from the file whenever a whole row has gone
 * by. The lines sit in a ring that holds a few more than the screen shows, so new ones enter below
 * the edge. After the end of the file blank lines follow and the music fades, until the text has
 * scrolled away and the window closes.
 */
#include "game/scenes/credits.h"

#include "engine/audio/songs.h"
#include "engine/graphics/blit.h"
#include "engine/graphics/pcx.h"
#include "engine/graphics/text.h"
#include "engine/platform/key.h"
#include "engine/platform/mouse.h"
#include "engine/platform/timer.h"
#include "engine/util/error.h"
#include "engine/util/files.h"
#include "engine/util/game_config.h"
#include "game/assets/piggy.h"
#include "game/assets/text.h"
#include "game/ports/flow.h"
#include "game/scenes/scene_screen.h"

#include <algorithm>

namespace {

constexpr int NUM_LINES = 20;
constexpr std::size_t LINE_SIZE = 80;
constexpr int LINES_PER_SCREEN = 17;
constexpr int STEPS_PER_SCREEN = 200;
constexpr fix STEP_TIME = FIX_ONE / 17;
constexpr int READS_BEFORE_FADE = 3;

struct credits_state {
    File file;
    bool scrambled = false;
    std::array<std::string, NUM_LINES> lines; // a ring
    int newest_line = 0;
    int ended_reads = 0; // the reads that met the end of the file
    int scroll_row = 0;  // pixels moved since the last read
    gr_bm background;
    int curvol = 0; // the music's volume while it fades
};

// A last line without a line end is lost; credits files are written with that in mind.
void read_line(credits_state& credits)
{
    // The slot after the newest holds the oldest line, which is overwritten.
    credits.newest_line = (credits.newest_line + 1) % NUM_LINES;
    std::string& line = credits.lines[credits.newest_line];
    if (!PHYSFSX_fgets(line, LINE_SIZE, credits.file)) {
        line.clear();
        ++credits.ended_reads;
    } else if (credits.scrambled) {
        decode_text_line(line);
        // Decoding can bring out a newline, and the line is cut there; without one it keeps its
        // length.
        line.resize(std::min(line.size(), line.find('\n')));
    }
}

void fade_music(credits_state& credits)
{
    const int volume = (NUM_LINES - credits.ended_reads) / 2;
    // The volume only ever goes down. It falls from 8 at the fourth ended read to 0 at the
    // twentieth; a player who had it at 5 hears no change until the eleventh, which gives 4.
    if (credits.ended_reads > READS_BEFORE_FADE && volume < credits.curvol) {
        credits.curvol = volume;
        songs_set_volume(volume);
    }
}

// Selects the font that the line's first character asks for, and returns the text to show.
std::string_view select_font(std::string_view line)
{
    if (line.starts_with('$')) {
        gr_set_curfont(Gamefonts[MacPig ? GFONT_MENU : GFONT_TITLE]);
    } else if (line.starts_with('*')) {
        gr_set_curfont(Gamefonts[GFONT_SUBTITLE]);
    } else if (!line.starts_with('!')) {
        gr_set_curfont(Gamefonts[GFONT_MENU_CURRENT]);
        return line;
    }
    return line.substr(1);
}

void draw_credits(credits_state& credits)
{
    timer_delay(STEP_TIME);
    // The offset is 0 at the start and after each full row, so one line is read per row.
    if (credits.scroll_row == 0)
        read_line(credits);
    fade_music(credits);

    gr_set_current_canvas(nullptr);
    show_fullscr(credits.background);
    const int line_height = grd_curscreen->h / LINES_PER_SCREEN;
    gr_set_curfont(Gamefonts[GFONT_MENU_CURRENT]);
    for (int i = 0; i < NUM_LINES; ++i) {
        // Goes from the oldest line to the newest: when the newest is in slot 4, i = 0 gives slot
        // 5 and i = 19 gives slot 4.
        const std::string_view text = select_font(credits.lines[(credits.newest_line + 1 + i) % NUM_LINES]);
        // A line with a tab is not drawn, but it keeps its row and its font still counts for a '!'
        // line below.
        if (text.find('\t') == std::string_view::npos)
            gr_string(TEXT_CENTERED, i * line_height - credits.scroll_row, text);
    }

    credits.scroll_row += grd_curscreen->h / STEPS_PER_SCREEN;
    // On a screen 1080 high a row is 63 pixels and a step 5, so the offset starts over after 13
    // draws. The next read moves all lines up one row, which makes up for the jump back.
    if (credits.scroll_row >= line_height)
        credits.scroll_row = 0;
}

bool credits_handler(WindowId wind, const d_event& event, credits_state& credits)
{
    switch (event.type) {
    case EVENT_IDLE:
        // By then blank lines have replaced the whole ring.
        if (credits.ended_reads > NUM_LINES)
            window_close(wind);
        return false;
    case EVENT_MOUSE_BUTTON_DOWN:
    case EVENT_MOUSE_BUTTON_UP: {
        const int button = event_mouse_get_button(event);
        return (button == MBTN_LEFT || button == MBTN_RIGHT) && window_close(wind);
    }
    case EVENT_KEY_COMMAND:
        close_on_key(wind, event);
        return true;
    case EVENT_WINDOW_DRAW:
        draw_credits(credits);
        return false;
    case EVENT_WINDOW_CLOSE:
        // Undoes the fade, whichever way the window was closed.
        songs_set_volume(GameCfg.MusicVolume);
        songs_play_song(SONG_TITLE, true);
        return false;
    default:
        return false;
    }
}

bool open_credits_file(credits_state& credits, const char* filename)
{
    // A file given by name is taken as scrambled whatever its extension, and there is no second
    // try for it.
    credits.scrambled = filename != nullptr;
    credits.file = PHYSFSX_openReadBuffered(filename ? filename : "credits.tex");
    if (credits.file || filename)
        return credits.file != nullptr;

    credits.scrambled = true;
    credits.file = PHYSFSX_openReadBuffered("credits.txb");
    if (!credits.file)
        Error("Missing CREDITS.TEX and CREDITS.TXB file\n");
    return true;
}

} // namespace

void credits_show(const char* filename)
{
    credits_state credits;
    credits.curvol = GameCfg.MusicVolume;
    if (!open_credits_file(credits, filename))
        return;

    set_screen_mode(SCREEN_MENU);
    Palette own_palette{};
    if (pcx_read_bitmap(choose_picture("starsb.pcx", "stars.pcx"), credits.background, &own_palette) != PCX_OK)
        return;
    songs_play_song(SONG_CREDITS, true);
    // The picture comes with its own palette, while the screen uses the game's, so its pixels are
    // matched to that one.
    gr_remap_bitmap_good(credits.background, own_palette, -1, -1);

    gr_set_current_canvas(nullptr);
    show_fullscr(credits.background);
    gr_palette_load(gr_palette);
    // A key pressed earlier would otherwise close the credits at once.
    key_flush();
    window_run(open_full_screen_window(
        [&credits](WindowId wind, const d_event& event) { return credits_handler(wind, event, credits); }));
}
