// The libFuzzer program for all targets.
//
//     fuzzer --target=NAME [libFuzzer's options] FOLDER     puts the seeds into the folder and fuzzes from there
//     fuzzer --target=NAME FILE...                          runs those inputs again
//     fuzzer                                                lists the targets
#include "fuzz/targets/arena.h"
#include "fuzz/targets/fuzz_target.h"
#include "support/fatal_error.h"

#include <fstream>
#include <iostream>

namespace {

const FuzzTarget* chosen_target = nullptr;

Arena& arena()
{
    static Arena instance;
    return instance;
}

// libFuzzer passes over options that begin with two dashes.
const FuzzTarget& choose_target(std::span<char*> arguments)
{
    for (const FuzzTarget& target : fuzz_targets()) {
        if (std::ranges::count(arguments, "--target=" + std::string(target.name)) > 0)
            return target;
    }
    for (const FuzzTarget& target : fuzz_targets())
        std::cout << target.name << '\n';
    std::exit(arguments.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
}

void write_seeds(const Seeds& seeds, const std::filesystem::path& folder)
{
    for (std::size_t i = 0; i < seeds.size(); ++i)
        std::ofstream(folder / ("seed-" + std::to_string(i)), std::ios::binary) << text_of(seeds[i]);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const std::span<char*> arguments(*argv + 1, *argc - 1);
    chosen_target = &choose_target(arguments);
    throw_on_fatal_error();
    const Seeds seeds = chosen_target->prepare(arena());
    if (std::filesystem::is_directory(arguments.back()))
        write_seeds(seeds, arguments.back());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    chosen_target->run(arena(), {data, size});
    return 0;
}
