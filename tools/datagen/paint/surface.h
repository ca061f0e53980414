// A relief to be painted and then lit from the top left: the way to make rock, plating and instrument panels.
// Positions and heights are in pixels of the finished picture.
#pragma once

#include "datagen/paint/image.h"

namespace datagen {

struct Finish {
    Color color;
    float gloss = 0.3F; // strength of the highlights
    Color light{};      // given off whatever the lighting
};

// A finish that only gives off light.
constexpr Finish luminous(Color light)
{
    return {BLACK, 0, light};
}

struct Texel {
    Finish finish;
    float height = 0;
    float alpha = 1;
};

class Surface {
public:
    // With Edges::TILE whatever leaves one edge comes back in at the other.
    Surface(int width, int height, const Texel& ground, Edges edges = Edges::TILE);

    // Calls painter(position, texel) everywhere. The position is in tiles, 0 to 1, as the noises want it.
    void paint(auto painter)
    {
        for (int y = 0; y < texels_.height; ++y)
            for (int x = 0; x < texels_.width; ++x)
                painter(Vec2{(x + 0.5F) / texels_.width, (y + 0.5F) / texels_.height}, texels_.at(x, y));
    }

    // A piece whose top lies at `height`, above or below its surroundings, with an edge rounded over `bevel`.
    void plate(const Shape& shape, const Finish& finish, float height, float bevel = 1);

    // Raises what is there by `rise`, or sinks it.
    void emboss(const Shape& shape, float rise, float bevel = 1);

    void coat(const Shape& shape, const Finish& finish);
    void cut(const Shape& shape);

    // A lamp in the gradient's colours, brightest `depth` inside its edge, which lights what lies within `reach`.
    void lamp(const Shape& shape, const Gradient& colors, float depth, float reach, float brightness = 1);

    // Blotches, streaks and grain; an amount of 1 is years of neglect.
    void weather(Color stain, float amount, std::uint32_t seed);

    Image lit() const;

private:
    void visit_near(const Shape& shape, float reach, auto visit);

    Grid<Texel> texels_;
    Edges edges_;
};

} // namespace datagen
