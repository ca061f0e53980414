/*
 * Draws text centred under each other playing ship that the viewer can see, and corner brackets
 * round the bounty target. For each player the label text is made first, then the ship's object is
 * found and projected to an outline on the canvas, and last a ray tests whether it is in sight. A
 * failure at any of these steps leaves the ship without label and bracket. Nothing is kept between
 * frames.
 */
#include "game/hud/ship_labels.h"

#include "engine/graphics/draw2d.h"
#include "engine/graphics/g3.h"
#include "game/hud/pen.h"
#include "game/hud/player_colors.h"
#include "game/state/chat.h"
#include "game/state/demo_state.h"
#include "game/state/game_mode.h"
#include "game/state/net_scores.h"
#include "game/world/mine/fvi.h"

namespace {

using Label = FixedString<17>;

// A ship on the canvas, in fixed-point pixels.
struct ShipOutline {
    fix x = 0;
    fix y = 0;
    fix half_width = 0;
    fix half_height = 0;
};

bool is_friend(int player_num)
{
    // In team play the local player counts as a friend of the own team only, in cooperative play
    // of everybody.
    return game_mode_has(GM_MULTI_COOP) || (game_mode_has(GM_TEAM) && get_team(player_num) == get_team(Player_num));
}

bool is_bounty_target(int player_num)
{
    return game_mode_has(GM_BOUNTY) && player_num == Bounty_target;
}

Label label_of(int player_num)
{
    Label label;
    // The target's callsign is never shown, whatever the name settings say.
    if (is_bounty_target(player_num))
        label = "Target";
    else if (Show_reticle_name && (is_friend(player_num) || Netgame.ShowEnemyNames))
        label = Players[player_num].callsign.view();
    // A player who types gets a label even where names are off: "Typing" alone, or "Target,
    // typing" after other text.
    if (multi_sending_message[player_num])
        label.append(label.empty() ? "Typing" : ", typing");
    return label;
}

// A demo holds only the objects that were in view, under numbers of its own.
std::optional<int> find_ship(int player_num)
{
    // Outside playback the player's own record names the object, so no search is needed.
    if (Newdemo_state != ND_STATE_PLAYBACK)
        return Players[player_num].objnum;
    for (int objnum = 0; objnum <= Highest_object_index; ++objnum) {
        if (Objects[objnum].type == OBJ_PLAYER && Objects[objnum].id == player_num)
            return objnum;
    }
    return std::nullopt;
}

bool see_object(int objnum)
{
    // The ray goes from the viewer to the ship's centre, and the ship counts as seen only if it is
    // the first thing hit. Another object in between hides it.
    const fvi_info hit = find_vector_intersection({.p0 = Viewer->pos,
                                                   .p1 = Objects[objnum].pos,
                                                   .startseg = Viewer->segnum,
                                                   .thisobjnum = object_number(*Viewer),
                                                   .flags = FQ_CHECK_OBJS | FQ_TRANSWALL | FQ_GET_SEGLIST});
    return hit.hit_type == HIT_OBJECT && hit.hit_object == objnum;
}

std::optional<ShipOutline> project(const object& ship)
{
    g3_point center;
    if (g3_rotate_point(center, ship.pos) != 0)
        return std::nullopt;
    g3_project_point(center);
    if (center.flags & PNT_OVERFLOW)
        return std::nullopt;
    // Perspective: with a size of 5, a scale of 1, a canvas 400 high and a depth of 50, the radius
    // is 5 * 200 / 50 = 20 pixels.
    const fix radius = fixmuldiv(fixmul(ship.size, Matrix_scale.y), int_to_fix(grd_curcanv->bitmap.h) / 2, center.z);
    return ShipOutline{center.sx, center.sy, fixmul(radius, grd_curscreen->aspect), radius};
}

void draw_label(const ShipOutline& ship, const Label& label, int player_num)
{
    // The font must be current before the label is measured for centring.
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    set_text_color(player_palette_color(player_color_index(player_num)));
    const int x = fix_to_int(ship.x) - gr_get_string_size(label).w / 2;
    const int bottom = fix_to_int(ship.y + ship.half_height);
    draw_shaded_text(static_cast<float>(x), static_cast<float>(bottom) + font_units_y(1), label);
}

// In the colour of the player's number, which need not be the ship's.
void draw_bracket(const ShipOutline& ship, int player_num)
{
    gr_setcolor(player_palette_color(player_num));
    // The signs pick a corner, and both arms run from it towards the centre. With a half width of
    // 40 the horizontal arm is 10 pixels long.
    for (const int down : {-1, 1}) {
        for (const int right : {-1, 1}) {
            const fix x = ship.x + right * ship.half_width;
            const fix y = ship.y + down * ship.half_height;
            gr_line(x, y, x - right * (ship.half_width / 4), y);
            gr_line(x, y, x, y - down * (ship.half_height / 4));
        }
    }
}

void label_ship(int player_num)
{
    // A cloaked opponent must not be given away, not even as the bounty target.
    if ((Players[player_num].flags & PLAYER_FLAGS_CLOAKED) && !is_friend(player_num))
        return;
    const Label label = label_of(player_num);
    const std::optional<int> objnum = find_ship(player_num);
    // The bounty target's label is never empty, so this return cannot cost it the bracket.
    if (label.empty() || !objnum)
        return;
    const std::optional<ShipOutline> outline = project(Objects[*objnum]);
    if (!outline || !see_object(*objnum))
        return;
    draw_label(*outline, label, player_num);
    if (is_bounty_target(player_num))
        draw_bracket(*outline, player_num);
}

} // namespace

void show_HUD_names()
{
    for (int player_num = 0; player_num < N_players; ++player_num) {
        if (player_num != Player_num && Players[player_num].connected == CONNECT_PLAYING)
            label_ship(player_num);
    }
}
