// A whole game of level 1, from the title to the level-complete panel's next button.
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "tests/levels/level1/Level1TestSupport.h"

namespace level1test {
namespace {

class Level1Playthrough : public testing::TestWithParam<harness::ScreenSize> {};

TEST_P(Level1Playthrough, EveryStepInOrderFromTheBuildToTheNextButton) {
    Level1Player p(GetParam());
    Level_Screen_1* l = p.enterLevel();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->currentStep, STEP_INTRO);
    p.finishIntro();

    // Step 0: each piece jumps into the bin; the seventh ends the step when its drop is over.
    for (int i = 1; i <= Level_Screen_1::RUBBISH_COUNT; ++i) {
        p.binPiece(i);
        EXPECT_EQ(l->cleanedFlags[13 + i], 1) << "piece " << i;
        EXPECT_FLOAT_EQ(l->rubbishPiece[i - 1]->scaleX(), 0.0f) << "piece " << i;
        expectAt(l->rubbishPiece[i - 1], l->designPoint({92.691048f, 103.461792f}), "a binned piece");
        EXPECT_EQ(l->currentStep, i < 7 ? 0 : 1) << "after piece " << i;
    }
    EXPECT_NE(l->stepStars, nullptr);
    EXPECT_TRUE(l->toolPanel->isVisible());
    EXPECT_TRUE(l->brushThumb->isVisible());

    // Steps 1-4, each target finishing on exactly its 255th overlapping move.
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        p.cleanStep(step);
        EXPECT_EQ(l->currentStep, step + 1);
    }
    EXPECT_EQ(p.sparkleCount(), 1 + 5 + 3 + 6);
    for (int flag = 0; flag < Level_Screen_1::CLEANED_FLAG_COUNT; ++flag) EXPECT_EQ(l->cleanedFlags[flag], 1) << flag;
    EXPECT_FALSE(l->toolPanel->isVisible()) << "the panel stays hidden after the mop step";

    // The panel comes in 1.0 s after the last spot and slides for 1.0 s.
    p.h.advance(2.2f);
    EXPECT_NE(l->finalStarFlow, nullptr);
    expectPanelSlidIn(l);

    p.h.clearHostCalls();
    p.tap(l->nextButton->position());
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr) << "next leads to level selection";
    EXPECT_EQ(p.h.countHostCalls("showInterstitial"), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level1Playthrough, testing::ValuesIn(kScreens), shelltest::screenName);

}   // namespace
}   // namespace level1test
