// Scene changes, the frame loop, the design resolution and drawing through the runner.
#include "engine/actions/Action.h"
#include "engine/base/FrameReleaseList.h"
#include "engine/files/Files.h"
#include "engine/runner/SceneTransition.h"
#include "engine/runner/View.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/support/Fixtures.h"
#include "tests/engine/support/RecordingRenderer.h"

namespace enginetest {
namespace {

// A scene that reports when it enters and when it is freed.
class WatchedScene : public engine::Scene {
public:
    // letGoAtFrameEnd() gives up the creator's claim, so a scene that nothing else holds is freed
    // when the frame ends; the tests rely on this for requests that lose. The journal is attached
    // after build(), so nothing that build() triggers may write to it.
    static WatchedScene* create(std::vector<std::string>* journal, std::string name) {
        auto* s = new WatchedScene;
        s->build();
        s->journal_ = journal;
        s->name_ = std::move(name);
        s->letGoAtFrameEnd();
        return s;
    }
    // Writes without a null check, so a scene has to come from create(), and the journal must
    // outlive it.
    ~WatchedScene() override { journal_->push_back(name_ + " freed"); }
    // The base class runs first here and last in leftScene(), so both entries are written while
    // the scene is still set up as a running one.
    void enteredScene() override {
        Scene::enteredScene();
        journal_->push_back(name_ + " entered");
    }
    void leftScene() override {
        journal_->push_back(name_ + " left");
        Scene::leftScene();
    }

private:
    // Borrowed from the fixture, not owned.
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

class SceneRunnerTest : public EngineTest {
protected:
    // The scenes write to the journal until they are freed: end them while it exists.
    void TearDown() override { h.runner().shutdown(); }
    // Members of the derived fixture are destroyed before those of EngineTest, so a scene still
    // alive at that point would write its "freed" entry into a dead vector.
    std::vector<std::string> journal;
};

// show() only notes the request; the switch happens in the next frame. The handler therefore still
// finds its own scene on show and its layer running after asking, and can go on using both.
TEST_F(SceneRunnerTest, ReplacementAskedInAHandlerLeavesTheRestOfThatHandlerOnTheOldScreen) {
    auto* first = WatchedScene::create(&journal, "first");
    auto* layer = RecordingLayer::create();
    first->addChild(layer);
    h.runner().start(first);
    // start() enters the scene at once, before a frame has run.
    EXPECT_EQ(journal, (std::vector<std::string>{"first entered"}));
    // Lets the frame end take back the claim left by create(), so that the runner's hold is the
    // last one and "first freed" can follow directly on "first left".
    h.frames(1);

    engine::Scene* seenAfterAsking = nullptr;
    bool layerRunningAfterAsking = false;
    layer->touchListener->touchEnded = [&](engine::Touch*, engine::Event*) {
        h.runner().show(WatchedScene::create(&journal, "second"));
        seenAfterAsking = h.runner().shownScene();
        layerRunningAfterAsking = layer->isInScene();
    };
    h.touchDown(10, 10);
    h.touchUp(10, 10);
    EXPECT_EQ(seenAfterAsking, first);
    EXPECT_TRUE(layerRunningAfterAsking);
    // Still just "first entered": "first" has not left and "second" has not entered, although
    // "second" is already built.
    EXPECT_EQ(journal.size(), 1u);
    h.frames(1);
    // Without a transition the old scene is left and freed before the new one enters, so the two
    // are never running together.
    EXPECT_EQ(journal, (std::vector<std::string>{"first entered", "first left", "first freed", "second entered"}));
}

// The second show() replaces the pending request. "loser" never enters or leaves; it is freed
// after "winner" has entered, when the frame ends.
TEST_F(SceneRunnerTest, OfTwoRequestsInOneFrameTheLastWinsAndTheOtherIsFreedUnshown) {
    h.runner().start(WatchedScene::create(&journal, "first"));
    h.frames(1);
    h.runner().show(WatchedScene::create(&journal, "loser"));
    h.runner().show(WatchedScene::create(&journal, "winner"));
    h.frames(1);
    EXPECT_EQ(
        journal,
        (std::vector<std::string>{"first entered", "first left", "first freed", "winner entered", "loser freed"}));
    EXPECT_EQ(h.screenScene()->children().size(), 0u);
}

// A transition that is replaced before the next frame never starts, so its scene is built but not
// entered, and goes away together with the transition. The winning transition keeps "first" alive
// until it is over, which is why "first left" comes last here, unlike in a plain replacement.
TEST_F(SceneRunnerTest, OfTwoTransitionsAskedInOneHandlerBothScreensAreBuiltAndTheLastRuns) {
    h.runner().start(WatchedScene::create(&journal, "first"));
    h.frames(1);
    int loserTimerFired = 0;
    auto* loser = WatchedScene::create(&journal, "loser");
    // An interval of 0 leaves no delay that could hide a timer running by mistake on a scene that
    // is never entered.
    loser->callLaterKeyed(
        "t", [&](float) { ++loserTimerFired; }, 0);   // its build ran
    auto* winner = WatchedScene::create(&journal, "winner");
    h.runner().show(engine::SceneTransition::fade(0.5f, loser));
    h.runner().show(engine::SceneTransition::slideInFromRight(0.5f, winner));
    h.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first entered", "winner entered", "loser freed"}));
    // screenScene() already names the incoming scene while the transition is still running.
    EXPECT_EQ(h.screenScene(), winner);
    h.advance(0.5f);
    EXPECT_EQ(
        journal,
        (std::vector<std::string>{"first entered", "winner entered", "loser freed", "first left", "first freed"}));
    EXPECT_EQ(h.runner().shownScene(), winner);
    EXPECT_EQ(loserTimerFired, 0);
}

TEST_F(SceneRunnerTest, AskingForTheSameSceneTwiceOrForTheOneOnShowNeitherEndsNorRestartsIt) {
    auto* first = WatchedScene::create(&journal, "first");
    h.runner().start(first);
    h.frames(1);
    // A request for the scene on show adds nothing to the journal: it is not left, freed or
    // entered again.
    h.runner().show(first);
    h.frames(1);
    auto* second = WatchedScene::create(&journal, "second");
    h.runner().show(second);
    // Asking twice for the same pending scene must not free it or enter it twice; the journal
    // holds one "second entered".
    h.runner().show(second);
    h.frames(1);
    h.runner().show(WatchedScene::create(&journal, "third"));
    h.runner().show(second);   // back to the one on show: the other request is dropped
    h.frames(1);
    EXPECT_EQ(
        journal,
        (std::vector<std::string>{"first entered", "first left", "first freed", "second entered", "third freed"}));
    EXPECT_EQ(h.runner().shownScene(), second);
    EXPECT_TRUE(second->isInScene());

    // Through a transition too: the scene on show is neither ended nor left stopped.
    auto* layer = RecordingLayer::create();
    second->addChild(layer);
    // The incoming scene is also the outgoing one here, so the usual clean-up at the end of a
    // transition must not leave or free it. The journal stays at its five entries.
    h.runner().show(engine::SceneTransition::fade(0.2f, second));
    h.advance(0.5f);
    EXPECT_EQ(h.runner().shownScene(), second);
    EXPECT_TRUE(second->isInScene());
    EXPECT_EQ(journal.size(), 5u);
    // The tap shows that input is switched on again after the transition and that the layer still
    // listens.
    h.tap(10, 10);
    EXPECT_EQ(layer->events.size(), 2u);
}

TEST_F(SceneRunnerTest, NoTouchOrKeyReachesEitherScreenDuringATransition) {
    RecordingLayer* oldLayer = runRecordingScene();
    auto* next = engine::Scene::create();
    auto* newLayer = RecordingLayer::create();
    next->addChild(newLayer);

    // The view counts y from the top and the scene from the bottom, so 100 is reported as 768 -
    // 100 = 668.
    h.touchDown(100, 100);   // under way when the transition starts: lost
    h.runner().show(engine::SceneTransition::slideInFromRight(0.5f, next));
    h.frames(1);
    ASSERT_TRUE(h.inTransition());
    h.touchMove(120, 100);
    h.touchUp(120, 100);
    h.tap(300, 300);
    h.keyUp(6);
    // With frames of 1/60 s this makes 25 frames, about 0.417 s of the 0.5 s, so the transition is
    // still running. The further 0.1 s below takes it past the end.
    h.advance(0.4f);
    ASSERT_TRUE(h.inTransition());
    // The touch that began before the transition gets no "ended", so a layer must not count on
    // each beginning being followed by an end.
    EXPECT_EQ(oldLayer->events, (std::vector<std::string>{"began 100 668"}));
    EXPECT_TRUE(newLayer->events.empty());

    h.advance(0.1f);
    ASSERT_FALSE(h.inTransition());
    h.tap(300, 300);
    h.keyUp(6);
    EXPECT_EQ(newLayer->events, (std::vector<std::string>{"began 300 468", "ended", "key 6"}));
}

// Both scenes run during a transition: the incoming one is entered in its first frame and its
// timers count from there, while actions on the outgoing one go on. The frame counts below are
// exact, so a change in when the first step is taken would show.
TEST_F(SceneRunnerTest, TransitionStartsTheIncomingScreenAtOnceAndFreesTheOutgoingWhenItEnds) {
    auto* old = WatchedScene::create(&journal, "old");
    // Owned by the old scene. The transition keeps that scene alive, so the pointer can be read
    // midway, but not after the last frame of this test.
    auto* oldSprite = engine::Sprite::create("a.png");
    old->addChild(oldSprite);
    h.runner().start(old);
    oldSprite->run(engine::moveTo(1, {100, 0}));

    h.frames(10);
    auto* next = WatchedScene::create(&journal, "new");
    int fired = 0;
    next->callLaterKeyed(
        "t", [&](float) { ++fired; }, 0.2f);   // asked for during the build
    h.runner().show(engine::SceneTransition::fade(0.5f, next));
    h.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"old entered", "new entered"}));
    EXPECT_EQ(h.screenScene(), next);
    // With the frame above these are 12 frames, 12 / 60 = 0.2 s, just when the timer falls due.
    // The old sprite has then moved for 10 + 1 + 11 = 22 frames.
    h.frames(11);   // 0.2 s since the transition started
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(oldSprite->position().x, 100 * 22 / 60.0f, 1e-3);   // the old screen runs on
    // Frame 29 of 30, about 0.483 s: the outgoing scene must not have been left yet.
    h.frames(17);
    EXPECT_EQ(journal.size(), 2u);
    h.frames(1);   // 0.5 s: over
    EXPECT_EQ(journal, (std::vector<std::string>{"old entered", "new entered", "old left", "old freed"}));
    EXPECT_EQ(h.runner().shownScene(), next);
    EXPECT_TRUE(h.runner().input().isEnabled());
}

