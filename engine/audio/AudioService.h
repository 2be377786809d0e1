#pragma once
// Sound: one looping background track and short effects by file name.
//
// Backends: sdl/ (SDL2_mixer, MP3) for the desktop, recording/ for tests (keeps every call).
// A missing or corrupt sound file gets one log line and silence.
#include <memory>
#include <string>

namespace engine {

class AudioService {
public:
    virtual ~AudioService() = default;

    // The installed backend (a recording one until a host installs another).
    static AudioService& instance();
    static void install(std::unique_ptr<AudioService> backend);

    // Starts `file` as the background track (replacing any), looping when `loop`.
    virtual void playTrack(const std::string& file, bool loop) = 0;
    virtual void pauseTrack() = 0;
    virtual void resumeTrack() = 0;
    virtual void stopTrack() = 0;
    virtual bool isTrackPlaying() const = 0;

    // Plays an effect once (or looping); pitch 1.0 is the file's own, pan -1..1, gain 0..1.
    // Returns an id (0 when nothing could be played).
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    // Clamped to [0, 1]: 0 is silent, 1.0 or more is full.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
    virtual void pauseEffects() = 0;
    virtual void resumeEffects() = 0;
    virtual void stopEffects() = 0;

protected:
    static float clampVolume(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
};

}   // namespace engine
