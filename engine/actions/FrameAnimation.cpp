// Frame animation: frame k of the list shows from k * delay on; the first shows as soon as the
// animation starts and the last stays when it ends or is stopped.
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

FrameAnimation::FrameAnimation(std::vector<std::string> files, float delay, unsigned loops)
    : TimedAction(static_cast<float>(files.size()) * delay * static_cast<float>(loops)),
      files_(std::move(files)),
      delay_(delay),
      loops_(loops) {}

FrameAnimation* FrameAnimation::create(const std::vector<std::string>& files, float delayPerFrame, unsigned loops) {
    auto* a = new FrameAnimation(files, delayPerFrame, loops);
    a->letGoAtFrameEnd();
    return a;
}

void FrameAnimation::begin(Node* target) {
    TimedAction::begin(target);
    shown_ = -1;
    if (!dynamic_cast<Sprite*>(target)) {
        log("FrameAnimation: the target is not a sprite; nothing is shown");
        return;
    }
    applyProgress(0.0f);
}

void FrameAnimation::applyProgress(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || files_.empty()) return;
    const std::size_t total = files_.size() * loops_;
    if (total == 0) return;
    std::size_t index = total - 1;
    if (t < 1.0f) {
        // In frames; the small margin keeps a frame boundary reached by 1/60 s steps on time.
        const double position = static_cast<double>(t) * static_cast<double>(total) + 1e-4;
        index = std::min(total - 1, static_cast<std::size_t>(std::floor(position)));
    }
    const int frame = static_cast<int>(index % files_.size());
    if (frame != shown_) {
        sprite->setTexture(files_[static_cast<std::size_t>(frame)]);
        shown_ = frame;
    }
}

void FrameAnimation::stop() {
    // The frame on show stays.
    TimedAction::stop();
}

Action* FrameAnimation::copy() const { return FrameAnimation::create(files_, delay_, loops_); }

}   // namespace engine
