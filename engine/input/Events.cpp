// Input dispatch. Rules the game relies on:
// - scene-graph listeners are ordered by where their target is drawn in the running scene,
//   front-most first (a menu drawn above its layer gets a touch before the layer);
// - a single-touch listener whose began returns true claims that touch and gets its moved and
//   ended events; one that takes the touch keeps the began from the listeners behind it;
// - paused listeners get nothing, also for a touch already under way; resumed during a touch,
//   they get it again from its next event on; one whose claimed touch ends or is cancelled while
//   it is paused is told that the touch is over (touchOverWhilePaused), and only that;
// - only listeners whose target is in the running scene get events, and none at all while the
//   dispatcher is disabled (a scene transition runs);
// - every moved event counts, even without a change of position (none is merged or dropped);
// - listeners go with their target's tear-down.
#include "engine/input/Events.h"

#include <algorithm>
#include <unordered_map>

#include "engine/runner/SceneRunner.h"
#include "engine/scene/Scene.h"

namespace engine {

Vec2 Touch::glPoint() const { return SceneRunner::instance().viewToGl(location_); }

TouchHandler* TouchHandler::create() {
    auto* l = new TouchHandler;
    l->letGoAtFrameEnd();
    return l;
}

KeyHandler* KeyHandler::create() {
    auto* l = new KeyHandler;
    l->letGoAtFrameEnd();
    return l;
}

InputRouter::~InputRouter() {
    for (InputHandler* l : listeners_) {
        l->listening_ = false;
        l->letGo();
    }
    for (auto& [id, touch] : touches_) delete touch;
}

void InputRouter::listen(InputHandler* listener, Node* target) {
    if (!listener || !target || listener->listening_) return;
    listener->hold();
    listener->target_ = target;
    listener->listening_ = true;
    listener->paused_ = false;
    listeners_.push_back(listener);
}

void InputRouter::purge() {
    if (dispatching_ > 0) return;
    std::vector<InputHandler*> gone;
    auto keep = std::remove_if(listeners_.begin(), listeners_.end(), [&](InputHandler* l) {
        if (!l->listening_) gone.push_back(l);
        return !l->listening_;
    });
    listeners_.erase(keep, listeners_.end());
    for (InputHandler* l : gone) l->letGo();
}

void InputRouter::forget(InputHandler* listener) {
    if (!listener || !listener->listening_) return;
    listener->listening_ = false;
    purge();
}

void InputRouter::forgetNode(Node* target) {
    bool any = false;
    for (InputHandler* l : listeners_) {
        if (l->target_ == target && l->listening_) {
            l->listening_ = false;
            any = true;
        }
    }
    if (any) purge();
}

namespace {
bool isWithin(const Node* node, const Node* ancestor) {
    for (; node; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

// Numbers every node of the tree in the order it is drawn (children of negative z before
// their parent, the rest after). Visibility does not matter: hit tests ignore it.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& order) {
    const auto& children = node->children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->z() < 0; ++i) numberInDrawOrder(children[i], order);
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order);
}
}   // namespace

// A listener removed during a dispatch stays in the list until the dispatch is over, and its
// target may already be freed: only registered listeners are looked at.
void InputRouter::pause(Node* target, bool recursive) {
    for (InputHandler* l : listeners_)
        if (l->listening_ && (l->target_ == target || (recursive && isWithin(l->target_, target)))) l->paused_ = true;
}

void InputRouter::resume(Node* target, bool recursive) {
    for (InputHandler* l : listeners_)
        if (l->listening_ && (l->target_ == target || (recursive && isWithin(l->target_, target)))) l->paused_ = false;
}

std::vector<Held<InputHandler>> InputRouter::handlersFrontFirst(InputHandler::Kind kind) const {
    std::vector<Held<InputHandler>> result;
    Scene* scene = SceneRunner::instance().shownScene();
    if (!scene) return result;
    std::unordered_map<const Node*, std::size_t> order;
    numberInDrawOrder(scene, order);
    std::vector<std::pair<std::size_t, InputHandler*>> ranked;
    for (InputHandler* l : listeners_) {
        if (l->kind() != kind || !l->listening_ || !l->enabled_ || l->paused_) continue;
        if (!l->target_ || !l->target_->isInScene()) continue;
        auto it = order.find(l->target_);
        if (it == order.end()) continue;
        ranked.emplace_back(it->second, l);
    }
    // Front-most first; listeners of one target keep the order they were added in.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    result.reserve(ranked.size());
    for (auto& [rank, l] : ranked) result.emplace_back(l);
    return result;
}

