// Timed actions: every one maps its elapsed time to t in [0, 1] and sets its property from t.
// At t = 1 each sets its end value itself (not start + delta), so it ends exactly there.
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Frame steps of 1/60 s do not add up exactly to a duration; within this, it has ended.
constexpr double kTimeEpsilon = 1e-6;

// Exactly b at t = 1 (every action ends on its end value); an eased t may pass 1 on the way
// (ease back overshoots) and must not be cut off there.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

// Drops the creator's hold at the frame end and passes the pointer through with its own type, so
// each factory fits on one line. Whoever wants the action longer must hold it before then.
template <class T>
T* lettingGo(T* action) {
    action->letGoAtFrameEnd();
    return action;
}

}   // namespace

void Action::begin(Node* target) { target_ = target; }
void Action::stop() {}

// Resets the clock so an action can be run again. Subclasses call this first, then read their
// start values from the target.
void TimedAction::begin(Node* target) {
    Action::begin(target);
    elapsed_ = 0;
    done_ = false;
    firstStep_ = true;
}

float TimedAction::step(float dt) {
    // An action that has already ended uses no time, so the whole step is left over.
    if (done_) return dt;
    firstStep_ = false;
    elapsed_ += dt;
    const double d = duration_;
    // A duration of zero or less ends on the first step, which also keeps the division below from
    // dividing by zero.
    if (d <= 0 || elapsed_ >= d - kTimeEpsilon) {
        applyProgress(1.0f);
        done_ = true;
        // With a duration of 0.5, reaching 0.52 leaves 0.02 for the next action. Ending within the
        // epsilon gives a tiny negative difference, raised to 0 because a negative result means
        // "still running".
        return static_cast<float>(std::max(0.0, elapsed_ - std::max(d, 0.0)));
    }
    applyProgress(static_cast<float>(elapsed_ / d));
    return -1.0f;
}

// --- move, scale, rotate, jump, fade ---------------------------------------------------------

MoveAction* MoveAction::create(float duration, const Vec2& position) {
    return lettingGo(new MoveAction(duration, position));
}
// The start is read here, not in create, so a move inside a sequence sets off from where the
// action before it left the node.
void MoveAction::begin(Node* target) {
    TimedAction::begin(target);
    start_ = target->position();
}
void MoveAction::applyProgress(float t) { target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)); }
// Only the duration and end are copied; the copy reads its own start when it begins.
Action* MoveAction::copy() const { return moveTo(duration_, end_); }