// The fade draws one scene at a time and swaps them at half time, when the black cover is at its
// fullest.
TEST_F(SceneRunnerTest, FadeDrawsTheOutgoingThenTheIncomingUnderBlackThatRisesAndFalls) {
    auto* old = engine::Scene::create();
    old->addChild(engine::Sprite::create("a.png"));
    h.runner().start(old);
    auto* next = engine::Scene::create();
    next->addChild(engine::Sprite::create("b.png"));
    RecordingRenderer* renderer = installRecordingRenderer();
    h.runner().show(engine::SceneTransition::fade(1.0f, next));
    struct Check {
        int frames;
        const char* shown;
        int alpha;
    };
    // The frame counts add up to 15, 45 and 59 of 60. Black rises to 255 at half time and falls
    // again: at 0.25 s it is 0.25 × 2 × 255 = 127.5, at 0.75 s the same on the way down, and one
    // frame before the end 1/60 × 2 × 255 = 8.5.
    for (const Check& c : {Check{15, "a.png", 128}, Check{30, "b.png", 128}, Check{14, "b.png", 9}}) {
        h.frames(c.frames);
        // Two quads are one scene's sprite and the cover; a third would mean that both scenes were
        // drawn.
        ASSERT_EQ(renderer->quads.size(), 2u);
        EXPECT_EQ(renderer->quads[0].texture, c.shown);
        EXPECT_EQ(renderer->quads[1].texture, "solid");
        EXPECT_EQ(renderer->quads[1].quad.color.r, 0);
        EXPECT_NEAR(renderer->quads[1].quad.color.a, c.alpha, 1);
        // Corner 3 lies opposite corner 0, so this checks that the cover reaches the top right of
        // the scene.
        EXPECT_EQ(renderer->quads[1].quad.corners[3], engine::Vec2(1024, 768));
    }
    // The 60th frame ends the fade, and the cover is no longer drawn at all.
    h.frames(1);
    EXPECT_EQ(renderer->textures(), (std::vector<std::string>{"b.png"}));
}

