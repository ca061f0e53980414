// The numbers of the level file format that its reader and the data generator's writer share.
// docs/formats.md describes the file.
#pragma once

#include <cstddef>
#include <cstdint>

// A segment starts with a mask: bits 0 to 5 for the children that are stored, and this one for its station data.
constexpr unsigned LEVEL_HAS_SPECIAL = 0x40;

constexpr int LEVEL_NO_WALL = 255;
constexpr int LEVEL_HAS_OVERLAY = 0x8000; // in a side's texture number

// Low bits that the file drops.
constexpr int LEVEL_UV_SHIFT = 5;
constexpr int LEVEL_CORNER_LIGHT_SHIFT = 1;
constexpr int LEVEL_STATIC_LIGHT_SHIFT = 4;

constexpr std::uint16_t GAME_DATA_SIGNATURE = 0x6705;

// Where the game data's header keeps what is used of it, in bytes from its start.
constexpr std::size_t GAME_DATA_OBJECT_OFFSET = 35;
constexpr std::size_t GAME_DATA_OBJECT_COUNT = 39;
constexpr std::size_t GAME_DATA_WALL_COUNT = 51;
constexpr std::size_t GAME_DATA_TRIGGER_COUNT = 75;
constexpr std::size_t GAME_DATA_ROBOT_MAKER_COUNT = 111;
constexpr std::size_t GAME_DATA_HEADER_SIZE = 119;

// Versions of the game data.
constexpr int GAME_DATA_OLDEST = 22;
constexpr int GAME_DATA_NATIVE = 25; // the first with powerup counts, and the last with our own triggers
constexpr int GAME_DATA_NAME_IS_LINE = 31;

constexpr std::size_t LEVEL_NAME_LENGTH = 35;
constexpr std::size_t LEVEL_MODEL_NAME_SIZE = 13;
