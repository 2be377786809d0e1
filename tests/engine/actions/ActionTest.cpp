// Timed actions follow the motion formulas and end exactly on their end values.
#include <cmath>
#include <functional>

#include "engine/actions/Action.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/support/Fixtures.h"

namespace enginetest {
namespace {

using engine::Vec2;
using Values = std::vector<float>;

// Runs a fresh scene for each test and keeps its layer. Nodes go under that layer because an
// action on a node outside the running scene does not advance.
class ActionTest : public EngineTest {
protected:
    void SetUp() override { layer = runRecordingScene(); }
    // One frame of exactly `dt` seconds.
    static void step(float dt) { engine::platform::frame(dt); }
    RecordingLayer* layer = nullptr;
};

// One row of the formula table. setUp puts the node in its start state before the action is run,
// and read returns the checked numbers in the same order as the expected lists. The loops go by
// the length of what read returns, so each expected list needs at least that many entries.
struct TimedCase {
    const char* name;
    std::function<void(engine::Node*)> setUp;
    // A factory and not a ready action, because the rows before this one run frames, and an object
    // nobody holds is freed at the end of a frame.
    std::function<engine::Action*()> make;   // duration 1 s
    std::function<Values(engine::Node*)> read;
    // The first two are compared within 1e-3, the last one exactly.
    Values atQuarter, atThreeQuarters, atEnd;
};

Values position(engine::Node* n) { return {n->position().x, n->position().y}; }
Values scale(engine::Node* n) { return {n->scaleX(), n->scaleY()}; }
Values rotation(engine::Node* n) { return {n->rotation()}; }
Values opacity(engine::Node* n) { return {static_cast<float>(n->opacity())}; }

// Works out the expected curve independently of the engine. At t = 0.25, u is 0.5 and the result
// is about -0.0997; at t = 0.75, u becomes -0.5 after the shift and the result is about 1.0997.
float easeBackInOut(float t) {
    const float s = 1.70158f * 1.525f;
    float u = 2 * t;
    if (u < 1) return 0.5f * u * u * ((s + 1) * u - s);
    // Moves the second half onto u from -1 to 0, so that t = 1 gives u = 0 and a result of exactly
    // 1.
    u -= 2;
    return 0.5f * (u * u * ((s + 1) * u + s) + 2);
}

// Height above the straight path: fmod finds the place within the current hop, and the parabola is
// 0 at both ends of a hop and peaks at `height` in its middle. With 2 hops of 50, t = 0.25 and t =
// 0.75 both give frac 0.5 and so the full 50.
float lift(float t, int hops, float height) {
    float frac = std::fmod(t * static_cast<float>(hops), 1.0f);
    return height * 4 * frac * (1 - frac);
}

TEST_F(ActionTest, EveryTimedActionFollowsItsFormulaAndEndsExactlyOnItsEndValue) {
    // None of these has an exact float form, so a start plus a scaled difference may miss the end
    // by a rounding step. That gives the exact comparison at the end something to catch.
    const Vec2 from{10.1f, 20.3f}, to{123.4f, -56.7f};
    auto at = [&](float t) { return Values{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}; };
    // Rotations pass through unfolded angles on the way, and only the end value is written as
    // asked: 350 to 10 is a turn of +20, so it reads 355, then 365, then 10. From 10 to 330 is
    // -40, giving 0, -20 and 330. A relative turn is not folded at all: 30 + 400 ends on 430.
    // Scaling by a factor multiplies the start, so 1.5 by 3 ends on 4.5 and is 1.5 + 3 × 0.25 =
    // 2.25 after a quarter.
    const std::vector<TimedCase> cases = {
        {"move to",
         [&](engine::Node* n) { n->setPosition(from); },
         [&] { return engine::moveTo(1, to); },
         position,
         at(0.25f),
         at(0.75f),
         {to.x, to.y}},
        {"scale to uniform",
         [](engine::Node* n) { n->setScale(1.3f); },
         [] { return engine::scaleTo(1, 0.7f); },
         scale,
         {1.15f, 1.15f},
         {0.85f, 0.85f},
         {0.7f, 0.7f}},
        {"scale to per axis",
         [](engine::Node*) {},
         [] { return engine::scaleTo(1, 2.5f, 0.25f); },
         scale,
         {1.375f, 0.8125f},
         {2.125f, 0.4375f},
         {2.5f, 0.25f}},
        {"scale by 3 from 1.5 × 2",
         [](engine::Node* n) { n->setScale(1.5f, 2); },
         [] { return engine::scaleBy(1, 3); },
         scale,
         {2.25f, 3},
         {3.75f, 5},
         {4.5f, 6}},
        {"scale by 0 shrinks to nothing",
         [](engine::Node* n) { n->setScale(0.8f); },
         [] { return engine::scaleBy(1, 0); },
         scale,
         {0.6f, 0.6f},
         {0.2f, 0.2f},
         {0, 0}},
        {"rotate to across 0, the short way",
         [](engine::Node* n) { n->setRotation(350); },
         [] { return engine::turnTo(1, 10); },
         rotation,
         {355},
         {365},
         {10}},
        {"rotate to backwards, the short way",
         [](engine::Node* n) { n->setRotation(10); },
         [] { return engine::turnTo(1, 330); },
         rotation,
         {0},
         {-20},
         {330}},
        {"rotate to a half turn goes clockwise",
         [](engine::Node*) {},
         [] { return engine::turnTo(1, -180); },
         rotation,
         {45},
         {135},
         {-180}},
        {"rotate by more than a turn",
         [](engine::Node* n) { n->setRotation(30); },
         [] { return engine::turnBy(1, 400); },
         rotation,
         {130},
         {330},
         {430}},
        {"jump to, 2 hops of 50",
         [](engine::Node*) {},
         [] {
             // The hop is added to a straight move from (0, 0): a quarter of the way is (25, 10)
             // plus a lift of 50, so y is 60, and at three quarters y is 30 + 50 = 80.
             return engine::hopTo(1, {100, 40}, 50, 2);
         },
         position,
         {25, 10 + lift(0.25f, 2, 50)},
         {75, 30 + lift(0.75f, 2, 50)},
         {100, 40}},
        {"fade in from 55",
         [](engine::Node* n) { n->setOpacity(55); },
         [] { return engine::fadeIn(1); },
         opacity,
         {105},
         {205},
         {255}},
        {"ease back in-out on a move",
         [](engine::Node*) {},
         [] {
             // The eased share may leave the range 0 to 1, so x goes to about -9.97 at a quarter
             // and about 109.97 at three quarters before it lands on 100.
             return engine::easeInOutBack(engine::moveTo(1, {100, 0}));
         },
         position,
         {100 * easeBackInOut(0.25f), 0},
         {100 * easeBackInOut(0.75f), 0},
         {100, 0}},
    };
    // Each case gets its own node, so no property or action carries over from the case before.
    for (const TimedCase& c : cases) {
        auto* node = engine::Node::create();
        c.setUp(node);
        layer->addChild(node);
        node->run(c.make());
        step(0.25f);
        Values v = c.read(node);
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], c.atQuarter[i], 1e-3) << c.name << " at 1/4";
        step(0.5f);
        v = c.read(node);
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], c.atThreeQuarters[i], 1e-3) << c.name << " at 3/4";
        // Uneven frames that never add up to exactly the rest.
        for (int i = 0; i < 3; ++i) step(0.0917f);
        // The three frames add 0.2751 s to the 0.75 s already run. Two of them leave 0.0666 s to
        // go and the third runs past the end by about 0.025 s, so the action must write its end
        // value and not a value beyond it.
        v = c.read(node);
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i], c.atEnd[i]) << c.name << " at the end";
        EXPECT_EQ(node->runningActionCount(), 0u) << c.name;
        node->removeFromParent();
    }
}

