/*
 * Checks the generated sounds and songs through the game's own tables and song parser. The numbers
 * of the sounds in use are gathered from the text of a header and from the loaded tables, so the
 * data has to be loaded before they are asked for, and the samples are then looked up by number.
 * Songs are stepped through event by event, first to their end and then once more from where they
 * repeat.
 */
#include "named_numbers.h"

#include "engine/audio/digi.h"
#include "engine/audio/hmp_song.h"
#include "engine/util/files.h"
#include "game/assets/clips.h"
#include "game/assets/object_info.h"
#include "game/assets/robot_info.h"
#include "game/assets/sound_ids.h"
#include "game/assets/sound_map.h"
#include "game/assets/weapon_info.h"
#include "support/generated_data.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::set<int> sounds_in_use()
{
    std::set<int> used;
    for (const NamedNumber& sound : numbers_named_in("sound_ids.h"))
        used.insert(sound.number);
    // If the header were misread, the set would be short and the test below would pass without
    // looking at those sounds. One known number guards against that.
    EXPECT_TRUE(used.contains(SOUND_COUNTDOWN + 9)) << "the header was not understood";
    for (const robot_info& robot : std::span(Robot_info).first(N_robot_types))
        used.insert(
            {robot.exp1_sound_num, robot.exp2_sound_num, robot.see_sound, robot.attack_sound, robot.claw_sound});
    for (const weapon_info& weapon : Weapon_info)
        used.insert({weapon.flash_sound, weapon.robot_hit_sound, weapon.wall_hit_sound});
    for (const powerup_type_info& powerup : Powerup_info)
        used.insert(powerup.hit_sound);
    for (const vclip& clip : Vclip)
        used.insert(clip.sound_num);
    for (const eclip& effect : Effects)
        used.insert(effect.sound_num);
    for (const wclip& door : WallAnims)
        used.insert({door.open_sound, door.close_sound});
    // These two values stand for no sound in the table entries. Left in, -1 would make the lookup
    // by at() throw.
    used.erase(-1);
    used.erase(NO_SOUND_SAMPLE);
    return used;
}

const Bytes& samples_of(int sound)
{
    // Two steps: the sound number gives an index through Sounds, and that index gives the samples.
    // The reference holds only while the data is loaded.
    return *GameSounds.at(Sounds.at(sound)).data;
}

TEST(GeneratedAudio, EverySoundInUseIsAudibleAndUnlikeTheOthers)
{
    const LoadedGameData data;
    std::set<Bytes> seen;
    for (const int sound : sounds_in_use()) {
        ASSERT_NE(Sounds.at(sound), NO_SOUND_SAMPLE) << sound;
        // Loudness is taken as the spread between the lowest and highest sample, so a flat sound
        // has 0 at whatever level it lies.
        const auto [lowest, highest] = std::ranges::minmax(samples_of(sound));
        EXPECT_GT(highest - lowest, 40) << sound;
        // The insertion fails only for samples that are the same byte for byte, which includes two
        // numbers that lead to one sample.
        EXPECT_TRUE(seen.insert(samples_of(sound)).second) << sound;
    }
}

TEST(GeneratedAudio, SignalsEndBeforeTheGameRepeatsThem)
{
    const LoadedGameData data;
    // The limits are in seconds, at 11025 samples a second: the siren may have 7166 samples, the
    // homing warning 689.
    for (const auto& [sound, seconds] : {std::pair<int, double>{SOUND_SIREN, 0.65},
                                         {SOUND_COUNTDOWN, 1},
                                         {SOUND_COUNTDOWN + 9, 1},
                                         {SOUND_COUNTDOWN_WARNING, 3.6},
                                         {SOUND_HOMING_WARNING, 1.0 / 16}})
        EXPECT_LE(static_cast<double>(samples_of(sound).size()) / 11025, seconds) << sound;
}

TEST(GeneratedAudio, EveryListedSongPlaysToItsEndLeavesNoNoteHangingAndRepeatsWithoutSettingVolumes)
{
    const GeneratedData data;
    const File list = PHYSFSX_openReadBuffered("keldran.sng");
    int songs = 0;
    for (std::string name; PHYSFSX_fgets(name, 80, list); ++songs) {
        std::optional<HmpSong> song = HmpSong::parse(read_whole_file(name).value());
        ASSERT_TRUE(song) << name;
        // Keyed by channel and note, so a note off on another channel releases nothing. Velocity
        // is not looked at: a note on counts as held even at velocity 0.
        std::set<std::pair<int, int>> held;
        HmpSong::Step step = song->next();
        for (; step.status == HmpSong::Status::event; step = song->next()) {
            const auto [status, note, velocity] = os::midi_fields(step.event.value);
            if (os::midi_command(status) == os::MIDI_NOTE_ON)
                held.emplace(os::midi_channel(status), note);
            if (os::midi_command(status) == os::MIDI_NOTE_OFF)
                held.erase({os::midi_channel(status), note});
        }
        // The loop stops at any status but event, so this tells a proper end from a failure.
        EXPECT_EQ(step.status, HmpSong::Status::end) << name;
        EXPECT_TRUE(held.empty()) << name;

        ASSERT_TRUE(song->repeat()) << name;
        for (step = song->next(); step.status == HmpSong::Status::event; step = song->next()) {
            const auto [status, controller, value] = os::midi_fields(step.event.value);
            ASSERT_FALSE(os::midi_command(status) == os::MIDI_CONTROL_CHANGE && controller == os::MIDI_VOLUME) << name;
        }
        EXPECT_TRUE(song->repeat()) << name;
    }
    // An empty or shortened list would pass the loop unnoticed, so at least nine songs are
    // required.
    EXPECT_GT(songs, 5 + 3);
}

} // namespace
