// Runs every node's actions once per frame in the order they were started, so where two set the
// same property in one frame the later-started one writes last. Actions removed while the list
// is being run are only marked, and erased when the run is over.
#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"

namespace engine {

ActionRunner::~ActionRunner() {
    auto entries = std::move(entries_);
    for (auto& e : entries) e.action->letGo();
}

void ActionRunner::add(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    for (const auto& e : entries_) {
        if (e.action == action && !e.removed) {
            log("run: the action already runs; not started twice");
            return;
        }
    }
    action->hold();
    entries_.push_back({target, action, paused, false, nextSerial_++});
    action->begin(target);
}

namespace {
template <class Entries>
void purge(Entries& entries) {
    std::vector<Action*> dead;
    auto keep = std::remove_if(entries.begin(), entries.end(), [&](const auto& e) {
        if (e.removed) dead.push_back(e.action);
        return e.removed;
    });
    entries.erase(keep, entries.end());
    for (Action* a : dead) a->letGo();
}
}   // namespace

void ActionRunner::stopAll(Node* target) {
    bool any = false;
    for (auto& e : entries_) {
        if (e.target == target && !e.removed) {
            e.removed = true;
            e.action->stop();   // properties stay where they are
            any = true;
        }
    }
    if (any && !updating_) purge(entries_);
}

void ActionRunner::remove(Action* action) {
    for (auto& e : entries_) {
        if (e.action == action && !e.removed) {
            e.removed = true;
            e.action->stop();
            if (!updating_) purge(entries_);
            return;
        }
    }
}

std::size_t ActionRunner::runningCount(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [&](const Entry& e) { return e.target == target && !e.removed; }));
}

void ActionRunner::pause(Node* target) {
    for (auto& e : entries_)
        if (e.target == target) e.paused = true;
}

void ActionRunner::resume(Node* target) {
    for (auto& e : entries_)
        if (e.target == target) e.paused = false;
}

void ActionRunner::update(float dt) {
    updating_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].paused) continue;
        if (holdNew_ && entries_[i].serial >= frameStart_) continue;
        Action* action = entries_[i].action;
        action->step(dt);
        if (action->isDone() && !entries_[i].removed) {
            entries_[i].removed = true;
            action->stop();
        }
    }
    updating_ = false;
    holdNew_ = false;
    purge(entries_);
}

}   // namespace engine