// Checks the curve itself without a node. At 0.2 it is about -0.093 and at 0.8 about 1.093,
// mirrored around the middle, where it passes through 0.5.
TEST_F(ActionTest, EaseInOutBackPullsBackFirstAndOvershootsBeforeLanding) {
    EXPECT_EQ(engine::EaseInOutBack::ease(0), 0.0f);
    EXPECT_EQ(engine::EaseInOutBack::ease(1), 1.0f);
    EXPECT_NEAR(engine::EaseInOutBack::ease(0.5f), 0.5f, 1e-6);
    EXPECT_LT(engine::EaseInOutBack::ease(0.2f), 0.0f);
    EXPECT_GT(engine::EaseInOutBack::ease(0.8f), 1.0f);
}

TEST_F(ActionTest, TimedActionsEndOnTheirEndValueUnderSixtyFramesASecond) {
    auto* node = engine::Node::create();
    node->setPosition(0.1f, 0.2f);
    layer->addChild(node);
    node->run(engine::moveTo(0.35f, {0.3f, 0.7f}));
    // 0.35 s is 21 frames of a sixtieth, and their float sum need not be exactly 0.35. The end
    // position must be exact all the same.
    h.advance(0.35f);
    EXPECT_EQ(node->position(), Vec2(0.3f, 0.7f));
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, InOrderInsideForeverCarriesLeftoverTimeIntoTheNextActionAndRound) {
    auto* node = engine::Node::create();
    layer->addChild(node);
    // One round lasts 0.5 s. If the first 0.3 s frame dropped its leftover 0.05 s at the turn, x
    // would read 100 and not 80.
    node->run(engine::forever(engine::inOrder({engine::moveTo(0.25f, {100, 0}), engine::moveTo(0.25f, {0, 0})})));
    struct Check {
        float dt;
        float x;
    };   // total time → where the back-and-forth is
    for (const Check& c : {Check{0.3f, 80},   // 0.30: 0.05 into the way back
                           Check{0.3f, 40},   // 0.60: round 2, 0.10 into the way out
                           Check{0.45f, 20},   // 1.05: round 3, 0.05 in
                           Check{1.25f, 80}}) {   // 2.30: round 5, 0.05 into the way back
        // The last step alone, from 1.05 to 2.30, crosses five ends of a move, so leftover time
        // has to pass through several actions and rounds within one frame.
        step(c.dt);
        EXPECT_NEAR(node->position().x, c.x, 1e-3);
    }
    // The whole nest counts as one action on the node, and it is still running because forever has
    // no end.
    EXPECT_EQ(node->runningActionCount(), 1u);
}

