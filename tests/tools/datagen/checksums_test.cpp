// Every player generates their own levels and tables, so every compiler and machine has to arrive at the same bytes.

#include "datagen/levels/campaign.h"
#include "engine/util/files.h"
#include "engine/util/strutil.h"
#include "game/assets/bitmap_index.h"
#include "support/generated_data.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* LEVELS_CHECKSUM = "3b311531";
constexpr const char* TABLES_CHECKSUM = "4c83a28a";

constexpr const char* ADVICE = R"(
If you changed them on purpose, put the new checksum at the top of this file, and run both ./check and
./check --sanitize, which use different compilers. Older saved games, demos and network peers may no longer fit.
If you did not, or the compilers disagree, look for floating point or for two random draws in one statement:
see "The same on every machine" in docs/game-data.md.)";

// 32-bit FNV-1a.
std::string checksum_of(ByteView bytes)
{
    std::uint32_t sum = 0x811c9dc5U;
    for (const std::uint8_t byte : bytes)
        sum = (sum ^ byte) * 0x01000193U;
    return string_printf("%08x", sum);
}

TEST(SameOnEveryMachine, Levels)
{
    const GeneratedData data;
    ByteWriter levels;
    for (const datagen::LevelPlan& plan : datagen::campaign())
        levels.bytes(read_whole_file(plan.file_name()).value());
    EXPECT_EQ(checksum_of(levels.view()), LEVELS_CHECKSUM) << "The levels have changed." << ADVICE;
}

// The table block lies between the directory's offset and the list of substitute bitmaps, which ends at the directory.
TEST(SameOnEveryMachine, TablesAndModels)
{
    const GeneratedData data;
    const Bytes pig = read_whole_file("keldran.pig").value();
    const std::size_t end = ByteReader(pig).u32() - MAX_BITMAP_FILES * sizeof(std::uint16_t);
    const ByteView block = ByteView(pig).first(end).subspan(sizeof(std::uint32_t));
    EXPECT_EQ(checksum_of(block), TABLES_CHECKSUM) << "The tables or models have changed." << ADVICE;
}

} // namespace
