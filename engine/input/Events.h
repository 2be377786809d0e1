#pragma once
// Touch and key input. Touches arrive in view pixels (origin top left); a listener is
// registered with a target node at scene-graph priority, so that nodes drawn in front get
// a touch first. A single-touch listener's `touchBegan` claims the touch by returning true;
// a touch handler that takes the touch and that claims it keeps it from the listeners behind.
#include <functional>
#include <vector>

#include "engine/base/Counted.h"
#include "engine/base/Geometry.h"

namespace engine {

class Node;

class Touch {
public:
    int id() const { return id_; }
    // View pixels, origin top left.
    Vec2 viewPoint() const { return location_; }
    Vec2 previousViewPoint() const { return previous_; }
    // The location converted to scene coordinates (view → GL).
    Vec2 glPoint() const;

    void setViewPoint(int id, Vec2 viewPoint) {
        id_ = id;
        previous_ = started_ ? location_ : viewPoint;
        location_ = viewPoint;
        started_ = true;
    }

private:
    int id_ = 0;
    Vec2 location_, previous_;
    bool started_ = false;
};

class Event {
public:
    enum class Type { Touch, Key };
    explicit Event(Type t) : type_(t) {}
    Type type() const { return type_; }
    void stopHere() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
private:
    Type type_;
    bool stopped_ = false;
};

class InputHandler : public Counted {
public:
    enum class Kind { Touch, Key };
    Kind kind() const { return kind_; }
    Node* node() const { return target_; }
    bool isPaused() const { return paused_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    // True while a dispatcher holds it (until it is removed or its target is cleaned up).
    bool isListening() const { return listening_; }

protected:
    explicit InputHandler(Kind k) : kind_(k) {}

private:
    friend class InputRouter;
    Kind kind_;
    Node* target_ = nullptr;
    bool paused_ = false;
    bool enabled_ = true;
    bool listening_ = false;
};

class TouchHandler : public InputHandler {
public:
    static TouchHandler* create();
    std::function<bool(Touch*, Event*)> touchBegan;
    std::function<void(Touch*, Event*)> touchMoved;
    std::function<void(Touch*, Event*)> touchEnded;
    std::function<void(Touch*, Event*)> touchCancelled;
    // A touch that this listener claimed ended or was cancelled while the listener was paused, so
    // that it got neither event: called once the touch is over, with the touch at its last point.
    std::function<void(Touch*)> touchOverWhilePaused;
    void setTakesTouch(bool takes) { takesTouch_ = takes; }
    bool takesTouch() const { return takesTouch_; }

private:
    friend class InputRouter;
    TouchHandler() : InputHandler(Kind::Touch) {}
    bool takesTouch_ = false;
    std::vector<int> claimed_;   // ids of touches this listener claimed
};

class KeyHandler : public InputHandler {
public:
    static KeyHandler* create();
    std::function<void(int keyCode, Event*)> keyPressed;
    std::function<void(int keyCode, Event*)> keyReleased;

private:
    KeyHandler() : InputHandler(Kind::Key) {}
};

// Dispatches input to listeners. Listeners die with their target node (tear-down).
class InputRouter {
public:
    // Registers `listener` (held) for `target`, ordered by the target's draw order in the
    // running scene: front-most first.
    void listen(InputHandler* listener, Node* target);
    void forget(InputHandler* listener);
    void forgetNode(Node* target);
    // A paused listener gets nothing, also for a touch already under way; resumed, it gets the
    // touch again from its next event on. `recursive` includes the target's descendants.
    void pause(Node* target, bool recursive = false);
    void resume(Node* target, bool recursive = false);

    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void routeTouch(TouchPhase phase, int id, Vec2 viewPoint);
    void routeKey(int keyCode, bool pressed);

    // While disabled (a scene transition runs), no event reaches any listener.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    ~InputRouter();

private:
    // Listeners that may get an event now: registered, enabled, not paused, their target in the
    // running scene; front-most target first.
    std::vector<Held<InputHandler>> handlersFrontFirst(InputHandler::Kind kind) const;
    void purge();
    // The paused listeners that claimed touch `id`, now over, and that got none of its last event.
    void tellPausedClaimants(int id, Touch* touch, const std::vector<const TouchHandler*>& reached);

    std::vector<InputHandler*> listeners_;
    std::vector<std::pair<int, Touch*>> touches_;
    bool enabled_ = true;
    int dispatching_ = 0;
};

}   // namespace engine
