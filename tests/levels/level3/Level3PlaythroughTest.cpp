// A whole game of level 3, from the title to the level-complete panel's next button.
#include <gtest/gtest.h>

#include "tests/levels/level3/Level3TestSupport.h"

namespace level3test {
namespace {

class Level3Playthrough : public testing::TestWithParam<harness::ScreenSize> {};

TEST_P(Level3Playthrough, DigSowCoverAndWaterFromTheBuildToTheNextButton) {
    Level3Player p(GetParam());
    Level_Screen_3* l = p.enterLevel();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->currentStep, STEP_INTRO);
    p.finishIntro();
    expectAt(l->digShovel, l->designPoint({512, 550}), "the dig shovel in its slot");

    // Each step's three pits, each chain waited out; the step moves on with the third.
    const int steps[] = {L3::STEP_DIG, L3::STEP_SOW, L3::STEP_COVER};
    for (int step : steps) {
        SCOPED_TRACE("step " + std::to_string(step));
        for (int pit = 1; pit <= L3::PIT_COUNT; ++pit) {
            const int code = step == L3::STEP_SOW ? L3::TOOL_ROSE_PACKET + pit - 1
                : step == L3::STEP_DIG            ? L3::TOOL_DIG_SHOVEL
                                                  : L3::TOOL_COVER_SHOVEL;
            p.workPit(code, pit);
            EXPECT_EQ(l->currentStep, pit < 3 ? step : step + 1) << "after pit " << pit;
        }
        p.waitForTools();
    }
    for (int k = 0; k < L3::PIT_COUNT; ++k) {
        EXPECT_EQ(l->pitDug[k], 1);
        EXPECT_EQ(l->pitSown[k], 1);
        EXPECT_EQ(l->pitCovered[k], 1);
        EXPECT_EQ(l->pitImage[k]->fileName(), "pit1_04.png") << "pit " << k + 1 << " covered";
        EXPECT_FALSE(l->pitSeed[k]->isVisible()) << "pit " << k + 1 << "'s seed under the earth";
    }
    for (const engine::Sprite* gone :
         {l->digShovel, l->seedPacketRose, l->seedPacketFlower, l->seedPacketTomato, l->coverShovel})
        expectAt(gone, l->designPoint({-524, 550}), "a tool that has left");
    expectAt(l->wateringCan, l->designPoint({512, 550}), "the can in its slot");

    // Watering: each plant grows on its 255th event; the third ends the level.
    p.pick(L3::TOOL_WATERING_CAN);
    for (int pit = 1; pit <= L3::PIT_COUNT; ++pit) {
        p.water(pit, kWateringToGrow);
        EXPECT_EQ(p.grownFlagOf(pit), 1) << "plant " << pit;
        EXPECT_EQ(l->currentStep, pit < 3 ? L3::STEP_WATER : L3::STEP_COMPLETE) << "after plant " << pit;
    }
    p.up({512, 384});
    EXPECT_EQ(p.sparkles().size(), 3u);

    // The can leaves, then the panel comes in: 2.0 s after the last plant, a 1.0 s slide.
    p.h.advance(3.1f);
    expectAt(l->wateringCan, l->designPoint({-524, 550}), "the can gone");
    ASSERT_NE(l->finalStarFlow, nullptr);
    expectPanelSlidIn(l);

    p.h.clearHostCalls();
    p.tap(l->nextButton->position());
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr) << "next leads to level selection";
    EXPECT_EQ(p.h.countHostCalls("showInterstitial"), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level3Playthrough, testing::ValuesIn(kScreens), shelltest::screenName);

}   // namespace
}   // namespace level3test
