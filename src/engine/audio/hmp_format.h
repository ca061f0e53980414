// The fixed numbers of the ".hmp" song format, for its reader and its writer. docs/formats.md has the layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr std::string_view HMP_SIGNATURE = "HMIMIDIP";
constexpr std::size_t HMP_TRACK_COUNT_OFFSET = 0x30;
constexpr std::size_t HMP_TEMPO_OFFSET = 0x38;
constexpr std::size_t HMP_TRACKS_OFFSET = 0x308;
constexpr std::size_t HMP_TRACK_HEADER_SIZE = 12;
constexpr int HMP_MAX_TRACKS = 32;

// Numbers of variable length come in groups of seven bits.
constexpr int HMP_GROUP_BITS = 7;
constexpr std::uint8_t HMP_GROUP_MASK = 0x7F;
constexpr std::uint8_t HMP_GROUP_FLAG = 0x80;

constexpr std::uint8_t HMP_META_EVENT = 0xFF;
constexpr std::uint8_t HMP_END_OF_TRACK = 0x2F;

constexpr int HMP_LOOP_START_CONTROLLER = 110;
constexpr int HMP_LOOP_END_CONTROLLER = 111;

// Odd, and kept: in a file of exactly this size, a start marker at this tick is ignored.
constexpr std::size_t HMP_FALSE_LOOP_FILE_SIZE = 86949;
constexpr std::uint64_t HMP_FALSE_LOOP_TICK = 29;
