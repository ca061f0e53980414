#include "engine/audio/mixer_music.h"

#include "engine/os/home_directory.h"
#include "engine/util/files.h"
#include "engine/util/game_config.h"
#include "engine/util/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>

namespace {

constexpr int FOREVER = -1;
constexpr int ONCE = 1;

struct MusicFreer {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    void operator()(SDL_RWops* stream) const { SDL_FreeRW(stream); }
};
using Music = std::unique_ptr<Mix_Music, MusicFreer>;

// Music that is played from memory reads its stream, and that its bytes, for as long as it lives.
Bytes music_bytes;
std::unique_ptr<SDL_RWops, MusicFreer> music_stream;
Music current_music;

MusicHook finished_hook = nullptr;
std::atomic<bool> music_finished = false;

// On SDL_mixer's thread, under its lock.
void note_music_finished()
{
    music_finished = true;
}

Music load_from_path(const std::optional<std::string>& path)
{
    return Music(path ? Mix_LoadMUS(path->c_str()) : nullptr);
}

std::optional<std::string> path_in_home(std::string_view name)
{
    if (!name.starts_with('~'))
        return std::nullopt;
    name.remove_prefix(1);
    if (name.starts_with(PHYSFS_getDirSeparator()))
        name.remove_prefix(1);
    return os::home_directory().append(name);
}

Music load_from_memory(std::string_view name)
{
    std::optional<Bytes> file = read_whole_file(name);
    if (!file)
        return nullptr;
    music_bytes = std::move(*file);
    music_stream.reset(SDL_RWFromConstMem(music_bytes.data(), static_cast<int>(music_bytes.size())));
    return Music(music_stream ? Mix_LoadMUS_RW(music_stream.get()) : nullptr);
}

Music load_music(std::string_view name)
{
    // SDL_mixer would go ahead and divide by its sample rate of 0.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) {
        SDL_SetError("Audio device hasn't been opened");
        return nullptr;
    }
    Music music = load_from_path(std::string(name));
    if (!music)
        music = load_from_path(path_in_home(name));
    if (!music)
        music = load_from_path(PHYSFSX_getRealPath(name));
    if (!music)
        music = load_from_memory(name);
    return music;
}

} // namespace

bool mix_play_file(std::string_view filename, bool loop, MusicHook hook)
{
    mix_stop_music();
    if (file_extension(filename).empty())
        return false;

    current_music = load_music(filename);
    Mix_HookMusicFinished(note_music_finished);
    if (!current_music || Mix_PlayMusic(current_music.get(), loop ? FOREVER : ONCE) < 0) {
        con_printf(CON_CRITICAL, "Music %s could not be loaded: %s\n", std::string(filename).c_str(), SDL_GetError());
        mix_stop_music();
        return false;
    }
    finished_hook = hook ? hook : mix_stop_music;
    return true;
}

void mix_stop_music()
{
    Mix_HaltMusic();
    current_music.reset();
    music_stream.reset();
    music_bytes = Bytes();
    music_finished = false;
}

void mix_poll_music()
{
    if (music_finished.exchange(false) && current_music)
        finished_hook();
}

void mix_set_music_volume(int volume)
{
    Mix_VolumeMusic(volume * (MIX_MAX_VOLUME / MAX_VOLUME_SETTING));
}

void mix_pause_music()
{
    Mix_PauseMusic();
}

void mix_resume_music()
{
    Mix_ResumeMusic();
}

void mix_pause_resume_music()
{
    if (Mix_PausedMusic())
        Mix_ResumeMusic();
    else if (Mix_PlayingMusic())
        Mix_PauseMusic();
}
