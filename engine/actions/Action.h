#pragma once
// Timed actions on nodes. Every factory returns an let go at the frame end action; running it on a node
// holds it until it ends or is stopped. Every timed action ends exactly on its end value,
// whatever the frame times were. t runs from 0 to 1 over the duration.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Counted.h"
#include "engine/base/Geometry.h"

namespace engine {

class Node;

class Action : public Counted {
public:
    // Called when the action is run on `target` (reads the start values there).
    virtual void begin(Node* target);
    // Advances by `dt` seconds; returns the seconds left over if the action ended in this step
    // (>= 0), or a negative number while it runs on.
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop();
    // A fresh copy, not started (sequences and repeats restart their inner actions).
    virtual Action* copy() const = 0;
    Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;   // not held: the action runner drops actions with their node
};

// An action with a duration that maps elapsed time to t in [0, 1] and calls applyProgress(t).
class TimedAction : public Action {
public:
    float duration() const { return duration_; }
    float elapsed() const { return static_cast<float>(elapsed_); }
    void begin(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    virtual void applyProgress(float t) = 0;

protected:
    explicit TimedAction(float duration) : duration_(duration) {}
    float duration_;
    double elapsed_ = 0;   // double: many small frame steps add up without drift
    bool done_ = false;
    bool firstStep_ = true;
};

class MoveAction : public TimedAction {
public:
    static MoveAction* create(float duration, const Vec2& position);
    void begin(Node* target) override;
    void applyProgress(float t) override;
    Action* copy() const override;
private:
    MoveAction(float d, Vec2 p) : TimedAction(d), end_(p) {}
    Vec2 start_, end_;
};

class ScaleAction : public TimedAction {
public:
    static ScaleAction* create(float duration, float scale);
    static ScaleAction* create(float duration, float scaleX, float scaleY);
    void begin(Node* target) override;
    void applyProgress(float t) override;
    Action* copy() const override;
protected:
    ScaleAction(float d, float sx, float sy) : TimedAction(d), endX_(sx), endY_(sy) {}
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// "By f": the end scale is the start scale times f (f = 0 shrinks to nothing).
class ScaleByAction : public ScaleAction {
public:
    static ScaleByAction* create(float duration, float factor);
    static ScaleByAction* create(float duration, float factorX, float factorY);
    void begin(Node* target) override;
    Action* copy() const override;
private:
    ScaleByAction(float d, float fx, float fy) : ScaleAction(d, fx, fy), factorX_(fx), factorY_(fy) {}
    float factorX_, factorY_;
};

// To an absolute angle, the short way round ((-180, 180]).
class TurnToAction : public TimedAction {
public:
    static TurnToAction* create(float duration, float degrees);
    void begin(Node* target) override;
    void applyProgress(float t) override;
    Action* copy() const override;
private:
    TurnToAction(float d, float a) : TimedAction(d), end_(a) {}
    float start_ = 0, end_, delta_ = 0;
};

class TurnByAction : public TimedAction {
public:
    static TurnByAction* create(float duration, float deltaDegrees);
    void begin(Node* target) override;
    void applyProgress(float t) override;
    Action* copy() const override;
private:
    TurnByAction(float d, float a) : TimedAction(d), delta_(a) {}
    float start_ = 0, delta_;
};

// Jump to a point along `jumps` arcs of `height` (scene units).
class HopAction : public TimedAction {
public:
    static HopAction* create(float duration, const Vec2& position, float height, int jumps);
    void begin(Node* target) override;
    void applyProgress(float t) override;
    Action* copy() const override;
private:
    HopAction(float d, Vec2 p, float h, int n) : TimedAction(d), end_(p), height_(h), jumps_(n) {}
    Vec2 start_, end_;
    float height_;
    int jumps_;
};

// Opacity from its value at the start to 255.
class FadeInAction : public TimedAction {
public:
    static FadeInAction* create(float duration);
    void begin(Node* target) override;
    void applyProgress(float t) override;
    Action* copy() const override;
private:
    explicit FadeInAction(float d) : TimedAction(d) {}
    float start_ = 0;
};

// Runs its actions one after the other; time left over when one ends goes to the next.
class InOrder : public Action {
public:
    static InOrder* create(std::initializer_list<Action*> actions);
    static InOrder* create(const std::vector<Action*>& actions);
    ~InOrder() override;
    void begin(Node* target) override;
    float step(float dt) override;
    bool isDone() const override;
    void stop() override;
    Action* copy() const override;
private:
    InOrder() = default;
    std::vector<Action*> actions_;   // held
    std::size_t current_ = 0;
    bool started_ = false;
};

// Restarts the inner action `times` times; leftover time carries into the next round.
class Times : public Action {
public:
    static Times* create(Action* action, unsigned times);
    ~Times() override;
    void begin(Node* target) override;
    float step(float dt) override;
    bool isDone() const override;
    void stop() override;
    Action* copy() const override;
private:
    Times() = default;
    Action* inner_ = nullptr;   // held; the template of every round
    Action* round_ = nullptr;   // held; the running round
    unsigned times_ = 0, done_ = 0;
};

class Forever : public Action {
public:
    static Forever* create(Action* action);
    ~Forever() override;
    void begin(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    Action* copy() const override;
private:
    Forever() = default;
    Action* inner_ = nullptr;
    Action* round_ = nullptr;
};

// Ease back-in-out on a timed action (overshoots a little at both ends).
class EaseInOutBack : public TimedAction {
public:
    static EaseInOutBack* create(TimedAction* action);
    ~EaseInOutBack() override;
    void begin(Node* target) override;
    void applyProgress(float t) override;
    void stop() override;
    Action* copy() const override;
    static float ease(float t);
private:
    explicit EaseInOutBack(TimedAction* inner);
    TimedAction* inner_ = nullptr;
};

// Shows a list of pictures on a sprite, `delayPerFrame` seconds each, `loops` times. The first
// frame shows at once; the sprite keeps the last frame when the animation ends or is stopped.
class FrameAnimation : public TimedAction {
public:
    static FrameAnimation* create(const std::vector<std::string>& files, float delayPerFrame, unsigned loops = 1);
    void begin(Node* target) override;
    void applyProgress(float t) override;
    void stop() override;
    Action* copy() const override;
private:
    FrameAnimation(std::vector<std::string> files, float delay, unsigned loops);
    std::vector<std::string> files_;
    float delay_;
    unsigned loops_;
    int shown_ = -1;
};

// The factories the game builds its actions with. Each returns an action let go at the frame
// end unless a node runs it (or a composite holds it).
inline MoveAction* moveTo(float duration, const Vec2& position) { return MoveAction::create(duration, position); }
inline ScaleAction* scaleTo(float duration, float scale) { return ScaleAction::create(duration, scale); }
inline ScaleAction* scaleTo(float duration, float scaleX, float scaleY) {
    return ScaleAction::create(duration, scaleX, scaleY);
}
inline ScaleByAction* scaleBy(float duration, float factor) { return ScaleByAction::create(duration, factor); }
inline ScaleByAction* scaleBy(float duration, float factorX, float factorY) {
    return ScaleByAction::create(duration, factorX, factorY);
}
inline TurnToAction* turnTo(float duration, float degrees) { return TurnToAction::create(duration, degrees); }
inline TurnByAction* turnBy(float duration, float deltaDegrees) { return TurnByAction::create(duration, deltaDegrees); }
inline HopAction* hopTo(float duration, const Vec2& position, float height, int hops) {
    return HopAction::create(duration, position, height, hops);
}
inline FadeInAction* fadeIn(float duration) { return FadeInAction::create(duration); }
inline InOrder* inOrder(std::initializer_list<Action*> actions) { return InOrder::create(actions); }
inline InOrder* inOrder(const std::vector<Action*>& actions) { return InOrder::create(actions); }
inline Times* times(Action* action, unsigned count) { return Times::create(action, count); }
inline Forever* forever(Action* action) { return Forever::create(action); }
inline EaseInOutBack* easeInOutBack(TimedAction* action) { return EaseInOutBack::create(action); }

// Runs the actions of every node once per frame, in the order they were started.
class ActionRunner {
public:
    void add(Action* action, Node* target, bool paused);
    void stopAll(Node* target);
    void remove(Action* action);
    std::size_t runningCount(const Node* target) const;
    void pause(Node* target);
    void resume(Node* target);
    // The frame's time starts to pass here: actions started from now on (by a timer's call)
    // did not exist during the step this frame stands for, and take their first step in the
    // next frame, as a timer asked for then would start counting.
    void beginFrame() {
        frameStart_ = nextSerial_;
        holdNew_ = true;
    }
    void update(float dt);
    ~ActionRunner();

private:
    struct Entry {
        Node* target;
        Action* action;
        bool paused;
        bool removed;
        std::uint64_t serial;
    };
    std::vector<Entry> entries_;
    bool updating_ = false;
    std::uint64_t nextSerial_ = 0, frameStart_ = 0;
    bool holdNew_ = false;
};

}   // namespace engine
