// datagen FOLDER writes keldran.hog, keldran.pig and the window's icon into the folder.

#include "datagen/generate.h"
#include "datagen/pictures/pictures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// Under another name first, so that a run that is cut short leaves nothing that looks finished.
void save(const std::filesystem::path& path, ByteView contents)
{
    const std::filesystem::path unfinished = path.string() + ".new";
    std::ofstream file(unfinished, std::ios::binary);
    file << text_of(contents);
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + unfinished.string());
    std::filesystem::rename(unfinished, path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: datagen FOLDER\n";
        return EXIT_FAILURE;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        const datagen::GameData data = datagen::generate();
        save(folder / "krx-pelwick.bmp", datagen::window_icon_file());
        save(folder / "keldran.hog", datagen::hog_file(data));
        save(folder / "keldran.pig", datagen::pig_file(data));
    } catch (const std::exception& error) {
        std::cerr << "datagen: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
