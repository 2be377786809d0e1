// Paging the clothes line with the two arrows: the line, the clothes and their places move one
// page at a time under a 1.0 s lock, the arrows dim at the ends, and the ends do nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/menu/Menu.h"
#include "tests/levels/level5/Level5TestSupport.h"

namespace level5test {
namespace {

class RopePaging : public testing::TestWithParam<harness::ScreenSize> {
protected:
    void SetUp() override {
        l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
    }
    // Every cloth and dot where the line puts them with `page` on screen, and the line itself.
    void expectRestingAt(int page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(l->ropePage, page);
        EXPECT_EQ(l->rope->position(), p.scene({2048.0f - 1024.0f * page, 450}));
        for (int i = 1; i <= 16; ++i) {
            const int own = (i - 1) / 4;
            const float side = own < page ? -1.0f : own > page ? 1.0f : 0.0f;
            const Vec2 place = p.scene({lineSlot(i).x + 1024 * side, lineSlot(i).y});
            EXPECT_EQ(l->hungCloth[i]->position(), place) << "cloth " << i;
            EXPECT_EQ(l->targetDot[i]->position(), place) << "dot " << i;
        }
    }
    void expectArrows(int back, int next) {
        EXPECT_EQ(l->ropeBackArrow->opacity(), back);
        EXPECT_EQ(l->ropeNextArrow->opacity(), next);
    }
    Level5Player p{GetParam()};
    Level_Screen_5* l = nullptr;
};

TEST_P(RopePaging, NextToTheLastPageAndBackToTheFirstWithTheArrowsDimAtTheEnds) {
    expectRestingAt(0);
    expectArrows(100, 255);
    const int backOpacity[4] = {100, 255, 255, 255}, nextOpacity[4] = {255, 255, 255, 100};
    for (int page = 1; page <= 3; ++page) {
        p.tapNext();
        EXPECT_EQ(l->ropePage, page);
        expectArrows(backOpacity[page], nextOpacity[page]);
        p.h.advance(1.0f);
        expectRestingAt(page);
    }
    for (int page = 2; page >= 0; --page) {
        p.tapBack();
        expectArrows(backOpacity[page], nextOpacity[page]);
        p.h.advance(1.0f);
        expectRestingAt(page);
    }
}

TEST_P(RopePaging, AStepSlidesTheLineAndOnlyThePagesLeftAndShownInOneSecond) {
    p.down(l->ropeNextArrow->position());
    p.up(l->ropeNextArrow->position());
    p.h.advance(0.5f);
    // Half-way: the line and pages 0 and 1 have moved half a width; pages 2 and 3 wait.
    const float half = 512 * l->designScaleX;
    EXPECT_NEAR(l->rope->position().x, p.scene({2048, 450}).x - half, 0.5f);
    for (int i = 1; i <= 16; ++i) {
        const float rest = p.scene({lineSlot(i).x + (i > 4 ? 1024.0f : 0.0f), 0}).x;
        const float want = i <= 8 ? rest - half : rest;
        EXPECT_NEAR(l->hungCloth[i]->position().x, want, 0.5f) << "cloth " << i;
        EXPECT_NEAR(l->targetDot[i]->position().x, want, 0.5f) << "dot " << i;
        EXPECT_FALSE(l->hungCloth[i]->isVisible()) << "a cloth moves hidden until it hangs";
    }
    p.h.advance(0.5f);
    expectRestingAt(1);
}

TEST_P(RopePaging, TheEndsChangeNothingAndTakeNoLock) {
    p.tapBack();
    expectRestingAt(0);
    expectArrows(100, 255);
    // No lock: the very next tap is taken.
    p.tapNext();
    EXPECT_EQ(l->ropePage, 1);
    p.h.advance(1.0f);
    p.pageTo(3);
    p.tapNext();
    expectArrows(255, 100);
    p.tapBack();
    EXPECT_EQ(l->ropePage, 2) << "no lock after next on the last page";
    p.h.advance(1.0f);
    expectRestingAt(2);
}

TEST_P(RopePaging, DuringTheLockTapsAndTheBackKeyAreIgnoredWhileTheMenuWorks) {
    p.tapNext();
    p.h.advance(0.3f);
    p.tapNext();
    p.tapBack();
    EXPECT_EQ(l->ropePage, 1) << "a second arrow tap within the step is ignored";
    p.down(p.scene(panelSlot(2)));
    p.move(p.scene({512, 400}));
    EXPECT_EQ(l->selectedItem, 0) << "no pick during the lock";
    EXPECT_TRUE(l->clothThumb[2]->isVisible());
    p.up(p.scene({512, 400}));
    p.h.backKey();
    p.h.frames(1);
    ASSERT_EQ(p.h.screen<Level_Screen_5>(), l) << "the back key waits for the lock to lift";
    // The menu keeps its own listener: the column opens and the sound switches.
    p.tap(p.itemPoint(l->settingsItem));
    EXPECT_FALSE(l->settingsClosed);
    p.h.advance(0.5f);
    p.tap(p.itemPoint(l->musicItem));
    EXPECT_EQ(MUSIC, 0);
    p.tap(p.itemPoint(l->musicItem));
    EXPECT_EQ(MUSIC, 1);
    // 1.0 s after the step the lock lifts: the next tap pages on and folds the column.
    p.h.advance(0.3f);
    p.tapNext();
    EXPECT_EQ(l->ropePage, 2);
    EXPECT_TRUE(l->settingsClosed);
    p.h.advance(1.0f);
    expectRestingAt(2);
    p.h.backKey();
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr);
}

// The lock lasts the step's 1.0 s (60 frames) to the frame: an arrow, a thumbnail and the back key
// a few frames before it lifts are ignored; a few frames after, the arrow and the back key are taken.
TEST_P(RopePaging, TheLockIgnoresTouchesAndTheBackKeyUntilItsSecondIsUp) {
    constexpr int kLift = 60;
    p.down(l->ropeNextArrow->position());   // the step and its lock start on the touch itself
    p.up(l->ropeNextArrow->position());
    p.h.frames(kLift - 7);
    p.tapNext();   // two frames
    EXPECT_EQ(l->ropePage, 1) << "an arrow 7 frames before the lock lifts";
    p.down(p.scene(panelSlot(1)));
    EXPECT_EQ(l->selectedItem, 0) << "a thumbnail 5 frames before";
    p.up(p.scene(panelSlot(1)));
    p.h.backKey();
    p.h.settle();
    ASSERT_EQ(p.level(), l) << "the back key 5 frames before";
    p.h.frames(8);   // 3 frames after the lock lifted
    p.tapNext();
    EXPECT_EQ(l->ropePage, 2) << "an arrow 3 frames after";
    p.h.frames(kLift + 1);
    p.h.backKey();
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr) << "the back key 3 frames after the second step's lock";
}

