#pragma once
// Sound through SDL2_mixer (MP3): the desktop backend. Works on SDL's dummy audio driver, where
// nothing is heard but playback still runs. When no audio device can be opened it says so in
// one line and stays silent; every call then does nothing.
#include <map>
#include <string>

#include "engine/audio/AudioService.h"

struct _Mix_Music;   // NOLINT(bugprone-reserved-identifier): the sound library's own type name
struct Mix_Chunk;

namespace engine::sdl {

class SdlAudio : public AudioService {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playTrack(const std::string& file, bool loop) override;
    void pauseTrack() override;
    void resumeTrack() override;
    void stopTrack() override;
    // A track is loaded, running and not paused.
    bool isTrackPlaying() const override;

    // SDL2_mixer has no pitch control: every effect plays at its file's own pitch.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }
    void pauseEffects() override;
    void resumeEffects() override;
    void stopEffects() override;

    // What the mixer is doing, for tests and diagnostics.
    bool isDeviceOpen() const { return open_; }
    // Channels playing an effect (paused ones included).
    int playingEffectCount() const;
    int pausedEffectCount() const;
    // The mixer volume of a channel (0..MIX_MAX_VOLUME), -1 without a device.
    int channelVolume(int channel) const;
    std::size_t cachedEffectCount() const { return chunks_.size(); }

    static constexpr int kChannels = 16;

private:
    Mix_Chunk* effectChunk(const std::string& file);
    void freeMusic();

    bool open_ = false;
    bool mp3_ = false;
    _Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;   // by file name as asked for
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
};

}   // namespace engine::sdl
