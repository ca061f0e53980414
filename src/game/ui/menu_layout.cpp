// Where a menu's box and items stand on the screen.
#include "engine/graphics/text.h"
#include "engine/util/log.h"
#include "game/assets/piggy.h"
#include "game/ui/menu_background.h"
#include "game/ui/menu_record.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

constexpr int ROWS_SHOWN = 14;
constexpr int TINY_ROWS_SHOWN = 21;

// In font units.
constexpr int GAP_BELOW_TITLES = 5;
constexpr int FIELD_CHARACTER_WIDTH = 8;
constexpr int MAX_FIELD_WIDTH = 120;
constexpr int MARKER_INDENT = 12;
constexpr int TABBED_WIDTH = 290; // the last tab stop, and a word after it

// A long menu leaves its message at least this part of the screen's height, so that a short one is never cut.
constexpr int MIN_MESSAGE_SHARE = 4;
constexpr std::string_view WHOLE_IN_LOG = "(The whole message is in gamelog.txt.)";

struct Size {
    int w = 0;
    int h = 0;
};

Size measure_heading(std::string_view text, const gr_font* font)
{
    if (text.empty())
        return {};
    gr_set_curfont(font);
    const StringSize size = gr_get_string_size(text);
    return {size.w, size.h};
}

Size measure_titles(const newmenu& menu)
{
    const Size title = measure_heading(menu.title, menu_title_font());
    const Size subtitle = measure_heading(menu.shown_subtitle, Gamefonts[GFONT_SUBTITLE]);
    return {std::max(title.w, subtitle.w), to_pixels(title.h + subtitle.h + font_units_y(GAP_BELOW_TITLES))};
}

int wider_of(std::string_view a, std::string_view b)
{
    return std::max(gr_get_string_size(a).w, gr_get_string_size(b).w);
}

// The room that an item needs left of its label.
int right_offset(const newmenu_item& item)
{
    switch (item.type) {
    case NM_TYPE_CHECK:
        return wider_of(GLYPH_CHECK_OFF, GLYPH_CHECK_ON);
    case NM_TYPE_RADIO:
        return wider_of(GLYPH_RADIO_OFF, GLYPH_RADIO_ON);
    case NM_TYPE_NUMBER:
        return wider_of(std::to_string(item.min_value), std::to_string(item.max_value));
    default:
        return 0;
    }
}

int item_width(newmenu_item& item, int label_width, int slider_gap)
{
    const int field_width = to_pixels((font_units_x(FIELD_CHARACTER_WIDTH) + 1) * item.text_len);
    switch (item.type) {
    case NM_TYPE_SLIDER:
        return label_width + slider_gap + gr_get_string_size(update_slider_bar(item)).w;
    case NM_TYPE_INPUT:
        return std::min(field_width, to_pixels(font_units_x(MAX_FIELD_WIDTH)));
    case NM_TYPE_INPUT_MENU:
        return field_width;
    default:
        return label_width;
    }
}

// Stacks the items from `top` down. Returns the width of the widest and where the column ends.
Size stack_items(newmenu& menu, int top)
{
    Size column{menu.tabs_flag ? to_pixels(font_units_x(TABBED_WIDTH)) : 0, top};
    int slider_gap = 0;
    for (newmenu_item& item : menu.items) {
        const StringSize label = gr_get_string_size(item.text);
        item.y = column.h;
        item.h = label.h;
        column.w = std::max(column.w, item_width(item, label.w, slider_gap));
        column.h = to_pixels(column.h + label.h + font_units_y(1));
        slider_gap = std::max(slider_gap, label.average_width);
    }
    return column;
}