TEST_F(SceneRunnerTest, SlidesDrawBothScenesOffsetByTheSameMovingAmount) {
    struct Case {
        engine::SceneTransition::Kind kind;
        float oldX, newX;
    };   // sprite centres at half time
    // Halfway through, each scene has moved by half the width, 1024 / 2 = 512. Sliding in from the
    // right puts the old sprite at 100 - 512 = -412 and the new one at 612; from the left the two
    // values change places.
    for (const Case& c : {Case{engine::SceneTransition::Kind::SlideInFromRight, 100 - 512, 100 + 512},
                          Case{engine::SceneTransition::Kind::SlideInFromLeft, 100 + 512, 100 - 512}}) {
        auto* old = engine::Scene::create();
        auto* a = engine::Sprite::create("a.png");
        a->setPosition(100, 100);
        old->addChild(a);
        // On the first pass no scene has been started, so this also shows that show() can put up
        // the very first one.
        h.runner().show(old);
        h.frames(1);
        auto* next = engine::Scene::create();
        auto* b = engine::Sprite::create("b.png");
        b->setPosition(100, 100);
        next->addChild(b);
        RecordingRenderer* renderer = installRecordingRenderer();
        h.runner().show(engine::SceneTransition::create(c.kind, 1.0f, next));
        h.frames(30);
        ASSERT_EQ(renderer->quads.size(), 2u);
        // Corners 0 and 3 are opposite, so their mean is the centre of the sprite.
        auto centreX = [](const DrawnQuad& q) { return (q.quad.corners[0].x + q.quad.corners[3].x) / 2; };
        EXPECT_EQ(renderer->quads[0].texture, "a.png");
        EXPECT_NEAR(centreX(renderer->quads[0]), c.oldX, 0.1);
        EXPECT_NEAR(centreX(renderer->quads[1]), c.newX, 0.1);
        // Finishes the slide so that the next case does not begin inside a running transition.
        h.advance(1.0f);
    }
}

