// ./play itself, with the build replaced by files that are already there, installing into a small filesystem.
#include "support/child_process.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::HasSubstr;
using testing::Not;

namespace {

constexpr std::size_t SMALL = 10'000;  // bytes, for the program
constexpr std::size_t LARGE = 400'000; // bytes, for the archive, which does not fit
constexpr const char* DISK_SIZE = "256k";

// A checkout whose build is done, and a build tool that has nothing to do.
void make_checkout(const TempFolder& folder)
{
    const std::filesystem::path source = KELDRAN_CHECKOUT;
    for (const char* file : {"play", "scripts/common.sh", "packages.txt"}) {
        std::filesystem::create_directories((folder.path() / "checkout" / file).parent_path());
        std::filesystem::copy(source / file, folder.path() / "checkout" / file);
    }
    folder.write("checkout/build/play/build.ninja", "");
    folder.write("checkout/build/play/krx", std::string(SMALL, 'k'));
    folder.write("checkout/build/play/data/keldran.hog", std::string(LARGE, 'h'));
    folder.write("checkout/build/play/data/keldran.pig", std::string(SMALL, 'p'));
    folder.write("checkout/build/play/krx-pelwick.bmp", std::string(SMALL, 'b'));
    folder.write("tools/ninja", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(folder.path() / "tools/ninja", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    std::filesystem::create_directory(folder.path() / "home");
}

TEST(Installing, OntoAFullDiskLeavesNoHalfWrittenFile)
{
    const TempFolder folder;
    make_checkout(folder);
    // The small filesystem lives as long as the namespace, so what is left in it is listed from inside.
    const std::string script = std::string("mount -t tmpfs -o size=") + DISK_SIZE +
                               " tmpfs home && PATH=$PWD/tools:$PATH XDG_DATA_HOME=$PWD/home checkout/play; "
                               "echo \"play: $?\"; find home";
    ChildProcess install({"sh", "-c", "cd \"$1\" && exec unshare -rm sh -c \"$2\"", "sh", folder.path(), script},
                         folder.path() / "said.txt");
    ASSERT_EQ(install.wait_for_exit(), 0);
    const std::string said = folder.read_text("said.txt");
    EXPECT_THAT(said, HasSubstr("No space left on device"));
    EXPECT_THAT(said, Not(HasSubstr("play: 0")));
    EXPECT_THAT(said, HasSubstr("home/keldran/krx\n")) << "what fits is installed";
    EXPECT_THAT(said, Not(HasSubstr(".new\n"))) << said;
}

} // namespace