TEST_F(ActionTest, RepeatRunsItsRoundsThroughOneLongFrameAndEndsOnTheLastValue) {
    auto* node = engine::Node::create();
    layer->addChild(node);
    // A round is 0.2 + 0.3 = 0.5 s, so the three rounds take 1.5 s. From the second round on, the
    // first move starts at (0, 10), where the round before ended.
    node->run(engine::times(engine::inOrder({engine::moveTo(0.2f, {50, 0}), engine::moveTo(0.3f, {0, 10})}), 3));
    step(1.1f);   // round 3, 0.1 into the first move: halfway to (50, 0) from (0, 10)
    EXPECT_NEAR(node->position().x, 25, 1e-3);
    EXPECT_NEAR(node->position().y, 5, 1e-3);
    // Only 0.4 s is left to run, so the frame goes well past the end and the surplus must not
    // start a fourth round.
    step(2.0f);
    EXPECT_EQ(node->position(), Vec2(0, 10));
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, SeveralActionsRunTogetherAndTheLaterStartedWritesLast) {
    auto* node = engine::Node::create();
    layer->addChild(node);
    node->run(engine::moveTo(1, {100, 0}));
    node->run(engine::scaleTo(1, 3));
    // Both moves start from (0, 0). After 0.5 s the first writes (50, 0) and this one, a quarter
    // done, then writes (0, 25). The whole position is replaced, so nothing remains of the first
    // move's x.
    node->run(engine::moveTo(2, {0, 100}));
    step(0.5f);
    EXPECT_EQ(node->position(), Vec2(0, 25));   // the second move wrote last
    EXPECT_EQ(node->scale(), 2.0f);   // the scale ran alongside
    EXPECT_EQ(node->runningActionCount(), 3u);
}

TEST_F(ActionTest, StopAllActionsLeavesEveryPropertyWhereItIs) {
    auto* node = engine::Node::create();
    layer->addChild(node);
    node->run(engine::moveTo(1, {100, 0}));
    node->run(engine::turnBy(1, 90));
    step(0.5f);
    // Both actions are halfway here. Stopping must neither jump to the end values nor go back to
    // the start, and the half second that follows shows that nothing moves any more.
    node->stopActions();
    EXPECT_EQ(node->runningActionCount(), 0u);
    step(0.5f);
    EXPECT_EQ(node->position(), Vec2(50, 0));
    EXPECT_EQ(node->rotation(), 45.0f);
}

TEST_F(ActionTest, BoundingBoxFollowsAScaleInTheMiddleOfTheAction) {
    auto* node = engine::Node::create();
    node->setSize({40, 20});
    node->setPosition(100, 100);
    layer->addChild(node);
    node->run(engine::scaleTo(1, 3));
    step(0.5f);
    // Halfway from 1 to 3 the scale is 2, so the width is 40 × 2 = 80. The box is centred on the
    // position, which puts its left edge at 100 - 40 = 60.
    EXPECT_EQ(node->bounds().size.width, 80.0f);
    EXPECT_EQ(node->bounds().minX(), 60.0f);
}

