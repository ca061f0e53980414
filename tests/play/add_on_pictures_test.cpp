// Pictures that a player's add-on archive brings, made by other programs, and what the player sees when one is broken.
#include "datagen/formats/hog_writer.h"
#include "support/running_game.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

using testing::HasSubstr;

namespace {

constexpr int PICTURE_WIDTH = 321; // the odd width makes writers pad each row
constexpr int PICTURE_HEIGHT = 200;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::size_t BYTES_PER_LINE_AT = 66; // a little-endian word of the PCX header

class AddOnPictures : public testing::Test {
protected:
    // Colour bars by ffmpeg, in a palette of their own colours without dithering, so that they have clean edges.
    Bytes make_bars()
    {
        const std::filesystem::path made = work.path() / "bars.pcx";
        const std::string size = std::to_string(PICTURE_WIDTH) + "x" + std::to_string(PICTURE_HEIGHT);
        EXPECT_EQ(ChildProcess({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                                "smptehdbars=duration=0.04:size=" + size, "-vf",
                                "split[a][b];[a]palettegen[p];[b][p]paletteuse=dither=none", made})
                      .wait_for_exit(),
                  0);
        return work.read("bars.pcx");
    }

    // What ImageMagick shows of the picture, as 0xRRGGBB from the top left.
    std::vector<std::uint32_t> shown_by_imagemagick(const std::string& name)
    {
        EXPECT_EQ(ChildProcess({"convert", work.path() / name, "rgb:" + (work.path() / "shown.rgb").string()})
                      .wait_for_exit(),
                  0);
        const Bytes rgb = work.read("shown.rgb");
        std::vector<std::uint32_t> pixels(rgb.size() / 3);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
        return pixels;
    }

    // The first title picture of the game.
    void add_title_picture(const Bytes& picture)
    {
        const datagen::ArchiveFile file{"tblogo1.pcx", picture};
        game.folder.write("titles.qva", datagen::write_hog({&file, 1}));
    }

    TempFolder work;
    RunningGame game;
};

bool is_close(std::uint32_t a, std::uint32_t b)
{
    constexpr int SIX_BIT_STEP = 4; // the game's colours have 6 bits a channel
    for (const int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > SIX_BIT_STEP)
            return false;
    }
    return true;
}

TEST_F(AddOnPictures, PictureWithPaddedRowsShowsAsImageMagickShowsIt)
{
    const Bytes bars = make_bars();
    ASSERT_EQ(bars[BYTES_PER_LINE_AT] | bars[BYTES_PER_LINE_AT + 1] << 8, PICTURE_WIDTH + 1) << "bytes per line";
    const std::vector<std::uint32_t> expected = shown_by_imagemagick("bars.pcx");
    ASSERT_EQ(expected.size(), std::size_t{PICTURE_WIDTH} * PICTURE_HEIGHT);
    add_title_picture(bars);

    game.start();
    // A frame now and then is black or half drawn.
    ScreenImage screen;
    game.wait_for("a steady picture", [&] {
        const ScreenImage before = std::exchange(screen, game.screenshot());
        return screen == before && std::ranges::any_of(screen.pixels, [](std::uint32_t pixel) { return pixel != 0; });
    });
    // Away from the edges of the bars, where scaling may blend two colours.
    const auto source = [&](int x, int y) {
        return expected[std::clamp(y, 0, PICTURE_HEIGHT - 1) * PICTURE_WIDTH + std::clamp(x, 0, PICTURE_WIDTH - 1)];
    };
    constexpr int STEP = 4;
    constexpr int MARGIN = 2;
    int compared = 0;
    int different = 0;
    for (int y = 0; y < screen.height; y += STEP) {
        for (int x = 0; x < screen.width; x += STEP) {
            const int sx = x * PICTURE_WIDTH / screen.width;
            const int sy = y * PICTURE_HEIGHT / screen.height;
            bool plain = true;
            for (int dy = -MARGIN; dy <= MARGIN; ++dy) {
                for (int dx = -MARGIN; dx <= MARGIN; ++dx)
                    plain = plain && source(sx + dx, sy + dy) == source(sx, sy);
            }
            if (!plain)
                continue;
            ++compared;
            different += !is_close(screen.at(x, y), source(sx, sy));
        }
    }
    EXPECT_GT(compared, screen.width * screen.height / (STEP * STEP) / 2);
    EXPECT_EQ(different, 0) << "of " << compared << " places that show one colour";
    game.request_quit();
    EXPECT_EQ(game.wait_for_exit(), 0) << game.log();
}

// The box: a white border around white letters on black, across most of the screen.
bool shows_message_box(const ScreenImage& screen)
{
    if (!std::ranges::all_of(screen.pixels, [](std::uint32_t pixel) { return pixel == 0 || pixel == WHITE; }))
        return false;
    for (int y = 0; y < screen.height; ++y) {
        int run = 0;
        for (int x = 0; x < screen.width && run < screen.width / 2; ++x)
            run = screen.at(x, y) == WHITE ? run + 1 : 0;
        if (run >= screen.width / 2)
            return true;
    }
    return false;
}

// A player who starts the game from a desktop has no terminal to read.
TEST_F(AddOnPictures, BrokenPictureIsReportedInTheWindowUntilAnswered)
{
    Bytes bars = make_bars();
    bars.resize(bars.size() / 2);
    add_title_picture(bars);

    const std::pair<std::string, std::function<void()>> answers[] = {
        {"a key", [&] { game.press("space"); }},
        {"a click",
         [&] {
             game.display.xdotool({"click", "1"});
         }},
        {"closing the window", [&] { game.request_quit(); }},
    };
    for (const auto& [answer, give] : answers) {
        game.launch();
        game.wait_for("the message", [&] { return shows_message_box(game.screenshot()); });
        game.point_into_window();
        EXPECT_FALSE(game.exit_code()) << "ended before " << answer;
        give();
        EXPECT_EQ(game.wait_for_exit(), 1) << answer;
        EXPECT_THAT(game.log(), HasSubstr("Sorry, a critical error has occurred.\nError: Error loading briefing screen "
                                          "<tblogo1.pcx>, PCX load error: Error reading data. (4)"));
    }
}

} // namespace
