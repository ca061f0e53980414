/*
 * Lists the fuzz targets and gives them their common frame: running one input, and splitting an
 * input into a choice and contents. FuzzTarget::run wraps a target's own function, so that an
 * input that ends in a fatal error still leads back to the main menu. The file helpers below put
 * an input in place of one file among several.
 */
#include "fuzz/targets/targets.h"
#include "support/fatal_error.h"

namespace {

// The name is what --target= selects.
constexpr FuzzTarget TARGETS[] = {
    {"pictures", prepare_pictures, use_pictures},
    {"palettes", prepare_palettes, use_palettes},
    {"fonts", prepare_fonts, use_fonts},
    {"models", prepare_models, use_models},
    {"pig", prepare_pig, use_pig},
    {"tables", prepare_tables, use_tables},
    {"definitions", prepare_definitions, use_definitions},
    {"levels", prepare_levels, use_levels},
    {"missions", prepare_missions, use_missions},
    {"custom_data", prepare_custom_data, use_custom_data},
    {"texts", prepare_texts, use_texts},
    {"songs", prepare_songs, use_songs},
    {"player_files", prepare_player_files, use_player_files},
    {"saves", prepare_saves, use_saves},
    {"coop_saves", prepare_coop_saves, use_coop_saves},
    {"demos", prepare_demos, use_demos},
    {"add_ons", prepare_add_ons, use_add_ons},
    {"options", prepare_options, use_options},
    {"packets", prepare_packets, use_packets},
    {"game_lists", prepare_game_lists, use_game_lists},
};

} // namespace

std::span<const FuzzTarget> fuzz_targets()
{
    return TARGETS;
}

bool FuzzTarget::run(Arena& arena, ByteView input) const
{
    // Stays false when a fatal error cuts the call short, which is how such an error counts as a
    // refusal.
    bool accepted = false;
    fatal_message([&] { WholeGame::call([&] { accepted = use(arena, input); }); });
    arena.return_to_menu();
    return accepted;
}

Choice::Choice(ByteView input, std::size_t count)
{
    if (!input.empty()) {
        // Every byte gives a valid choice: with three files, 7 means number 1. An empty input
        // keeps the defaults, number 0 and no contents.
        number = input[0] % count;
        rest = input.subspan(1);
    }
}

// The reverse of Choice, for numbers that fit in a byte and lie below its count.
Bytes with_choice(std::size_t number, ByteView rest)
{
    ByteWriter out;
    out.u8(static_cast<int>(number));
    out.bytes(rest);
    return out.to_bytes();
}

Choice write_one_of(const Arena& arena, std::span<const char* const> names, ByteView input)
{
    const Choice choice(input, names.size());
    // All names go first, or the game might read a file left by an earlier input instead.
    for (const char* name : names)
        arena.remove(name);
    arena.write(names[choice.number], choice.rest);
    return choice;
}

Seeds FileFamily::take_as_sound()
{
    sound_.clear();
    Seeds seeds;
    for (const std::string_view name : names_) {
        // The size before the seed is added is the index of its file, so replace_one puts the seed
        // back where it came from.
        sound_.push_back(Arena::read(name));
        seeds.push_back(with_choice(seeds.size(), sound_.back()));
    }
    return seeds;
}

// Needs take_as_sound first, which fills sound_. Every file is written each time, which also
// undoes the previous input's change.
std::string_view FileFamily::replace_one(const Arena& arena, ByteView input) const
{
    const Choice choice(input, names_.size());
    for (std::size_t i = 0; i < names_.size(); ++i)
        arena.write(names_[i], i == choice.number ? choice.rest : ByteView(sound_[i]));
    return names_[choice.number];
}
