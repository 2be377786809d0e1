// Leaving a level: home, restart and the device's back key.
#include <gtest/gtest.h>

#include "engine/menu/Menu.h"
#include "tests/levels/level1/Level1TestSupport.h"

namespace level1test {
namespace {

// Leaves a level by the home item, the restart item or the back key and checks the sounds, the
// host calls and the screen that follows. The ways to level selection run as one parameterized
// test, crossing the way out with the moment at which it is taken, during the intro or in step 0.
// Restart is tested apart because it leads to a new level instead, and other keys must lead
// nowhere.
enum class Moment { DuringIntro, InStepZero };

struct WayOut {
    const char* name;
    Moment when;
    bool backKey;   // else the home item
};

class LeaveForLevelSelection : public testing::TestWithParam<WayOut> {};

TEST_P(LeaveForLevelSelection, FadesToANewLevelSelectionWithAnAd) {
    const WayOut way = GetParam();
    Level1Player p;
    Level_Screen_1* l = p.enterLevel();
    ASSERT_NE(l, nullptr);
    if (way.when == Moment::InStepZero) p.finishIntro();
    // The home item is disabled while the column is folded, so it has to be unfolded first. The
    // back key works without that.
    if (!way.backKey) {
        p.tapItem(l->settingsItem);
        p.h.advance(0.5f);
    }
    // Cleared after the column has opened, so that the click of the settings item is not counted
    // among the sounds of leaving.
    p.h.audio().clearCalls();
    p.h.clearHostCalls();
    if (way.backKey)
        p.h.backKey();
    else
        p.tapItem(l->homeItem);
    // Asked before the fade is looked for: the ad call belongs to the press and does not wait for
    // the end of the transition.
    EXPECT_EQ(p.h.countHostCalls("showInterstitial"), 1) << "level selection is built at once";
    p.h.frames(1);
    auto* fade = shelltest::runningTransition(p.h);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->kind(), engine::SceneTransition::Kind::FadeThroughBlack);
    EXPECT_FLOAT_EQ(fade->duration(), 0.5f);
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr);
    const auto effects = p.h.audio().effectsPlayed();
    if (way.backKey) {
        EXPECT_TRUE(effects.empty()) << "the back key makes no sound";
    } else {
        EXPECT_EQ(effects, std::vector<std::string>{"Popup_Button.mp3"});
    }
    // The old level's intro timers ended with it: nothing fires on the new screen.
    p.h.advance(4.5f);
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveForLevelSelection,
                         testing::Values(WayOut{"HomeInIntro", Moment::DuringIntro, false},
                                         WayOut{"HomeInStepZero", Moment::InStepZero, false},
                                         WayOut{"BackKeyInIntro", Moment::DuringIntro, true},
                                         WayOut{"BackKeyInStepZero", Moment::InStepZero, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Restart, BuildsTheSameLevelAfreshWithItsPop) {
    Level1Player p;
    Level_Screen_1* l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
    // Binning a piece first gives the level some progress. The flag and scale checks at the end
    // would prove little on a level that nobody had touched.
    p.binPiece(1);
    p.tapItem(l->settingsItem);
    p.h.advance(0.5f);
    p.h.audio().clearCalls();
    p.tapItem(l->restartItem);
    EXPECT_EQ(p.h.audio().effectsPlayed(), std::vector<std::string>{"Popup_Button.mp3"});
    p.h.settle();
    Level_Screen_1* fresh = p.level();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, l);
    EXPECT_EQ(fresh->currentStep, STEP_INTRO);
    EXPECT_TRUE(fresh->settingsClosed);
    EXPECT_EQ(fresh->cleanedFlags[14], 0);
    EXPECT_EQ(fresh->rubbishPiece[0]->scaleX(), fresh->designScaleX);
}

TEST(OtherKeys, DoNothingInALevel) {
    Level1Player p;
    Level_Screen_1* l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
    for (int key : {4, 5, 7, 66}) p.h.keyUp(key);
    // Gives a screen change started by one of the keys time to show itself before the level is
    // declared unmoved.
    p.h.frames(2);
    EXPECT_FALSE(p.h.inTransition());
    EXPECT_EQ(p.level(), l);
}

}   // namespace
}   // namespace level1test
