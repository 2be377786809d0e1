// A whole game of level 5, from the build to the level-complete panel and its buttons, and the
// silent end: stars, step 7 and the panel a second later.
#include <gtest/gtest.h>

#include <string>

#include "engine/menu/Menu.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/levels/level5/Level5TestSupport.h"

namespace level5test {
namespace {

using leveltest::madeFrom;

class Level5Playthrough : public testing::TestWithParam<harness::ScreenSize> {
protected:
    Level5Player p{GetParam()};
};

TEST_P(Level5Playthrough, SixteenClothesInFourBatchesFromTheBuildToTheNextButton) {
    Level_Screen_5* l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
    p.h.audio().clearCalls();
    for (int batch = 0; batch < 4; ++batch) {
        SCOPED_TRACE("batch " + std::to_string(batch));
        p.pageTo(batch);
        for (int i = 4 * batch + 1; i <= 4 * batch + 4; ++i) {
            p.hang(i);
            EXPECT_EQ(l->currentStep, i < 16 ? 1 : 7) << "after cloth " << i;
        }
        if (batch < 3) {
            EXPECT_EQ(l->thumbBatch, batch + 1);
            p.h.advance(0.6f);
        }
    }
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(l->clothHung[i], 1) << i;
        EXPECT_TRUE(l->hungCloth[i]->isVisible()) << i;
    }
    EXPECT_EQ(l->thumbBatch, 3);
    EXPECT_TRUE(p.effects().empty()) << "nothing of the play sounds";

    p.h.advance(2.1f);   // the routine 1.0 s after the last hang, then the 1.0 s slide
    EXPECT_EQ(l->levelCompletePanel->position(), p.scene({512, 384}));
    EXPECT_EQ(l->replayButton->position(), p.scene({412, 330}));
    EXPECT_EQ(l->nextButton->position(), p.scene({612, 330}));
    // The next button leads straight on to level 6, past level selection and its ad.
    p.h.clearHostCalls();
    p.tap(l->nextButton->position());
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen_6>(), nullptr);
    EXPECT_EQ(p.h.countHostCalls("showInterstitial"), 0);
}

TEST_P(Level5Playthrough, TheLastHangStartsSilentStarsAndTheStepAndThePanelComesASecondLater) {
    Level_Screen_5* l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
    for (int batch = 0; batch < 4; ++batch) {
        p.pageTo(batch);
        for (int i = 4 * batch + 1; i <= 4 * batch + (batch == 3 ? 3 : 4); ++i) p.hang(i);
        p.h.advance(0.6f);
    }
    ASSERT_EQ(l->stepStars, nullptr);
    p.h.audio().clearCalls();
    p.dragThumbTo(16, p.scene(lineSlot(16)));
    // At once: the silent stars at the design centre, and step 7.
    EXPECT_EQ(l->currentStep, Level_Screen_5::STEP_COMPLETE);
    ASSERT_NE(l->stepStars, nullptr);
    EXPECT_TRUE(madeFrom(l->stepStars, "port_BG_star_flow.plist"));
    EXPECT_EQ(l->stepStars->z(), Z_STARS);
    EXPECT_EQ(l->stepStars->position(), p.scene({512, 384}));
    EXPECT_FLOAT_EQ(l->stepStars->scaleX(), l->designScaleY);
    p.up(p.scene(lineSlot(16)));
    EXPECT_TRUE(p.effects().empty());

    // The arrows, thumbnails and drags no longer answer.
    p.tapBack();
    EXPECT_EQ(l->ropePage, 3);
    p.dragThumbTo(15, p.scene({500, 300}));
    EXPECT_EQ(l->selectedItem, 0);
    p.up(p.scene({500, 300}));

    // The routine: 1.0 s after the hang the menu dies and the panel starts to slide.
    p.h.advance(0.85f);
    EXPECT_EQ(l->finalStarFlow, nullptr);
    EXPECT_TRUE(l->settingsItem->isEnabled());
    p.h.advance(0.2f);
    ASSERT_NE(l->finalStarFlow, nullptr);
    EXPECT_TRUE(madeFrom(l->finalStarFlow, "Unstop_BG_star_flow.plist"));
    EXPECT_FALSE(l->settingsItem->isEnabled());
    EXPECT_GT(l->settingsMenu->z(), l->levelCompletePanel->z()) << "level 5's menu lies over the panel";
    p.h.advance(1.0f);
    EXPECT_EQ(l->levelCompletePanel->position(), p.scene({512, 384}));
    EXPECT_TRUE(p.effects().empty());

    // Replay builds the level afresh.
    p.tap(l->replayButton->position());
    p.h.settle();
    Level_Screen_5* fresh = p.level();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, l);
    EXPECT_EQ(fresh->currentStep, STEP_INTRO);
    EXPECT_EQ(fresh->clothHung[16], 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level5Playthrough, kScreens, shelltest::screenName);

}   // namespace
}   // namespace level5test
