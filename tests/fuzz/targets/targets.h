// The two functions of each fuzz target; fuzz_target.h says what they do.
#pragma once

#include "fuzz/targets/arena.h"
#include "fuzz/targets/fuzz_target.h"

// Each pair shares one input format: what the first function returns as seeds is what the second
// one takes as input.
Seeds prepare_pictures(Arena& arena);
bool use_pictures(Arena& arena, ByteView input);

Seeds prepare_palettes(Arena& arena);
bool use_palettes(Arena& arena, ByteView input);

Seeds prepare_fonts(Arena& arena);
bool use_fonts(Arena& arena, ByteView input);

Seeds prepare_models(Arena& arena);
bool use_models(Arena& arena, ByteView input);

Seeds prepare_pig(Arena& arena);
bool use_pig(Arena& arena, ByteView input);

Seeds prepare_tables(Arena& arena);
bool use_tables(Arena& arena, ByteView input);

Seeds prepare_definitions(Arena& arena);
bool use_definitions(Arena& arena, ByteView input);

Seeds prepare_levels(Arena& arena);
bool use_levels(Arena& arena, ByteView input);

Seeds prepare_missions(Arena& arena);
bool use_missions(Arena& arena, ByteView input);

Seeds prepare_custom_data(Arena& arena);
bool use_custom_data(Arena& arena, ByteView input);

Seeds prepare_texts(Arena& arena);
bool use_texts(Arena& arena, ByteView input);

Seeds prepare_songs(Arena& arena);
bool use_songs(Arena& arena, ByteView input);

// The seeds are the files as the game itself has just written them. An input replaces one of them
// before the game reads it back.
Seeds prepare_player_files(Arena& arena);
bool use_player_files(Arena& arena, ByteView input);

// An input carries a choice between reading the file by name and through the slot list. The rest
// is the saved game, with runs of 64 or more zeros packed into a marker and a length.
Seeds prepare_saves(Arena& arena);
bool use_saves(Arena& arena, ByteView input);

// There is no choice here, as the whole input is the packed file. A game id of 0 ends the attempt
// before the restore.
Seeds prepare_coop_saves(Arena& arena);
bool use_coop_saves(Arena& arena, ByteView input);

Seeds prepare_demos(Arena& arena);
bool use_demos(Arena& arena, ByteView input);

// The archive is added and removed within one use, so the next input does not find it.
Seeds prepare_add_ons(Arena& arena);
bool use_add_ons(Arena& arena, ByteView input);

Seeds prepare_options(Arena& arena);
bool use_options(Arena& arena, ByteView input);

Seeds prepare_packets(Arena& arena);
bool use_packets(Arena& arena, ByteView input);

Seeds prepare_game_lists(Arena& arena);
bool use_game_lists(Arena& arena, ByteView input);
