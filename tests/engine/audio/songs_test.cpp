#include "engine/audio/songs.h"

#include "engine/audio/music_samples.h"
#include "engine/audio/song_list.h"
#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class Songs : public testing::Test {
protected:
    ~Songs() override { songs_uninit(); }

    void add_songs(std::initializer_list<std::string_view> names) const
    {
        for (const std::string_view name : names)
            files.write(name, organ_song());
    }

    TempFileTree files;
};

TEST_F(Songs, ListFileGivesTheFirstWordOfEachLineThatNamesMusic)
{
    files.write("keldran.sng", "one.hmp\tdrums.bnk\r\n\r\nnotes.txt\r  Two.OGG x\nmuch-too-long-name.mid\nlast.flac");
    EXPECT_THAT(read_song_list(), ElementsAre("one.hmp", "Two.OGG", "last.flac"));
    files.write("qvx-p.sng", "other.mp3\n");
    EXPECT_THAT(read_song_list(), ElementsAre("other.mp3"));
}

TEST_F(Songs, ShortListOfKnownSizeIsCompleted)
{
    std::string list;
    for (int i = 0; i < 12; ++i)
        list += "a.hmp\n";
    list.resize(422, '\n');
    files.write("keldran.sng", list);
    ASSERT_EQ(read_song_list().size(), 27U);
    EXPECT_EQ(read_song_list()[12], "game08.hmp");
    EXPECT_EQ(read_song_list()[26], "game22.hmp");

    files.write("keldran.sng", list + '\n');
    EXPECT_EQ(read_song_list().size(), 12U);
}

TEST_F(Songs, LevelsTakeTurnsOverTheSongsThatExist)
{
    add_songs({"game01.hmp", "GAME02.HMP", "game2.hmp", "game05.hmp"});
    EXPECT_THAT(read_song_list(), ElementsAre("keldran.hmp", "briefing.hmp", "endlevel.hmp", "endgame.hmp",
                                              "credits.hmp", "game01.hmp", "game02.hmp", "game2.hmp"));
    EXPECT_EQ(songs_play_level_song(5, 0), 6);
    EXPECT_EQ(songs_play_level_song(-2, 0), 7);
    EXPECT_EQ(songs_play_level_song(1, 1), 7);
    EXPECT_EQ(songs_is_playing(), 7);
}

TEST_F(Songs, LevelSongGoesOnWhenThereIsNoneForTheEscape)
{
    add_songs({"game01.hmp"});
    songs_play_level_song(1, 0);
    EXPECT_EQ(songs_play_song(SONG_ENDLEVEL, false), 5);
    add_songs({"endlevel.hmp"});
    EXPECT_EQ(songs_play_song(SONG_ENDLEVEL, false), SONG_ENDLEVEL);
}

TEST_F(Songs, WhatIsMissingLeavesSilence)
{
    add_songs({"one.hmp"});
    files.write("keldran.sng", "one.hmp\ngone.hmp\n");
    for (const int missing : {SONG_BRIEFING, SONG_CREDITS}) {
        EXPECT_EQ(songs_play_song(SONG_TITLE, true), SONG_TITLE);
        EXPECT_EQ(songs_play_song(missing, true), NO_SONG);
    }
    songs_play_song(SONG_TITLE, true);
    EXPECT_EQ(songs_play_level_song(1, 0), NO_SONG);
}

TEST_F(Songs, OptionsOverrideTheMusicSetting)
{
    add_songs({"keldran.hmp"});
    GameArg.nosdlmixer = true;
    EXPECT_EQ(songs_play_song(SONG_TITLE, true), SONG_TITLE);
    GameCfg.MusicType = MUSIC_TYPE_JUKEBOX;
    songs_init();
    EXPECT_EQ(GameCfg.MusicType, MUSIC_TYPE_NONE);

    GameCfg.MusicType = MUSIC_TYPE_BUILTIN;
    GameArg.nomusic = true;
    EXPECT_EQ(songs_play_song(SONG_TITLE, true), NO_SONG);
}

} // namespace