ScaleAction* ScaleAction::create(float duration, float scale) {
    return lettingGo(new ScaleAction(duration, scale, scale));
}
ScaleAction* ScaleAction::create(float duration, float sx, float sy) {
    return lettingGo(new ScaleAction(duration, sx, sy));
}
void ScaleAction::begin(Node* target) {
    TimedAction::begin(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}
void ScaleAction::applyProgress(float t) {
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}
Action* ScaleAction::copy() const { return scaleTo(duration_, endX_, endY_); }

ScaleByAction* ScaleByAction::create(float duration, float factor) {
    return lettingGo(new ScaleByAction(duration, factor, factor));
}
ScaleByAction* ScaleByAction::create(float duration, float fx, float fy) {
    return lettingGo(new ScaleByAction(duration, fx, fy));
}
// The constructor leaves the bare factors in endX_ and endY_; the real end is known only once the
// start scale is read. From scale 2 with factor 0.5 the end is 1, and a repeated round then goes
// from 1 to 0.5.
void ScaleByAction::begin(Node* target) {
    ScaleAction::begin(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}
Action* ScaleByAction::copy() const { return scaleBy(duration_, factorX_, factorY_); }

TurnToAction* TurnToAction::create(float duration, float degrees) {
    return lettingGo(new TurnToAction(duration, degrees));
}
void TurnToAction::begin(Node* target) {
    TimedAction::begin(target);
    start_ = target->rotation();
    // The short way round: the change brought into (-180, 180].
    float delta = std::fmod(end_ - start_, 360.0f);
    // From 10 to 350 the difference 340 becomes -20; from 350 to 10, -340 becomes 20. A half turn
    // either way comes out as +180.
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    delta_ = delta;
}
// The sweep can finish whole turns away from end_: 350 plus 20 is 370, so the last step writes the
// requested 10.
void TurnToAction::applyProgress(float t) { target_->setRotation(t >= 1.0f ? end_ : start_ + delta_ * t); }
Action* TurnToAction::copy() const { return turnTo(duration_, end_); }

TurnByAction* TurnByAction::create(float duration, float delta) { return lettingGo(new TurnByAction(duration, delta)); }
void TurnByAction::begin(Node* target) {
    TimedAction::begin(target);
    start_ = target->rotation();
}
// The delta is not reduced to the short way, so 720 turns the node round twice.
void TurnByAction::applyProgress(float t) { target_->setRotation(lerp(start_, start_ + delta_, t)); }
Action* TurnByAction::copy() const { return turnBy(duration_, delta_); }

HopAction* HopAction::create(float duration, const Vec2& position, float height, int jumps) {
    return lettingGo(new HopAction(duration, position, height, jumps));
}
void HopAction::begin(Node* target) {
    TimedAction::begin(target);
    start_ = target->position();
}
// frac = (t * n) mod 1; lift = h * 4 * frac * (1 - frac): one parabola per hop.
void HopAction::applyProgress(float t) {
    if (t >= 1.0f) {
        target_->setPosition(end_);
        return;
    }
    // With two jumps, t = 0.25 gives frac 0.5 and the full height, and t = 0.5 gives frac 0, back
    // on the straight line between start and end. Zero jumps give a plain move.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float lift = height_ * 4.0f * frac * (1.0f - frac);
    target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t) + lift);
}
Action* HopAction::copy() const { return hopTo(duration_, end_, height_, jumps_); }

FadeInAction* FadeInAction::create(float duration) { return lettingGo(new FadeInAction(duration)); }
void FadeInAction::begin(Node* target) {
    TimedAction::begin(target);
    start_ = target->opacity();
}
void FadeInAction::applyProgress(float t) {
    const float value = lerp(start_, 255.0f, t);
    // An eased t can leave [0, 1], and the value would not fit the byte: from 200, t = 1.05 gives
    // 257.75, which is rounded and then clamped to 255.
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}
Action* FadeInAction::copy() const { return fadeIn(duration_); }

// --- ease back in-out ------------------------------------------------------------------------

EaseInOutBack::EaseInOutBack(TimedAction* inner) : TimedAction(inner ? inner->duration() : 0.0f), inner_(inner) {
    // Held for the wrapper's whole life, since the factory's hold on the inner action ends with
    // the frame; the destructor gives it back.
    if (inner_) inner_->hold();
}
EaseInOutBack* EaseInOutBack::create(TimedAction* action) { return lettingGo(new EaseInOutBack(action)); }
EaseInOutBack::~EaseInOutBack() {
    if (inner_) inner_->letGo();
}
void EaseInOutBack::begin(Node* target) {
    TimedAction::begin(target);
    // The inner action gets its target and start values here, but its own step is never called:
    // the wrapper keeps the time and drives it through applyProgress.
    if (inner_) inner_->begin(target);
}
void EaseInOutBack::applyProgress(float t) {
    // The end is passed as exactly 1, not as a computed ease(1), so the inner action lands on its
    // end value.
    if (inner_) inner_->applyProgress(t >= 1.0f ? 1.0f : ease(t));
}
void EaseInOutBack::stop() {
    if (inner_) inner_->stop();
    TimedAction::stop();
}
Action* EaseInOutBack::copy() const {
    return easeInOutBack(inner_ ? static_cast<TimedAction*>(inner_->copy()) : nullptr);
}
// Two cubic halves that meet at 0.5 when t = 0.5. At t = 0.25 the result is about -0.1, and at t =
// 0.75 about 1.1, which are the overshoots.
float EaseInOutBack::ease(float t) {
    const float s = 1.70158f * 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
    u -= 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

}   // namespace engine
