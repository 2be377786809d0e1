// Objects made by factories live until the end of the frame unless something retains them;
// the node tree owns its children.
#include "engine/base/AutoreleasePool.h"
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
    bool unclaimedFreed = false, retainedFreed = false;
    Watched::create(&unclaimedFreed);
    Watched* retained = Watched::create(&retainedFreed);
    retained->retain();

    EXPECT_FALSE(unclaimedFreed);   // alive for the rest of the frame
    h.frames(1);
    EXPECT_TRUE(unclaimedFreed);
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
