/*
 * Stands in for a sound device without playing anything: each command is appended to calls_ in
 * call order, with its arguments, and nothing checks that a file exists. Beside that log a few
 * flags follow the track and the effects, so a question such as isTrackPlaying is answered from
 * the commands so far.
 */
#include "engine/audio/recording/RecordingAudio.h"

namespace engine::recording {
namespace {
RecordingAudio::Call named(const char* op) {
    RecordingAudio::Call call;
    call.op = op;
    return call;
}
}   // namespace

void RecordingAudio::playTrack(const std::string& file, bool loop) {
    Call call = named("playTrack");
    call.file = file;
    call.loop = loop;
    calls_.push_back(call);
    musicFile_ = file;
    musicLoop_ = loop;
    musicPaused_ = false;
    musicStopped_ = false;
}

void RecordingAudio::pauseTrack() {
    calls_.push_back(named("pauseTrack"));
    // A stopped track is not marked as paused, though the call is still logged.
    if (!musicStopped_) musicPaused_ = true;
}

void RecordingAudio::resumeTrack() {
    calls_.push_back(named("resumeTrack"));
    // Leaves musicStopped_ alone, so resuming after a stop does not start the track again.
    musicPaused_ = false;
}

void RecordingAudio::stopTrack() {
    calls_.push_back(named("stopTrack"));
    musicStopped_ = true;
    musicPaused_ = false;
}

bool RecordingAudio::isTrackPlaying() const { return !musicStopped_ && !musicPaused_; }

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    Call call = named("playEffect");
    call.file = file;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    calls_.push_back(call);
    // Every call gets a new id, whatever the file.
    return nextId_++;
}

void RecordingAudio::setEffectsVolume(float volume) {
    Call call = named("setEffectsVolume");
    // The log keeps the volume as asked for, the member the clamped one: 1.5 is logged as 1.5 and
    // kept as 1.
    call.volume = volume;
    calls_.push_back(call);
    effectsVolume_ = clampVolume(volume);
}

void RecordingAudio::pauseEffects() {
    calls_.push_back(named("pauseEffects"));
    effectsPaused_ = true;
}

void RecordingAudio::resumeEffects() {
    calls_.push_back(named("resumeEffects"));
    effectsPaused_ = false;
}

void RecordingAudio::stopEffects() { calls_.push_back(named("stopEffects")); }

std::vector<std::string> RecordingAudio::effectsPlayed() const {
    std::vector<std::string> files;
    for (const auto& c : calls_)
        if (c.op == "playEffect") files.push_back(c.file);
    return files;
}

}   // namespace engine::recording
