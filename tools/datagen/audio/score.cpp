/*
 * Turns a written score into one track of MIDI events and packs it as a song file. Arranger first
 * sets up the channels, then walks through the form letter by letter, each section laying its
 * voices at the current tick and moving that tick on. Notes stay scale degrees, counted from 0 at
 * the key note, until pitch makes them MIDI notes. A line of the wrong length ends the work with
 * an exception.
 */
#include "datagen/audio/score.h"

#include "datagen/formats/song_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace datagen {
namespace {

// With 60 ticks to the beat, the ticks in a second are the beats in a minute.
constexpr int SIXTEENTH = 15;
// 240 ticks, or four beats: at 120 beats a minute a bar lasts two seconds.
constexpr int BAR = 16 * SIXTEENTH;
constexpr int BARS_PER_STRAIN = 4;
constexpr int OCTAVE = 7; // in notes of the scale

// The channels are set up before this tick, outside the loop. A repeated volume message would be queued seconds ahead
// at the music volume of that moment, and undo a change that the player makes meanwhile.
constexpr int FIRST_TICK = 1;

enum Channel { BASS, PAD, ARPEGGIO, LEAD, SECOND_VOICE, DRUMS = 9 };
enum Drum {
    KICK = 36,
    SNARE = 38,
    CLOSED_HAT = 42,
    LOW_TOM = 43,
    OPEN_HAT = 46,
    MID_TOM = 47,
    CRASH = 49,
    HIGH_TOM = 50
};

// In notes of the scale above the key note.
int degree_of(char note)
{
    // Relies on ASCII, where digits come before capitals and capitals before small letters. "1"
    // gives 0, "c" gives 9 and "G" gives -1. Holds and rests must be filtered out by the caller.
    if (note >= 'a')
        return note - 'a' + OCTAVE;
    return note >= 'A' ? note - 'A' - OCTAVE : note - '1';
}

std::string steps_of(std::string_view line, std::size_t expected)
{
    std::string steps(line);
    std::erase(steps, ' ');
    if (steps.size() != expected)
        throw std::invalid_argument("a line of music has the wrong length: " + std::string(line));
    return steps;
}

// Good for one call of arrange, since the track and the current tick are never reset. It keeps a
// reference, so the score must outlive it.
class Arranger {
public:
    explicit Arranger(const Score& score) : score_(score) {}

    SongTrack arrange()
    {
        set_up(BASS, score_.band.bass, 104, 64, 10);
        set_up(PAD, score_.band.pad, 72, 50, 90);
        set_up(ARPEGGIO, score_.band.arpeggio, 66, 92, 70);
        set_up(LEAD, score_.band.lead, 88, 60, 70);
        // The lead's instrument again, but quieter and farther to one side, so that the two voices
        // stay apart.
        set_up(SECOND_VOICE, score_.band.lead, 66, 30, 80);
        set_up(DRUMS, 0, 100, 64, 35);
        add(0, SONG_LOOP_START);
        for (const char section : score_.form) {
            if (section == 'e')
                play_last_chord();
            else
                play_section(section);
        }
        // The song ends with its last event, and has to last to the bar line.
        add(now_, os::midi_control(DRUMS, os::MIDI_PAN, 64));
        return track_;
    }

private:
    void add(int tick, std::uint32_t message)
    {
        // Events are stored in the order of the calls, not of time: a chord's release at the end
        // of a bar comes before the arpeggio's notes within it.
        track_.push_back({static_cast<std::uint32_t>(FIRST_TICK + tick), message});
    }

    void set_up(Channel channel, int program, int volume, int pan, int reverb)
    {
        track_.push_back({0, os::midi_message(os::MIDI_PROGRAM_CHANGE + int{channel}, program, 0)});
        track_.push_back({0, os::midi_control(channel, os::MIDI_VOLUME, volume)});
        track_.push_back({0, os::midi_control(channel, os::MIDI_PAN, pan)});
        track_.push_back({0, os::midi_control(channel, os::MIDI_REVERB, reverb)});
    }

    // Notes on the beat are played a little harder.
    void strike(Channel channel, int note, int tick, int length, int velocity)
    {
        add(tick,
            os::midi_message(os::MIDI_NOTE_ON + int{channel}, note, velocity + (tick % (4 * SIXTEENTH) == 0 ? 10 : 0)));
        // Released two ticks early, so that the same note can be struck again at once without its
        // new start being cut off. A length must exceed 2; the shortest used is 15.
        add(tick + length - 2, os::midi_message(os::MIDI_NOTE_OFF + int{channel}, note, 0));
    }

    int pitch(int degree) const
    {
        constexpr int LOWEST_OCTAVE = -5;
        // Division in C++ rounds towards zero, so the degree is first shifted to be positive.
        // Degree -1 becomes 34, which is octave 4 - 5 = -1 and scale note 6: in D minor 62 - 12 +
        // 10 = 60. Degrees below -35 would break this.
        const int above_lowest = degree - LOWEST_OCTAVE * OCTAVE;
        return score_.key + 12 * (above_lowest / OCTAVE + LOWEST_OCTAVE) + score_.scale[above_lowest % OCTAVE];
    }

