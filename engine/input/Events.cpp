// Input dispatch. Rules the game relies on:
// - scene-graph listeners are ordered by where their target is drawn in the running scene,
//   front-most first (a menu drawn above its layer gets a touch before the layer);
// - a single-touch listener whose began returns true claims that touch and gets its moved and
//   ended events; a swallowing one keeps the began from the listeners behind it;
// - paused listeners get nothing, also for a touch already under way; resumed during a touch,
//   they get it again from its next event on;
// - only listeners whose target is in the running scene get events, and none at all while the
//   dispatcher is disabled (a scene transition runs);
// - every moved event counts, even without a change of position (none is merged or dropped);
// - listeners go with their target's cleanup.
#include "engine/input/Events.h"

#include <algorithm>
#include <unordered_map>

#include "engine/runner/SceneRunner.h"
#include "engine/scene/Scene.h"

namespace engine {

Vec2 Touch::getLocation() const { return SceneRunner::instance().convertToGL(location_); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne;
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard;
    l->autorelease();
    return l;
}

EventDispatcher::~EventDispatcher() {
    for (EventListener* l : listeners_) {
        l->registered_ = false;
        l->release();
    }
    for (auto& [id, touch] : touches_) delete touch;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* target) {
    if (!listener || !target || listener->registered_) return;
    listener->retain();
    listener->target_ = target;
    listener->registered_ = true;
    listener->paused_ = false;
    listeners_.push_back(listener);
}

void EventDispatcher::purge() {
    if (dispatching_ > 0) return;
    std::vector<EventListener*> gone;
    auto keep = std::remove_if(listeners_.begin(), listeners_.end(), [&](EventListener* l) {
        if (!l->registered_) gone.push_back(l);
        return !l->registered_;
    });
    listeners_.erase(keep, listeners_.end());
    for (EventListener* l : gone) l->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    listener->registered_ = false;
    purge();
}

void EventDispatcher::removeEventListenersForTarget(Node* target) {
    bool any = false;
    for (EventListener* l : listeners_) {
        if (l->target_ == target && l->registered_) {
            l->registered_ = false;
            any = true;
        }
    }
    if (any) purge();
}

namespace {
bool isWithin(const Node* node, const Node* ancestor) {
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

// Numbers every node of the tree in the order it is drawn (children of negative z before
// their parent, the rest after). Visibility does not matter: hit tests ignore it.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& order) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order);
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order);
}
} // namespace

// A listener removed during a dispatch stays in the list until the dispatch is over, and its
// target may already be freed: only registered listeners are looked at.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    for (EventListener* l : listeners_)
        if (l->registered_ && (l->target_ == target || (recursive && isWithin(l->target_, target)))) l->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    for (EventListener* l : listeners_)
        if (l->registered_ && (l->target_ == target || (recursive && isWithin(l->target_, target)))) l->paused_ = false;
}

std::vector<RefPtr<EventListener>> EventDispatcher::listenersInFrontOrder(EventListener::Kind kind) const {
    std::vector<RefPtr<EventListener>> result;
    Scene* scene = SceneRunner::instance().getRunningScene();
    if (!scene) return result;
    std::unordered_map<const Node*, std::size_t> order;
    numberInDrawOrder(scene, order);
    std::vector<std::pair<std::size_t, EventListener*>> ranked;
    for (EventListener* l : listeners_) {
        if (l->kind() != kind || !l->registered_ || !l->enabled_ || l->paused_) continue;
        if (!l->target_ || !l->target_->isRunning()) continue;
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

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 viewPoint) {
    auto found = std::find_if(touches_.begin(), touches_.end(), [&](const auto& p) { return p.first == id; });
    if (phase == TouchPhase::Began && found != touches_.end()) {
        // A new touch with the id of one that never ended: the old one is over.
        for (EventListener* l : listeners_) {
            if (l->kind() != EventListener::Kind::TouchOneByOne) continue;
            auto& claimed = static_cast<EventListenerTouchOneByOne*>(l)->claimed_;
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
    touch->setTouchInfo(id, viewPoint);

    const bool over = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (enabled_) {
        ++dispatching_;
        Event event(Event::Type::Touch);
        auto listeners = listenersInFrontOrder(EventListener::Kind::TouchOneByOne);
        for (auto& ref : listeners) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
            // A handler before this one may have removed or paused it.
            if (!l->registered_ || l->paused_ || !l->enabled_) continue;
            if (phase == TouchPhase::Began) {
                // Handlers are copied before the call: one may replace itself while it runs.
                auto began = l->onTouchBegan;
                if (!began || !began(touch, &event)) {
                    if (event.isStopped()) break;
                    continue;
                }
                l->claimed_.push_back(id);
                if (l->swallow_ || event.isStopped()) break;
                continue;
            }
            if (std::find(l->claimed_.begin(), l->claimed_.end(), id) == l->claimed_.end()) continue;
            auto handler = phase == TouchPhase::Moved ? l->onTouchMoved
                         : phase == TouchPhase::Ended ? l->onTouchEnded : l->onTouchCancelled;
            if (handler) handler(touch, &event);
            if (event.isStopped()) break;
        }
        --dispatching_;
        purge();
    }
    if (over) {
        // The touch is over for everyone, also for paused listeners and while input is off.
        for (EventListener* l : listeners_) {
            if (l->kind() != EventListener::Kind::TouchOneByOne) continue;
            auto& claimed = static_cast<EventListenerTouchOneByOne*>(l)->claimed_;
            claimed.erase(std::remove(claimed.begin(), claimed.end(), id), claimed.end());
        }
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const auto& p) { return p.first == id; });
        if (it != touches_.end()) {
            delete it->second;
            touches_.erase(it);
        }
    }
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    if (!enabled_) return;
    ++dispatching_;
    Event event(Event::Type::Keyboard);
    auto listeners = listenersInFrontOrder(EventListener::Kind::Keyboard);
    for (auto& ref : listeners) {
        auto* l = static_cast<EventListenerKeyboard*>(ref.get());
        if (!l->registered_ || l->paused_ || !l->enabled_) continue;
        auto handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(keyCode, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    purge();
}

} // namespace engine
