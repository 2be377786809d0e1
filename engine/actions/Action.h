#pragma once
// Timed actions on nodes. Every factory returns an autoreleased action; running it on a node
// retains it until it ends or is stopped. Every timed action ends exactly on its end value,
// whatever the frame times were. t runs from 0 to 1 over the duration.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    // Called when the action is run on `target` (reads the start values there).
    virtual void startWithTarget(Node* target);
    // Advances by `dt` seconds; returns the seconds left over if the action ended in this step
    // (>= 0), or a negative number while it runs on.
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop();
    // A fresh copy, not started (sequences and repeats restart their inner actions).
    virtual Action* clone() const = 0;
    Node* getTarget() const { return target_; }

protected:
    Node* target_ = nullptr;   // not retained: the action manager drops actions with their node
};

// An action with a duration that maps elapsed time to t in [0, 1] and calls update(t).
class ActionInterval : public Action {
public:
    float getDuration() const { return duration_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(float duration) : duration_(duration) {}
    float duration_;
    double elapsed_ = 0;   // double: many small frame steps add up without drift
    bool done_ = false;
    bool firstStep_ = true;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
private:
    MoveTo(float d, Vec2 p) : ActionInterval(d), end_(p) {}
    Vec2 start_, end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
protected:
    ScaleTo(float d, float sx, float sy) : ActionInterval(d), endX_(sx), endY_(sy) {}
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// "By f": the end scale is the start scale times f (f = 0 shrinks to nothing).
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    Action* clone() const override;
private:
    ScaleBy(float d, float fx, float fy) : ScaleTo(d, fx, fy), factorX_(fx), factorY_(fy) {}
    float factorX_, factorY_;
};

// To an absolute angle, the short way round ((-180, 180]).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
private:
    RotateTo(float d, float a) : ActionInterval(d), end_(a) {}
    float start_ = 0, end_, delta_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
private:
    RotateBy(float d, float a) : ActionInterval(d), delta_(a) {}
    float start_ = 0, delta_;
};

// Jump to a point along `jumps` arcs of `height` (scene units).
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
private:
    JumpTo(float d, Vec2 p, float h, int n) : ActionInterval(d), end_(p), height_(h), jumps_(n) {}
    Vec2 start_, end_;
    float height_;
    int jumps_;
};

// Opacity from its value at the start to 255.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;
private:
    explicit FadeIn(float d) : ActionInterval(d) {}
    float start_ = 0;
};

// Runs its actions one after the other; time left over when one ends goes to the next.
class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override;
    void stop() override;
    Action* clone() const override;
private:
    Sequence() = default;
    std::vector<Action*> actions_;   // retained
    std::size_t current_ = 0;
    bool started_ = false;
};

// Restarts the inner action `times` times; leftover time carries into the next round.
class Repeat : public Action {
public:
    static Repeat* create(Action* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override;
    void stop() override;
    Action* clone() const override;
private:
    Repeat() = default;
    Action* inner_ = nullptr;   // retained; the template of every round
    Action* round_ = nullptr;   // retained; the running round
    unsigned times_ = 0, done_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    Action* clone() const override;
private:
    RepeatForever() = default;
    Action* inner_ = nullptr;
    Action* round_ = nullptr;
};

// Ease back-in-out on a timed action (overshoots a little at both ends).
class EaseBackInOut : public ActionInterval {
public:
    static EaseBackInOut* create(ActionInterval* action);
    ~EaseBackInOut() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;
    static float ease(float t);
private:
    explicit EaseBackInOut(ActionInterval* inner);
    ActionInterval* inner_ = nullptr;
};

// Shows a list of pictures on a sprite, `delayPerFrame` seconds each, `loops` times. The first
// frame shows at once; the sprite keeps the last frame when the animation ends or is stopped.
class FrameAnimation : public ActionInterval {
public:
    static FrameAnimation* create(const std::vector<std::string>& files, float delayPerFrame, unsigned loops = 1);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;
private:
    FrameAnimation(std::vector<std::string> files, float delay, unsigned loops);
    std::vector<std::string> files_;
    float delay_;
    unsigned loops_;
    int shown_ = -1;
};

// Runs the actions of every node once per frame, in the order they were started.
class ActionManager {
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    std::size_t numberOfRunningActions(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // The frame's time starts to pass here: actions started from now on (by a timer's call)
    // did not exist during the step this frame stands for, and take their first step in the
    // next frame, as a timer asked for then would start counting.
    void beginFrame() { frameStart_ = nextSerial_; holdNew_ = true; }
    void update(float dt);
    ~ActionManager();

private:
    struct Entry { Node* target; Action* action; bool paused; bool removed; std::uint64_t serial; };
    std::vector<Entry> entries_;
    bool updating_ = false;
    std::uint64_t nextSerial_ = 0, frameStart_ = 0;
    bool holdNew_ = false;
};

} // namespace engine
