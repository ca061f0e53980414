/*
 * Draws letters from a table of pen strokes written as short strings. For each character it fixes
 * the distance between the outermost strokes, turns the points of each stroke into rounded
 * positions, bends the marked corners into curves and adds the path as a shape of the pen's
 * thickness. Square boxes then cover the ends of upright and level strokes. The finished Letter is
 * a list of shapes and a width, and its distance joins the shapes by taking the nearest.
 */
#include "datagen/lettering/alphabet.h"

#include "engine/util/strutil.h"

#include <array>
#include <limits>
#include <string_view>

namespace datagen {
namespace {

// A point is two digits of base 36. The first runs across the letter from 0 to 8. The second runs down: 0 is the top
// of a capital, 4 of a small letter, 7 and 9 are their middles, e the baseline and i the foot of a descender.
// "~" rounds the corner at a point, and "|" lifts the pen.
struct Skeleton {
    int width; // 8 for an ordinary capital
    std::string_view strokes;
};

constexpr int COLUMNS = 8;
// Digit e is 14. The rows g and i, 16 and 18, lie below it and so reach past the style's height.
constexpr int BASELINE = 14;

// clang-format off
constexpr std::array<Skeleton, '~' - ' ' + 1> SKELETONS{{
    {3, ""},
    {0, "00 09|0e 0e"},                                  // !
    {4, "00 04|80 84"},                                  // "
    {10, "21 2d|61 6d|04 84|0a 8a"},                     // #
    {8, "82 02~ 07~ 87~ 8c~ 0c|40 42|4c 4f"},            // $
    {9, "0e 80|00 10 13 03 00|7b 8b 8e 7e 7b"},          // %
    {9, "60 10~ 15 8e|26 06~ 0e~ 5e 88"},                // &
    {0, "00 04"},                                        // '
    {3, "80 00~ 0g~ 8g"},                                // (
    {3, "00 80~ 8g~ 0g"},                                // )
    {7, "41 4b|03 89|09 83"},                            // *
    {7, "43 4b|07 87"},                                  // +
    {1, "8d 8f 0h"},                                     // ,
    {5, "08 88"},                                        // -
    {0, "0e 0e"},                                        // .
    {6, "0e 80"},                                        // /
    {7, "07 00~ 80~ 8e~ 0e~ 07"},                        // 0
    {7, "13 50 5e|1e 8e"},                               // 1
    {7, "00 80~ 87~ 07~ 0e 8e"},                         // 2
    {7, "00 80~ 87~ 37 87~ 8e~ 0e"},                     // 3
    {7, "00 09~ 89|80 8e"},                              // 4
    {7, "80 00 06 86~ 8e~ 0e"},                          // 5
    {7, "70 00~ 0e~ 8e~ 86~ 06"},                        // 6
    {7, "00 80 82 3e"},                                  // 7
    {7, "37 07~ 00~ 80~ 87~ 37 07~ 0e~ 8e~ 87~ 37"},     // 8
    {7, "1e 8e~ 80~ 00~ 08~ 88"},                        // 9
    {0, "05 05|0e 0e"},                                  // :
    {1, "85 85|8d 8f 0h"},                               // ;
    {6, "82 07 8c"},                                     // <
    {7, "05 85|0a 8a"},                                  // =
    {6, "02 87 0c"},                                     // >
    {7, "00 80~ 86~ 36~ 39|3e 3e"},                      // ?
    {10, "8b 3b~ 35~ 85 8b 80~ 00~ 0g~ 7g"},             // @
    {8, "0e 00~ 80~ 8e|08 88"},                          // A
    {8, "07 87~ 8e~ 0e 00 80~ 87~ 07"},                  // B
    {7, "80 00~ 0e~ 8e"},                                // C
    {8, "00 80~ 8e~ 0e 00"},                             // D
    {7, "80 00 0e 8e|07 67"},                            // E
    {7, "80 00 0e|07 67"},                               // F
    {8, "70 00~ 0e~ 8e 87 57"},                          // G
    {8, "00 0e|80 8e|07 87"},                            // H
    {0, "00 0e"},                                        // I
    {6, "80 8e~ 0e"},                                    // J
    {8, "00 0e|80 37 07|37 8e"},                         // K
    {7, "00 0e 8e"},                                     // L
    {11, "0e 00 49 80 8e"},                              // M
    {8, "0e 00 8e 80"},                                  // N
    {8, "07 00~ 80~ 8e~ 0e~ 07"},                        // O
    {8, "0e 00 80~ 88~ 08"},                             // P
    {8, "07 00~ 80~ 8e~ 0e~ 07|5b 8h"},                  // Q
    {8, "0e 00 80~ 88~ 08|58 8e"},                       // R
    {8, "70 00~ 07~ 87~ 8e~ 0e"},                        // S
    {8, "00 80|40 4e"},                                  // T
    {8, "00 0e~ 8e~ 80"},                                // U
    {8, "00 07 4e 87 80"},                               // V
    {11, "00 0e~ 8e~ 80|44 4e"},                         // W
    {8, "00 8e|80 0e"},                                  // X
    {8, "00 48 80|48 4e"},                               // Y
    {8, "00 80 0e 8e"},                                  // Z
    {3, "80 00 0g 8g"},                                  // [
    {6, "00 8e"},                                        // backslash
    {3, "00 80 8g 0g"},                                  // ]
    {6, "05 40 85"},                                     // ^
    {7, "0g 8g"},                                        // _
    {2, "00 83"},                                        // `
    {6, "14 84~ 8e 0e~ 09~ 89"},                         // a
    {6, "00 0e 8e~ 84~ 04"},                             // b
    {5, "84 04~ 0e~ 8e"},                                // c
    {6, "80 8e 0e~ 04~ 84"},                             // d
    {6, "09 89 84~ 04~ 0e~ 7e"},                         // e
    {5, "80 20~ 2e|04 84"},                              // f
    {6, "8d 0d~ 04~ 84 8i~ 1i"},                         // g
    {6, "00 0e|04 84~ 8e"},                              // h
    {0, "00 00|04 0e"},                                  // i
    {2, "80 80|84 8i~ 0i"},                              // j
    {6, "00 0e|84 39 09|39 8e"},                         // k
    {2, "00 0e~ 8e"},                                    // l
    {11, "0e 04 84~ 8e|44 4e"},                          // m
    {6, "0e 04 84~ 8e"},                                 // n
    {6, "09 04~ 84~ 8e~ 0e~ 09"},                        // o
    {6, "0i 04 84~ 8e~ 0e"},                             // p
    {6, "8i 84 04~ 0e~ 8e"},                             // q
    {4, "0e 04~ 84"},                                    // r
    {6, "74 04~ 09~ 89~ 8e~ 0e"},                        // s
    {5, "21 2e~ 8e|04 84"},                              // t
    {6, "04 0e~ 8e 84"},                                 // u
    {7, "04 09 4e 89 84"},                               // v
    {11, "04 0e~ 8e~ 84|46 4e"},                         // w
    {6, "04 8e|84 0e"},                                  // x
    {6, "04 0d~ 8d|84 8i~ 1i"},                          // y
    {6, "04 84 0e 8e"},                                  // z
    {5, "80 40~ 48~ 08 48~ 4g~ 8g"},                     // {
    {0, "00 0g"},                                        // |
    {5, "00 40~ 48~ 88 48~ 4g~ 0g"},                     // }
    {8, "09 25~ 69~ 85"},                                // ~
}};
// clang-format on

struct Knot {
    Vec2 position;
    // Must stay false for the first and last knot of a stroke, as rounding needs a neighbour on
    // both sides.
    bool is_rounded = false;
};

int digit(char c)
{
    return c <= '9' ? c - '0' : c - 'a' + 10;
}

// The distance between the middles of the outermost strokes. A stroke down the centre needs an even one.
float span_of(const Skeleton& skeleton, const LetterStyle& style)
{
    // With a style width of 10 and a pen of 2, H at width 8 spans 8 and M at 11 spans 11.
    const float span = (style.width - style.pen) * skeleton.width / COLUMNS;
    const std::string_view strokes = skeleton.strokes;
    // A 4 at the start or after a space is a column, never a row. A centre stroke that begins
    // right after a bar is found by its next point, as in T, where 4e follows 40.
    const bool has_centre = strokes.starts_with('4') || strokes.find(" 4") != std::string_view::npos;
    // A span of 7 with a centre becomes 8, so column 4 falls on 4, with the same whole distance to
    // both sides.
    return has_centre ? 2 * std::round(span / 2) : std::round(span);
}

std::vector<Knot> knots_of(std::string_view stroke, float span, const LetterStyle& style)
{
    std::vector<Knot> knots;
    while (!stroke.empty()) {
        const std::string_view word = splitword(stroke, ' ');
        const int column = digit(word[0]);
        // Rounding from the nearer side keeps symmetrical letters symmetrical.
        const float from_side = std::round(span * std::min(column, COLUMNS - column) / COLUMNS);
        // With a span of 10, column 2 gives 2.5 and rounds to 3, and column 6 is placed 3 from the
        // right, at 7. Rounded directly, its 7.5 would become 8.
        const float x = column <= COLUMNS / 2 ? from_side : span - from_side;
        // With a height of 16 and a pen of 2, the baseline row gives 14 and the foot of a
        // descender 18.
        const float y = std::round((style.height - style.pen) * digit(word[1]) / BASELINE);
        // The shift by half a pen brings the ink's edge, not the stroke's middle, to 0.
        knots.push_back({Vec2{x, y} + Vec2{style.pen, style.pen} * 0.5F, word.ends_with('~')});
    }
    return knots;
}

// Sharp knots pass through as they are; a rounded one is replaced by seven points of a curve that
// starts and ends on the lines to its neighbours.
std::vector<Vec2> path_through(const std::vector<Knot>& knots, float rounding)
{
    constexpr int CURVE_STEPS = 6;
    std::vector<Vec2> path;
    for (std::size_t i = 0; i < knots.size(); ++i) {
        const Vec2 corner = knots[i].position;
        if (!knots[i].is_rounded) {
            path.push_back(corner);
            continue;
        }
        const auto curve_end = [&](const Knot& neighbour) {
            // Two rounded neighbours may each use half of the line between them, so their curves
            // can meet but not overlap. A sharp neighbour leaves the whole line.
            const float room = neighbour.is_rounded ? 0.5F : 1.0F;
            // The reach is a share of the line: a rounding of 3 on a line of 12 gives 0.25. The
            // floor of 1 keeps coinciding knots from dividing by zero.
            const float reach = rounding / std::max(length(neighbour.position - corner), 1.0F);
            return mix(corner, neighbour.position, std::min(reach, room));
        };
        const Vec2 from = curve_end(knots[i - 1]);
        const Vec2 to = curve_end(knots[i + 1]);
        for (int step = 0; step <= CURVE_STEPS; ++step) {
            const float t = static_cast<float>(step) / CURVE_STEPS;
            // A quadratic Bézier curve with the corner as its control point: it leaves and arrives
            // along the two lines and passes inside the corner.
            path.push_back(mix(mix(from, corner, t), mix(corner, to, t), t));
        }
    }
    return path;
}

// The pen is round, but upright and level strokes end square.
void add_square_ends(Letter& letter, const std::vector<Knot>& knots, float pen)
{
    const Vec2 half = Vec2{pen, pen} * 0.5F;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        const Vec2 along = knots[i].position - knots[i - 1].position;
        // Exact comparison works here, because equal digits go through the same arithmetic and
        // give equal coordinates. The twin points of a full stop pass too, so it becomes a square.
        if (along.x != 0 && along.y != 0)
            continue;
        // Sharp knots inside a stroke are squared as well, which fills the outer corner of L. Two
        // lines that meet there add the same box twice, which leaves the nearest distance as it
        // is.
        for (const Knot& end : {knots[i - 1], knots[i]}) {
            if (!end.is_rounded)
                letter.strokes.push_back(box(end.position - half, end.position + half));
        }
    }
}

} // namespace

float Letter::distance(Vec2 position) const
{
    // A letter without strokes, such as the space, keeps this value and so is far from everywhere.
    float nearest = std::numeric_limits<float>::max();
    for (const Shape& shape : strokes)
        nearest = std::min(nearest, shape.distance(position));
    return nearest;
}

Letter letter(char character, const LetterStyle& style)
{
    // Throws std::out_of_range for a character outside the range from space to tilde.
    const Skeleton& skeleton = SKELETONS.at(character - ' ');
    const float span = span_of(skeleton, style);
    // The outer strokes stick out half a pen on each side of the span, so I, with a span of 0, is
    // one pen wide.
    Letter result{.strokes = {}, .width = span + style.pen};
    for (std::string_view rest = skeleton.strokes; !rest.empty();) {
        const std::vector<Knot> knots = knots_of(splitword(rest, '|'), span, style);
        result.strokes.push_back(stroke(path_through(knots, style.rounding), style.pen));
        add_square_ends(result, knots, style.pen);
    }
    return result;
}

} // namespace datagen