TEST_F(SceneRunnerTest, FrameStartsWithTheViewsPixelsAndFrameHeightOver768PixelsPerUnit) {
    harness::EngineHarness wide({1920, 1080});
    engine::Files::instance().addFolder(pictures.path());
    RecordingRenderer* renderer = installRecordingRenderer();
    auto* scene = engine::Scene::create();
    auto* sprite = engine::Sprite::create("a.png");
    sprite->setAnchor({0, 0});
    sprite->setPosition(10, 20);
    scene->addChild(sprite);
    wide.runner().start(scene);
    wide.frames(1);
    EXPECT_EQ(renderer->begun.pixelWidth, 1920);
    EXPECT_EQ(renderer->begun.pixelHeight, 1080);
    // The scale comes from the height alone and is the same on both axes: 1080 / 768 = 1.40625
    // pixels per unit.
    EXPECT_EQ(renderer->begun.unitX, 1080 / 768.0f);
    EXPECT_EQ(renderer->begun.unitY, 1080 / 768.0f);
    ASSERT_EQ(renderer->quads.size(), 1u);
    // The quads stay in scene units and are not multiplied by the scale. With the anchor at the
    // bottom left, the 40 × 20 picture runs from (10, 20) to (50, 40).
    EXPECT_EQ(renderer->quads[0].quad.corners[0], engine::Vec2(10, 20));   // scene units
    EXPECT_EQ(renderer->quads[0].quad.corners[3], engine::Vec2(50, 40));
}

// The height is fixed at 768 and the width follows the screen's shape, rounded up to a whole unit:
// 768 × 1920 / 1080 = 1365.33 gives 1366, where rounding to nearest would give 1365.
TEST(DesignResolutionTest, VisibleSizeUnderFixedHeightAtCommonScreens) {
    struct Case {
        int w, h;
        float visibleW;
    };
    for (const Case& c : {Case{1024, 768, 1024}, Case{2048, 1536, 1024}, Case{800, 600, 1024}, Case{1920, 1080, 1366},
                          Case{1280, 720, 1366}, Case{2400, 1080, 1707}}) {
        harness::EngineHarness h({c.w, c.h});
        EXPECT_EQ(h.runner().visibleSize(), engine::Size(c.visibleW, 768)) << c.w << "x" << c.h;
        EXPECT_EQ(h.runner().sceneSize(), engine::Size(c.visibleW, 768));
        EXPECT_EQ(h.runner().pixelSize(), engine::Size(static_cast<float>(c.w), static_cast<float>(c.h)));
        EXPECT_EQ(h.runner().visibleOrigin(), engine::Vec2(0, 0));
    }
}