TEST_F(ActionTest, ActionOnANodeOutsideTheRunningSceneWaitsAndCountsFromWhenItEnters) {
    auto* node = engine::Node::create();
    // The node has no parent yet, so without this hold it would be freed at the end of the first
    // frame below. The hold is given back once the layer owns the node.
    node->hold();
    node->run(engine::moveTo(0.5f, {60, 0}));
    // A third of a second. Had the move counted this time, x would already be at 40.
    h.frames(20);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    layer->addChild(node);
    node->letGo();
    h.frames(15);   // a quarter second since it entered
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    h.frames(15);
    EXPECT_EQ(node->position(), Vec2(60, 0));
}

// An action started between frames gets the whole next frame, while one started by a timer inside
// a frame gets nothing of that frame. Otherwise it would be credited with time that passed before
// it existed.
TEST_F(ActionTest, ActionStartedByATimersCallTakesItsFirstStepInTheNextFrame) {
    auto* byHandler = engine::Node::create();
    auto* byTimer = engine::Node::create();
    layer->addChild(byHandler);
    layer->addChild(byTimer);
    h.frames(1);
    byHandler->run(engine::moveTo(1, {60, 0}));   // between frames, as input
    layer->callLaterKeyed(
        "start",
        [&](float) {
            byTimer->run(engine::moveTo(1, {60, 0}));
        },
        0);
    h.frames(1);   // the timer fires in this frame, after the time it stands for had passed
    // A move of 60 in one second is 1 for each sixtieth, so x also tells how many frames the
    // action has been given.
    EXPECT_EQ(byHandler->position().x, 1.0f);
    EXPECT_EQ(byTimer->position().x, 0.0f);
    h.frames(59);
    EXPECT_EQ(byHandler->position().x, 60.0f);
    EXPECT_NEAR(byTimer->position().x, 59, 1e-3);
    h.frames(1);   // a whole second after the frame that started it
    EXPECT_EQ(byTimer->position().x, 60.0f);
    EXPECT_EQ(byTimer->runningActionCount(), 0u);
}

TEST_F(ActionTest, FrameAnimationShowsFirstFrameAtOnceEachForItsDelayAndKeepsTheLast) {
    auto* sprite = engine::Sprite::create("a.png");
    layer->addChild(sprite);
    // Three pictures of 0.1 s, shown twice, last 0.6 s. That is 36 frames, 6 for each picture.
    sprite->run(engine::FrameAnimation::create({"f0.png", "f1.png", "f2.png"}, 0.1f, 2));
    EXPECT_EQ(sprite->fileName(), "f0.png");   // before any frame
    EXPECT_EQ(sprite->size(), engine::Size(8, 8));
    struct Check {
        int frames;
        const char* shown;
    };
    // The running totals are 5, 6, 12, 18, 35, 36 and 66 frames. They check both sides of the
    // first change, the start of round two, the last frame before the end, the end itself and a
    // while after it.
    for (const Check& c : {Check{5, "f0.png"}, Check{1, "f1.png"}, Check{6, "f2.png"}, Check{6, "f0.png"},
                           Check{17, "f2.png"}, Check{1, "f2.png"}, Check{30, "f2.png"}}) {
        h.frames(c.frames);
        EXPECT_EQ(sprite->fileName(), c.shown) << "after " << sprite->fileName();
    }
    EXPECT_EQ(sprite->runningActionCount(), 0u);
}

TEST_F(ActionTest, StoppedFrameAnimationKeepsTheFrameOnShow) {
    auto* sprite = engine::Sprite::create("a.png");
    layer->addChild(sprite);
    sprite->run(engine::forever(engine::FrameAnimation::create({"f0.png", "f1.png", "f2.png", "f3.png"}, 0.1f)));
    h.frames(13);   // 0.2167 s: the third frame
    EXPECT_EQ(sprite->fileName(), "f2.png");
    sprite->stopActions();
    // Left running, 43 frames would be about 0.717 s, which is the eighth picture and so f3.png.
    // The unchanged f2.png therefore shows that the stop worked.
    h.frames(30);
    EXPECT_EQ(sprite->fileName(), "f2.png");
}

}   // namespace
}   // namespace enginetest
