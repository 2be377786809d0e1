// One-shot timers. Rules the game relies on:
// - a timer never fires in the frame that asked for it (delay 0 = the next frame), even when it
//   is asked for by another timer's call;
// - asking again for a key that is still pending moves that call to the new delay, counted from
//   the new request (it is never queued twice);
// - a timer of a target outside the running scene waits, and counts from when the target enters;
// - timers die with their target (tear-down or destruction).
// The callback receives the time that passed since its timer started counting.
#include "engine/timers/Timers.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {
// Frame steps of 1/60 s do not add up exactly to a delay; within this, it is due.
constexpr double kTimeEpsilon = 1e-6;
}   // namespace

void Timers::callLater(Node* target, const std::string& key, std::function<void(float)> call, float delay) {
    if (!target) return;
    const bool paused = !target->isInScene();
    for (auto& t : timers_) {
        if (!t.dead && t.target == target && t.key == key) {
            t.call = std::move(call);
            t.delay = delay;
            t.elapsed = 0;
            t.paused = paused;
            t.asked = frame_;
            return;
        }
    }
    timers_.push_back({target, key, std::move(call), delay, 0.0, paused, false, frame_});
}

bool Timers::isPending(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.dead && t.target == target && t.key == key; });
}

void Timers::cancelAll(Node* target) {
    for (auto& t : timers_)
        if (t.target == target) t.dead = true;
    for (auto& u : updaters_)
        if (u.target == target) u.dead = true;
    if (!updating_) purge();
}

void Timers::updateEveryFrame(Node* target) {
    if (!target) return;
    for (auto& u : updaters_) {
        if (u.target == target && !u.dead) return;
    }
    updaters_.push_back({target, !target->isInScene(), false});
}

void Timers::stopUpdatingEveryFrame(Node* target) {
    for (auto& u : updaters_)
        if (u.target == target) u.dead = true;
    if (!updating_) purge();
}

void Timers::resume(Node* target) {
    for (auto& t : timers_)
        if (t.target == target) t.paused = false;
    for (auto& u : updaters_)
        if (u.target == target) u.paused = false;
}

void Timers::pause(Node* target) {
    for (auto& t : timers_)
        if (t.target == target) t.paused = true;
    for (auto& u : updaters_)
        if (u.target == target) u.paused = true;
}

void Timers::purge() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }), timers_.end());
    updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), [](const Updater& u) { return u.dead; }),
                    updaters_.end());
}

void Timers::update(float dt) {
    const bool outer = !updating_;
    updating_ = true;
    // Timers added by a call land past `count` and wait for a later frame anyway.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& t = timers_[i];
        if (t.dead || t.paused || t.asked >= frame_) continue;
        t.elapsed += dt;
        if (t.elapsed + kTimeEpsilon < t.delay) continue;
        t.dead = true;
        // Moved out first: the call may ask for timers (the vector may grow) or end its target.
        auto call = std::move(t.call);
        const float elapsed = static_cast<float>(t.elapsed);
        call(elapsed);
    }
    const std::size_t updaters = updaters_.size();
    for (std::size_t i = 0; i < updaters; ++i) {
        if (updaters_[i].dead || updaters_[i].paused) continue;
        updaters_[i].target->update(dt);
    }
    if (outer) {
        updating_ = false;
        purge();
    }
}

}   // namespace engine
