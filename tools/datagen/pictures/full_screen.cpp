/*
 * Prepares full-screen pictures: darkens areas, writes centred text, and stores the result through
 * quantize and add_pcx. Drawing has to be finished before a picture is added, since the small
 * version is averaged from the true-colour one and both are quantized separately.
 */
#include "datagen/pictures/full_screen.h"

namespace datagen {

Image in_low_resolution(const Image& image)
{
    return make_grid(LOW_WIDTH, LOW_HEIGHT, [&](int x, int y) {
        // Neighbouring boxes share their bounds, so no source row is skipped or used twice:
        // reducing 480 rows to 200, row 1 takes 2 to 3 and row 2 takes 4 to 6. The source must be
        // at least as large as the result, or a box would be empty and the division fail.
        const int top = y * image.height / LOW_HEIGHT;
        const int bottom = (y + 1) * image.height / LOW_HEIGHT;
        const int left = x * image.width / LOW_WIDTH;
        const int right = (x + 1) * image.width / LOW_WIDTH;
        Color sum;
        for (int row = top; row < bottom; ++row)
            for (int column = left; column < right; ++column)
                sum += image.at(column, row).color;
        // Coverage is ignored and the result is opaque.
        return Pixel{sum * (1.0F / ((bottom - top) * (right - left)))};
    });
}

void add_picture(GameData& data, std::string_view name, const Image& picture)
{
    add_pcx(data, name, quantize(picture, 1));
}

void add_both_sizes(GameData& data, std::string_view low_name, std::string_view high_name, const Image& picture)
{
    add_picture(data, low_name, in_low_resolution(picture));
    add_picture(data, high_name, picture);
}

void write_line(Image& picture, std::string_view text, float top, const LetterStyle& style, Color color)
{
    const Shape line = centred_lettering(text, {picture.width / 2.0F, top}, style);
    // The dark, slightly wider copy goes first, so the text lies on top of its shadow.
    fill(picture, moved(grown(line, 0.5F), {1, 1}), BLACK, 0.8F);
    fill(picture, line, color);
}

void shade(Image& picture, const Shape& shape, float share, float reach)
{
    // Inside the shape the colour loses the full share, from `reach` outwards nothing: a share of
    // 0.5 halves the brightness inside.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.at(x, y).color *= 1 - share * ease(reach, 0, shape.distance(point(x, y)));
}

} // namespace datagen
