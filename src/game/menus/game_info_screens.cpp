// What a player sees of a game before joining it: the welcome box, and behind its second choice the host's rules.
#include "engine/graphics/text.h"
#include "engine/platform/key.h"
#include "engine/platform/timer.h"
#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "game/menus/join_game.h"
#include "game/ports/controls.h"
#include "game/ports/menus.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/ui/menu_background.h"
#include "game/ui/newmenu.h"
#include "game/ui/widget.h"

#include <algorithm>
#include <cstdlib>

namespace {

// All positions are in font units.
constexpr int WINDOW_WIDTH = 320;
constexpr int WINDOW_HEIGHT = 200;
constexpr int BOX_WIDTH = 280;
// The box is centred like the window, so it begins (320 - 280) / 2 = 20 units from the window's
// left and (200 - 130) / 2 = 35 from its top. The columns must stay within it.
constexpr int BOX_HEIGHT = 130;
constexpr int TITLE_Y = 35;
// Six rows from 110 end at 146, just above the block that starts at 150. A larger height or
// another row there has to move that block.
constexpr int ROW_HEIGHT = 6;

constexpr PaletteColor LABEL_COLOR = {29, 29, 47};
constexpr PaletteColor VALUE_COLOR = {255, 255, 255};

// The label is not owned and must outlive the row, as the string literals here do. A row without a
// value serves as a heading.
struct Row {
    const char* label;
    std::string value = {};
};

// A block of rows with its own top. Several blocks can stand one below the other at the same x.
struct Column {
    int label_x;
    int value_x;
    int top;
    std::vector<Row> rows;
};

const char* on_or_off(bool on)
{
    return on ? "ON" : "OFF";
}

// Turns the rules into finished text once. Later changes to the game do not reach a window that is
// already open.
std::vector<Column> rule_columns(const netgame_info& game)
{
    // The style's number is the index. It comes from the host, so the lookup below limits it to
    // the last style.
    constexpr std::array SPAWN_STYLES = {"NoInv", "Short", "Long", "Preview"};
    // Each item has one bit: a value of 5 has bits 0 and 2 set and allows the laser upgrade and
    // the Vulcan cannon, but not the quad laser.
    const auto allowed = [&game](int bit) { return (game.AllowedItems >> bit) & 1 ? "YES" : "NO"; };
    // Some rules are stored in coarser units than they are shown in: a PlayTimeAllowed of 3 reads
    // "15 Min" and a KillGoal of 2 reads "20". The reactor time is divided by sixty and shown in
    // whole minutes.
    return {
        {25,
         115,
         55,
         {{"Reactor Life:", string_printf("%i Min", game.control_invul_time / 60_fix)},
          {"Max Time:", string_printf("%i Min", game.PlayTimeAllowed * 5)},
          {"Kill Goal:", std::to_string(game.KillGoal * 10)},
          {"Packets per sec.:", std::to_string(game.PacketsPerSec)}}},
        {155,
         275,
         55,
         {{"Spawn Style:", SPAWN_STYLES[std::min(game.SpawnStyle, SPAWN_STYLE_PREVIEW)]},
          {"Bright player ships:", on_or_off(game.BrightPlayers)},
          {"Show enemy names on hud:", on_or_off(game.ShowEnemyNames)},
          {"Show players on automap:", on_or_off(game.game_flags & NETGAME_FLAG_SHOW_MAP)},
          {"No friendly Fire:", on_or_off(game.NoFriendlyFire)}}},
        {25, 130, 100, {{"Allowed Objects"}}},
        {25,
         130,
         110,
         {{"Laser Upgrade:", allowed(0)},
          {"Quad Laser:", allowed(1)},
          {"Vulcan Cannon:", allowed(2)},
          {"Spreadfire Cannon:", allowed(4)},
          {"Plasma Cannon:", allowed(5)},
          {"Fusion Cannon:", allowed(6)}}},
        {170,
         275,
         110,
         {{"Homing Missile:", allowed(7)},
          {"Proximity Bomb:", allowed(8)},
          {"Smart Missile:", allowed(9)},
          {"Mega Missile:", allowed(10)}}},
        {25, 130, 150, {{"Invulnerability:", allowed(12)}, {"Cloak:", allowed(11)}}},
    };
}

void draw_text(int x, int y, PaletteColor color, std::string_view text)
{
    gr_set_fontcolor(gr_find_closest_color(color), -1);
    // TEXT_CENTERED is a marker and not a position, so it must get through without being scaled.
    gr_string(x == TEXT_CENTERED ? x : to_pixels(font_units_x(x)), to_pixels(font_units_y(y)), text);
}

void draw_box()
{
    // The box is placed by the size of the whole screen, so it is drawn on the screen's canvas and
    // not on the window's.
    const CanvasScope screen(grd_curscreen->canvas);
    const int w = to_pixels(font_units_x(BOX_WIDTH));
    const int h = to_pixels(font_units_y(BOX_HEIGHT));
    const int x = (grd_curscreen->w - w) / 2;
    const int y = (grd_curscreen->h - h) / 2;
    nm_draw_background(x - nm_border_x(), y - nm_border_y(), x + w + nm_border_x(), y + h + nm_border_y());
}

void draw_rules(WindowId window, std::span<const Column> columns)
{
    // The background comes first, as it would cover the texts. Those are then placed relative to
    // the window's own canvas.
    draw_box();
    const CanvasScope canvas(window_get_canvas(window));
    gr_set_curfont(Gamefonts[GFONT_SUBTITLE]);
    draw_text(TEXT_CENTERED, TITLE_Y, LABEL_COLOR, "NETGAME INFO");
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    for (const Column& column : columns) {
        int y = column.top;
        for (const Row& row : column.rows) {
            draw_text(column.label_x, y, LABEL_COLOR, row.label);
            draw_text(column.value_x, y, VALUE_COLOR, row.value);
            y += ROW_HEIGHT;
        }
    }
}

bool show_game_rules_handler(WindowId window, const d_event& event, std::span<const Column> columns)
{
    if (event.type == EVENT_WINDOW_ACTIVATED)
        game_flush_inputs();
    if (event.type == EVENT_WINDOW_DRAW) {
        // Holds the redrawing down to the menu's frame rate.
        timer_delay2(MENU_FPS);
        draw_rules(window, columns);
    }
    const bool leave = event_is_key(event, KEY_ESC) || event_is_key(event, KEY_ENTER) || event_is_key(event, KEY_SPC);
    // The event counts as handled only when one of the three keys has closed the window.
    // Everything else is passed on.
    return leave && window_close(window);
}

void net_udp_show_game_rules(const netgame_info& game)
{
    const int w = to_pixels(font_units_x(WINDOW_WIDTH));
    const int h = to_pixels(font_units_y(WINDOW_HEIGHT));
    // The handler owns the finished columns, because each redraw needs them after this function
    // has returned.
    window_create(grd_curscreen->canvas, (grd_curscreen->w - w) / 2, (grd_curscreen->h - h) / 2, w, h,
                  [columns = rule_columns(game)](WindowId window, const d_event& event) {
                      return show_game_rules_handler(window, event, columns);
                  });
}

// The values are the positions of the two choices in the list given to nm_messagebox1().
enum WelcomeChoice { JOIN_CHOICE, RULES_CHOICE };

int show_game_info_handler(newmenu& menu, const d_event& event)
{
    // Only the second choice is caught, and claiming it leaves the welcome box open under the
    // rules. Joining goes through to the menu and ends the box.
    if (event.type != EVENT_NEWMENU_SELECTED || newmenu_get_citem(menu) != RULES_CHOICE)
        return MENU_UNHANDLED;
    net_udp_show_game_rules(Netgame);
    return MENU_HANDLED;
}

} // namespace

std::string level_number_text(int level)
{
    // Secret levels are negative: -2 becomes "S2" and 7 stays "7". The wider type lets even the
    // lowest int lose its sign without overflow.
    return string_printf("%s%lld", level < 0 ? "S" : "", std::llabs(level));
}

bool net_udp_show_game_info()
{
    // The host's value selects one of a run of texts, so one that is out of range falls back to
    // the first difficulty.
    const int difficulty = Netgame.difficulty < NUM_DIFFICULTY_LEVELS ? Netgame.difficulty : 0;
    const std::string text =
        string_printf("\nConnected to\n\"%s\"\n%s - Lvl %s\n\nDifficulty: %s\nGame Mode: %s\nPlayers: %i/%i",
                      Netgame.game_name.c_str(), Netgame.mission_title.c_str(),
                      level_number_text(Netgame.levelnum).c_str(), game_text(TXT_DIFFICULTY_1 + difficulty),
                      netgame_mode_name(Netgame.gamemode), Netgame.num_players, Netgame.max_players);
    // Leaving the box in another way than by the first choice counts as not joining.
    return nm_messagebox1("WELCOME", show_game_info_handler, {"JOIN GAME", "GAME INFO"}, text) == JOIN_CHOICE;
}