// Empty parts too, so that blank lines stay.
std::vector<std::string_view> parts_of(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// Breaks a line that is too wide at its blanks, keeping words whole; a line that fits stays as it is.
void append_wrapped(std::string_view line, int width, std::vector<std::string>& lines)
{
    if (gr_get_string_size(line).w <= width) {
        lines.emplace_back(line);
        return;
    }
    std::string filled;
    for (const std::string_view word : parts_of(line, ' ')) {
        if (word.empty())
            continue;
        std::string longer = filled.empty() ? std::string(word) : filled + ' ' + std::string(word);
        if (!filled.empty() && gr_get_string_size(longer).w > width)
            lines.push_back(std::exchange(filled, std::string(word)));
        else
            filled = std::move(longer);
    }
    lines.push_back(filled);
}

std::string joined(std::span<const std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// The message's own line ends stay. One that is still too tall shows its start, and the log has it whole.
std::string fit_message(std::string_view text, int width, int height)
{
    gr_set_curfont(Gamefonts[GFONT_SUBTITLE]);
    std::vector<std::string> lines;
    for (const std::string_view line : parts_of(text, '\n'))
        append_wrapped(line, width, lines);
    if (gr_get_string_size(joined(lines)).h <= height)
        return joined(lines);

    con_printf(CON_URGENT, "%s\n", std::string(text).c_str());
    lines.resize(std::max<std::size_t>(lines.size(), 1) - 1);
    lines.emplace_back(WHOLE_IN_LOG);
    while (lines.size() > 1 && gr_get_string_size(joined(lines)).h > height)
        lines.erase(lines.end() - 2);
    return joined(lines);
}

// The room that the screen leaves for the message once the title and the items have theirs, with a border's gap
// around the box.
Size room_for_message(newmenu& menu)
{
    const Size title = measure_heading(menu.title, menu_title_font());
    gr_set_curfont(menu_item_font(menu));
    const int rows = std::min(menu.nitems(), menu.tiny_mode ? TINY_ROWS_SHOWN : ROWS_SHOWN);
    const int items = rows < menu.nitems() ? to_pixels(font_line_spacing() * rows) : stack_items(menu, 0).h;
    const int height =
        grd_curscreen->h - 4 * nm_border_y() - title.h - to_pixels(font_units_y(GAP_BELOW_TITLES)) - items;
    return {grd_curscreen->w - 4 * nm_border_x(), std::max(height, grd_curscreen->h / MIN_MESSAGE_SHARE)};
}

void reset_text_fields(newmenu& menu)
{
    for (newmenu_item& item : menu.items) {
        if (item.type == NM_TYPE_INPUT || item.type == NM_TYPE_INPUT_MENU) {
            item.saved_text = item.text;
            item.value = CURSOR_UNTOUCHED;
            item.editing = false;
        }
    }
}

// Of each group the first button that is on stays on, or else the first goes on.
void settle_radio_groups(newmenu& menu)
{
    for (int i = 0; i < menu.nitems(); ++i) {
        if (menu.items[i].type != NM_TYPE_RADIO)
            continue;
        const auto on = std::ranges::find_if(menu.items, [group = menu.items[i].group](const newmenu_item& item) {
            return item.type == NM_TYPE_RADIO && item.group == group && item.value != 0;
        });
        menu_select_radio(menu, on != menu.items.end() ? static_cast<int>(on - menu.items.begin()) : i);
    }
}

void settle_current_item(newmenu& menu)
{
    if (menu.citem == NO_ITEM)
        return;
    menu.all_text = std::ranges::all_of(menu.items, [](const newmenu_item& item) { return item.type == NM_TYPE_TEXT; });
    menu.citem = menu.all_text ? 0 : std::clamp(menu.citem, 0, menu.nitems() - 1);
    while (!menu.all_text && menu.current()->type == NM_TYPE_TEXT)
        menu.citem = (menu.citem + 1) % menu.nitems();
}

void set_up_scrolling(newmenu& menu)
{
    menu.max_displayable = std::min(menu.nitems(), menu.tiny_mode ? TINY_ROWS_SHOWN : ROWS_SHOWN);
    const int offset = menu.citem + SCROLL_MARGIN - menu.max_displayable;
    if (offset > 0)
        menu.scroll_offset = std::min(offset, menu.max_scroll_offset());
}

} // namespace

void newmenu_create_structure(newmenu& menu)
{
    gr_set_current_canvas(nullptr);
    const Size room = room_for_message(menu);
    menu.shown_subtitle = fit_message(menu.subtitle, room.w, room.h);
    const Size titles = measure_titles(menu);
    gr_set_curfont(menu_item_font(menu));
    const Size column = stack_items(menu, titles.h);
    set_up_scrolling(menu);

    int indent = 0;
    for (const newmenu_item& item : menu.items)
        indent = std::max(indent, right_offset(item));
    const int inner_w = std::max(indent + column.w, titles.w);
    const int inner_h =
        menu.is_scroll_box() ? to_pixels(titles.h + font_line_spacing() * menu.max_displayable) : column.h;

    menu.w = inner_w + 2 * nm_border_x();
    menu.h = inner_h + 2 * nm_border_y();
    menu.x = std::max((grd_curscreen->w - menu.w) / 2, 0);
    menu.y = std::max((grd_curscreen->h - menu.h) / 2, 0);
    for (newmenu_item& item : menu.items) {
        item.w = column.w;
        item.x = nm_border_x() + indent + (inner_w - indent - column.w) / 2;
        item.y += nm_border_y();
    }

    nm_draw_background1(menu.filename); // for its palette
    reset_text_fields(menu);
    settle_radio_groups(menu);
    settle_current_item(menu);
    menu.laid_out_for = current_screen_metrics();
}

const gr_font* menu_title_font()
{
    return Gamefonts[MacPig ? GFONT_MENU : GFONT_TITLE];
}

const gr_font* menu_item_font(const newmenu& menu)
{
    return Gamefonts[menu.tiny_mode ? GFONT_HUD : GFONT_MENU];
}

const gr_font* menu_highlight_font(const newmenu& menu)
{
    return Gamefonts[menu.tiny_mode ? GFONT_HUD : GFONT_MENU_CURRENT];
}

int menu_marker_x()
{
    return to_pixels(nm_border_x() - font_units_x(MARKER_INDENT));
}

int menu_item_drawn_y(const newmenu& menu, int index)
{
    return menu.items[index].y - menu.scroll_offset * to_pixels(font_line_spacing());
}

// Reuses the item's own string, so that drawing does not allocate.
const std::string& update_slider_bar(newmenu_item& slider)
{
    std::string& bar = slider.saved_text;
    bar = GLYPH_SLIDER_LEFT;
    for (int value = slider.min_value; value <= slider.max_value; ++value)
        bar += value == slider.value ? GLYPH_SLIDER_KNOB : GLYPH_SLIDER_CELL;
    bar += GLYPH_SLIDER_RIGHT;
    return bar;
}
