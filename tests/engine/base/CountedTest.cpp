// Objects made by factories live until the end of the frame unless something holds them;
// the node tree owns its children.
#include "engine/actions/Action.h"
#include "engine/base/FrameReleaseList.h"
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
        n->letGoAtFrameEnd();
        return n;
    }
    ~Watched() override { *freed_ = true; }

private:
    bool* freed_ = nullptr;
};

class RefCountingTest : public EngineTest {};

TEST_F(RefCountingTest, UnclaimedObjectIsFreedAtTheEndOfTheFrameAndARetainedOneIsNot) {
    bool unclaimedFreed = false, heldFreed = false, letGoFreed = false;
    Watched::create(&unclaimedFreed);
    Watched* held = Watched::create(&heldFreed);
    held->hold();
    Watched* letGo = Watched::create(&letGoFreed);
    letGo->hold();
    letGo->letGo();   // back to the pool's reference alone

    EXPECT_FALSE(unclaimedFreed);   // alive for the rest of the frame
    EXPECT_FALSE(letGoFreed);
    h.frames(1);
    EXPECT_TRUE(unclaimedFreed);
    EXPECT_TRUE(letGoFreed);   // freed once, by the pool
    EXPECT_FALSE(heldFreed);
    EXPECT_EQ(held->holdCount(), 1u);

    held->letGo();
    EXPECT_TRUE(heldFreed);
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

    h.runner().show(engine::Scene::create());
    h.frames(1);
    EXPECT_TRUE(keptFreed);
}

TEST_F(RefCountingTest, TheOutgoingSceneAndEverythingInItAreFreedWhenItsTransitionEnds) {
    RecordingLayer* layer = runRecordingScene();
    bool childFreed = false, grandchildFreed = false;
    Watched* child = Watched::create(&childFreed);
    child->addChild(Watched::create(&grandchildFreed));
    layer->addChild(child);
    child->run(engine::forever(engine::turnBy(1, 90)));
    child->callLaterKeyed(
        "late", [](float) {}, 10);
    h.frames(1);
    h.runner().show(engine::SceneTransition::fade(0.5f, engine::Scene::create()));
    h.frames(29);
    EXPECT_FALSE(childFreed);   // the old screen runs on while the transition lasts
    h.frames(1);
    EXPECT_TRUE(childFreed);
    EXPECT_TRUE(grandchildFreed);
}

TEST_F(RefCountingTest, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    auto& pool = engine::FrameReleaseList::instance();
    h.frames(1);
    bool freed = false;
    struct Handoff : engine::Node {
        bool* freed = nullptr;
        ~Handoff() override { Watched::create(freed); }   // frame releases during the drain
    };
    auto* first = new Handoff;
    first->freed = &freed;
    first->letGoAtFrameEnd();
    h.frames(1);
    EXPECT_FALSE(freed);
    EXPECT_EQ(pool.size(), 1u);
    h.frames(1);
    EXPECT_TRUE(freed);
}

}   // namespace
}   // namespace enginetest
