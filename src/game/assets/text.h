// The table of the texts that the game shows, and the unscrambling of ".txb" files.
// A text comes from the data, so it takes its arguments through format_text and is never a printf format.
#pragma once

#include "game/assets/text_ids.h"

#include <array>
#include <cstdint>
#include <span>

constexpr int N_TEXT_STRINGS = 621;
constexpr int N_REQUIRED_TEXT_STRINGS = 514; // the rest have built-in defaults

// Part of the file format, and no secret. It keeps every printable character from becoming a zero or a line end.
constexpr std::uint8_t TEXT_SCRAMBLING_KEY = 0x6B;

// Never null: until the table is loaded, an entry is its default or empty.
extern std::array<const char*, N_TEXT_STRINGS> Text_string;

inline const char* game_text(int id)
{
    return Text_string[id];
}

// From the file that "-text" names, or "keldran.tex"; failing that from "keldran.txb".
void load_text();
void free_text();

// In place: one line without its line end, up to its first zero; or a whole file, whose line feeds are not scrambled.
void decode_text_line(std::span<char> line);
void decode_text(std::span<char> text);