// View pixels count down from the top left and scene units up from the bottom left, so y is
// flipped as well as scaled. The right edge converts to 1920 / 1.40625 = 1365.33, not to the
// rounded visible width of 1366.
TEST(DesignResolutionTest, ViewPixelsConvertToSceneUnitsFromTheBottomLeft) {
    harness::EngineHarness h({1920, 1080});
    const float s = 1080 / 768.0f;
    struct Case {
        engine::Vec2 view, scene;
    };
    for (const Case& c : {Case{{0, 0}, {0, 768}}, Case{{0, 1080}, {0, 0}}, Case{{960, 540}, {960 / s, 384}},
                          Case{{1920, 1080}, {1920 / s, 0}}}) {
        const engine::Vec2 p = h.runner().viewToGl(c.view);
        EXPECT_NEAR(p.x, c.scene.x, 1e-3) << c.view.x << "," << c.view.y;
        EXPECT_NEAR(p.y, c.scene.y, 1e-3) << c.view.x << "," << c.view.y;
        // The way back has to undo viewToGl(), or the harness would touch somewhere other than the
        // point a test names.
        const engine::Vec2 back = h.sceneToScreen(p);
        EXPECT_NEAR(back.x, c.view.x, 1e-3);
        EXPECT_NEAR(back.y, c.view.y, 1e-3);
    }
}

// Design points lie on a 1024 × 768 grid. Only x is stretched to the visible width; y keeps its
// units and is just flipped, so design y 700 lands on pixel 68 of a 768 pixel high screen.
TEST(DesignResolutionTest, DesignPointsStretchAcrossTheVisibleWidthToTheirScreenPixels) {
    struct Case {
        int w, h;
        engine::Vec2 design, screen;
    };
    for (const Case& c : {Case{1920, 1080, {512, 384}, {960, 540}}, Case{1920, 1080, {1024, 768}, {1920, 0}},
                          Case{1920, 1080, {0, 0}, {0, 1080}}, Case{1024, 768, {100, 700}, {100, 68}},
                          Case{800, 600, {1024, 0}, {800, 600}}}) {
        harness::EngineHarness h({c.w, c.h});
        const engine::Vec2 p = h.designToScreen(c.design);
        // The whole pixel of tolerance leaves room for the visible width being rounded up: 1366 ×
        // 1.40625 = 1920.94 where the screen ends at 1920. Nothing is rounded in y, so its check
        // can be tight.
        EXPECT_NEAR(p.x, c.screen.x, 1.0f) << c.w << "x" << c.h << " design " << c.design.x << "," << c.design.y;
        EXPECT_NEAR(p.y, c.screen.y, 1e-3) << c.w << "x" << c.h << " design " << c.design.x << "," << c.design.y;
    }
}

TEST_F(SceneRunnerTest, StoppedLoopDoesNothingUntilItIsStartedAgain) {
    RecordingLayer* layer = runRecordingScene();
    auto* node = engine::Node::create();
    layer->addChild(node);
    node->run(engine::moveTo(1, {60, 0}));
    int fired = 0;
    layer->callLaterKeyed(
        "t", [&](float) { ++fired; }, 0);
    h.runner().stopFrames();
    EXPECT_FALSE(h.runner().framesRunning());
    const auto frames = h.runner().frameCount();
    // Asked for while the loop is stopped, so the request has to wait and must not be lost.
    h.runner().show(engine::Scene::create());
    // If these 30 frames ran, the node would be halfway, at x 30, and the timer would have fired.
    h.frames(30);
    EXPECT_EQ(h.runner().frameCount(), frames);
    EXPECT_EQ(node->position(), engine::Vec2(0, 0));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(h.screenScene(), layer->scene());

    h.runner().resumeFrames();
    h.frames(1);
    EXPECT_EQ(h.runner().frameCount(), frames + 1);
    // The new scene is empty while the old one holds the layer, so a count of 0 tells them apart.
    EXPECT_EQ(h.screenScene()->children().size(), 0u);   // the pending scene took over
}

TEST(ViewTest, DefaultViewIsFramelessAt1024x768AndAHostFactoryIsUsedWhenRegistered) {
    engine::View* plain = engine::View::create("Chores");
    EXPECT_EQ(plain->title(), "Chores");
    EXPECT_EQ(plain->pixelSize(), engine::Size(1024, 768));
    engine::View::setFactory(
        [](const std::string& title) { return engine::View::withPixelSize(title + " (host)", 640, 480); });
    engine::View* hosted = engine::View::create("Chores");
    EXPECT_EQ(hosted->title(), "Chores (host)");
    EXPECT_EQ(hosted->pixelSize(), engine::Size(640, 480));
    // The factory is shared by the whole process; left in place, it would supply the views that
    // later tests create.
    engine::View::setFactory(nullptr);
    // No harness runs frames in this test, so the release list is emptied by hand. Neither view
    // may be used after this.
    engine::FrameReleaseList::instance().drain();
}

}   // namespace
}   // namespace enginetest
