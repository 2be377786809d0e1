// InOrder and repeats: time left over when an inner action ends goes on to the next action
// (or the next round) within the same step, so a chain never drifts from its total duration.
#include "engine/actions/Action.h"

namespace engine {

// --- sequence --------------------------------------------------------------------------------

InOrder* InOrder::create(std::initializer_list<Action*> actions) { return create(std::vector<Action*>(actions)); }

InOrder* InOrder::create(const std::vector<Action*>& actions) {
    auto* s = new InOrder;
    for (Action* a : actions) {
        // Null entries are dropped here, so the other methods can use the list unchecked.
        if (!a) continue;
        a->hold();
        s->actions_.push_back(a);
    }
    s->letGoAtFrameEnd();
    return s;
}

InOrder::~InOrder() {
    for (Action* a : actions_) a->letGo();
}

void InOrder::begin(Node* target) {
    Action::begin(target);
    current_ = 0;
    started_ = true;
    if (!actions_.empty()) actions_[0]->begin(target);
}

// If the current action has 0.01 s to go and dt is 0.03, it returns 0.02 and the next one begins
// and advances by 0.02 in the same call. An empty list returns dt at once.
float InOrder::step(float dt) {
    while (current_ < actions_.size()) {
        const float left = actions_[current_]->step(dt);
        if (left < 0) return -1.0f;
        if (++current_ >= actions_.size()) return left;
        // Each action begins only when its turn comes, so it reads the values its predecessor left
        // on the node.
        actions_[current_]->begin(target_);
        dt = left;
    }
    return dt;
}

bool InOrder::isDone() const { return started_ && current_ >= actions_.size(); }

void InOrder::stop() {
    // Only the action now running is stopped; once the list has run out there is none.
    if (current_ < actions_.size()) actions_[current_]->stop();
    Action::stop();
}

Action* InOrder::copy() const {
    std::vector<Action*> copies;
    copies.reserve(actions_.size());
    for (Action* a : actions_) copies.push_back(a->copy());
    return inOrder(copies);
}

// --- repeat n times --------------------------------------------------------------------------

namespace {
// A fresh round of `inner` on `target`, replacing `round`.
void startRound(Action*& round, const Action* inner, Node* target) {
    // Each round runs on a new copy, so `inner` itself is never begun and stays a clean template.
    // The caller's `round` owns one hold, which passes from the old copy to the new.
    Action* next = inner->copy();
    next->hold();
    if (round) round->letGo();
    round = next;
    round->begin(target);
}
}   // namespace

Times* Times::create(Action* action, unsigned times) {
    auto* r = new Times;
    r->inner_ = action;
    if (action) action->hold();
    // Without an action the count becomes 0, so begin and step never touch the null inner_ or
    // round_.
    r->times_ = action ? times : 0;
    r->letGoAtFrameEnd();
    return r;
}

Times::~Times() {
    if (round_) round_->letGo();
    if (inner_) inner_->letGo();
}

void Times::begin(Node* target) {
    Action::begin(target);
    done_ = 0;
    if (times_ > 0) startRound(round_, inner_, target);
}

// Several short rounds can end in one step: each passes its leftover to the next, and the last
// returns what remains to the caller.
float Times::step(float dt) {
    if (done_ >= times_) return dt;
    while (true) {
        const float left = round_->step(dt);
        if (left < 0) return -1.0f;
        if (++done_ >= times_) return left;
        startRound(round_, inner_, target_);
        dt = left;
    }
}

bool Times::isDone() const { return done_ >= times_; }

void Times::stop() {
    // After the last round has ended by itself, done_ equals times_ and it is not stopped.
    if (round_ && done_ < times_) round_->stop();
    Action::stop();
}

Action* Times::copy() const { return times(inner_ ? inner_->copy() : nullptr, times_); }

// --- repeat for ever -------------------------------------------------------------------------

Forever* Forever::create(Action* action) {
    auto* r = new Forever;
    r->inner_ = action;
    if (action) action->hold();
    r->letGoAtFrameEnd();
    return r;
}

Forever::~Forever() {
    if (round_) round_->letGo();
    if (inner_) inner_->letGo();
}

void Forever::begin(Node* target) {
    Action::begin(target);
    if (inner_) startRound(round_, inner_, target);
}

// Never returns leftover time, so nothing placed after it in a sequence starts. With rounds of
// 0.02 and dt 0.05, two rounds end and a third runs for 0.01.
float Forever::step(float dt) {
    // With no inner action it stays running and does nothing.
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

void Forever::stop() {
    if (round_) round_->stop();
    Action::stop();
}

Action* Forever::copy() const { return forever(inner_ ? inner_->copy() : nullptr); }

}   // namespace engine
