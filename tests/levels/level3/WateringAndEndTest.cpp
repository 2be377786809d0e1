// Watering: the three growth stages and their pictures, one sparkle per plant, the water under
// the spout; then the end: the lock while the can leaves, the panel routine and the panel's taps.
#include <gtest/gtest.h>

#include "shell/GameGlobals.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/levels/level3/Level3TestSupport.h"

namespace level3test {
namespace {

// The flags come in a fixed order (settings, home, music, restart), so one comparison with a
// four-element vector covers the whole menu and a failure prints which item differs.
std::vector<bool> enabledItems(const Level_Screen_3* l) {
    return {l->settingsItem->isEnabled(), l->homeItem->isEnabled(), l->musicItem->isEnabled(),
            l->restartItem->isEnabled()};
}

class Watering : public GardenTest {
protected:
    void SetUp() override {
        GardenTest::SetUp();
        // A failed ASSERT in GardenTest::SetUp leaves only that function, so without this check
        // toStep would go on with a fixture that was never finished.
        if (HasFatalFailure()) return;
        toStep(L3::STEP_WATER);
    }
};

// Each plant, watered event by event: hidden until its meter reaches 170, then its three
// pictures, each entered on the event that reaches its threshold; the sparkle comes at 0.
TEST_P(Watering, EachPlantGrowsThroughItsStagesAtTheThresholdsWithOneSparkle) {
    const char* names[] = {"rose", "flower", "tomato"};
    struct Check {
        int events;   // in all, for this plant
        int opacity;
        int stage;   // 0: hidden
    };
    // Each event takes one from a meter that starts at 255, so opacity is 255 - events. The rows
    // come in pairs around each threshold: 84 events leave 171 and the plant hidden, 85 leave 170
    // and show picture 1. The last row goes 45 events past the end: the meter must stay at 0 and
    // the picture at 3.
    const Check checks[] = {{1, 254, 0},  {84, 171, 0}, {85, 170, 1}, {169, 86, 1},
                            {170, 85, 2}, {254, 1, 2},  {255, 0, 3},  {300, 0, 3}};
    p.pick(L3::TOOL_WATERING_CAN);
    for (int pit = 1; pit <= 3; ++pit) {
        SCOPED_TRACE(names[pit - 1]);
        int done = 0;
        for (const Check& check : checks) {
            // The table counts events in all, while water() adds to what went before, so only the
            // difference is sent: 1, then 83, then 1, then 84. done starts again at 0 for each
            // plant.
            p.water(pit, check.events - done);
            done = check.events;
            SCOPED_TRACE(std::to_string(done) + " events");
            EXPECT_EQ(p.meterOf(pit)->opacity(), check.opacity);
            EXPECT_EQ(p.plantOf(pit)->isVisible(), check.stage > 0);
            if (check.stage > 0) {
                EXPECT_EQ(p.plantOf(pit)->fileName(),
                          std::string(names[pit - 1]) + "_" + std::to_string(check.stage) + ".png");
            }
            EXPECT_EQ(p.grownFlagOf(pit), check.stage == 3 ? 1 : 0);
            // Sparkles of plants grown earlier still count. For plant 2 the list holds 2 - 1 + 0 =
            // 1 until its meter reaches 0, then 2, and the row with 300 events must still find 2.
            EXPECT_EQ(p.sparkles().size(), static_cast<std::size_t>(pit - 1 + (check.stage == 3 ? 1 : 0)))
                << "one sparkle per grown plant, and no second one";
            // Only the plants still to come are checked for a full meter; the earlier ones are
            // already at 0.
            for (int other = pit + 1; other <= 3; ++other) EXPECT_EQ(p.meterOf(other)->opacity(), 255);
        }
        const engine::ParticleSystem* sparkle = p.sparkles().back();
        EXPECT_TRUE(madeFrom(sparkle, "part_star_flow.plist"));
        EXPECT_EQ(sparkle->position(), p.meterOf(pit)->position()) << "at the plant's place";
        EXPECT_EQ(sparkle->scaleX(), 1.0f) << "a sparkle gets no scale";
        EXPECT_EQ(l->currentStep, pit < 3 ? L3::STEP_WATER : L3::STEP_COMPLETE);
    }
}

// The can waters with its tip, read from the running nodes: a tip whose box grazes a plant's
// meter by two units waters it one step, one three units short waters nothing (from the left
// and from below, where the can's own picture would already reach the meter).
TEST_P(Watering, EachPlantIsWateredByATipGrazingItsMeterAndNotByOneJustShort) {
    using leveltest::besideBox;
    using leveltest::Side;
    p.pick(L3::TOOL_WATERING_CAN);
    ASSERT_EQ(l->selectedItem, L3::TOOL_WATERING_CAN);
    const engine::Size tip = l->toolMarker[L3::TOOL_WATERING_CAN - 1]->bounds().size;
    for (int pit = 1; pit <= 3; ++pit) {
        for (const Side side : {Side::Left, Side::Below}) {
            SCOPED_TRACE("plant " + std::to_string(pit) + ", side " + std::to_string(static_cast<int>(side)));
            const engine::Sprite* meter = p.meterOf(pit);
            // Read afresh for each side, because the graze from the other side has already taken
            // one: plant 1 goes from 255 to 254 on the left, then from 254 to 253 from below.
            const int before = meter->opacity();
            // The tip does not lie under the finger, so fingerFor works back from where the tip
            // should be to where the finger must go. The miss comes before the graze; both start
            // from the same reading, so the single step down can only come from the second move.
            p.move(p.fingerFor(L3::TOOL_WATERING_CAN, besideBox(meter->bounds(), tip, side, 3)));
            EXPECT_EQ(meter->opacity(), before) << "three units short";
            p.move(p.fingerFor(L3::TOOL_WATERING_CAN, besideBox(meter->bounds(), tip, side, -2)));
            EXPECT_EQ(meter->opacity(), before - 1) << "grazing by two units";
        }
    }
    p.up(at({700, 120}));
}

TEST_P(Watering, OnlyMovesWaterAndTheWaterShowsUnderTheSpoutUntilTheRelease) {
    p.pick(L3::TOOL_WATERING_CAN);
    p.h.advance(1.0f);   // holding still over nothing waters nothing
    const Vec2 overRose = p.fingerFor(L3::TOOL_WATERING_CAN, p.meterOf(1)->position());
    // One move event, hence one step from 255 to 254. The second that follows runs many frames
    // with the finger still, and the meter must not go on falling.
    p.move(overRose);
    p.h.advance(1.0f);   // nor does holding still over a plant
    EXPECT_EQ(p.meterOf(1)->opacity(), 254);
    expectNear(l->wateringCan->position(), overRose + at({-30, -70}), "the can at finger + (-30, -70)");
    expectNear(l->waterParticle->position(), overRose + at({-100, -100}), "the water under the spout");
    EXPECT_TRUE(l->waterParticle->isVisible());

    const Vec2 overNothing = at({700, 700});
    p.move(overNothing);
    EXPECT_TRUE(l->waterParticle->isVisible()) << "also over no plant";
    expectNear(l->waterParticle->position(), overNothing + at({-100, -100}), "it follows the spout");
    for (int pit = 1; pit <= 3; ++pit) EXPECT_EQ(p.meterOf(pit)->opacity(), pit == 1 ? 254 : 255);

    p.up(overNothing);
    EXPECT_FALSE(l->waterParticle->isVisible());
    expectNear(l->waterParticle->position(), at(PARKED_POSITION), "parked on release");
    expectNear(l->toolMarker[5]->position(), at(PARKED_POSITION), "the tip parked");
    // Slightly more than the 0.2 s of the glide, so that a frame's rounding does not leave the can
    // just short of its slot.
    p.h.advance(0.22f);
    expectNear(l->wateringCan->position(), at({512, 550}), "the can home in 0.2 s");
}

TEST_P(Watering, TheThirdPlantLocksTheLevelWhileTheCanLeavesThenThePanelComes) {
    p.pick(L3::TOOL_WATERING_CAN);
    p.water(1, kWateringToGrow);
    p.water(2, kWateringToGrow);
    // Plant 3 stops one event short, so that the single event below is the one that ends the step
    // and the clock can start right behind it.
    p.water(3, kWateringToGrow - 1);
    EXPECT_EQ(l->currentStep, L3::STEP_WATER) << "two grown plants change nothing";
    p.water(3, 1);
    // The times given to c.to() count from here: 0.25, 1.0, 1.55, 2.05 and 3.05 are points on one
    // line, not waits to be added up.
    Clock c(p.h);
    EXPECT_EQ(l->currentStep, L3::STEP_COMPLETE);
    // The finger is still down at this point. The can is taken from it by the finishing event
    // itself, and the release sent below finds nothing selected.
    EXPECT_EQ(l->selectedItem, 0);
    EXPECT_FALSE(l->waterParticle->isVisible());
    expectNear(l->toolMarker[5]->position(), at(PARKED_POSITION), "the tip parked");
    p.up(p.fingerFor(L3::TOOL_WATERING_CAN, p.meterOf(3)->position()));

    c.to(0.25f);
    expectNear(l->wateringCan->position(), at({512, 550}), "back at its slot in 0.2 s");
    EXPECT_FALSE(levelHearsATap());
    p.h.backKey();
    p.h.frames(1);
    // An ASSERT, since a transition begun here would take the level away while the rest of the
    // test still reads it through l.
    ASSERT_FALSE(p.h.inTransition()) << "the back key is held";
    // The menu works during the lock: the column opens.
    p.tapItem(l->settingsItem);
    EXPECT_FALSE(l->settingsClosed);

    c.to(1.0f);
    // Half-way through, only the direction is checked. The whole slide runs from x 512 to x -524
    // in design units, and its end is checked at 1.55 s.
    EXPECT_LT(l->wateringCan->position().x, at({512, 0}).x) << "sliding out while the lock holds";
    c.to(1.55f);
    expectNear(l->wateringCan->position(), at({-524, 550}), "gone to the left");
    // Checked shortly before the routine and again shortly after it at 2.05 s, so the two readings
    // bracket the moment the menu goes dead and the lock lifts.
    EXPECT_EQ(enabledItems(l), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(l->finalStarFlow, nullptr);
    EXPECT_FALSE(levelHearsATap());

    // 2.0 s: the routine disables the menu for good, lifts the lock and slides the panel in.
    c.to(2.05f);
    EXPECT_EQ(enabledItems(l), (std::vector<bool>{false, false, false, false}));
    ASSERT_NE(l->finalStarFlow, nullptr);
    EXPECT_TRUE(madeFrom(l->finalStarFlow, "Unstop_BG_star_flow.plist"));
    EXPECT_FALSE(l->settingsClosed) << "the open column stays open until a touch reaches the layer";
    // levelHearsATap() sends a real touch, and that touch is what closes the column. The check for
    // the open column therefore has to stand before this call and the one for the closed column
    // after it.
    EXPECT_TRUE(levelHearsATap());
    EXPECT_TRUE(l->settingsClosed);
    c.to(3.05f);
    expectNear(l->levelCompletePanel->position(), at({512, 384}), "panel in");
    expectNear(l->nextButton->position(), at({612, 330}), "next in");
    EXPECT_GT(l->settingsMenu->z(), l->levelCompletePanel->z()) << "level 3's menu lies over the panel";
}

class PanelIn : public Watering {
protected:
    void SetUp() override {
        Watering::SetUp();
        if (HasFatalFailure()) return;
        p.playToLastPlant();
        // The panel has arrived 3.05 s after the last plant, as the lock test shows, so after 3.1
        // s its buttons can be pressed where they rest.
        p.h.advance(3.1f);
        ASSERT_EQ(l->currentStep, L3::STEP_COMPLETE);
    }
};

TEST_P(PanelIn, ReplayPulsesAndBuildsTheGardenAfresh) {
    // The pulse is measured against the mean of the two design scales: with scales of 2 and 1.5
    // the button would peak at 1.1 * 1.75 = 1.925.
    const float mean = (l->designScaleX + l->designScaleY) / 2;
    p.h.audio().clearCalls();
    // The press alone starts the replay; no release is sent.
    p.down(l->replayButton->position());
    p.h.advance(0.2f);
    EXPECT_NEAR(l->replayButton->scaleX(), 1.1f * mean, 0.001f);
    p.h.settle();
    p.h.advance(0.5f);
    Level_Screen_3* fresh = p.level();
    ASSERT_NE(fresh, nullptr);
    // l still names the screen that was left, so from here on only its address is compared, and
    // the state is read through fresh.
    EXPECT_NE(fresh, l);
    EXPECT_EQ(fresh->currentStep, STEP_INTRO);
    EXPECT_EQ(fresh->pitDug[0], 0);
    EXPECT_TRUE(p.h.audio().effectsPlayed().empty()) << "the panel's buttons are silent";
}

TEST_P(PanelIn, TheBackKeyLeadsToLevelSelectionAndTheMenuIsDead) {
    // Counted before the tap, so that an unchanged number afterwards shows the disabled item did
    // not toggle the column.
    const int toggles = p.settingsToggleLines();
    p.tapItem(l->settingsItem);
    EXPECT_EQ(p.settingsToggleLines(), toggles);
    p.h.backKey();
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, Watering, testing::ValuesIn(kScreens), shelltest::screenName);
// Deriving from Watering brings its fixture but not its tests or its list of screens, so this
// suite needs its own instantiation to run.
INSTANTIATE_TEST_SUITE_P(Screens, PanelIn, testing::ValuesIn(kScreens), shelltest::screenName);

}   // namespace
}   // namespace level3test
