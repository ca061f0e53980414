/*
 * Sets a line of text by placing its letters from left to right, then wraps them in one shape
 * whose distance is that to the nearest letter. The shape holds its own copy of the letters, so it
 * outlives the call.
 */
#include "datagen/lettering/lettering.h"

#include <limits>

namespace datagen {

LetterStyle caption_style(float height)
{
    // Rounded to whole pixels where strokes would blur: a height of 14 gives a width of 12, a pen
    // of 2 and a gap of 6.
    return {.height = height,
            .width = std::round(0.85F * height),
            .pen = std::max(std::round(height / 7), 1.0F),
            .rounding = 0.25F * height,
            .gap = std::round(0.4F * height)};
}

Shape lettering(std::string_view text, Vec2 top_left, const LetterStyle& style)
{
    constexpr float DESCENDER_FOOT = 1.3F;
    struct Placed {
        Letter letter;
        float left;
    };
    std::vector<Placed> line;
    // One gap short of zero, so that the first letter starts at 0. With a gap of 2 and letters 11
    // wide, the second starts at 13.
    float right = -style.gap;
    for (const char character : text) {
        line.push_back({letter(character, style), right + style.gap});
        right += style.gap + line.back().letter.width;
    }
    const auto distance = [line, top_left, reach = 2 * style.height](Vec2 position) {
        const Vec2 at = position - top_left;
        float nearest = std::numeric_limits<float>::max();
        for (const Placed& placed : line) {
            // Distant letters count as mere columns, which is much quicker and does not show.
            const float aside = std::max(placed.left - at.x, at.x - placed.left - placed.letter.width);
            // A letter is no nearer than its column, so one whose column is already too far needs
            // no measuring.
            if (aside < nearest)
                nearest = std::min(nearest, aside > reach ? aside : placed.letter.distance(at - Vec2{placed.left, 0}));
        }
        return nearest;
    };
    return {top_left, top_left + Vec2{right, DESCENDER_FOOT * style.height}, distance};
}

Shape centred_lettering(std::string_view text, Vec2 top_middle, const LetterStyle& style)
{
    const Shape line = lettering(text, top_middle, style);
    return moved(line, {-std::round((line.high.x - line.low.x) / 2), 0});
}

} // namespace datagen
