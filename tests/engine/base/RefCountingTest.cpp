// Objects made by factories live until the end of the frame unless something retains them;
// the node tree owns its children.
#include "engine/actions/Action.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runner/SceneTransition.h"
#include "engine/scene/Node.h"
#include "tests/engine/support/Fixtures.h"

namespace enginetest {
namespace {

// A node that reports its destruction.
class Watched : public engine::Node {
public:
    static Watched* create(bool* freed) {
        auto* n = new Watched;
        n->freed_ = freed;
        n->autorelease();
        return n;
    }
    ~Watched() override { *freed_ = true; }

private:
    bool* freed_ = nullptr;
};

class RefCountingTest : public EngineTest {};

TEST_F(RefCountingTest, UnclaimedObjectIsFreedAtTheEndOfTheFrameAndARetainedOneIsNot) {
    bool unclaimedFreed = false, retainedFreed = false, letGoFreed = false;
    Watched::create(&unclaimedFreed);
    Watched* retained = Watched::create(&retainedFreed);
    retained->retain();
    Watched* letGo = Watched::create(&letGoFreed);
    letGo->retain();
    letGo->release();   // back to the pool's reference alone

    EXPECT_FALSE(unclaimedFreed);   // alive for the rest of the frame
    EXPECT_FALSE(letGoFreed);
    h.frames(1);
    EXPECT_TRUE(unclaimedFreed);
    EXPECT_TRUE(letGoFreed);        // freed once, by the pool
    EXPECT_FALSE(retainedFreed);
    EXPECT_EQ(retained->referenceCount(), 1u);

    retained->release();
    EXPECT_TRUE(retainedFreed);
}

TEST_F(RefCountingTest, TheTreeOwnsChildrenUntilTheyAreRemovedOrTheSceneEnds) {
    RecordingLayer* layer = runRecordingScene();
    bool keptFreed = false, removedFreed = false;
    layer->addChild(Watched::create(&keptFreed));
    Watched* removed = Watched::create(&removedFreed);
    layer->addChild(removed);
    h.frames(2);
    EXPECT_FALSE(keptFreed);
    EXPECT_FALSE(removedFreed);

    layer->removeChild(removed);
    EXPECT_TRUE(removedFreed);   // the tree held its last reference

    h.runner().replaceScene(engine::Scene::create());
    h.frames(1);
    EXPECT_TRUE(keptFreed);
}

TEST_F(RefCountingTest, TheOutgoingSceneAndEverythingInItAreFreedWhenItsTransitionEnds) {
    RecordingLayer* layer = runRecordingScene();
    bool childFreed = false, grandchildFreed = false;
    Watched* child = Watched::create(&childFreed);
    child->addChild(Watched::create(&grandchildFreed));
    layer->addChild(child);
    child->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    child->scheduleOnceKeyed("late", [](float) {}, 10);
    h.frames(1);
    h.runner().replaceScene(engine::SceneTransition::fade(0.5f, engine::Scene::create()));
    h.frames(29);
    EXPECT_FALSE(childFreed);   // the old screen runs on while the transition lasts
    h.frames(1);
    EXPECT_TRUE(childFreed);
    EXPECT_TRUE(grandchildFreed);
}

TEST_F(RefCountingTest, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    auto& pool = engine::AutoreleasePool::instance();
    h.frames(1);
    bool freed = false;
    struct Handoff : engine::Node {
        bool* freed = nullptr;
        ~Handoff() override { Watched::create(freed); }   // autoreleases during the drain
    };
    auto* first = new Handoff;
    first->freed = &freed;
    first->autorelease();
    h.frames(1);
    EXPECT_FALSE(freed);
    EXPECT_EQ(pool.size(), 1u);
    h.frames(1);
    EXPECT_TRUE(freed);
}

} // namespace
} // namespace enginetest
