#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"

namespace engine::recording {

// Keeps every call in order and the state the calls lead to; plays nothing.
class RecordingAudio : public AudioService {
public:
    struct Call {
        std::string op;   // "playTrack", "pauseTrack", "playEffect", ...
        std::string file;   // for the play calls
        bool loop = false;
        float pitch = 0, pan = 0, gain = 0;
        float volume = 0;   // setEffectsVolume: the value asked for
    };

    void playTrack(const std::string& file, bool loop) override;
    void pauseTrack() override;
    void resumeTrack() override;
    void stopTrack() override;
    bool isTrackPlaying() const override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }
    void pauseEffects() override;
    void resumeEffects() override;
    void stopEffects() override;

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Effects played since the last clear, by file name.
    std::vector<std::string> effectsPlayed() const;
    const std::string& musicFile() const { return musicFile_; }
    bool musicLooping() const { return musicLoop_; }
    bool musicPaused() const { return musicPaused_; }
    bool effectsPaused() const { return effectsPaused_; }

private:
    std::vector<Call> calls_;
    std::string musicFile_;
    bool musicLoop_ = false, musicPaused_ = false, musicStopped_ = true, effectsPaused_ = false;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
};

}   // namespace engine::recording
