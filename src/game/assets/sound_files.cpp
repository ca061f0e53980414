/*
 * Fills the sound registry with samples. For PIG data, piggy_read_sounds goes through the sounds
 * registered with an offset, reads those that are needed and decodes them if they are compressed.
 * For Mac data it reads the sound map and then numbered loose files through ds_load, which
 * registers each one. A PIG sound that cannot be read is fatal, while a missing loose file just
 * gives NO_SOUND_SAMPLE.
 */
#include "game/assets/sound_files.h"

#include "engine/util/args.h"
#include "engine/util/error.h"
#include "engine/util/files.h"
#include "engine/util/log.h"
#include "game/assets/pig_file.h"
#include "game/assets/registry.h"
#include "game/assets/sound_map.h"

#include <algorithm>

namespace {

constexpr std::array<int, 8> IMA_INDEX_STEPS{-1, -1, -1, -1, 2, 4, 6, 8};

constexpr std::array<int, 89> IMA_STEP_SIZES{
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Each code corrects the sample before it and also sets the step size for the next. Codes must
// therefore be decoded in stored order, and each sound needs a fresh decoder.
class AdpcmDecoder {
public:
    std::uint8_t decode(int code)
    {
        const int step = IMA_STEP_SIZES[step_index_];
        // The low three bits add the step, its half and its quarter to a base of one eighth, and
        // bit 3 is the sign. At the start the step is 7, so code 4 gives 0 + 7 = 7 and code 12
        // gives -7.
        const int difference =
            (step >> 3) + (code & 4 ? step : 0) + (code & 2 ? step >> 1 : 0) + (code & 1 ? step >> 2 : 0);
        sample_ = std::clamp(sample_ + (code & 8 ? -difference : difference), -32768, 32767);
        // Codes with a magnitude of 0 to 3 shrink the step and larger ones raise it; the clamp
        // keeps the index inside the table.
        step_index_ = std::clamp<int>(step_index_ + IMA_INDEX_STEPS[code & 7], 0, IMA_STEP_SIZES.size() - 1);
        // Keeps the high byte and makes it unsigned: -32768 becomes 0, 0 becomes 128 and 32767
        // becomes 255.
        return static_cast<std::uint8_t>((sample_ >> 8) + 128);
    }

private:
    int sample_ = 0;
    int step_index_ = 0;
};

bool piggy_is_needed(int soundnum)
{
    // AltSounds holds game sound numbers while soundnum is a sample, hence the second step through
    // Sounds. NO_SOUND_SAMPLE has to be ruled out first, since 255 lies beyond the 250 entries of
    // Sounds.
    return !GameArg.lowmem || std::ranges::any_of(AltSounds, [&](std::uint8_t substitute) {
        return substitute != NO_SOUND_SAMPLE && Sounds[substitute] == soundnum;
    });
}

// Decodes 4-bit IMA ADPCM into two unsigned 8-bit samples a byte, the low nibble first.
Bytes sound_decompress(ByteView coded)
{
    AdpcmDecoder decoder;
    Bytes samples;
    samples.reserve(2 * coded.size());
    for (const std::uint8_t pair : coded) {
        samples.push_back(decoder.decode(pair & 0x0F));
        samples.push_back(decoder.decode(pair >> 4));
    }
    return samples;
}

void read_pig_sound(int index, bool compressed)
{
    Bytes samples(SoundStoredSize[index]);
    if (!read_from_pig(SoundOffset[index], samples))
        Error("Cannot read sound <%s> from %s", AllSounds[index].c_str(), PIG_FILE_NAME);
    if (compressed) {
        samples = sound_decompress(samples);
        // A byte always yields two samples, so an odd length leaves one too many: 5 samples take 3
        // bytes, which decode to 6. Taking the smaller count keeps short data from being padded.
        samples.resize(std::min<std::size_t>(samples.size(), GameSounds[index].length));
    }
    GameSounds[index] = make_sound(std::move(samples));
}

// False when the game has to go without sounds.
bool read_mac_sound_map()
{
    const File file = open_read_unbuffered("Sounds/sounds.array");
    if (!file) {
        // Without the file, only the demo gives up; other editions go on with Sounds as it stands.
        if (Pig_edition != pig_variant::mac_demo)
            return true;
        con_printf(CON_URGENT, "Warning: Missing Sounds/sounds.array for Mac data files\n");
        return false;
    }
    SoundMap map{};
    if (!read_bytes(file, map)) {
        con_printf(CON_URGENT, "Warning: Can't read Sounds/sounds.array: %s\n", last_file_error());
        return false;
    }
    // Numbers for which the registry has no slot are turned into NO_SOUND_SAMPLE.
    std::ranges::replace_copy_if(
        map, Sounds.begin(), [](std::uint8_t sample) { return sample >= MAX_SOUNDS; }, NO_SOUND_SAMPLE);
    return true;
}

void read_mac_sounds()
{
    if (!read_mac_sound_map())
        return;
    // The order of registration gives the sample numbers. Reading therefore stops at the first
    // gap, as later files would otherwise move down into the wrong places.
    for (int i = 0; i < MAX_SOUNDS; ++i) {
        if (ds_load(false, string_printf("SND%04d.raw", i)) == NO_SOUND_SAMPLE)
            return;
    }
}

} // namespace

void piggy_read_sounds(bool compressed)
{
    if (MacPig) {
        read_mac_sounds();
        return;
    }
    for (int i = 0; i < Num_sound_files; ++i) {
        if (SoundOffset[i] > 0 && piggy_is_needed(i))
            read_pig_sound(i, compressed);
    }
}

int ds_load(bool placeholder, std::string_view filename)
{
    if (placeholder) {
        const gr_bm picture = make_placeholder_bitmap();
        // The picture's bytes serve as the samples, 64 * 64 = 4096 of them.
        return piggy_register_sound(make_sound({picture.data, picture.data + picture.w * picture.h}), "bogus");
    }
    const std::string name(removeext(filename));
    // Looked up without the extension, which is also how the name is registered, so a second
    // request finds the first one's sound.
    if (const int known = piggy_find_sound(name); known != NO_SOUND_SAMPLE)
        return known;
    std::optional<Bytes> samples = read_whole_file("Sounds/" + name + ".raw");
    return samples ? piggy_register_sound(make_sound(std::move(*samples)), name) : NO_SOUND_SAMPLE;
}
