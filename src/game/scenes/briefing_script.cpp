/*
 * Reads briefing scripts and types them. The file becomes plain text, a section is found by its
 * number, and each draw then takes characters or "$" codes off the front of the unread text.
 * Characters become glyphs at the pen, while codes change the colour, the pictures or the flags
 * that end a page or a screen. Once such a flag is set, typing rests until the reader moves on.
 */
#include "game/scenes/briefing_record.h"

#include "engine/graphics/iff.h"
#include "engine/graphics/text.h"
#include "engine/platform/timer.h"
#include "engine/util/bounds.h"
#include "engine/util/files.h"
#include "game/assets/mission.h"
#include "game/assets/robot_info.h"
#include "game/assets/text.h"

#include <algorithm>

namespace {

constexpr std::size_t MAX_INSET_NAME_LENGTH = 27;
constexpr int MAX_TAB_COLUMN = 0x7fff;
constexpr float LINE_HEIGHT_IN_UNITS = 8;

// Reading. Every one of these stops at the end of the text.

std::string_view take(std::string_view& text, std::size_t count)
{
    // A count of npos takes all that is left, so the callers can pass the result of a find as it
    // is.
    const std::string_view taken = text.substr(0, count);
    text.remove_prefix(taken.size());
    return taken;
}

void skip_spaces(std::string_view& text)
{
    take(text, text.find_first_not_of(' '));
}

void skip_line(std::string_view& text)
{
    splitword(text, '\n');
}

int get_message_num(std::string_view& text)
{
    skip_spaces(text);
    // All the digits are read, so "$S10" is never taken for section 1. The rest of the line is
    // dropped.
    const int number = parse_int(take(text, text.find_first_not_of("0123456789")));
    skip_line(text);
    return number;
}

// A newline right after the name stays, and costs a line. Scripts are laid out for that.
std::string_view get_message_name(std::string_view& text)
{
    skip_spaces(text);
    const std::string_view name = take(text, text.find_first_of(" \n"));
    if (text.starts_with(' '))
        skip_line(text);
    return name;
}

// The pen

void start_next_line(briefing& br)
{
    br.pen_x = br.box.left;
    br.pen_y += static_cast<int>(font_units_y(LINE_HEIGHT_IN_UNITS));
}

bool pen_is_below_box(const briefing& br)
{
    // Only the top of the line is tested, so the last line may reach below the box.
    return br.pen_y > br.box.top + br.box.height;
}

// Past the last line the text goes on at the top, over what is there.
void break_line(briefing& br)
{
    br.last_char = '\n';
    start_next_line(br);
    // Unlike a wrap, a newline past the bottom does not wait for the reader. The glyphs typed so
    // far stay.
    if (pen_is_below_box(br))
        load_briefing_screen(br, briefing_screen_table()[br.screen_index].picture);
}

void move_to_tab_column(briefing& br)
{
    // A tab never moves the pen back, so text that is already past the column goes on where it is.
    br.pen_x = std::max(br.pen_x, br.box.left + static_cast<int>(font_units_x(static_cast<float>(br.tab_column))));
}

void wrap_at_box_edge(briefing& br)
{
    // The pen is tested after typing, so lines break between any two characters and the last one
    // may cross the edge. last_char is left alone: a ';' after a wrap is text, not a comment.
    if (br.pen_x > br.box.left + br.box.width)
        start_next_line(br);
    if (pen_is_below_box(br))
        br.page_done = true;
}

// False when the character has to wait for its time or for the next page.
bool type_character(briefing& br, char character)
{
    if (br.glyph_delay != 0 && timer_query() < br.last_glyph_time + br.glyph_delay)
        return false;
    // A full page ends here, and the character that found no room opens the next one.
    if (!br.glyphs.push_back({br.pen_x, br.pen_y, br.text_colors[br.current_color], character})) {
        br.page_done = true;
        return false;
    }
    br.last_char = character;
    br.pen_x += gr_get_string_size({&character, 1}).w;
    br.last_glyph_time = timer_query();
    return true;
}

// Codes

void start_robot_view(briefing& br)
{
    const int type = get_message_num(br.unread);
    br.robot_type = in_range(type, N_robot_types) ? type : NO_BRIEFING_ROBOT;
}

void start_animation(briefing& br, AnimationMode mode)
{
    // The robot gives way to an animation or an inset, but a robot code leaves those two in place.
    br.robot_type = NO_BRIEFING_ROBOT;
    br.animation.name = get_message_name(br.unread);
    br.animation.frame = 0;
    br.animation.mode = mode;
}

void load_inset(briefing& br)
{
    br.robot_type = NO_BRIEFING_ROBOT;
    const std::string name(get_message_name(br.unread).substr(0, MAX_INSET_NAME_LENGTH));
    iff_read_bitmap(mission_file(name + ".bbm"), br.inset, nullptr);
}

// The letter after a "$". One that means nothing is dropped.
void run_code(briefing& br, char code)
{
    switch (code) {
    case 'S':
        // The rest of the section is not read, since the next screen looks its own section up by
        // number.
        br.screen_done = true;
        return;
    case 'C':
        // Numbers out of range go to the nearest colour: 0 gives the first and 9 the seventh.
        br.current_color = std::clamp(get_message_num(br.unread), 1, NUM_BRIEFING_COLORS) - 1;
        break;
    case 'F':
        br.cursor_on = !br.cursor_on;
        skip_line(br.unread);
        break;
    case 'T':
        br.tab_column = std::min(get_message_num(br.unread), MAX_TAB_COLUMN);
        break;
    case 'R':
        start_robot_view(br);
        break;
    case 'N':
        start_animation(br, AnimationMode::back_and_forth);
        break;
    case 'O':
        start_animation(br, AnimationMode::loop);
        break;
    case 'B':
        load_inset(br);
        break;
    case 'P':
        br.page_done = true;
        skip_line(br.unread);
        break;
    default:
        return;
    }
    // The code has used up its line, so a ';' that comes next begins a comment.
    br.last_char = '\n';
}

// Handles one character or code, and returns whether that has ended the page or the screen.
bool briefing_process_char(briefing& br)
{
    const std::string_view start = br.unread;
    // A lone "$" at the end has no letter after it, and the two characters taken below would not
    // be there.
    if (start.empty() || start == "$") {
        br.screen_done = true;
        return true;
    }

    const bool escaped = start.starts_with('$');
    const char character = take(br.unread, escaped ? 2 : 1).back();
    // "$$" and "$;" are typed as plain characters, the second even where a ';' would begin a
    // comment.
    if (escaped && character != '$' && character != ';') {
        run_code(br, character);
    } else if (!escaped && character == ';' && br.last_char == '\n') {
        skip_line(br.unread);
    } else if (character == '\\') {
        // A backslash joins the next line to this one. It is never typed itself, and a ';' after
        // it is text.
        br.last_char = character;
        if (br.unread.starts_with('\n'))
            skip_line(br.unread);
    } else if (character == '\t') {
        move_to_tab_column(br);
    } else if (character == '\n') {
        break_line(br);
    } else if (!type_character(br, character)) {
        // Puts the character back, to be tried again at the next draw or on the next page.
        br.unread = start;
    }
    return br.page_done || br.screen_done;
}

} // namespace

