/*
 * Composes the pictures for start-up, menu, map and farewell and files them in the game's data
 * under their archive names. Scenes are painted at 640x480 from skies, the tunnel, steel panels
 * and lettering; those needed in both sizes are handed over large, while small-only ones are
 * shrunk here before their text is written. Within a picture the order of painting is the order of
 * depth, so shading comes before the lettering that must stay bright.
 */
#include "datagen/pictures/pictures.h"

#include "datagen/formats/bmp_writer.h"
#include "datagen/lettering/lettering.h"
#include "datagen/paint/surface.h"
#include "datagen/palette.h"
#include "datagen/pictures/full_screen.h"
#include "datagen/pictures/logo.h"
#include "datagen/pictures/space.h"
#include "datagen/pictures/tunnel.h"

#include <array>

namespace datagen {
namespace {

Image night_sky(float haze)
{
    Image sky = star_field(HIGH_WIDTH, HIGH_HEIGHT, 11);
    add_nebula(sky, ICE, haze, 5);
    return sky;
}

// Dawn over a moon that the mines have cracked open.
Image burning_moon(Image sky)
{
    draw_planet(sky, {.centre = {548, 62}, .radius = 26, .ground = ICE, .to_sun = {-0.7F, 0.6F, 0.1F}, .bands = 1});
    draw_planet(sky, {.centre = {400, 790},
                      .radius = 520,
                      .ground = STEEL,
                      .to_sun = {-0.45F, -0.72F, -0.52F},
                      .atmosphere = ICE(0.62F),
                      .craters = 1,
                      .lava = 1,
                      .seed = 4});
    // The sun sits on the limb of the large globe, whose edge at x = 172 lies near y = 323. Move
    // one without the other and the dawn comes apart.
    add_sun(sky, {172, 321}, 9, ICE);
    return sky;
}

Image title_picture(Image picture)
{
    draw_logo(picture, 118, 72);
    LetterStyle style = caption_style(16);
    style.gap = 13;
    write_line(picture, "IRON VANTAGE", 216, style, FIRE(0.68F));
    // The two wedges mirror each other about x = 320: one tapers from 154 out to 48, the other
    // from 486 to 592.
    for (const float side : {-1.0F, 1.0F})
        fill(picture, polygon({{320 + side * 166, 222}, {320 + side * 272, 224}, {320 + side * 166, 226}}), FIRE(0.5F));
    return picture;
}

Image closing_picture(const Image& backdrop)
{
    constexpr LetterStyle PROSE{.height = 7, .width = 6, .pen = 1, .rounding = 1.8F, .gap = 1};
    // Shrinks first and writes afterwards. Letters 7 pixels high with a pen of 1 would blur if
    // they were averaged down with the backdrop.
    Image picture = in_low_resolution(backdrop);
    draw_logo(picture, 12, 24);
    float top = 47;
    for (const std::string_view line :
         {"Thirty mines. One way out of each.", "Fly them alone, with friends at your side,",
          "or against up to seven rivals."}) {
        write_line(picture, line, top, PROSE, ICE(0.88F));
        top += 12;
    }
    write_line(picture, "THANK YOU FOR FLYING", top + 6, caption_style(7), FIRE(0.68F));
    return picture;
}

Image makers_picture()
{
    constexpr int EMBLEM_SIZE = 168;
    Image badge(HIGH_WIDTH, HIGH_HEIGHT);
    glow(badge, disc({320, 184}, 50), ICE(0.14F), 150);
    // Drawn large because 640x480 shrinks by 2 across but 2.4 down: the square badge becomes 84 by
    // 70 pixels, which looks square again on a 4:3 screen. It ends near row 112 of the small
    // picture, clear of the text at 130.
    draw(badge, emblem(EMBLEM_SIZE), (HIGH_WIDTH - EMBLEM_SIZE) / 2, 100);
    Image picture = in_low_resolution(badge);
    write_line(picture, "THE KELDRAN DEVELOPERS", 130, caption_style(9), ICE(0.88F));
    write_line(picture, "PRESENT", 148, caption_style(7), FIRE(0.6F));
    return picture;
}

// The program's name in the mouth of a shaft, drawn in lines as the map would draw it.
Image engine_picture()
{
    constexpr Vec2 CENTRE{320, 220};
    Image picture(HIGH_WIDTH, HIGH_HEIGHT);
    float radius = 470;
    for (int ring = 0; ring < 8; ++ring, radius *= 0.85F) {
        for (int side = 0; side < 8; ++side) {
            // Corner 8 is corner 0 after a full turn, so the eighth side closes the ring. From
            // ring to ring the radius falls from 470 to about 151, the light rises from 0.04 to
            // 0.46, and the twist grows by 0.008 of a turn.
            const auto corner = [&](int number) {
                return CENTRE + heading((number + 0.5F) / 8 + 0.008F * ring) * radius;
            };
            fill(picture, stroke({corner(side), corner(side + 1)}, 1.6F), ICE(0.04F + 0.06F * ring));
        }
    }
    const Shape name =
        centred_lettering("KRX", {320, 192}, {.height = 60, .width = 54, .pen = 12, .rounding = 14, .gap = 14});
    glow(picture, name, FIRE(0.2F), 22);
    fill(picture, name, FIRE(0.68F));
    write_line(picture, "POWERED BY", 158, caption_style(12), ICE(0.8F));
    write_line(picture, "ENGINE", 274, caption_style(12), ICE(0.8F));
    return picture;
}

// The menu stands in the dark of the gallery, and two small lines along the bottom.
Image menu_picture()
{
    Image picture = tunnel_view(HIGH_WIDTH, HIGH_HEIGHT);
    shade(picture, box({240, 130}, {400, 350}, 40), 0.7F, 130);
    shade(picture, box({190, 452}, {450, 480}), 0.85F, 70);
    shade(picture, box({140, 34}, {500, 72}), 0.7F, 60);
    // Comes after the shading, which would otherwise darken the logo as well.
    draw_logo(picture, 28, 50);
    return picture;
}

// A box shows the top left of this. The game shades its other two edges, five pixels wide.
Image box_picture()
{
    return make_grid(LOW_WIDTH, LOW_HEIGHT, [](int x, int y) {
        constexpr auto RIM = std::to_array<Color>({STEEL(0.55F), STEEL(0.33F), STEEL(0.28F), STEEL(0.22F), STEEL(0)});
        constexpr int GRID = 8;
        // The nearer of the left and top edges picks the rim colour, and the left edge is dimmed
        // to 0.8. At (2, 10) the inset is 2, so the third colour is used, dimmed; at (5, 9) the
        // rim is past and the face begins. On the diagonal the top edge wins.
        if (const int inset = std::min(x, y); inset < std::ssize(RIM))
            return Pixel{RIM[inset] * (x < y ? 0.8F : 1.0F)};
        return Pixel{x % GRID == 0 && y % GRID == 0 ? STEEL(0.16F) : STEEL(0.06F)};
    });
}

// The map covers the window; the level's name and the title go above it, and three lines of help below.
Image map_picture()
{
    constexpr Finish GLASS{STEEL(0.03F), 0};
    Surface panel(HIGH_WIDTH, HIGH_HEIGHT, {{STEEL(0.2F), 0.3F}}, Edges::CLAMP);
    panel.weather(STEEL(0.08F), 0.5F, 3);
    panel.plate(chamfered_box({14, 68}, {618, 419}, 10), {STEEL(0.42F), 0.6F}, 3, 3);
    panel.plate(box({23, 76}, {609, 411}, 2), {BLACK, 0}, -1, 2);
    // Runs past the left border to -9, so that its bevel there falls outside the picture; the help
    // pane below does the same at the bottom, with 490 against a height of 480.
    panel.plate(polygon({{-9, 4}, {470, 4}, {470, 24}, {432, 62}, {74, 62}, {40, 28}, {-9, 28}}), GLASS, -2, 2);
    panel.plate(chamfered_box({116, 422}, {524, 490}, 6), GLASS, -2, 2);
    for (float slot = 0; slot < 6; ++slot) {
        const Vec2 top{486 + 22 * slot, 26};
        panel.lamp(polygon({top, top + Vec2{12, 0}, top + Vec2{-14, 26}, top + Vec2{-26, 26}}), FIRE, 5, 6,
                   0.75F - 0.09F * slot);
        for (const float left : {20.0F, 546.0F})
            panel.plate(box({left, 430 + 7 * slot}, {left + 74, 434 + 7 * slot}, 2), GLASS, -2);
    }
    return panel.lit();
}

} // namespace

void add_screen_pictures(GameData& data)
{
    // Painted once for two pictures. title_picture takes its argument by value and draws on a
    // copy, so the closing picture still gets a moon without the title.
    const Image moon = burning_moon(night_sky(0.5F));
    add_picture(data, "tblogo1.pcx", makers_picture());
    add_both_sizes(data, "logo.pcx", "logoh.pcx", engine_picture());
    add_both_sizes(data, "keldran.pcx", "keldranh.pcx", title_picture(moon));
    add_both_sizes(data, "menu.pcx", "menuh.pcx", menu_picture());
    add_pcx(data, "scores.pcx", quantize(box_picture(), 0));
    add_both_sizes(data, "map.pcx", "maph.pcx", map_picture());
    add_both_sizes(data, "stars.pcx", "starsb.pcx", night_sky(0.17F));
    add_picture(data, "order01.pcx", closing_picture(moon));
}

Bytes window_icon_file()
{
    constexpr int SIZE = 32;
    Image icon(SIZE, SIZE);
    // The emblem has a clear ground, so it is laid on a black image before its pixels are turned
    // into palette indices.
    draw(icon, emblem(SIZE), 0, 0);
    return write_bmp({SIZE, SIZE, quantize(icon, 0).cells, palette_bytes(game_palette())});
}

} // namespace datagen
