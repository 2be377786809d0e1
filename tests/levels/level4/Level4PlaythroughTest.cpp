// A whole game of level 4, from level selection's fourth button to the level-complete panel's
// next button, with either load washed first; and the way to the panel.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/base/Log.h"
#include "engine/menu/Menu.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/levels/level4/Level4TestSupport.h"

namespace level4test {
namespace {

class Level4Playthrough : public testing::TestWithParam<std::tuple<harness::ScreenSize, int>> {};

TEST_P(Level4Playthrough, SortWashBothLoadsAndLeaveByTheNextButton) {
    const auto [screen, first] = GetParam();
    const int second = first == C ? W : C;
    Level4Player p(screen);
    Level_Screen_4* l = p.enterLevel();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->currentStep, STEP_INTRO);
    p.finishIntro();

    // Step 1: every cloth lands on its own basket's marker, drawn between the basket's layers.
    p.sortAll();
    for (int cloth = 1; cloth <= 20; ++cloth) {
        const int form = kBasketOf[cloth];
        expectAt(l->pileCloth[cloth - 1], p.markerOf(form), "a sorted cloth");
        EXPECT_EQ(l->pileCloth[cloth - 1]->z(), form == C ? 3 : 7) << "cloth " << cloth;
        EXPECT_FALSE(l->pileCloth[cloth - 1]->isVisible()) << "cloth " << cloth;
    }
    EXPECT_EQ(l->currentStep, Level_Screen_4::STEP_LOADS);
    EXPECT_NE(l->stepStars, nullptr);

    // Steps 2 to 5 for each load, in the chosen order.
    for (int form : {first, second}) {
        SCOPED_TRACE(formName(form));
        p.carryIntoDrum(form);
        expectAt(l->laundryLoad[form], p.drum(), "a load in the drum");
        EXPECT_FLOAT_EQ(l->laundryLoad[form]->scaleX(), 0.7f);
        p.pourPowder(form);
        EXPECT_EQ(l->loadInMachine, form == C ? 1 : 2);
        p.runWash();
        EXPECT_EQ(l->washState[form], Level_Screen_4::WASH_IN_MACHINE);
        EXPECT_EQ(l->laundryLoad[form]->fileName(), form == C ? "colour_clean_cloth.png" : "white_clean_cloth.png");
        EXPECT_FALSE(l->machineEmpty);
        p.carryBack(form);
        expectAt(l->laundryLoad[form], p.markerOf(form), "a clean load back in its basket");
        EXPECT_TRUE(l->machineEmpty);
    }
    EXPECT_EQ(l->currentStep, Level_Screen_4::STEP_COMPLETE);

    // The panel: routine at 1.5 s, slid in 1.0 s later.
    p.h.advance(2.6f);
    ASSERT_NE(l->finalStarFlow, nullptr);
    expectPanelSlidIn(l);

    p.h.clearHostCalls();
    p.tap(l->nextButton->position());
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr) << "next leads to level selection";
    EXPECT_EQ(p.h.countHostCalls("showInterstitial"), 1);
}

std::string playName(const testing::TestParamInfo<std::tuple<harness::ScreenSize, int>>& info) {
    const harness::ScreenSize s = std::get<0>(info.param);
    return std::to_string(s.width) + "x" + std::to_string(s.height) + "_" + formName(std::get<1>(info.param)) + "First";
}

INSTANTIATE_TEST_SUITE_P(Screens, Level4Playthrough,
                         testing::Combine(testing::ValuesIn(kScreens), testing::Values(C, W)), playName);

// After the second clean load: no lock on the way to the panel, which comes 1.5 s later.
class Level4Ending : public testing::TestWithParam<harness::ScreenSize> {};

TEST_P(Level4Ending, ThePanelComesOneAndAHalfSecondsAfterTheSecondLoadWithNoLock) {
    Level4Player p(GetParam());
    Level_Screen_4* l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
    p.sortAll();
    p.washLoad(W);
    EXPECT_EQ(l->currentStep, Level_Screen_4::STEP_LOADS) << "one load is still dirty";
    EXPECT_EQ(l->finalStarFlow, nullptr);
    p.washLoad(C);
    ASSERT_EQ(l->currentStep, Level_Screen_4::STEP_COMPLETE);
    const Vec2 aboveTheScreen = l->designPoint({512, 1152});
    // Touches in the gap reach the level (each touch end writes its line) and take nothing.
    p.h.advance(0.9f);
    for (Vec2 at : {p.markerOf(C), p.markerOf(W), l->startSwitch->position(), l->powderBox[C]->position()}) {
        p.tap(at);
        EXPECT_EQ(l->selectedItem, 0);
        EXPECT_TRUE(p.h.logged(engine::format("x==>%f,y==>%f", l->touchLocation.x, l->touchLocation.y)))
            << "a touch in the gap reached the level";
    }
    p.h.advance(0.4f);   // about 1.43 s after the load went in
    EXPECT_EQ(l->finalStarFlow, nullptr);
    expectAt(l->levelCompletePanel, aboveTheScreen, "the panel before its routine");
    p.h.advance(0.1f);
    ASSERT_NE(l->finalStarFlow, nullptr) << "the routine runs 1.5 s after the second load";
    EXPECT_FALSE(l->settingsItem->isEnabled());
    p.h.advance(1.1f);
    expectPanelSlidIn(l);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level4Ending, testing::ValuesIn(kScreens), screenName);

}   // namespace
}   // namespace level4test
