// Level 5 as its build leaves it: every node's picture, place, draw order, scale, opacity and
// visibility, the order of nodes of equal draw order, and the first batch at the intro's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/menu/Menu.h"
#include "tests/levels/level5/Level5TestSupport.h"

namespace level5test {
namespace {

class Level5Build : public testing::TestWithParam<harness::ScreenSize> {
protected:
    void SetUp() override {
        l = p.enterLevel();
        ASSERT_NE(l, nullptr);
    }
    void expectSprite(const engine::Sprite* s, const std::string& picture, Vec2 design, int z, float factor,
                      bool visible, int opacity = 255) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->fileName(), picture);
        EXPECT_EQ(s->z(), z);
        EXPECT_EQ(s->isVisible(), visible);
        EXPECT_EQ(s->opacity(), opacity);
        EXPECT_NEAR(s->position().x, design.x * l->designScaleX, 0.01f);
        EXPECT_NEAR(s->position().y, design.y * l->designScaleY, 0.01f);
        EXPECT_FLOAT_EQ(s->scaleX(), factor * l->designScaleX);
        EXPECT_FLOAT_EQ(s->scaleY(), factor * l->designScaleY);
    }
    Level5Player p{GetParam()};
    Level_Screen_5* l = nullptr;
};

TEST_P(Level5Build, PlacesEveryNodeWithItsPictureOrderScaleAndVisibility) {
    EXPECT_EQ(l->currentStep, STEP_INTRO);
    EXPECT_EQ(l->selectedItem, 0);
    EXPECT_EQ(l->ropePage, 0);
    EXPECT_EQ(l->thumbBatch, 0);
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(l->clothHung[i], 0) << i;

    EXPECT_EQ(l->background->fileName(), "L5_bg.png");
    EXPECT_EQ(l->background->z(), 0);
    EXPECT_EQ(l->background->position(), (Vec2{l->visibleSize.width / 2, l->visibleSize.height / 2}));
    // The line's picture is half resolution, scaled up twice: it covers four screens.
    expectSprite(l->rope, "roop.png", {2048, 450}, 0, 2, true);
    EXPECT_NEAR(l->rope->bounds().size.width, 4096 * l->designScaleX, 0.5f);
    EXPECT_NEAR(l->rope->bounds().minX(), 0, 0.5f) << "page 0 shows the line's left end";
    expectSprite(l->clothPanel, "L5_pnl.png", {512, 100}, 0, 1, true);
    expectSprite(l->ropeNextArrow, "L5_next.png", {924, 100}, 50, 1, true, 255);
    expectSprite(l->ropeBackArrow, "L5_back.png", {100, 100}, 50, 1, true, 100);
    for (int i = 1; i <= 16; ++i) {
        SCOPED_TRACE("cloth " + std::to_string(i));
        const std::string n = std::to_string(i);
        expectSprite(l->clothThumb[i], "dry_cloth_thumb_" + n + ".png", {5000, 5000}, 20, 1, true);
        expectSprite(l->dragDot[i], "dott_sprite.png", {5000, 5000}, -1, 1, true);
        expectSprite(l->dragCloth[i], "dry_cloth_" + n + ".png", {5000, 5000}, 50, 0.5f, true);
        // Page 0 on screen: its clothes on their places, every later page's one width to the right.
        const Vec2 place{lineSlot(i).x + (i > 4 ? 1024.0f : 0.0f), lineSlot(i).y};
        expectSprite(l->hungCloth[i], "dry_cloth_" + n + ".png", place, 50, 1, false);
        expectSprite(l->targetDot[i], "dott_sprite.png", place, -1, 1, true);
    }
    EXPECT_EQ(l->settingsMenu->z(), 1000);
    EXPECT_NEAR(p.itemPoint(l->settingsItem).x, l->visibleSize.width / 2 - 450 * l->designScaleX, 0.01f);
}

