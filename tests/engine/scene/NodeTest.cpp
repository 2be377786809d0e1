// Draw order, boxes and coordinate conversion of the scene graph.
#include <cmath>

#include "engine/scene/Sprite.h"
#include "tests/engine/support/Fixtures.h"
#include "tests/engine/support/RecordingRenderer.h"

namespace enginetest {
namespace {

// Checks how nodes are ordered, measured and placed. The drawing tests put sprites on a running
// layer, run a frame and read the texture names back from the recording renderer, so they see the
// order of the whole walk through the tree. The box tests use loose nodes without a scene, because
// bounds() is worked out from the node's own size, position, anchor, scale and rotation. The
// remaining tests cover conversion through parents and the state a node gains or loses with its
// parent.
class NodeTest : public EngineTest {};

TEST_F(NodeTest, LowerZDrawsFirstTiesByOrderOfAddingAndAReorderedNodeCountsAsLastAdded) {
    RecordingLayer* layer = runRecordingScene();
    RecordingRenderer* renderer = installRecordingRenderer();
    auto* a = engine::Sprite::create("a.png");
    auto* b = engine::Sprite::create("b.png");
    auto* c = engine::Sprite::create("c.png");
    auto* f0 = engine::Sprite::create("f0.png");
    layer->addChild(a, 1);
    layer->addChild(b, 0);
    layer->addChild(c, 1);
    layer->addChild(f0, -1);
    h.frames(1);
    EXPECT_EQ(renderer->textures(), (std::vector<std::string>{"f0.png", "b.png", "a.png", "c.png"}));

    layer->reorderChild(a, 1);   // same z, but now the last arrived among z 1
    h.frames(1);
    EXPECT_EQ(renderer->textures(), (std::vector<std::string>{"f0.png", "b.png", "c.png", "a.png"}));

    c->setZ(0);   // joins b's order, after b
    h.frames(1);
    // The picture order is the same as before, since c already lay between b and a. That c really
    // moved to z 0 shows in the next step, where b falls behind it.
    EXPECT_EQ(renderer->textures(), (std::vector<std::string>{"f0.png", "b.png", "c.png", "a.png"}));
    // Setting the z a node already has is not ignored: it makes b the last to arrive at z 0.
    b->setZ(0);
    h.frames(1);
    EXPECT_EQ(renderer->textures(), (std::vector<std::string>{"f0.png", "c.png", "b.png", "a.png"}));
    // children() lists the nodes in drawing order, not in the order of adding.
    EXPECT_EQ(layer->children(), (std::vector<engine::Node*>{f0, c, b, a}));
}

TEST_F(NodeTest, NegativeZChildrenDrawBehindTheirParentAndHiddenBranchesNotAtAll) {
    RecordingLayer* layer = runRecordingScene();
    RecordingRenderer* renderer = installRecordingRenderer();
    auto* parent = engine::Sprite::create("a.png");
    parent->addChild(engine::Sprite::create("b.png"), -1);
    parent->addChild(engine::Sprite::create("c.png"), 0);
    layer->addChild(parent);
    auto* hidden = engine::Sprite::create("f0.png");
    hidden->addChild(engine::Sprite::create("f1.png"));
    // Hiding a node also hides what is under it: f1.png was never hidden itself, yet it is not
    // drawn.
    hidden->setVisible(false);
    layer->addChild(hidden);
    h.frames(1);
    EXPECT_EQ(renderer->textures(), (std::vector<std::string>{"b.png", "a.png", "c.png"}));
}

struct BoxCase {
    const char* name;
    // A fraction of the node's size, (0.5, 0.5) being its centre. The node's position is where
    // this point lies, and it is also the point about which the node scales and turns.
    engine::Vec2 anchor;
    // Rotation is in degrees, clockwise.
    float scaleX, scaleY, rotation;
    engine::Rect expected;   // for a 40 × 20 node at (100, 50)
};

// Centred, the box runs from 100 - 20 = 80 and 50 - 10 = 40. In the quarter turn about the bottom
// left, the 40 long side points down from y 50 to 10 and the 20 high side points right from x 100
// to 120. A mirrored axis still gives a positive width.
TEST_F(NodeTest, BoundingBoxFollowsAnchorScalePerAxisAndClockwiseRotation) {
    // About 42.43, the full side of the turned box, so the box starts half of that, 21.21, to the
    // left of and below the centre.
    const float r45 = 30.0f * std::sqrt(2.0f);   // (40 + 20) / 2 · √2: half-diagonal reach at 45°
    const BoxCase cases[] = {
        {"plain, centred", {0.5f, 0.5f}, 1, 1, 0, {80, 40, 40, 20}},
        {"bottom left anchor", {0, 0}, 1, 1, 0, {100, 50, 40, 20}},
        {"uniform scale 2", {0.5f, 0.5f}, 2, 2, 0, {60, 30, 80, 40}},
        {"per axis 0.5 × 3", {0.5f, 0.5f}, 0.5f, 3, 0, {90, 20, 20, 60}},
        {"mirrored x", {0.5f, 0.5f}, -1, 1, 0, {80, 40, 40, 20}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {90, 30, 20, 40}},
        {"quarter turn about bottom left (clockwise: goes down)", {0, 0}, 1, 1, 90, {100, 10, 20, 40}},
        {"half turn scaled", {0.5f, 0.5f}, 2, 1, 180, {60, 40, 80, 20}},
        {"45 degrees", {0.5f, 0.5f}, 1, 1, 45, {100 - r45 / 2, 50 - r45 / 2, r45, r45}},
    };
    for (const BoxCase& c : cases) {
        auto* node = engine::Node::create();
        node->setSize({40, 20});
        node->setPosition(100, 50);
        node->setAnchor(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        const engine::Rect box = node->bounds();
        EXPECT_NEAR(box.minX(), c.expected.minX(), 1e-3) << c.name;
        EXPECT_NEAR(box.minY(), c.expected.minY(), 1e-3) << c.name;
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3) << c.name;
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3) << c.name;
    }
}

// Compares with EXPECT_EQ on purpose: a sine or cosine slightly off 0 or 1 would shift an edge by
// a tiny amount, and a touch right on it would miss.
TEST_F(NodeTest, ClockwiseQuarterTurnBoxesHaveExactEdgesForHitTests) {
    auto* node = engine::Node::create();
    node->setSize({40, 20});
    node->setPosition(100, 50);
    node->setRotation(-270);   // the same as 90
    const engine::Rect box = node->bounds();
    EXPECT_EQ(box.minX(), 90.0f);
    EXPECT_EQ(box.maxY(), 70.0f);
    // The point is the top right corner of the box, 100 + 10 and 50 + 20, so the edges count as
    // inside.
    EXPECT_TRUE(box.contains({110, 70}));
}

TEST_F(NodeTest, ScenePointConvertsIntoTheNodesOwnCoordinatesThroughEveryParent) {
    RecordingLayer* layer = runRecordingScene();
    auto* parent = engine::Node::create();
    parent->setPosition(200, 100);
    parent->setScale(2);
    parent->setRotation(90);   // clockwise: local +x points down the screen
    auto* child = engine::Node::create();
    child->setSize({10, 10});
    child->setPosition(30, 0);
    parent->addChild(child);
    layer->addChild(parent);

    // The child's centre is (30, 0) in the parent; scaled by 2 and turned a quarter clockwise
    // that is (0, -60) from the parent, (200, 40) in the scene. Its local origin lies (-5, -5)
    // from its centre: (-10, +10) in the scene after the turn and scale.
    const engine::Vec2 origin = child->localToScene({0, 0});
    EXPECT_NEAR(origin.x, 190, 1e-4);
    EXPECT_NEAR(origin.y, 50, 1e-4);
    const engine::Vec2 back = child->sceneToLocal(origin);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // The node's own coordinates start at its bottom left corner and not at its anchor, so the
    // centre of a 10 × 10 node is (5, 5).
    const engine::Vec2 centre = child->sceneToLocal({200, 40});
    EXPECT_NEAR(centre.x, 5, 1e-4);
    EXPECT_NEAR(centre.y, 5, 1e-4);
}

TEST_F(NodeTest, OpacityTagParentAndSceneReadBackExactly) {
    RecordingLayer* layer = runRecordingScene();
    auto* node = engine::Node::create();
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int v = 0; v <= 255; ++v) {
        node->setOpacity(static_cast<std::uint8_t>(v));
        ASSERT_EQ(node->opacity(), v);
    }
    node->setTag(42);
    layer->addChild(node);
    EXPECT_EQ(node->tag(), 42);
    EXPECT_EQ(node->parent(), layer);
    EXPECT_EQ(node->scene(), h.runner().shownScene());
    EXPECT_TRUE(node->isInScene());
    EXPECT_EQ(layer->size(), h.runner().visibleSize());
}

TEST_F(NodeTest, AddChildWithTagAndARemovedChildStopsRunning) {
    RecordingLayer* layer = runRecordingScene();
    auto* node = engine::Node::create();
    // The test's own hold keeps the node valid for the reads after removeChild(), whatever the
    // layer lets go of. The letGo() at the end pairs with it.
    node->hold();
    layer->addChild(node, 3, 77);
    EXPECT_EQ(node->z(), 3);
    EXPECT_EQ(node->tag(), 77);
    layer->removeChild(node);
    EXPECT_FALSE(node->isInScene());
    EXPECT_EQ(node->parent(), nullptr);
    node->letGo();
}

}   // namespace
}   // namespace enginetest
