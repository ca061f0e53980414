/*
 * Walks the places that music_places gives for a name, in order, and returns the first file that
 * loads, as checked MIDI bytes or as an open decoder. Both loaders hand one shared walk two
 * callbacks, one for a path on disk and one for bytes from the file tree; each gives a result or a
 * cause. The walk turns these causes into the caller's reason, which is written only on failure.
 */
#include "engine/audio/music/music_loading.h"

#include "engine/audio/music/midi_file_check.h"
#include "engine/audio/music/music_check.h"
#include "engine/util/files.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace {

// Tries the places the name may stand for in turn, a file of the file tree by way of memory. The reason the first
// file found could not be loaded is what the player needs to hear; "not found" only when there was none.
template <typename Loaded, typename FromPath, typename FromBytes>
Loaded load_from_anywhere(std::string_view name, FromPath from_path, FromBytes from_bytes, std::string& reason)
{
    std::string first_cause;
    for (const MusicPlace& place : music_places(name)) {
        std::string cause;
        if (!place.in_file_tree && is_real_file(place.name)) {
            if (Loaded loaded = from_path(place.name, cause))
                return loaded;
        } else if (std::optional<Bytes> file = place.in_file_tree ? read_whole_file(place.name) : std::nullopt) {
            if (Loaded loaded = from_bytes(std::move(*file), cause))
                return loaded;
        }
        // A place with no file leaves its cause empty and so doesn't count: with the first
        // missing, the second damaged and the third unreadable, the second's cause is reported.
        if (first_cause.empty())
            first_cause = cause;
    }
    reason = first_cause.empty() ? std::string(NOT_FOUND) : first_cause;
    return Loaded{};
}

std::optional<Bytes> read_real_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // Inserting a stream buffer that yields no characters sets the failbit, so an empty file gives
    // nothing here, just as one that did not open.
    if (!(text << file.rdbuf()))
        return std::nullopt;
    const std::string_view read = text.view();
    return Bytes(read.begin(), read.end());
}

} // namespace

std::optional<Bytes> load_midi_file(std::string_view name, std::string& reason)
{
    // A problem found here ends the load before any place is tried.
    if (std::optional<std::string> problem = music_file_problem(name)) {
        reason = std::move(*problem);
        return std::nullopt;
    }
    const auto fit = [](Bytes file, std::string& cause) {
        if (std::optional<std::string> problem = midi_file_problem(file)) {
            cause = std::move(*problem);
            return std::optional<Bytes>();
        }
        return std::optional<Bytes>(std::move(file));
    };
    const auto from_path = [&fit](const std::string& path, std::string& cause) {
        std::optional<Bytes> file = read_real_file(path);
        if (!file) {
            cause = "cannot be read";
            return file;
        }
        return fit(std::move(*file), cause);
    };
    return load_from_anywhere<std::optional<Bytes>>(name, from_path, fit, reason);
}

std::unique_ptr<MusicDecoder> load_decoder(std::string_view name, int rate, bool loop,
                                           const std::atomic<bool>& stopping, std::string& reason)
{
    const auto open = [rate, loop, &stopping](MusicSource source, std::string& cause) {
        // Set before the source is moved into the decoder, so that the reads made while opening
        // can be stopped too. The source keeps the flag's address, so the flag must outlive the
        // decoder.
        source.stop_when(stopping);
        return MusicDecoder::open(std::move(source), rate, loop, cause);
    };
    const auto from_path = [&open](const std::string& path, std::string& cause) -> std::unique_ptr<MusicDecoder> {
        std::optional<MusicSource> source = MusicSource::on_disk(path);
        if (!source) {
            cause = "cannot be read";
            return nullptr;
        }
        return open(std::move(*source), cause);
    };
    const auto from_bytes = [&open](Bytes file, std::string& cause) {
        return open(MusicSource::in_memory(std::move(file)), cause);
    };
    return load_from_anywhere<std::unique_ptr<MusicDecoder>>(name, from_path, from_bytes, reason);
}
