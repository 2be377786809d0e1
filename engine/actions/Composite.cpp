// Sequence and repeats: time left over when an inner action ends goes on to the next action
// (or the next round) within the same step, so a chain never drifts from its total duration.
#include "engine/actions/Action.h"

namespace engine {

// --- sequence --------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    auto* s = new Sequence;
    for (Action* a : actions) {
        if (!a) continue;
        a->retain();
        s->actions_.push_back(a);
    }
    s->autorelease();
    return s;
}

Sequence::~Sequence() {
    for (Action* a : actions_) a->release();
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    started_ = true;
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

float Sequence::step(float dt) {
    while (current_ < actions_.size()) {
        const float left = actions_[current_]->step(dt);
        if (left < 0) return -1.0f;
        if (++current_ >= actions_.size()) return left;
        actions_[current_]->startWithTarget(target_);
        dt = left;
    }
    return dt;
}

bool Sequence::isDone() const { return started_ && current_ >= actions_.size(); }

void Sequence::stop() {
    if (current_ < actions_.size()) actions_[current_]->stop();
    Action::stop();
}

Action* Sequence::clone() const {
    std::vector<Action*> copies;
    copies.reserve(actions_.size());
    for (Action* a : actions_) copies.push_back(a->clone());
    return Sequence::create(copies);
}

// --- repeat n times --------------------------------------------------------------------------

namespace {
// A fresh round of `inner` on `target`, replacing `round`.
void startRound(Action*& round, const Action* inner, Node* target) {
    Action* next = inner->clone();
    next->retain();
    if (round) round->release();
    round = next;
    round->startWithTarget(target);
}
} // namespace

Repeat* Repeat::create(Action* action, unsigned times) {
    auto* r = new Repeat;
    r->inner_ = action;
    if (action) action->retain();
    r->times_ = action ? times : 0;
    r->autorelease();
    return r;
}

Repeat::~Repeat() {
    if (round_) round_->release();
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = 0;
    if (times_ > 0) startRound(round_, inner_, target);
}

float Repeat::step(float dt) {
    if (done_ >= times_) return dt;
    while (true) {
        const float left = round_->step(dt);
        if (left < 0) return -1.0f;
        if (++done_ >= times_) return left;
        startRound(round_, inner_, target_);
        dt = left;
    }
}

bool Repeat::isDone() const { return done_ >= times_; }

void Repeat::stop() {
    if (round_ && done_ < times_) round_->stop();
    Action::stop();
}

Action* Repeat::clone() const { return Repeat::create(inner_ ? inner_->clone() : nullptr, times_); }

// --- repeat for ever -------------------------------------------------------------------------

RepeatForever* RepeatForever::create(Action* action) {
    auto* r = new RepeatForever;
    r->inner_ = action;
    if (action) action->retain();
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    if (round_) round_->release();
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) startRound(round_, inner_, target);
}

float RepeatForever::step(float dt) {
    if (!round_) return -1.0f;
    while (true) {
        const float left = round_->step(dt);
        if (left < 0) return -1.0f;
        startRound(round_, inner_, target_);
        // A round that took no time (zero duration) would spin for ever: next frame instead.
        if (left >= dt) return -1.0f;
        dt = left;
    }
}

void RepeatForever::stop() {
    if (round_) round_->stop();
    Action::stop();
}

Action* RepeatForever::clone() const { return RepeatForever::create(inner_ ? inner_->clone() : nullptr); }

} // namespace engine
