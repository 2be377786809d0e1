// The level-complete routine, its disabled menu and the panel's two buttons.
#include <gtest/gtest.h>

#include "engine/menu/Menu.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/levels/level1/Level1TestSupport.h"

namespace level1test {
namespace {

// Plays level 1 to its end and checks what then stands on the screen and what still answers a
// touch. PanelIn has the level played to its last step before each test, once per screen size, and
// its tests then press the menu, replay, next or the back key. The PanelSliding tests play the
// same steps by hand instead, so that they can stop the clock while the panel is still moving. The
// last test looks at a level on which no cleaning has been done. After a press that builds another
// level, the new one has to be fetched through the player, because l still points to the old one.
class PanelIn : public testing::TestWithParam<harness::ScreenSize> {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so the tests can use l without
    // a null check of their own.
    void SetUp() override {
        l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
        p.playToPanel();
        ASSERT_EQ(l->currentStep, Level_Screen_1::STEP_COMPLETE);
    }
    Level1Player p{GetParam()};
    Level_Screen_1* l = nullptr;
};

TEST_P(PanelIn, TheRoutineStartsTheFinalStarsBehindThePanelAndSlidesItIn) {
    ASSERT_NE(l->finalStarFlow, nullptr);
    EXPECT_TRUE(madeFrom(l->finalStarFlow, "Unstop_BG_star_flow.plist"));
    EXPECT_EQ(l->finalStarFlow->z(), Z_STARS);
    EXPECT_NEAR(l->finalStarFlow->position().x, l->visibleSize.width / 2, 0.01f);
    EXPECT_NEAR(l->finalStarFlow->position().y, 384, 0.01f);
    // The stars take the vertical factor even in x, while the panel and buttons below take the
    // horizontal one. On the wide screen the two factors differ, so mixing them up shows.
    EXPECT_FLOAT_EQ(l->finalStarFlow->scaleX(), l->designScaleY);
    for (const engine::Sprite* s : {l->levelCompletePanel, l->replayButton, l->nextButton}) {
        EXPECT_EQ(s->z(), Z_END_PANEL);
        EXPECT_FLOAT_EQ(s->scaleX(), l->designScaleX);
    }
    EXPECT_LT(l->settingsMenu->z(), Z_STARS) << "level 1's menu lies under the stars and the panel";
}

TEST_P(PanelIn, TheMenuIsDeadButTheBackKeyLeads) {
    const int toggles = p.settingsToggleLines();
    p.tapItem(l->settingsItem);
    EXPECT_EQ(p.settingsToggleLines(), toggles);
    EXPECT_TRUE(l->settingsClosed);
    p.h.clearHostCalls();
    p.h.backKey();
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr);
    EXPECT_EQ(p.h.countHostCalls("showInterstitial"), 1);
}

TEST_P(PanelIn, ReplayPulsesAndBuildsTheLevelAfreshSilently) {
    // The pulse works on one uniform scale, the mean of both factors. With factors 1.3 and 1.0 the
    // mean is 1.15 and the peak 1.1 * 1.15 = 1.265, in x as well as in y.
    const float mean = (l->designScaleX + l->designScaleY) / 2;
    p.h.audio().clearCalls();
    p.h.clearHostCalls();
    p.down(l->replayButton->position());
    p.h.advance(0.2f);
    EXPECT_NEAR(l->replayButton->scaleX(), 1.1f * mean, 0.001f);
    EXPECT_NEAR(l->replayButton->scaleY(), 1.1f * mean, 0.001f);
    p.h.advance(0.2f);
    EXPECT_NEAR(l->replayButton->scaleX(), mean, 0.001f);
    p.h.settle();
    Level_Screen_1* fresh = p.level();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, l);
    EXPECT_EQ(fresh->currentStep, STEP_INTRO);
    EXPECT_TRUE(p.h.audio().effectsPlayed().empty());
    EXPECT_EQ(p.h.countHostCalls("showInterstitial"), 0) << "replay passes no level selection";
}

TEST_P(PanelIn, NextPulsesAndFadesToLevelSelection) {
    const float mean = (l->designScaleX + l->designScaleY) / 2;
    p.h.audio().clearCalls();
    p.down(l->nextButton->position());
    // Uniform, from the scale it was built with, also where that was wider in x.
    p.h.advance(0.2f);
    auto* fade = shelltest::runningTransition(p.h);
    ASSERT_NE(fade, nullptr) << "the pulse plays during the fade";
    EXPECT_EQ(fade->kind(), engine::SceneTransition::Kind::FadeThroughBlack);
    EXPECT_NEAR(l->nextButton->scaleX(), 1.1f * mean, 0.001f);
    EXPECT_NEAR(l->nextButton->scaleY(), 1.1f * mean, 0.001f);
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr);
    EXPECT_TRUE(p.h.audio().effectsPlayed().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelIn, testing::ValuesIn(kScreens), shelltest::screenName);

TEST(PanelSliding, AButtonCountsAsSoonAsItIsUnderTheFinger) {
    Level1Player p;
    Level_Screen_1* l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
    p.binAllRubbish();
    for (int step = 1; step <= 4; ++step) p.cleanStep(step);
    p.h.advance(1.5f);   // the routine has run; the panel is half-way in
    // The button rests at y 330, so anything above 330.5 proves that it is still sliding when the
    // tap comes.
    ASSERT_GT(l->nextButton->position().y, 330.5f);
    p.tap(l->nextButton->position());
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr);
}

TEST(PanelSliding, TheThreeSlideTogetherEasedPullingBackFirst) {
    Level1Player p;
    Level_Screen_1* l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
    p.binAllRubbish();
    for (int step = 1; step <= 4; ++step) p.cleanStep(step);
    p.h.advance(1.2f);   // the routine has run 0.2 s ago
    ASSERT_NE(l->finalStarFlow, nullptr);
    struct Slide {
        const engine::Sprite* sprite;
        float fromY, toY;
    };
    const Slide slides[] = {
        {l->levelCompletePanel, 1152, 384}, {l->replayButton, 1098, 330}, {l->nextButton, 1098, 330}};
    // The share of the way covered, negative while a sprite is above its start. A panel at y 1200
    // gives (1200 - 1152) / (384 - 1152) = -0.0625, which passes the limit of -0.05.
    const float done = (slides[0].sprite->position().y - slides[0].fromY) / (slides[0].toY - slides[0].fromY);
    EXPECT_LT(done, -0.05f) << "an eased back-in-out slide first pulls back up";
    for (const Slide& s : slides)
        EXPECT_NEAR((s.sprite->position().y - s.fromY) / (s.toY - s.fromY), done, 0.001f)
            << "the three moves start together";
    // The slide runs downwards, so an overshoot shows as a y below the resting 384.
    p.h.advance(0.7f);
    EXPECT_LT(l->levelCompletePanel->position().y, 384.0f) << "and overshoots before it settles";
    p.h.advance(0.2f);
    EXPECT_EQ(l->levelCompletePanel->position(), l->designPoint({512, 384}));
}

TEST(PanelBeforeTheEnd, StaysAboveTheScreenOutOfReach) {
    Level1Player p;
    Level_Screen_1* l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
    EXPECT_GT(l->levelCompletePanel->bounds().minY(), 768.0f);
    EXPECT_GT(l->replayButton->bounds().minY(), 768.0f);
    EXPECT_GT(l->nextButton->bounds().minY(), 768.0f);
}

}   // namespace
}   // namespace level1test
