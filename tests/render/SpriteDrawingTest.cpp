// Sprites drawn through the GLES2 renderer into a headless context, checked by pixel probes.
#include "tests/render/RenderFixture.h"

#include "engine/scene/Scene.h"

namespace render_test {
namespace {

using engine::Scene;
using engine::Sprite;

class SpriteDrawing : public RenderTest {
protected:
    Scene* scene_ = nullptr;
    void SetUp() override {
        RenderTest::SetUp();
        scene_ = Scene::create();
        engine_.runner().start(scene_);
    }
};

TEST_F(SpriteDrawing, LaterDrawOrderCoversEarlierWhateverTheOrderOfAdding) {
    // Blue is added first but drawn last (higher z); of the two equal-z greens, the later-added wins.
    scene_->addChild(solidSprite("blue.png", 200, 200, kBlue, {400, 400}), 1);
    scene_->addChild(solidSprite("red.png", 200, 200, kRed, {300, 400}), 0);
    scene_->addChild(solidSprite("green_a.png", 100, 100, kGreen, {700, 200}), 2);
    scene_->addChild(solidSprite("white.png", 100, 100, kWhite, {750, 200}), 2);
    engine_.frames(1);

    EXPECT_TRUE(colourNear(at(250, 400), kRed));
    EXPECT_TRUE(colourNear(at(350, 400), kBlue));   // overlap: the higher z
    EXPECT_TRUE(colourNear(at(450, 400), kBlue));
    EXPECT_TRUE(colourNear(at(675, 200), kGreen));
    EXPECT_TRUE(colourNear(at(725, 200), kWhite));   // overlap: added later
    EXPECT_TRUE(colourNear(at(100, 700), kBlack));   // nothing drawn: cleared to black

    // Reordering puts red in front from the next frame on.
    scene_->reorderChild(scene_->children().front(), 5);
    engine_.frames(1);
    EXPECT_TRUE(colourNear(at(350, 400), kRed));
    EXPECT_TRUE(colourNear(at(450, 400), kBlue));
}

TEST_F(SpriteDrawing, OpacityBlendsOverWhatLiesBeneath) {
    struct Case {
        std::uint8_t opacity;
        engine::Rgba8 overBlack, overWhite;
    };
    const Case cases[] = {
        {255, {0, 255, 0, 255}, {0, 255, 0, 255}},
        {128, {0, 128, 0, 255}, {127, 255, 127, 255}},
        {0, {0, 0, 0, 255}, {255, 255, 255, 255}},
    };
    // Each green strip has white under its right half only.
    float y = 150;
    for (const Case& c : cases) {
        scene_->addChild(solidSprite("white.png", 200, 100, kWhite, {600, y}), 0);
        Sprite* green = solidSprite("green.png", 400, 100, kGreen, {500, y});
        green->setOpacity(c.opacity);
        scene_->addChild(green, 1);
        y += 200;
    }
    engine_.frames(1);
    y = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.opacity));
        EXPECT_TRUE(colourNear(at(400, y), c.overBlack, 2));
        EXPECT_TRUE(colourNear(at(650, y), c.overWhite, 2));
        y += 200;
    }
}

TEST_F(SpriteDrawing, RotationTurnsClockwiseAboutTheAnchor) {
    // A bar pointing right from its anchor; 90 degrees clockwise points it down.
    Sprite* bar = solidSprite("bar.png", 200, 20, kRed, {500, 400});
    bar->setAnchor({0, 0.5f});
    bar->setRotation(90);
    scene_->addChild(bar);
    engine_.frames(1);
    EXPECT_TRUE(colourNear(at(500, 300), kRed));
    EXPECT_TRUE(colourNear(at(500, 500), kBlack));
    EXPECT_TRUE(colourNear(at(600, 400), kBlack));

    bar->setRotation(-90);
    engine_.frames(1);
    EXPECT_TRUE(colourNear(at(500, 500), kRed));
    EXPECT_TRUE(colourNear(at(500, 300), kBlack));

    bar->setRotation(45);   // down and to the right
    engine_.frames(1);
    EXPECT_TRUE(colourNear(at(570, 330), kRed));
    EXPECT_TRUE(colourNear(at(570, 470), kBlack));
}

TEST_F(SpriteDrawing, ScaleStretchesEachAxisAroundTheCentre) {
    Sprite* square = solidSprite("square.png", 100, 100, kBlue, {500, 400});
    square->setScale(2.0f, 0.5f);   // 200 wide, 50 high
    scene_->addChild(square);
    engine_.frames(1);
    EXPECT_TRUE(colourNear(at(590, 400), kBlue));
    EXPECT_TRUE(colourNear(at(410, 420), kBlue));
    EXPECT_TRUE(colourNear(at(610, 400), kBlack));
    EXPECT_TRUE(colourNear(at(500, 430), kBlack));

    square->setScale(0.25f);
    engine_.frames(1);
    EXPECT_TRUE(colourNear(at(510, 410), kBlue));
    EXPECT_TRUE(colourNear(at(515, 400), kBlack));
}

TEST_F(SpriteDrawing, ChildrenFollowTheirParentsTransform) {
    Sprite* parent = solidSprite("parent.png", 100, 100, kGreen, {300, 300});
    Sprite* child = solidSprite("child.png", 40, 40, kWhite, {150, 50});   // right of the parent's box
    parent->addChild(child);
    parent->setRotation(90);
    parent->setScale(1.5f);
    scene_->addChild(parent);
    engine_.frames(1);
    // The child's offset (+100, 0) from the parent's centre, scaled and turned a quarter clockwise.
    EXPECT_TRUE(colourNear(at(300, 150), kWhite));
    EXPECT_TRUE(colourNear(at(300, 300), kGreen));
    EXPECT_TRUE(colourNear(at(450, 300), kBlack));
}

}   // namespace
}   // namespace render_test