TEST_P(RopePaging, HungClothesTravelWithTheLineAndStayShownOnTheirPage) {
    p.hang(1);
    p.hang(3);
    p.tapNext();
    p.h.advance(1.0f);
    expectRestingAt(1);
    for (int i : {1, 3}) {
        EXPECT_TRUE(l->hungCloth[i]->isVisible()) << "cloth " << i;
        EXPECT_LT(l->hungCloth[i]->bounds().maxX(), 0) << "cloth " << i << " is off the left edge on page 1";
    }
    p.tapBack();
    p.h.advance(1.0f);
    expectRestingAt(0);
    for (int i : {1, 3}) {
        EXPECT_TRUE(l->hungCloth[i]->isVisible()) << "cloth " << i;
        EXPECT_GT(l->hungCloth[i]->bounds().minX(), 0) << "cloth " << i;
        EXPECT_LT(l->hungCloth[i]->bounds().maxX(), l->visibleSize.width) << "cloth " << i;
    }
    EXPECT_FALSE(l->hungCloth[2]->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Screens, RopePaging, kScreens, shelltest::screenName);

// A cloth of a later page is off the screen, one width to the right, before its page comes.
TEST(RopePagingOffScreen, LaterPagesWaitBeyondTheRightEdge) {
    for (harness::ScreenSize size : {shelltest::kScreen4x3, harness::ScreenSize{2560, 1080}}) {
        Level5Player p(size);
        Level_Screen_5* l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
        for (int i = 5; i <= 16; ++i)
            EXPECT_GT(l->hungCloth[i]->bounds().minX(), l->visibleSize.width) << "cloth " << i << " at " << size.width;
    }
}

}   // namespace
}   // namespace level5test
