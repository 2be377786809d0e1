#include "engine/audio/AudioService.h"

#include "engine/audio/recording/RecordingAudio.h"

namespace engine {
namespace {
std::unique_ptr<AudioService>& installed() {
    // Never destroyed: effects may be asked for while the program exits.
    static auto* backend = new std::unique_ptr<AudioService>;
    return *backend;
}
}   // namespace

// A recording backend until a host installs another.
AudioService& AudioService::instance() {
    auto& backend = installed();
    if (!backend) backend = std::make_unique<recording::RecordingAudio>();
    return *backend;
}

void AudioService::install(std::unique_ptr<AudioService> backend) { installed() = std::move(backend); }

}   // namespace engine
