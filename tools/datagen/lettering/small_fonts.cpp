/*
 * Builds the two 1-bit fonts, one from characters drawn by hand as rows of text, the other by
 * sampling the pen strokes of the typeface at pixel centres. Both list their glyphs by code from
 * the space to the tilde, and add_symbols then appends the same extra codes to each, so the order
 * of the pushes is what gives a glyph its code.
 */
#include "datagen/lettering/small_fonts.h"

#include "datagen/lettering/alphabet.h"
#include "datagen/paint/grid.h"
#include "engine/util/strutil.h"

#include <array>
#include <cctype>
#include <map>
#include <string_view>

namespace datagen {
namespace {

constexpr int TINY_HEIGHT = 5;

// The characters of a strip stand side by side, parted by single spaces, so the n-th word of each
// row belongs to the n-th character. A character's five words must be equally wide, since the
// first alone sets its width.
struct PixelStrip {
    std::string_view characters;
    std::array<std::string_view, TINY_HEIGHT> rows;
};

// Five rows leave no room for small letters, so the capitals stand in for them.
// clang-format off
constexpr auto TINY_LETTERS = std::to_array<PixelStrip>({
    {R"( !"#$%&'()*+,-./0123456)",
     {".. # #.# .#.#. .## #.# .#.. # .# #. #.# ... .. ... . ..# ### .#. ### ### #.# ### ###",
      ".. # #.# ##### ##. ..# #.#. # #. .# .#. .#. .. ... . ..# #.# ##. ..# ..# #.# #.. #..",
      ".. # ... .#.#. .#. .#. .#.. . #. .# #.# ### .. ### . .#. #.# .#. ### .## ### ### ###",
      ".. . ... ##### .## #.. #.## . #. .# ... .#. .# ... . #.. #.# .#. #.. ..# ..# ..# #.#",
      ".. # ... .#.#. ##. #.# .##. . .# #. ... ... #. ... # #.. ### ### ### ### ..# ### ###"}},
    {R"(789:;<=>?@ABCDEFGHIJKLM)",
     {"### ### ### . .. ..# ... #.. ##. .##. .#. ##. .## ##. ### ### .### #.# # ..# #.# #.. #...#",
      "..# #.# #.# # .# .#. ### .#. ..# #..# #.# #.# #.. #.# #.. #.. #... #.# # ..# #.# #.. ##.##",
      "..# ### ### . .. #.. ... ..# .#. #.## ### ##. #.. #.# ##. ##. #.## ### # ..# ##. #.. #.#.#",
      ".#. #.# ..# # .# .#. ### .#. ... #... #.# #.# #.. #.# #.. #.. #..# #.# # #.# #.# #.. #...#",
      ".#. ### ### . #. ..# ... #.. .#. .### #.# ##. .## ##. ### #.. .### #.# # .#. #.# ### #...#"}},
    {R"(NOPQRSTUVWXYZ[\]^_`{|}~)",
     {"#..# .##. ##. .##. ##. .## ### #.# #.# #...# #.# #.# ### ## #.. ## .#. ... #. .## # ##. ....",
      "##.# #..# #.# #..# #.# #.. .#. #.# #.# #...# #.# #.# ..# #. #.. .# #.# ... .# .#. # .#. .#.#",
      "#.## #..# ##. #..# ##. .#. .#. #.# #.# #.#.# .#. .#. .#. #. .#. .# ... ... .. #.. # ..# #.#.",
      "#..# #..# #.. #.#. #.# ..# .#. #.# #.# #.#.# #.# .#. #.. #. ..# .# ... ... .. .#. # .#. ....",
      "#..# .##. #.. .#.# #.# ##. .#. ### .#. .#.#. #.# .#. ### ## ..# ## ... ### .. .## # ##. ...."}},
});
// clang-format on

FontGlyph make_glyph(int width, int height, auto is_ink)
{
    return {width, make_grid(width, height, [&](int x, int y) -> std::uint8_t { return is_ink(x, y); }).cells};
}

std::map<int, FontGlyph> tiny_glyphs()
{
    std::map<int, FontGlyph> glyphs;
    // A copy, because each splitword has to take the next word off the front of its row, while the
    // table itself is constant.
    for (PixelStrip strip : TINY_LETTERS) {
        for (const char character : strip.characters) {
            std::array<std::string_view, TINY_HEIGHT> rows;
            for (int y = 0; y < TINY_HEIGHT; ++y)
                rows[y] = splitword(strip.rows[y], ' ');
            const int width = static_cast<int>(rows[0].size());
            // The extra column is the gap to the next character: an A three pixels wide makes a
            // glyph of four. The test of x comes first, as the rows have no character in that
            // column.
            glyphs[character] =
                make_glyph(width + 1, TINY_HEIGHT, [&](int x, int y) { return x < width && rows[y][x] == '#'; });
        }
    }
    return glyphs;
}

// After the letters come the arrows of a joystick's hat, a spare code, and a digit one as wide as the other digits.
void add_symbols(FontFile& font, int arrow_size)
{
    // A size of 5 gives a middle of 2 and a stem of 0, which is a shaft one pixel thick; a size of
    // 9 gives 4 and 1, a shaft of three.
    const int middle = arrow_size / 2;
    const int stem = middle / 4; // half the width of the arrow's shaft, in whole pixels
    // Right, down, left and up, since y grows downward.
    for (const Vec2 direction : {Vec2{1, 0}, Vec2{0, 1}, Vec2{-1, 0}, Vec2{0, -1}}) {
        font.glyphs.push_back(make_glyph(arrow_size + 1, font.height, [&](int x, int y) {
            const float ahead = dot(point(x - middle, y - middle), direction);
            const float aside = std::abs(cross(point(x - middle, y - middle), direction));
            // The head narrows by one pixel on either side for each step ahead, and behind the
            // middle only the shaft is left. At size 5 the columns of the right arrow hold 1, 1,
            // 5, 3 and 1 pixels, and the sixth stays blank as a gap.
            return ahead + aside <= middle && ahead >= -middle && (ahead >= 0 || aside <= stem);
        }));
    }
    // Found by their distance from the first character, so the printable characters must already
    // be in the font, one for each code.
    for (const char stand_in : {' ', '1'})
        font.glyphs.push_back(font.glyphs[stand_in - font.first_char]);
}

} // namespace

FontFile small_font_low_resolution()
{
    FontFile font{.width = 7, .height = TINY_HEIGHT, .baseline = TINY_HEIGHT - 1};
    const std::map<int, FontGlyph> glyphs = tiny_glyphs();
    // Small letters fetch the glyph of their capital. A printable character missing from the
    // strips would make at() throw.
    for (int character = ' '; character <= '~'; ++character)
        font.glyphs.push_back(glyphs.at(std::toupper(character)));
    add_symbols(font, TINY_HEIGHT);
    return font;
}

FontFile small_font_high_resolution()
{
    constexpr LetterStyle STYLE{.height = 9, .width = 6.6F, .pen = 1, .rounding = 2, .gap = 1};
    // A capital fills rows 0 to 8, which leaves two rows below the baseline.
    FontFile font{.width = 14, .height = 11, .baseline = 8};
    for (char character = ' '; character <= '~'; ++character) {
        const Letter shape = letter(character, STYLE);
        // Taken at the centre of the pixel. A centre right on the edge of a stroke stays blank, or
        // strokes could come out a pixel too thick.
        const auto is_on_stroke = [&](int x, int y) { return shape.distance(point(x, y) + Vec2{0.5F, 0.5F}) < -0.04F; };
        // Upright strokes are doubled, so that the text stands out against the mine.
        font.glyphs.push_back(make_glyph(static_cast<int>(shape.width + 1 + STYLE.gap), font.height,
                                         [&](int x, int y) { return is_on_stroke(x, y) || is_on_stroke(x - 1, y); }));
    }
    add_symbols(font, static_cast<int>(STYLE.height));
    return font;
}

} // namespace datagen