    void play_line(Channel channel, std::string_view steps, int tick, int step, int base, int velocity)
    {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i] == '-' || steps[i] == '.')
                continue;
            // A note lasts through the dashes after it, across bar lines too, and to the end of
            // the line if nothing follows. In "5--3" with steps of 30 ticks the first note gets
            // 90. A dash after a rest stays silent.
            const std::size_t end = std::min(steps.find_first_not_of('-', i + 1), steps.size());
            strike(channel, pitch(base + degree_of(steps[i])), tick + static_cast<int>(i) * step,
                   static_cast<int>(end - i) * step, velocity);
        }
    }

    // Every note is taken within one octave, so that the chords glide into each other.
    void play_chord(int root, int length)
    {
        // Folds each note into degrees -3 to 3. A root of 4 gives 4, 6 and 8, which become -3, -1
        // and 1. The root may not be below -10, or the remainder turns negative.
        for (const int interval : {0, 2, 4})
            strike(PAD, pitch((root + interval + 3 + OCTAVE) % OCTAVE - 3), now_, length, 70);
    }

    void play_drum(std::string_view line, Drum drum, Drum other, int velocity)
    {
        const std::string steps = steps_of(line, 16);
        // Whatever is neither "x" nor "." counts as the other stroke, at two thirds of the
        // strength: 105 becomes 70.
        for (int i = 0; i < std::ssize(steps); ++i)
            if (steps[i] != '.')
                strike(DRUMS, steps[i] == 'x' ? drum : other, now_ + i * SIXTEENTH, SIXTEENTH,
                       steps[i] == 'x' ? velocity : velocity * 2 / 3);
    }

    // A fill means a crash on the first bar of the section and four toms on the last four
    // sixteenths of its last bar.
    void play_beat(int bar, bool with_fill)
    {
        constexpr std::array FILL = {HIGH_TOM, HIGH_TOM, MID_TOM, LOW_TOM};
        play_drum(score_.beat.kick, KICK, KICK, 105);
        play_drum(score_.beat.snare, SNARE, SNARE, 92);
        if (with_fill && bar == 0)
            strike(DRUMS, CRASH, now_, BAR / 2, 80);
        for (int i = 0; with_fill && bar == BARS_PER_STRAIN - 1 && i < std::ssize(FILL); ++i)
            strike(DRUMS, FILL[i], now_ + (12 + i) * SIXTEENTH, SIXTEENTH, 88);
    }

    void play_section(char section)
    {
        // The break borrows the chorus's chords and the groove the verse's, both without melody.
        const bool chorus = section == 'c' || section == 'C' || section == 'b';
        const bool quiet = section == 'i' || section == 'b';
        const bool two_voices = section == 'V' || section == 'C';
        const Strain& strain = chorus ? score_.chorus : score_.verse;

        const std::string melody = steps_of(strain.melody, 8 * BARS_PER_STRAIN);
        // The melody spans all four bars, so it is laid down before the loop moves now_.
        if (!quiet && section != 'g')
            play_line(LEAD, melody, now_, 2 * SIXTEENTH, 0, 88);
        if (two_voices)
            play_line(SECOND_VOICE, melody, now_, 2 * SIXTEENTH, chorus ? OCTAVE : -OCTAVE, 80);

        for (int bar = 0; bar < BARS_PER_STRAIN; ++bar, now_ += BAR) {
            const int root = degree_of(strain.chords[bar]);
            play_chord(root, BAR);
            if (section != 'v')
                play_line(ARPEGGIO, steps_of(score_.arpeggio, 16), now_, SIXTEENTH, root, 68);
            // The bass line is counted from the chord's root, two octaves down; quiet sections
            // hold the root for the bar.
            play_line(BASS, quiet ? "1---------------" : steps_of(score_.bass, 16), now_, SIXTEENTH, root - 2 * OCTAVE,
                      quiet ? 66 : 94);
            if (section != 'i')
                play_drum(score_.beat.hat, CLOSED_HAT, OPEN_HAT, 62);
            // Without a full snare stroke in the beat there is no crash or fill, even in two
            // voices.
            if (!quiet)
                play_beat(bar, two_voices && score_.beat.snare.find('x') != std::string_view::npos);
        }
    }

    void play_last_chord()
    {
        play_chord(0, 2 * BAR);
        strike(BASS, pitch(-2 * OCTAVE), now_, 2 * BAR, 94);
        strike(LEAD, pitch(OCTAVE), now_, 2 * BAR, 88);
        strike(DRUMS, CRASH, now_, BAR, 95);
        now_ += 2 * BAR;
    }

    const Score& score_;
    SongTrack track_;
    int now_ = 0; // in ticks
};

} // namespace

Bytes arrange(const Score& score)
{
    return write_song(score.beats_per_minute, {Arranger(score).arrange()});
}

} // namespace datagen
