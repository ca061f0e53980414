/*
 * Checks that the builder of the game data refuses clashing or overlong names and repeated sound
 * numbers, and that it pads the archive to chosen sizes.
 */
#include "datagen/game_data.h"

#include <gtest/gtest.h>

namespace datagen {
namespace {

TEST(GameData, RefusesWhatTheGameCouldNotTellApart)
{
    const IndexedImage dot(1, 1);
    GameData data;
    EXPECT_EQ(add_bitmap(data, "dot", dot), 1);
    EXPECT_EQ(add_bitmap(data, "dot", dot, 0, 0), 2);
    add_sound(data, 7, "beep", {128});
    add_file(data, "a.txt", {});

    EXPECT_THROW(add_bitmap(data, "dot", dot), std::invalid_argument);
    EXPECT_THROW(add_bitmap(data, "DOT", dot), std::invalid_argument);
    EXPECT_THROW(add_bitmap(data, "ninechars", dot), std::invalid_argument);
    EXPECT_THROW(add_sound(data, 7, "boop", {128}), std::invalid_argument);
    EXPECT_THROW(add_file(data, "a.txt", {}), std::invalid_argument);
}

TEST(GameData, TheArchiveTakesASizeOfTheFullEditionAndNeverThatOfAnother)
{
    const auto size_with = [](std::size_t bytes) {
        GameData data;
        add_file(data, "a.bin", Bytes(bytes));
        return hog_file(data).size();
    };
    // The padding is an entry too, hence two headers. Contents of 6856183 - OVERHEAD leave it no
    // bytes and fit exactly, while contents that would come to 7456179 must end up at another
    // size.
    constexpr std::size_t OVERHEAD = 3 + 2 * HOG_ENTRY_HEADER_SIZE;
    EXPECT_EQ(size_with(0), 6856183U);
    EXPECT_EQ(size_with(6856183 - OVERHEAD), 6856183U);
    EXPECT_EQ(size_with(7000000), 7261423U);
    EXPECT_NE(size_with(7456179 - OVERHEAD), 7456179U);
}

} // namespace
} // namespace datagen
