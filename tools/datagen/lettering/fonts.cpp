#include "datagen/lettering/fonts.h"

#include "datagen/lettering/alphabet.h"
#include "datagen/lettering/small_fonts.h"
#include "datagen/palette.h"

namespace datagen {
namespace {

// The size of a colour font. Pixels are either there or not, so edges are smoothed toward a dark rim.
struct Cut {
    LetterStyle style;
    int height = 0;
    int margin = 0; // above and left of the ink; without one the rim is only a shadow
};

constexpr Cut TITLE_LOW{{.height = 11, .width = 10, .pen = 2, .rounding = 2.5F, .gap = 2}, 15, 0};
constexpr Cut TITLE_HIGH{{.height = 22, .width = 19, .pen = 4, .rounding = 5, .gap = 3}, 30, 1};
constexpr Cut MEDIUM_LOW{{.height = 7, .width = 6, .pen = 1, .rounding = 1.8F, .gap = 1}, 10, 0};
constexpr Cut MEDIUM_HIGH{{.height = 14, .width = 12, .pen = 2, .rounding = 3.5F, .gap = 2}, 20, 1};

// Ink is shaded from the top of a capital to the baseline.
struct Ink {
    Gradient colors;
    float top = 1;
    float bottom = 1;
};

constexpr Ink TITLE_INK{FIRE, 1, 0.5F};
constexpr Ink ITEM_INK{ICE, 0.85F, 0.58F};
constexpr Ink CURRENT_ITEM_INK{FIRE, 1, 0.62F};
constexpr Ink PLAIN_INK{GREY, 1, 0.82F};

FontGlyph colored_glyph(const Letter& letter, int width, const Cut& cut, const Ink& ink)
{
    const auto distance = [&](int x, int y) {
        return letter.distance(point(x - cut.margin, y - cut.margin) + Vec2{0.5F, 0.5F});
    };
    const auto pixel = [&](int x, int y) {
        const float coverage = saturate(0.5F - distance(x, y));
        const bool is_rim = distance(x, y) < 0.35F + 0.6F * cut.margin || distance(x - 1, y - 1) < 0;
        const Color color = ink.colors(mix(ink.top, ink.bottom, saturate((y - cut.margin) / cut.style.height)));
        // The power makes up for the screen's gamma, which would leave curves thinner than straight strokes.
        return is_rim ? Pixel{color * std::pow(coverage, 0.7F)} : CLEAR;
    };
    return {width, quantize(make_grid(width, cut.height, pixel), 0).cells};
}

// In the order of their codes: a radio button and a check box, each off and on, then the left end, right end, cell
// and knob of a slider.
void add_widgets(FontFile& font, const Cut& cut, const Ink& ink)
{
    const float size = cut.style.height;
    const float pen = cut.style.pen;
    const auto add = [&](float width, std::vector<Shape> strokes) {
        font.glyphs.push_back(colored_glyph({std::move(strokes)}, static_cast<int>(width), cut, ink));
    };
    const Vec2 centre = Vec2{size, size} * 0.5F;
    const Shape button = ring(centre, (size - pen) / 2, 0.8F * pen);
    const Shape frame = box({}, centre * 2, pen / 2) - box({pen, pen}, {size - pen, size - pen});
    const Shape tick =
        stroke({{0.3F * size, 0.5F * size}, {0.45F * size, 0.68F * size}, {0.7F * size, 0.3F * size}}, 1.15F * pen);
    add(size + 2 * pen, {button});
    add(size + 2 * pen, {button, disc(centre, 0.25F * size)});
    add(size + 2 * pen, {frame});
    add(size + 2 * pen, {frame, tick});

    const float cell = 5 * pen;
    const auto upright = [&](float left, float right, float reach) {
        return box({left - cut.margin, centre.y - reach}, {right - cut.margin, centre.y + reach});
    };
    add(2 * pen, {upright(pen, 3 * pen, size / 2 - pen)});
    add(2 * pen, {upright(-pen, pen, size / 2 - pen)});
    const Shape track = upright(-cell, 2 * cell, pen / 2);
    add(cell, {track});
    add(cell, {track, upright(pen, cell - pen, size / 2)});
}

Bytes color_font(const Cut& cut, const Ink& ink)
{
    FontFile font{.width = static_cast<int>(cut.style.width + cut.style.gap),
                  .height = cut.height,
                  .baseline = cut.margin + static_cast<int>(cut.style.height) - 1,
                  .palette = game_palette()};
    for (char character = ' '; character <= '~'; ++character) {
        const Letter shape = letter(character, cut.style);
        font.glyphs.push_back(colored_glyph(shape, static_cast<int>(shape.width + cut.style.gap), cut, ink));
    }
    add_widgets(font, cut, ink);
    return write_font(font);
}

} // namespace

void add_fonts(GameData& data)
{
    const auto add_color_font = [&](const std::string& stem, const Cut& low, const Cut& high, const Ink& ink) {
        add_file(data, stem + ".fnt", color_font(low, ink));
        add_file(data, stem + "h.fnt", color_font(high, ink));
    };
    add_color_font("font1-1", TITLE_LOW, TITLE_HIGH, TITLE_INK);
    add_color_font("font2-1", MEDIUM_LOW, MEDIUM_HIGH, ITEM_INK);
    add_color_font("font2-2", MEDIUM_LOW, MEDIUM_HIGH, CURRENT_ITEM_INK);
    add_color_font("font2-3", MEDIUM_LOW, MEDIUM_HIGH, PLAIN_INK);
    add_file(data, "font3-1.fnt", write_font(small_font_low_resolution()));
    add_file(data, "font3-1h.fnt", write_font(small_font_high_resolution()));
}

} // namespace datagen
