/*
 * Drives the file browser over a temporary directory tree, with a script of menu choices. open()
 * starts the browser at a path, choose() queues the number of a line, and run() plays the queue;
 * the path finally picked arrives in the callback and is kept in selected.
 */
#include "game/menus/file_browser.h"

#include "engine/audio/music/music_files.h"
#include "menus_fixture.h"

namespace {

class FileBrowser : public MenusFixture {
protected:
    void open(const std::filesystem::path& start, bool select_dir = false)
    {
        const auto note = [this](std::string_view path) { selected = path; };
        ASSERT_TRUE(select_file_recursive({"Pick", jukebox_exts, select_dir, note}, start.string()));
    }

    std::string selected;
};

TEST_F(FileBrowser, OpensOnTheDeepestDirectoryAndWalksUpAndDown)
{
    for (const char* name : {"music/b.OGG", "music/notes.txt", "music/A.mid", "music/Live/c.mp3"})
        files.write(name, "");
    // Neither the directory nor the file exists, so the browser falls back to music. Its list
    // starts with the way up, ignores case in sorting and in extensions, and leaves notes.txt out.
    open(files.path() / "music/gone/old.ogg");
    EXPECT_EQ(front_text(), "Pick\n..\nA.mid\nb.OGG\nLive\n");

    choose(3);
    expect_shown("c.mp3");
    choose(0);
    choose(2).run();
    EXPECT_EQ(selected, (files.path() / "music/b.OGG").string());
    EXPECT_FALSE(window_get_front());
}

TEST_F(FileBrowser, ADirectoryIsChosenWithItsSeparatorAndTheRootHasNoParent)
{
    files.write("music/deep/a.ogg", "");
    open(files.path() / "music/deep/", true);
    choose(0);
    choose(1).run();
    // The chosen directory ends in a separator. At the root, further down, the path already is one
    // and gets no second.
    EXPECT_EQ(selected, (files.path() / "music/").string());

    open(files.path(), true);
    input.press(KEY_D | KEY_MOD_CTRL);
    choose(0);
    choose(1).run();
    EXPECT_EQ(selected, "/");
    EXPECT_FALSE(window_get_front());
}

TEST_F(FileBrowser, APathTooLongForTheSettingsIsNeitherOpenedNorChosen)
{
    // With its extension the name has 254 characters, which common file systems still accept; it
    // is the whole path that gets too long.
    const std::string long_name(250, 'x');
    files.write("music/" + long_name + ".ogg", "");
    files.write("music/" + long_name + "/a.ogg", "");
    open(files.path() / "music");
    const WindowId list = window_get_front();
    choose(1);
    choose(2).run();
    // Neither the directory nor the file was accepted: the same window is still in front, and the
    // callback has not run.
    EXPECT_EQ(window_get_front(), list);
    EXPECT_EQ(selected, "");
}

} // namespace
