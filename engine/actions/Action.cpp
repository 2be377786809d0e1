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

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

} // namespace

void Action::startWithTarget(Node* target) { target_ = target; }
void Action::stop() {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
    firstStep_ = true;
}

float ActionInterval::step(float dt) {
    if (done_) return dt;
    firstStep_ = false;
    elapsed_ += dt;
    const double d = duration_;
    if (d <= 0 || elapsed_ >= d - kTimeEpsilon) {
        update(1.0f);
        done_ = true;
        return static_cast<float>(std::max(0.0, elapsed_ - std::max(d, 0.0)));
    }
    update(static_cast<float>(elapsed_ / d));
    return -1.0f;
}

// --- move, scale, rotate, jump, fade ---------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) { return autoreleased(new MoveTo(duration, position)); }
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveTo::update(float t) {
    target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}
Action* MoveTo::clone() const { return MoveTo::create(duration_, end_); }

ScaleTo* ScaleTo::create(float duration, float scale) { return autoreleased(new ScaleTo(duration, scale, scale)); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return autoreleased(new ScaleTo(duration, sx, sy)); }
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}
Action* ScaleTo::clone() const { return ScaleTo::create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float factor) { return autoreleased(new ScaleBy(duration, factor, factor)); }
ScaleBy* ScaleBy::create(float duration, float fx, float fy) { return autoreleased(new ScaleBy(duration, fx, fy)); }
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}
Action* ScaleBy::clone() const { return ScaleBy::create(duration_, factorX_, factorY_); }

RotateTo* RotateTo::create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The short way round: the change brought into (-180, 180].
    float delta = std::fmod(end_ - start_, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    delta_ = delta;
}
void RotateTo::update(float t) { target_->setRotation(t >= 1.0f ? end_ : start_ + delta_ * t); }
Action* RotateTo::clone() const { return RotateTo::create(duration_, end_); }

RotateBy* RotateBy::create(float duration, float delta) { return autoreleased(new RotateBy(duration, delta)); }
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) { target_->setRotation(lerp(start_, start_ + delta_, t)); }
Action* RotateBy::clone() const { return RotateBy::create(duration_, delta_); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}
void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
// frac = (t * n) mod 1; lift = h * 4 * frac * (1 - frac): one parabola per hop.
void JumpTo::update(float t) {
    if (t >= 1.0f) { target_->setPosition(end_); return; }
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float lift = height_ * 4.0f * frac * (1.0f - frac);
    target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t) + lift);
}
Action* JumpTo::clone() const { return JumpTo::create(duration_, end_, height_, jumps_); }

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }
void FadeIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeIn::update(float t) {
    const float value = lerp(start_, 255.0f, t);
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}
Action* FadeIn::clone() const { return FadeIn::create(duration_); }

// --- ease back in-out ------------------------------------------------------------------------

EaseBackInOut::EaseBackInOut(ActionInterval* inner)
    : ActionInterval(inner ? inner->getDuration() : 0.0f), inner_(inner) {
    if (inner_) inner_->retain();
}
EaseBackInOut* EaseBackInOut::create(ActionInterval* action) { return autoreleased(new EaseBackInOut(action)); }
EaseBackInOut::~EaseBackInOut() {
    if (inner_) inner_->release();
}
void EaseBackInOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}
void EaseBackInOut::update(float t) {
    if (inner_) inner_->update(t >= 1.0f ? 1.0f : ease(t));
}
void EaseBackInOut::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}
Action* EaseBackInOut::clone() const {
    return EaseBackInOut::create(inner_ ? static_cast<ActionInterval*>(inner_->clone()) : nullptr);
}
float EaseBackInOut::ease(float t) {
    const float s = 1.70158f * 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
    u -= 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

} // namespace engine
