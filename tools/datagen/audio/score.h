// A song as it is written down, and its arrangement for a General MIDI synthesiser.
//
// A line of music has one character for each step: "1" to "7" are the notes of the scale, "a" to "g" the same an octave
// higher and "A" to "G" an octave lower; "-" holds a note and "." is a rest. Blanks only mark the bars.
#pragma once

#include "engine/util/byte_stream.h"

#include <array>
#include <string_view>

namespace datagen {

using Scale = std::array<int, 7>; // semitones above the key note

// General MIDI programs.
struct Band {
    int bass;
    int pad;
    int arpeggio;
    int lead;
};

// One bar of sixteenths each: "x" is a stroke, and "o" a soft one or, on the hi-hat, an open one.
struct Beat {
    std::string_view kick;
    std::string_view snare;
    std::string_view hat;
};

// Four bars.
struct Strain {
    std::string_view chords; // the note of the scale on which each bar's triad stands
    std::string_view melody; // in eighths
};

struct Score {
    std::string_view file;
    int beats_per_minute;
    int key; // a MIDI note near middle C
    Scale scale;
    Band band;
    Beat beat;
    std::string_view bass;     // a bar of sixteenths, counted from each chord's root
    std::string_view arpeggio; // likewise
    Strain verse;
    Strain chorus;
    // A letter for every four bars: "i" pad and arpeggio alone, "g" the groove, "v" and "c" verse and chorus with their
    // melodies, "V" and "C" the same in two voices, "b" a quiet break; "e" is one last chord.
    std::string_view form;
};

// As a ".hmp" file.
Bytes arrange(const Score& score);

} // namespace datagen