void InputRouter::routeTouch(TouchPhase phase, int id, Vec2 viewPoint) {
    auto found = std::find_if(touches_.begin(), touches_.end(), [&](const auto& p) { return p.first == id; });
    if (phase == TouchPhase::Began && found != touches_.end()) {
        // A new touch with the id of one that never ended: the old one is over.
        for (InputHandler* l : listeners_) {
            if (l->kind() != InputHandler::Kind::Touch) continue;
            auto& claimed = static_cast<TouchHandler*>(l)->claimed_;
            claimed.erase(std::remove(claimed.begin(), claimed.end(), id), claimed.end());
        }
        delete found->second;
        touches_.erase(found);
        found = touches_.end();
    }
    if (found == touches_.end()) {
        if (phase != TouchPhase::Began) return;   // the rest of a touch that was never begun here
        touches_.emplace_back(id, new Touch);
        found = touches_.end() - 1;
    }
    Touch* touch = found->second;
    touch->setViewPoint(id, viewPoint);

    const bool over = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (enabled_) {
        ++dispatching_;
        Event event(Event::Type::Touch);
        auto listeners = handlersFrontFirst(InputHandler::Kind::Touch);
        std::vector<const TouchHandler*> reached;
        for (auto& ref : listeners) {
            auto* l = static_cast<TouchHandler*>(ref.get());
            // A handler before this one may have removed or paused it.
            if (!l->listening_ || l->paused_ || !l->enabled_) continue;
            reached.push_back(l);
            if (phase == TouchPhase::Began) {
                // Handlers are copied before the call: one may replace itself while it runs.
                auto began = l->touchBegan;
                if (!began || !began(touch, &event)) {
                    if (event.isStopped()) break;
                    continue;
                }
                l->claimed_.push_back(id);
                if (l->takesTouch_ || event.isStopped()) break;
                continue;
            }
            if (std::find(l->claimed_.begin(), l->claimed_.end(), id) == l->claimed_.end()) continue;
            auto handler = phase == TouchPhase::Moved ? l->touchMoved
                : phase == TouchPhase::Ended          ? l->touchEnded
                                                      : l->touchCancelled;
            if (handler) handler(touch, &event);
            if (event.isStopped()) break;
        }
        if (over) tellPausedClaimants(id, touch, reached);
        --dispatching_;
        purge();
    }
    if (over) {
        // The touch is over for everyone, also for paused listeners and while input is off.
        for (InputHandler* l : listeners_) {
            if (l->kind() != InputHandler::Kind::Touch) continue;
            auto& claimed = static_cast<TouchHandler*>(l)->claimed_;
            claimed.erase(std::remove(claimed.begin(), claimed.end(), id), claimed.end());
        }
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const auto& p) { return p.first == id; });
        if (it != touches_.end()) {
            delete it->second;
            touches_.erase(it);
        }
    }
}

void InputRouter::tellPausedClaimants(int id, Touch* touch, const std::vector<const TouchHandler*>& reached) {
    std::vector<Held<InputHandler>> told;
    for (InputHandler* l : listeners_) {
        if (l->kind() != InputHandler::Kind::Touch || !l->listening_ || !l->paused_) continue;
        auto* t = static_cast<TouchHandler*>(l);
        const bool claimed = std::find(t->claimed_.begin(), t->claimed_.end(), id) != t->claimed_.end();
        const bool gotIt = std::find(reached.begin(), reached.end(), t) != reached.end();
        if (claimed && !gotIt && t->touchOverWhilePaused) told.emplace_back(l);
    }
    for (auto& ref : told) {
        auto* t = static_cast<TouchHandler*>(ref.get());
        if (!t->listening_) continue;   // an earlier one removed it
        auto call = t->touchOverWhilePaused;
        call(touch);
    }
}

void InputRouter::routeKey(int keyCode, bool pressed) {
    if (!enabled_) return;
    ++dispatching_;
    Event event(Event::Type::Key);
    auto listeners = handlersFrontFirst(InputHandler::Kind::Key);
    for (auto& ref : listeners) {
        auto* l = static_cast<KeyHandler*>(ref.get());
        if (!l->listening_ || l->paused_ || !l->enabled_) continue;
        auto handler = pressed ? l->keyPressed : l->keyReleased;
        if (handler) handler(keyCode, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    purge();
}

}   // namespace engine