// Back to front; nodes of equal draw order in the order the build adds them.
TEST_P(Level5Build, DrawsTheLineBehindTheCharacterAndTheDragCopiesBetweenClothesAndArrows) {
    const Level_Screen_5& b = *l;
    std::vector<const engine::Node*> drawn;
    for (int i = 1; i <= 16; ++i) drawn.push_back(b.dragDot[i]);
    for (int i = 1; i <= 16; ++i) drawn.push_back(b.targetDot[i]);
    for (const engine::Node* n : {b.background, b.rope, b.characterBody, b.characterEye, b.clothPanel})
        drawn.push_back(n);
    for (int i = 1; i <= 16; ++i) drawn.push_back(b.clothThumb[i]);
    for (int i = 1; i <= 16; ++i) drawn.push_back(b.hungCloth[i]);
    for (int i = 1; i <= 16; ++i) drawn.push_back(b.dragCloth[i]);
    for (const engine::Node* n : {b.ropeNextArrow, b.ropeBackArrow, b.levelCompletePanel, b.replayButton, b.nextButton})
        drawn.push_back(n);
    drawn.push_back(b.settingsMenu);
    shelltest::expectDrawAndAddingOrder(l, drawn, {});
    EXPECT_EQ(b.characterBody->z(), 0);
}

// Level 5's own heights of the intro: the body at y 275 and the eye at 362 while the character
// stands and as it leaves, off the left edge once the intro is over.
TEST_P(Level5Build, TheCharacterStandsAndLeavesAtTheLevelsOwnHeights) {
    p.h.advance(1.0f);   // 1.5 s into the intro: the fade took the first 0.5 s
    EXPECT_EQ(l->characterBody->position(), l->designPoint({512, 275}));
    EXPECT_EQ(l->characterEye->position(), l->designPoint({510, 362}));
    p.h.advance(3.0f);
    EXPECT_EQ(l->characterBody->position(), l->designPoint({-512, 275}));
    EXPECT_EQ(l->characterEye->position(), l->designPoint({-514, 362}));
}

TEST_P(Level5Build, NeitherArrowsNorThumbnailsAnswerDuringTheIntro) {
    p.h.advance(3.0f);
    ASSERT_EQ(l->currentStep, STEP_INTRO);
    p.tapNext();
    EXPECT_EQ(l->ropePage, 0);
    EXPECT_EQ(l->ropeBackArrow->opacity(), 100);
    p.tap(p.scene(panelSlot(1)));
    EXPECT_EQ(l->selectedItem, 0);
    // The menu and the back key work throughout.
    p.tap(p.itemPoint(l->settingsItem));
    EXPECT_FALSE(l->settingsClosed);
    p.h.backKey();
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level5Build, kScreens, shelltest::screenName);

// Seconds are counted from the tap on the level button: the level's timers start with the fade,
// on the frame after the press.
TEST(Level5Intro, EndsAtFourSecondsAndTheFirstBatchComesOnTheNextFrame) {
    Level5Player p;
    Level_Screen* select = shelltest::openLevelSelect(p.h, 3);
    ASSERT_NE(select, nullptr);
    shelltest::tapNode(p.h, select->levelButton[4]);
    int frames = 1;
    Level_Screen_5* l = p.level();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->characterBody->fileName(), "select_character_3.png");
    while (l->currentStep == STEP_INTRO && frames < 300) {
        p.h.frames(1);
        ++frames;
    }
    ASSERT_EQ(l->currentStep, Level_Screen_5::STEP_HANGING);
    EXPECT_NEAR(frames * harness::kFrameTime, 4.0f, 2.5f * harness::kFrameTime);
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(l->clothThumb[i]->position(), p.scene({5000, 5000})) << "the panel is empty";
    p.h.frames(1);
    for (int i = 1; i <= 16; ++i) {
        const Vec2 want = i <= 4 ? panelSlot(i) : Vec2{5000, 5000};
        EXPECT_EQ(l->clothThumb[i]->position(), p.scene(want)) << "cloth " << i;
        EXPECT_TRUE(l->clothThumb[i]->isVisible()) << "cloth " << i;
        EXPECT_FALSE(l->hungCloth[i]->isVisible()) << "cloth " << i;
    }
}

}   // namespace
}   // namespace level5test
