// One-shot timers of a screen's members.
#include "engine/scene/Scene.h"
#include "tests/engine/support/Fixtures.h"

namespace enginetest {
namespace {

// A screen with members to be called once.
class TimedLayer : public engine::Layer {
public:
    // The flag behind freed must outlive the layer, since the destructor writes to it.
    static TimedLayer* create(bool* freed = nullptr) {
        auto* l = new TimedLayer;
        l->build();
        l->freed_ = freed;
        l->letGoAtFrameEnd();
        return l;
    }
    ~TimedLayer() override {
        if (freed_) *freed_ = true;
    }
    void ping(float elapsed) {
        ++pings;
        lastElapsed = elapsed;
    }
    void pong(float) {
        ++pongs;
        // Asked for from inside the timer phase: must wait for the next frame.
        callLater(&TimedLayer::ping, 0);
        pingsWhenAsked = pings;
    }
    int pings = 0, pongs = 0, pingsWhenAsked = -1;
    // A negative start cannot be mistaken for an elapsed time that a timer passed in.
    float lastElapsed = -1;

private:
    bool* freed_ = nullptr;
};

class OneShotTimerTest : public EngineTest {
protected:
    TimedLayer* runTimedScene(bool* freed = nullptr) {
        auto* scene = engine::Scene::create();
        auto* layer = TimedLayer::create(freed);
        scene->addChild(layer);
        h.runner().start(scene);
        return layer;
    }
};

TEST_F(OneShotTimerTest, ZeroDelayFiresOnTheNextFrameOnly) {
    TimedLayer* layer = runTimedScene();
    h.frames(1);
    layer->callLater(&TimedLayer::ping, 0);
    // memberKey yields the key under which callLater files a member, so the same member can be
    // looked up here.
    EXPECT_TRUE(layer->isPending(engine::Node::memberKey(&TimedLayer::ping)));
    EXPECT_EQ(layer->pings, 0);
    h.frames(1);
    EXPECT_EQ(layer->pings, 1);
    EXPECT_FALSE(layer->isPending(engine::Node::memberKey(&TimedLayer::ping)));
    h.frames(5);
    EXPECT_EQ(layer->pings, 1);
}

TEST_F(OneShotTimerTest, ZeroDelayAskedForDuringTheTimerPhaseWaitsForTheNextFrame) {
    TimedLayer* layer = runTimedScene();
    layer->callLater(&TimedLayer::pong, 0);
    // This frame runs pong, which asks for ping with zero delay. Were ping run in the same timer
    // phase, a callback that asks for itself again could keep one frame going forever.
    h.frames(1);
    EXPECT_EQ(layer->pongs, 1);
    EXPECT_EQ(layer->pings, 0);
    h.frames(1);
    EXPECT_EQ(layer->pings, 1);
}

TEST_F(OneShotTimerTest, CallbackFiresAfterItsDelayAndReceivesTheElapsedTime) {
    TimedLayer* layer = runTimedScene();
    layer->callLater(&TimedLayer::ping, 0.3f);
    // At 60 frames a second 0.3 s is 18 frames: after 17 only about 0.283 s have passed, and the
    // next frame makes the call due.
    h.frames(17);
    EXPECT_EQ(layer->pings, 0);
    h.frames(1);
    EXPECT_EQ(layer->pings, 1);
    EXPECT_NEAR(layer->lastElapsed, 0.3f, 1e-4);
}

TEST_F(OneShotTimerTest, AskingAgainForAPendingMemberMovesItsCallInsteadOfQueueingIt) {
    TimedLayer* layer = runTimedScene();
    layer->callLater(&TimedLayer::ping, 0.5f);
    // In frames, 15 pass here and 24 after the second request, which makes 0.65 s: beyond the
    // first due time of 0.5 but short of 0.75. Six more reach 45 frames, or 0.75 s, and the last
    // full second shows that no second call was left queued.
    h.advance(0.25f);
    layer->callLater(&TimedLayer::ping, 0.5f);   // counted from now: due at 0.75
    h.advance(0.4f);
    EXPECT_EQ(layer->pings, 0);   // the first request's time has passed
    h.advance(0.1f);
    EXPECT_EQ(layer->pings, 1);
    h.advance(1.0f);
    EXPECT_EQ(layer->pings, 1);
}

TEST_F(OneShotTimerTest, DifferentMembersArePendingSideBySide) {
    TimedLayer* layer = runTimedScene();
    layer->callLater(&TimedLayer::ping, 0.1f);
    layer->callLaterKeyed(
        "other", [&](float) { layer->pongs += 10; }, 0.1f);
    h.advance(0.1f);
    EXPECT_EQ(layer->pings, 1);
    EXPECT_EQ(layer->pongs, 10);
}

TEST_F(OneShotTimerTest, PendingTimersDieWithTheirScreen) {
    bool freed = false;
    TimedLayer* layer = runTimedScene(&freed);
    int fired = 0;
    layer->callLaterKeyed(
        "late", [&](float) { ++fired; }, 0.5f);
    // A second timer sits on a child, so the test covers the whole tree below the screen and not
    // just its top layer.
    auto* child = engine::Node::create();
    layer->addChild(child);
    child->callLaterKeyed(
        "child", [&](float) { ++fired; }, 0.5f);
    h.frames(3);
    h.runner().show(engine::Scene::create());
    h.frames(1);
    // Proves the screen was destroyed well before the 0.5 s were up; without this, a silent timer
    // could just mean a screen that lingers unseen.
    EXPECT_TRUE(freed);
    h.advance(1.0f);
    EXPECT_EQ(fired, 0);
}

TEST_F(OneShotTimerTest, TimerOfANodeOutsideTheRunningSceneCountsFromWhenItEnters) {
    TimedLayer* layer = runTimedScene();
    auto* waiting = TimedLayer::create();
    // create lets the layer go at the end of the frame, and with no parent it would be freed
    // during the wait below. The hold is given back only after addChild, when the parent keeps it.
    waiting->hold();
    waiting->callLater(&TimedLayer::ping, 0.5f);
    h.advance(1.0f);
    EXPECT_EQ(waiting->pings, 0);
    layer->addChild(waiting);
    waiting->letGo();
    // The second spent outside the scene does not count: 29 frames after entering make about 0.483
    // s, and the 30th reaches 0.5.
    h.frames(29);
    EXPECT_EQ(waiting->pings, 0);
    h.frames(1);
    EXPECT_EQ(waiting->pings, 1);
    EXPECT_NEAR(waiting->lastElapsed, 0.5f, 1e-4);
}

TEST_F(OneShotTimerTest, RemovedNodeTakesItsTimersWithIt) {
    TimedLayer* layer = runTimedScene();
    auto* child = TimedLayer::create();
    layer->addChild(child);
    int fired = 0;
    child->callLaterKeyed(
        "x", [&](float) { ++fired; }, 0.1f);
    // No frame has run yet, so the 0.1 s timer is still pending here. The half second that follows
    // is five times its delay.
    child->removeFromParent();
    h.advance(0.5f);
    EXPECT_EQ(fired, 0);
}

}   // namespace
}   // namespace enginetest
