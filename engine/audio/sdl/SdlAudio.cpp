#include "engine/audio/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#if GAME_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "engine/base/Log.h"
#include "engine/files/Files.h"

namespace engine::sdl {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChunkSamples = 1024;

int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// pan -1 is all left, 0 both sides at full, 1 all right.
std::uint8_t panSide(float towards) {
    float v = towards < 0 ? 0 : (towards > 1 ? 1 : towards);
    return static_cast<std::uint8_t>(std::lround(v * 255));
}

#if GAME_HAVE_ALSA
// The sound library prints several lines of its own to stderr when there is no sound card; the
// one line below says what matters, so its reports are dropped.
void dropAlsaReport(const char*, int, const char*, int, const char*, ...) {}
#endif

}   // namespace

SdlAudio::SdlAudio() {
#if GAME_HAVE_ALSA
    snd_lib_error_set_handler(dropAlsaReport);
#endif
    // Left to itself the audio subsystem turns SIGINT and SIGTERM into quit events, which a
    // process that pumps no events never reads: the signals would be swallowed.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio: no sound device (%s); the game runs silent", SDL_GetError());
        return;
    }
    mp3_ = (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        log("Audio: no sound device (%s); the game runs silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // The mixer marks a paused channel with the tick count of the pause, so a pause within the
    // first millisecond of SDL's clock would mark nothing and be lost: let the clock start.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    if (!mp3_) log("Audio: MP3 decoding is not available (%s); MP3 sounds stay silent", Mix_GetError());
    Mix_AllocateChannels(kChannels);
    Mix_Volume(-1, mixerVolume(effectsVolume_));
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::freeMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudio::playTrack(const std::string& file, bool loop) {
    if (!open_) return;
    freeMusic();
    std::string path = Files::instance().resolve(file);
    if (path.empty()) {
        logBadFile(file, "Audio: background track '%s' not found", file.c_str());
        return;
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        logBadFile(file, "Audio: background track '%s' cannot be played (%s)", file.c_str(), Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        logBadFile(file, "Audio: background track '%s' cannot be played (%s)", file.c_str(), Mix_GetError());
        freeMusic();
    }
}

void SdlAudio::pauseTrack() {
    if (open_ && music_) Mix_PauseMusic();
}

void SdlAudio::resumeTrack() {
    if (open_ && music_) Mix_ResumeMusic();
}

void SdlAudio::stopTrack() {
    if (open_) freeMusic();
}

bool SdlAudio::isTrackPlaying() const { return open_ && music_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

Mix_Chunk* SdlAudio::effectChunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    std::string path = Files::instance().resolve(file);
    if (path.empty()) {
        logBadFile(file, "Audio: effect '%s' not found", file.c_str());
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        logBadFile(file, "Audio: effect '%s' cannot be played (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(file, chunk);
    return chunk;
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!open_) return 0;
    Mix_Chunk* chunk = effectChunk(file);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        log("Audio: effect '%s' not played: every channel is busy", file.c_str());
        return 0;
    }
    // Channel settings outlive the effect that set them, so each play sets both.
    Mix_Volume(channel, mixerVolume(effectsVolume_ * clampVolume(gain)));
    Mix_SetPanning(channel, panSide(1 - pan), panSide(1 + pan));
    return nextId_++;
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (open_) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

void SdlAudio::pauseEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudio::resumeEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudio::stopEffects() {
    if (open_) Mix_HaltChannel(-1);
}

int SdlAudio::playingEffectCount() const { return open_ ? Mix_Playing(-1) : 0; }

int SdlAudio::pausedEffectCount() const { return open_ ? Mix_Paused(-1) : 0; }

int SdlAudio::channelVolume(int channel) const { return open_ ? Mix_Volume(channel, -1) : -1; }

}   // namespace engine::sdl
