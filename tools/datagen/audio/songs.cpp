/*
 * Holds the game's songs as data and writes them out, together with the list that names them. The
 * tables at the top give the scales, keys, instruments and drum patterns from which a Score is put
 * together. add_songs arranges the scores in turn, and their order in the table becomes the order
 * of the list, so a song inserted in the middle shifts all that follow.
 */
#include "datagen/audio/audio.h"

#include "datagen/audio/score.h"

#include <array>

namespace datagen {
namespace {

// Small changes set these apart: DORIAN is MINOR with its sixth note raised from 8 to 9, PHRYGIAN
// is MINOR with its second lowered from 2 to 1, and MIXOLYDIAN is MAJOR with its seventh lowered
// from 11 to 10. The notes must rise and stay below 12, as the next octave adds 12.
constexpr Scale MAJOR = {0, 2, 4, 5, 7, 9, 11};
constexpr Scale MINOR = {0, 2, 3, 5, 7, 8, 10};
constexpr Scale DORIAN = {0, 2, 3, 5, 7, 9, 10};
constexpr Scale PHRYGIAN = {0, 1, 3, 5, 7, 8, 10};
constexpr Scale MIXOLYDIAN = {0, 2, 4, 5, 7, 9, 10};

// MIDI notes, with A and B taken from below middle C so that all keys lie close to it. In D minor
// the note "5" is 62 + 7 = 69.
enum Key { A = 57, B = 59, C = 60, D = 62, E = 64, F = 65 };

// Numbered from 0, as the MIDI message carries them; printed General MIDI lists count from 1 and
// show each one higher.
enum Instrument {
    ELECTRIC_PIANO = 4,
    CELESTA = 8,
    VIBRAPHONE = 11,
    MARIMBA = 12,
    MUTED_GUITAR = 28,
    DRIVEN_GUITAR = 29,
    PICKED_BASS = 34,
    FRETLESS_BASS = 35,
    SYNTH_BASS = 38,
    RUBBER_BASS = 39,
    PIZZICATO = 45,
    HARP = 46,
    STRINGS = 48,
    SYNTH_STRINGS = 50,
    CHOIR = 52,
    HORN = 60,
    SYNTH_BRASS = 62,
    PAN_FLUTE = 75,
    SQUARE_LEAD = 80,
    SAW_LEAD = 81,
    WARM_PAD = 89,
    POLY_SYNTH = 90,
    HALO_PAD = 94,
    SWEEP_PAD = 95,
};

// Lines must have 16 steps once the blanks are gone, or arranging the song throws. The snare rests
// throughout here, which also rules out the crash and the tom fill in songs with this beat.
constexpr Beat PULSE = {"x... .... o... ....", ".... .... .... ....", "..x. .... ..x. ...x"};
// The snare falls once a bar, on the third beat, where ROCK has it on the second and fourth; the
// music seems half as fast at the same tempo.
constexpr Beat HALF_TIME = {"x... ..o. ..x. ....", ".... .... x... ....", "x.x. x.x. x.x. x.o."};
constexpr Beat ROCK = {"x... ..x. x.o. ....", ".... x... .... x...", "x.x. x.x. x.x. x.x."};
constexpr Beat MACHINE = {"x... x... x... x...", ".... x... .... x..o", "x.o. x.o. x.o. xxo."};
constexpr Beat BROKEN = {"x.o. .... ..x. .o..", ".... x..o .o.. x...", "x.xx x.x. x.xx x.o."};
constexpr Beat GALLOP = {"x.oo x... x.oo x...", ".... x... .... x...", "x.x. x.x. x.x. x.o."};

// 15 letters make 60 bars or 240 beats, which is 100 seconds at 144 beats a minute. The slow form
// has 12 letters, 48 bars or 192 beats: about 125 seconds at 92. The loop starts before the first
// letter, so the introduction comes round again too.
constexpr std::string_view LEVEL_FORM = "iggvVcCbgvVcCCg";
constexpr std::string_view SLOW_FORM = "iivVbcCgvVcC";

// The title, briefing, escape, ending and credits songs, and then those of the levels: the order of the song list.
// clang-format off
constexpr auto SCORES = std::to_array<Score>({
    {"keldran.hmp", 104, D, MINOR, {SYNTH_BASS, SYNTH_STRINGS, HARP, HORN}, HALF_TIME,
     "1-.1 1-.1 1-.1 a-1.", "15a5 c5a5 15a5 c5a5",
     {"1F3G", "1---5--4 3---1-3- 5--67-5- 4---2---"}, {"F341", "a--76--- 5-7-5-3- 4--56-4- 5-------"}, "ivVcCbVCg"},
    {"briefing.hmp", 88, C, DORIAN, {FRETLESS_BASS, WARM_PAD, VIBRAPHONE, ELECTRIC_PIANO}, PULSE,
     "1--- --.1 5--- G-1.", "1..5 ..a. .5.. b...",
     {"141G", "5--3---- 4-6-4--- 3--1--2- 2-------"}, {"34G1", "7--5--3- 6---a--- 7--4--2- 1-------"}, "igvgcbvc"},
    {"endlevel.hmp", 150, D, MIXOLYDIAN, {PICKED_BASS, STRINGS, POLY_SYNTH, SYNTH_BRASS}, GALLOP,
     "1.11 1.11 1.11 1.5.", "135a 135a 135a ca53",
     {"1G41", "1-35--5- 7--47-b- a--6a-b- c---a---"}, {"4G4G", "a-a-6-a- b--7--4- a-6-a-c- b---7-b-"}, "VCe"},
    {"endgame.hmp", 84, F, MAJOR, {FRETLESS_BASS, STRINGS, HARP, HORN}, PULSE,
     "1--- ---- 5--- 1---", "1.5. a.c. a.5. 3.5.",
     {"1EFD", "3---5--3 2---E-2- 1--23-6- 6---4---"}, {"D1BE", "6--7a-6- 5---3-1- 2--34-6- 5-------"}, "ivVcCbVC"},
    {"credits.hmp", 118, E, MIXOLYDIAN, {PICKED_BASS, POLY_SYNTH, MARIMBA, SQUARE_LEAD}, ROCK,
     "1-.1 ..5. a-.5 .1G.", "1.35 .a.5 3.15 .3a.",
     {"11GD", "5-35-a5- 3-1-2-3- 4--2G-2- 1---...."}, {"FDG1", "6-a-6-3- 4--6a--- 7-4-7-b- a-------"}, "gvVcCbvVcC"},
    {"game01.hmp", 122, E, MINOR, {SYNTH_BASS, WARM_PAD, POLY_SYNTH, SAW_LEAD}, ROCK,
     "1.1. 1.1a .1.1 1.G.", "1.5a .5c. 1.5a .5b.",
     {"11FG", "5--3-15- --4-3-2- 3--1-F1- 2---G---"}, {"FG11", "6--a-6a- 7--b-74- a---5-7- a-------"}, LEVEL_FORM},
    {"game02.hmp", 132, A, PHRYGIAN, {RUBBER_BASS, SWEEP_PAD, MUTED_GUITAR, DRIVEN_GUITAR}, MACHINE,
     "a.aa .a.a a.5. a.7.", "1151 1151 a151 1531",
     {"1121", "a--5a-c- b-a-7-a- b--6b-d- c-b-a---"}, {"4321", "d--a-df- e--c-7c- d--b-6b- a-------"}, LEVEL_FORM},
    {"game03.hmp", 108, D, DORIAN, {FRETLESS_BASS, HALO_PAD, MARIMBA, PAN_FLUTE}, BROKEN,
     "1--. .1.5 --.7 a.5.", "1.3. 5.3a .5.3 .15.",
     {"1414", "a-75--3- 4-6---a- 7-5-3-5- 4-------"}, {"3G41", "c--7--5- b--7--4- 6-a-d-c- a-------"}, LEVEL_FORM},
    {"game04.hmp", 144, B, MINOR, {PICKED_BASS, SYNTH_STRINGS, MUTED_GUITAR, DRIVEN_GUITAR}, GALLOP,
     "a.aa a.aa a.aa 7.5.", "1.11 5.11 a.11 5.3.",
     {"1FGE", "a-c-e--d c-a-6--- 7-b-d--c b---7---"}, {"4FG1", "d--fd-a- c--fc-a- b-d-g-d- e-------"}, LEVEL_FORM},
    {"game05.hmp", 92, F, MINOR, {SYNTH_BASS, CHOIR, CELESTA, VIBRAPHONE}, HALF_TIME,
     "1--- --1. ..1- --5.", "a..5 ..c. .a.. b.5.",
     {"1FDE", "5---a--- 6--3---- 4---6-a- 7--5----"}, {"3GF1", "c--b7--- b--74--- a--63-6- 5-------"}, SLOW_FORM},
    {"game06.hmp", 128, C, DORIAN, {RUBBER_BASS, POLY_SYNTH, SQUARE_LEAD, SYNTH_BRASS}, MACHINE,
     "..1. ..1a ..1. .a1.", "1a5a 3a5a 1a5a 3b5a",
     {"113G", "1.3.5--7 -5-3-1-- 3.5.7--a -7-4-2--"}, {"4451", "a--6-4a- --b-a-6- b--7-5b- a-------"}, LEVEL_FORM},
    {"game07.hmp", 100, E, PHRYGIAN, {SYNTH_BASS, SWEEP_PAD, PIZZICATO, HORN}, BROKEN,
     "1-.. 1-.. ..1. 1.G.", "1.1. 5.1. 3.1. 5.a.",
     {"121G", "1---3-5- 6---4-2- 3--1E-1- 2-------"}, {"FG21", "3--6a--- 4--7b--- b-a-6-4- 5-------"}, SLOW_FORM},
    {"game08.hmp", 138, D, MINOR, {SYNTH_BASS, CHOIR, SAW_LEAD, SYNTH_BRASS}, MACHINE,
     "1a1a 1a1a 1a1a 1a57", "a531 a531 c531 b531",
     {"1DFE", "5--5a--- 6--4a--- 6-a-c--b 7---5---"}, {"F3G1", "c--a-6c- c--7-5c- d-c-b-7- a-------"}, LEVEL_FORM},
});
// clang-format on

} // namespace

void add_songs(GameData& data)
{
    std::string list;
    for (const Score& score : SCORES) {
        // A line of music with the wrong length throws from here, before the list is written.
        add_file(data, score.file, arrange(score));
        // The list takes its names from the same field as the files, so the two cannot disagree.
        // Each name ends its line, the last one too.
        list += std::string(score.file) + '\n';
    }
    // Written last, when the loop has collected all the names.
    add_text_file(data, "keldran.sng", list);
}

} // namespace datagen
