#include "engine/audio/recording/RecordingAudio.h"

namespace engine::recording {
namespace {
RecordingAudio::Call named(const char* op) {
    RecordingAudio::Call call;
    call.op = op;
    return call;
}
} // namespace

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    Call call = named("playBackgroundMusic");
    call.file = file;
    call.loop = loop;
    calls_.push_back(call);
    musicFile_ = file;
    musicLoop_ = loop;
    musicPaused_ = false;
    musicStopped_ = false;
}

void RecordingAudio::pauseBackgroundMusic() {
    calls_.push_back(named("pauseBackgroundMusic"));
    if (!musicStopped_) musicPaused_ = true;
}

void RecordingAudio::resumeBackgroundMusic() {
    calls_.push_back(named("resumeBackgroundMusic"));
    musicPaused_ = false;
}

void RecordingAudio::stopBackgroundMusic() {
    calls_.push_back(named("stopBackgroundMusic"));
    musicStopped_ = true;
    musicPaused_ = false;
}

bool RecordingAudio::isBackgroundMusicPlaying() const { return !musicStopped_ && !musicPaused_; }

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    Call call = named("playEffect");
    call.file = file;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    calls_.push_back(call);
    return nextId_++;
}

void RecordingAudio::setEffectsVolume(float volume) {
    Call call = named("setEffectsVolume");
    call.volume = volume;
    calls_.push_back(call);
    effectsVolume_ = clampVolume(volume);
}

void RecordingAudio::pauseAllEffects() {
    calls_.push_back(named("pauseAllEffects"));
    effectsPaused_ = true;
}

void RecordingAudio::resumeAllEffects() {
    calls_.push_back(named("resumeAllEffects"));
    effectsPaused_ = false;
}

void RecordingAudio::stopAllEffects() { calls_.push_back(named("stopAllEffects")); }

std::vector<std::string> RecordingAudio::effectsPlayed() const {
    std::vector<std::string> files;
    for (const auto& c : calls_)
        if (c.op == "playEffect") files.push_back(c.file);
    return files;
}

} // namespace engine::recording
