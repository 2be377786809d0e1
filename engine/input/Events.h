#pragma once
// Touch and key input. Touches arrive in view pixels (origin top left); a listener is
// registered with a target node at scene-graph priority, so that nodes drawn in front get
// a touch first. A single-touch listener's `onTouchBegan` claims the touch by returning true;
// a swallowing listener that claims it keeps it from the listeners behind.
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Touch {
public:
    int getId() const { return id_; }
    // View pixels, origin top left.
    Vec2 getLocationInView() const { return location_; }
    Vec2 getPreviousLocationInView() const { return previous_; }
    // The location converted to scene coordinates (view → GL).
    Vec2 getLocation() const;

    void setTouchInfo(int id, Vec2 viewPoint) { id_ = id; previous_ = started_ ? location_ : viewPoint; location_ = viewPoint; started_ = true; }

private:
    int id_ = 0;
    Vec2 location_, previous_;
    bool started_ = false;
};

class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type t) : type_(t) {}
    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
private:
    Type type_;
    bool stopped_ = false;
};

class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard };
    Kind kind() const { return kind_; }
    Node* getTarget() const { return target_; }
    bool isPaused() const { return paused_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    // True while a dispatcher holds it (until it is removed or its target is cleaned up).
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Kind k) : kind_(k) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    Node* target_ = nullptr;
    bool paused_ = false;
    bool enabled_ = true;
    bool registered_ = false;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool swallow_ = false;
    std::vector<int> claimed_;   // ids of touches this listener claimed
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

// Dispatches input to listeners. Listeners die with their target node (cleanup).
class EventDispatcher {
public:
    // Registers `listener` (retained) for `target`, ordered by the target's draw order in the
    // running scene: front-most first.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* target);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target);
    // A paused listener gets nothing, also for a touch already under way; resumed, it gets the
    // touch again from its next event on. `recursive` includes the target's descendants.
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void dispatchTouch(TouchPhase phase, int id, Vec2 viewPoint);
    void dispatchKey(int keyCode, bool pressed);

    // While disabled (a scene transition runs), no event reaches any listener.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    ~EventDispatcher();

private:
    // Listeners that may get an event now: registered, enabled, not paused, their target in the
    // running scene; front-most target first.
    std::vector<RefPtr<EventListener>> listenersInFrontOrder(EventListener::Kind kind) const;
    void purge();

    std::vector<EventListener*> listeners_;
    std::vector<std::pair<int, Touch*>> touches_;
    bool enabled_ = true;
    int dispatching_ = 0;
};

} // namespace engine