std::optional<std::string> read_briefing_script(std::string_view filename)
{
    const std::string_view extension = file_extension(filename);
    const std::optional<Bytes> file = extension.empty() ? std::nullopt : read_whole_file(mission_file(filename));
    if (!file)
        return std::nullopt;

    // A scrambled file may have had carriage returns added before the scrambling, or after it.
    std::string script(text_of(*file));
    std::erase(script, '\r');
    if (d_stricmp(extension, ".txb") == 0) {
        decode_text(script);
        std::erase(script, '\r');
    }
    return script.substr(0, script.find('\0'));
}

std::optional<std::string_view> find_briefing_section(std::string_view script, int message)
{
    constexpr std::string_view SECTION_CODE = "$S";
    for (std::size_t at = 0; (at = script.find(SECTION_CODE)) != std::string_view::npos;) {
        // The result is a view into the caller's script, which has to outlive it.
        script.remove_prefix(at + SECTION_CODE.size());
        if (get_message_num(script) == message)
            return script;
    }
    return std::nullopt;
}

void type_briefing_text(briefing& br)
{
    // The widths and line heights below are measured in the current font, so it is set before any
    // typing.
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    while (!br.page_done && !br.screen_done) {
        // With a delay, one character or code is handled per draw. Without one, each turn uses up
        // some text until a flag ends the loop.
        if (briefing_process_char(br) || br.glyph_delay != 0)
            break;
        wrap_at_box_edge(br);
    }
    wrap_at_box_edge(br);
}
