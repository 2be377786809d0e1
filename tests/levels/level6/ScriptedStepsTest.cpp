// Steps 0 to 2: the hand beside the chain, the garage, the oil and the tyres, the locks their
// chains hold, and the tool reveals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "shell/Level_Screen.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/levels/level6/Level6TestSupport.h"

namespace level6test {
namespace {

// Starts each test at the end of the intro with step 0 waiting and the audio log empty, so that
// the sounds found later come from the steps the test plays.
class ScriptedSteps : public testing::TestWithParam<harness::ScreenSize> {
protected:
    void SetUp() override {
        l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
        p.h.audio().clearCalls();
    }
    // The expected point is in design units and is scaled for each axis, so the same numbers hold
    // on the different screens.
    void expectAt(const engine::Node* n, Vec2 design, const char* what) const {
        EXPECT_NEAR(n->position().x, design.x * l->designScaleX, 0.01f) << what;
        EXPECT_NEAR(n->position().y, design.y * l->designScaleY, 0.01f) << what;
    }
    // A running count; the tests compare two readings of it to tell whether a touch got through to
    // the level.
    int touchEndLines() const { return leveltest::touchEndLines(p.h); }
    // The screen pixel row of a fraction of the visible height, counted from the bottom.
    float pixelRowAt(float fraction) const {
        // Rows count from the top, so the fraction is taken off the full height: 0.4 on a screen
        // 1000 pixels high gives row 600.
        const float height = static_cast<float>(p.h.screenSize().height);
        return height - fraction * height;
    }
    Level6Player p{GetParam()};
    Level_Screen_6* l = nullptr;
};

TEST_P(ScriptedSteps, TheHandNudgesBesideTheChainFromTheIntrosEnd) {
    expectAt(l->handHint, {280, 600}, "at the intro's end");
    p.h.frames(30);
    expectAt(l->handHint, {285, 600}, "half way out");
    p.h.frames(30);
    expectAt(l->handHint, {290, 600}, "10 units to the right after 1.0 s");
    p.h.frames(60);
    expectAt(l->handHint, {280, 600}, "back after another 1.0 s");
    p.h.frames(60);
    expectAt(l->handHint, {290, 600}, "and again, until the chain is tapped");
    p.h.advance(6.0f);
    expectAt(l->handHint, {290, 600}, "still nudging after five rounds");
    p.h.frames(30);
    expectAt(l->handHint, {285, 600}, "on its way back");
}

// Follows the whole garage chain from the touch to the arrival of the oil tools. The first part
// shows that near misses start nothing; the second reads the places at 1.0 s, 1.5 s and just after
// 2.0 s, where the chain resumes.
TEST_P(ScriptedSteps, TheGarageReactsOnlyToItsHotspotAndAtOnce) {
    const engine::Rect hotspot = l->garageHotspot->bounds();
    // On the chain just beside the hotspot, on the chain above it, on the door and on the car's place.
    for (Vec2 miss :
         {Vec2{hotspot.maxX() + 1, l->garageHotspot->position().y},
          Vec2{l->garageHotspot->position().x, hotspot.maxY() + 1}, l->garageDoor->position(), p.at({551, 345})}) {
        // The first two points lie one unit past the right and the top edge of the hotspot, so a
        // hotspot that is slightly too large would be noticed.
        p.tap(miss);
        EXPECT_EQ(l->doorChain->runningActionCount(), 0u) << miss.x << "," << miss.y;
    }
    EXPECT_GT(l->handHint->runningActionCount(), 0u) << "the hand still nudges";
    EXPECT_TRUE(l->settingsItem->isEnabled());

    // On the hotspot's corner, edges included; on the touch itself, not its release.
    p.down({hotspot.minX(), hotspot.minY()});
    EXPECT_FALSE(l->settingsItem->isEnabled()) << "the lock with the menu items is taken";
    expectAt(l->handHint, PARKED_POSITION, "the hand is parked");
    EXPECT_EQ(l->handHint->runningActionCount(), 0u);
    EXPECT_EQ(l->currentStep, 0) << "the step stays until the resume";
    p.h.advance(1.0f);
    // The chain and the door have finished by 1.0 s, and the car starts only then; its start at
    // -473 is one design width of 1024 left of its place at 551.
    expectAt(l->doorChain, {215, 600}, "the chain pulled down 164");
    expectAt(l->garageDoor, {80, 929}, "the door up 500");
    expectAt(l->carBody, {-473, 345}, "the car still waits");
    p.h.advance(0.5f);
    // Within a frame of half way (1024 units a second).
    EXPECT_NEAR(l->carBody->position().x, 39 * l->designScaleX, 18 * l->designScaleX) << "half way in";
    // A full turn in the same second is 6 degrees a frame, which is why 6.1 is allowed.
    EXPECT_NEAR(l->leftWheel->rotation(), 180, 6.1f) << "the wheels turn while they move";
    p.h.advance(0.5f);
    // One frame beyond the 2.0 s, so that the movements have ended and the resume has run before
    // the exact places are read.
    p.h.frames(1);
    expectAt(l->carBody, {551, 345}, "the car");
    expectAt(l->carDust, {522, 359}, "its dust");
    expectAt(l->leftWheel, {351, 243}, "left wheel");
    expectAt(l->rightWheel, {747, 243}, "right wheel");
    EXPECT_NEAR(l->leftWheel->rotation(), 360, 0.01f);
    EXPECT_NEAR(l->rightWheel->rotation(), 360, 0.01f);
    EXPECT_EQ(l->currentStep, 1);
    EXPECT_EQ(p.stepStarsCount(), 1);
    EXPECT_EQ(p.h.audio().effectsPlayed(), std::vector<std::string>{"Complete.mp3"});
    EXPECT_TRUE(l->settingsItem->isEnabled());
    EXPECT_FALSE(l->homeItem->isEnabled()) << "folded items stay disabled";

    // The oil tools come 1.0 s later, sliding for 1.0 s, the nozzle pulsing as it comes.
    p.h.advance(0.5f);
    // The nozzle waits one design width to the right of its home: 385 + 1024 = 1409.
    expectAt(l->oilNozzle, {1409, -100}, "not yet");
    p.h.advance(1.0f);
    // About 1.5 s after the resume the slide is half done, so the machine must have left its
    // waiting place at 512 + 1024 = 1536.
    EXPECT_LT(l->oilMachine->position().x, 1536 * l->designScaleX) << "sliding";
    EXPECT_GT(l->oilNozzle->scaleX(), l->designScaleX) << "pulsing while it slides";
    p.h.advance(0.6f);
    expectAt(l->oilMachine, {512, 130}, "the machine home");
    expectAt(l->oilNozzle, {385, -100}, "the nozzle home");
    EXPECT_GT(l->oilNozzle->runningActionCount(), 0u);
    p.up({hotspot.minX(), hotspot.minY()});
}

// Each of the three chains holds the whole menu and the back key to the frame of its resume (2.0,
// 4.5 and 5.5 s from the touch that starts it): the settings item, a touch and the back key a few
// frames before are ignored, and the level hears no touch; a few frames after, all are taken.
TEST_P(ScriptedSteps, TheGarageOilAndTyreChainsLockTheMenuAndTheBackKey) {
    const struct {
        const char* chain;
        int frames;   // from the touch that starts it to its resume
    } chains[] = {{"garage", 120}, {"oil", 270}, {"tyre", 330}};
    for (const auto& c : chains) {
        SCOPED_TRACE(c.chain);
        const std::string chain = c.chain;
        const int endLines = touchEndLines();
        if (chain == "garage") p.down(l->garageHotspot->position());
        if (chain == "oil") p.plugInNozzle();
        if (chain == "tyre") p.pumpOnto(0);
        // A finger lifted during a chain sends no touch ended to the level until the lock lifts.
        p.up(p.at({512, 384}));
        for (const engine::PictureItem* item : {l->settingsItem, l->homeItem, l->musicItem, l->restartItem})
            EXPECT_FALSE(item->isEnabled());
        p.h.frames(c.frames - 7);
        p.tap(p.itemPoint(l->settingsItem));   // two frames each
        EXPECT_TRUE(l->settingsClosed) << "the settings item 7 frames before the resume";
        p.tap(p.at({700, 700}));
        p.h.backKey();
        p.h.settle();
        ASSERT_EQ(p.level(), l) << "the back key 3 frames before";
        EXPECT_EQ(touchEndLines(), endLines) << "no touch reaches the level";
        p.h.frames(5);
        EXPECT_TRUE(l->settingsItem->isEnabled()) << "lifted by the resume";
        EXPECT_FALSE(l->restartItem->isEnabled());
        EXPECT_EQ(touchEndLines(), endLines + 1) << "the lifted finger's end comes after the lock";
        p.tap(p.at({700, 700}));
        EXPECT_EQ(touchEndLines(), endLines + 2) << "a touch 3 frames after the resume reaches the level";
        if (chain == "tyre") break;
        p.h.advance(2.1f);
    }
    p.h.backKey();
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr) << "the back key 5 frames after the last resume";
}

TEST_P(ScriptedSteps, TheNozzleLetGoShortOfTheInletIsBackAtOnce) {
    p.openGarage();
    p.down(p.onScreenPointOf(l->oilNozzle));
    EXPECT_EQ(l->selectedItem, 1);
    expectAt(l->hintRing[0], {282, 313}, "the ring beside the inlet");
    EXPECT_EQ(l->oilNozzle->runningActionCount(), 0u) << "its pulse stops";
    EXPECT_EQ(l->nozzleCopy->z(), Z_HINT);
    expectAt(l->nozzleCopy, PARKED_POSITION, "the copy waits until the first move");
    EXPECT_TRUE(l->oilNozzle->isVisible());

    const Vec2 shortOf = p.at({150, 120});
    p.move(shortOf);
    EXPECT_NEAR(l->nozzleCopy->position().y, shortOf.y - 280 * l->designScaleY, 0.01f)
        << "the copy 280 below the finger";
    EXPECT_NEAR(l->nozzleTip->position().x, shortOf.x + 100 * l->designScaleX, 0.01f);
    EXPECT_NEAR(l->nozzleTip->position().y, shortOf.y + 100 * l->designScaleY, 0.01f);
    EXPECT_FALSE(l->oilNozzle->isVisible());
    EXPECT_FALSE(l->nozzleTip->bounds().intersects(l->oilInletMarker->bounds()));
    EXPECT_TRUE(l->settingsItem->isEnabled()) << "no chain yet";

    p.up(shortOf);
    EXPECT_TRUE(l->oilNozzle->isVisible());
    expectAt(l->oilNozzle, {385, -100}, "the nozzle at its home");
    expectAt(l->nozzleCopy, TOOL_PARKED_POSITION, "the copy");
    expectAt(l->nozzleTip, PARKED_POSITION, "the tip");
    expectAt(l->hintRing[0], PARKED_POSITION, "the ring");
    EXPECT_EQ(l->selectedItem, 0);
    EXPECT_EQ(l->oilNozzle->runningActionCount(), 0u) << "its pulse does not start again";

    p.down(p.onScreenPointOf(l->oilNozzle));
    EXPECT_EQ(l->selectedItem, 1) << "it can be grabbed again at once";

    // The tip is the nozzle's working end: the carried picture over the inlet does nothing, and
    // neither does the tip 3 units short of the inlet's box; 3 units into it, the oil starts.
    const engine::Rect inlet = l->oilInletMarker->bounds();
    p.move(p.fingerFor({0, -280}, l->oilInletMarker->position()));
    EXPECT_TRUE(l->nozzleCopy->bounds().intersects(inlet));
    EXPECT_TRUE(l->settingsItem->isEnabled()) << "the carried picture over the inlet";
    const engine::Size tip = l->nozzleTip->bounds().size;
    p.move(p.fingerFor({100, 100}, leveltest::besideBox(inlet, tip, leveltest::Side::Right, 3)));
    EXPECT_TRUE(l->settingsItem->isEnabled()) << "the tip 3 units short of the inlet";
    p.move(p.fingerFor({100, 100}, leveltest::besideBox(inlet, tip, leveltest::Side::Right, -3)));
    EXPECT_FALSE(l->settingsItem->isEnabled()) << "the tip 3 units into the inlet";
}

// Times count from the moment the tip meets the inlet. The fill grows for 1.0 s, then runs through
// its five frames with the oil flowing, and the level resumes at 4.5 s. After that the fill
// shrinks for 1.0 s while the change of tools waits for its own 1.0 s.
TEST_P(ScriptedSteps, TheOilFillsThroughItsFramesAndTheOilToolsLeaveTogether) {
    p.openGarage();
    p.plugInNozzle();
    EXPECT_FALSE(l->settingsItem->isEnabled());
    expectAt(l->hintRing[0], PARKED_POSITION, "the ring, once the tip meets the inlet");
    p.h.advance(0.5f);
    // An absolute scale, growing out of the lower-left corner.
    EXPECT_NEAR(l->oilFill->scaleX(), 0.5f, 0.02f);
    EXPECT_NEAR(l->oilFill->scaleY(), 0.5f, 0.02f);
    // Bounds that begin at the sprite's position mean that it is anchored at its lower-left
    // corner, so it grows up and to the right.
    EXPECT_EQ(l->oilFill->bounds().minX(), l->oilFill->position().x);
    EXPECT_EQ(l->oilFill->bounds().minY(), l->oilFill->position().y);
    EXPECT_FALSE(l->oilFlow->isVisible());

    const struct {
        // The samples are 0.6 s apart. The first five each find a new frame, and the sixth,
        // shortly before the resume, still finds the last one.
        float at;   // seconds since the tip met the inlet
        const char* frame;
    } frames[] = {{1.3f, "car_1_oil_01.png"}, {1.9f, "car_1_oil_02.png"}, {2.5f, "car_1_oil_03.png"},
                  {3.1f, "car_1_oil_04.png"}, {3.7f, "car_1_oil_05.png"}, {4.3f, "car_1_oil_05.png"}};
    float now = 0.5f;
    for (const auto& f : frames) {
        // The table holds absolute times while advance() takes a difference, so the first pass
        // moves on by 1.3 - 0.5 = 0.8 s.
        p.h.advance(f.at - now);
        now = f.at;
        EXPECT_EQ(l->oilFill->fileName(), f.frame) << f.at << " s";
        // Full size is 1.0 here and not designScaleX, since this scale is not adapted to the
        // screen.
        EXPECT_FLOAT_EQ(l->oilFill->scaleX(), 1.0f);
        EXPECT_TRUE(l->oilFlow->isVisible());
        expectAt(l->oilFlow, {341, 448}, "the oil flow");
        expectAt(l->nozzleCopy, {230, 70}, "the nozzle plugged in");
        EXPECT_EQ(l->currentStep, 1);
    }

    p.h.advance(0.3f);   // 4.6 s: the resume
    EXPECT_TRUE(l->settingsItem->isEnabled());
    EXPECT_EQ(p.stepStarsCount(), 2);
    // Two sounds, because the garage was opened after SetUp() had cleared the log, so its sound is
    // counted along with that of the oil.
    EXPECT_EQ(p.h.audio().effectsPlayed(), std::vector<std::string>(2, "Complete.mp3"));
    EXPECT_EQ(l->currentStep, 2);
    EXPECT_EQ(l->selectedItem, 0);
    EXPECT_FALSE(l->oilFlow->isVisible());
    expectAt(l->oilFlow, PARKED_POSITION, "the flow");
    expectAt(l->nozzleCopy, PARKED_POSITION, "the copy, never shown again");
    EXPECT_TRUE(l->oilNozzle->isVisible());
    EXPECT_LT(l->oilFill->scaleX(), 1.0f) << "shrinking";
    p.h.advance(1.0f);
    EXPECT_EQ(l->oilFill->scaleX(), 0.0f);

    p.h.advance(1.1f);   // the pump's reveal: 1.0 s after the resume, 1.0 s long
    // Both oil tools move left by the same 1024: the machine from 512 to -512, the nozzle from 385
    // to -639.
    expectAt(l->oilMachine, {-512, 130}, "the machine out");
    expectAt(l->oilNozzle, {-639, -100}, "the nozzle out with it");
    expectAt(l->airPump, {512, 120}, "the pump home");
    EXPECT_GT(l->airPump->runningActionCount(), 0u) << "the pump pulses";
    p.up(p.at({512, 384}));
}

TEST_P(ScriptedSteps, ThePumpFollowsOnlyUpToFourTenthsOfTheHeightInclusive) {
    p.openGarage();
    p.fillOil();
    p.down(l->airPump->position());
    EXPECT_FLOAT_EQ(l->airPump->scaleX(), l->designScaleX) << "scaled back at the grab";
    EXPECT_EQ(l->airPump->z(), Z_HINT);
    expectAt(l->hintRing[0], {380.218506f, 230.258484f}, "ring beside the left valve");
    expectAt(l->hintRing[1], {775.567993f, 230.256485f}, "ring beside the right valve");

    const float x = p.h.sceneToScreen(p.at({600, 0})).x;
    const float line = pixelRowAt(0.4f);
    p.h.touchMove(x, line);
    ASSERT_FLOAT_EQ(l->touchLocation.y, 307.2f);
    const Vec2 onTheLine = l->touchLocation;
    EXPECT_EQ(l->airPump->position(), onTheLine) << "a move on the line is accepted";
    EXPECT_EQ(l->pumpTip->position(), (Vec2{onTheLine.x - 220 * l->designScaleX, onTheLine.y}));
    p.h.touchMove(x + 40, line - 1);
    EXPECT_GT(l->touchLocation.y, 307.2f);
    EXPECT_EQ(l->airPump->position(), onTheLine) << "frozen above the line";
    EXPECT_EQ(l->pumpTip->position(), (Vec2{onTheLine.x - 220 * l->designScaleX, onTheLine.y}));
    p.move(p.at({700, 150}));
    EXPECT_NEAR(l->touchLocation.y, 150, 0.01f);
    EXPECT_EQ(l->airPump->position(), l->touchLocation) << "following again below it";
    p.up(p.at({700, 150}));
    // It rides home in 0.2 s, eased: it pulls back first and overshoots at the end.
    const Vec2 home = p.at({512, 120}), from = l->airPump->position();
    const auto fromHome = [&] {
        return std::hypot(l->airPump->position().x - home.x, l->airPump->position().y - home.y);
    };
    const float start = std::hypot(from.x - home.x, from.y - home.y);
    p.h.frames(3);
    EXPECT_GT(fromHome(), start) << "pulling back first";
    p.h.frames(6);
    EXPECT_LT(fromHome(), start) << "riding home";
    EXPECT_GT(fromHome(), 1.0f) << "not yet home after 0.15 s";
    p.h.frames(6);
    expectAt(l->airPump, {512, 120}, "back home after the release");
    expectAt(l->pumpTip, PARKED_POSITION, "the tip");
    expectAt(l->hintRing[0], PARKED_POSITION, "ring 1");
    expectAt(l->hintRing[1], PARKED_POSITION, "ring 2");
    EXPECT_EQ(l->airPump->runningActionCount(), 0u) << "no pulse after a release";

    // Let go, the pump is held no more: a finger that never touched it does not move it.
    p.down(p.at({150, 280}));
    ASSERT_FALSE(l->airPump->bounds().contains(l->touchLocation));
    p.move(p.at({200, 250}));
    expectAt(l->airPump, {512, 120}, "not moved by another finger");
    EXPECT_EQ(l->selectedItem, 0);
    p.up(p.at({200, 250}));
}

// Each tool and the chain's hotspot answer only in their own step. A finished tool still stands on
// the screen for a second before it slides out, and the hotspot stays on the chain for good:
// touched and dragged in a later step, neither picks anything up, places a ring or starts a chain.
// A tool that waits to be grabbed still pulses seconds after it came.
TEST_P(ScriptedSteps, EachToolAndTheChainAnswerOnlyInTheirOwnStep) {
    const auto expectNothingAnswers = [&](Vec2 at, const char* what) {
        SCOPED_TRACE(what);
        const int stars = p.stepStarsCount();
        const bool menu = l->settingsItem->isEnabled();
        const Vec2 rings[2] = {l->hintRing[0]->position(), l->hintRing[1]->position()};
        p.down(at);
        p.move({at.x + 30, at.y + 30});
        EXPECT_EQ(l->selectedItem, 0);
        EXPECT_EQ(l->settingsItem->isEnabled(), menu) << "no chain started";
        EXPECT_EQ(l->hintRing[0]->position(), rings[0]);
        EXPECT_EQ(l->hintRing[1]->position(), rings[1]);
        p.up({at.x + 30, at.y + 30});
        EXPECT_EQ(p.stepStarsCount(), stars);
    };
    const auto expectPulsing = [&](const engine::Sprite* tool, const char* what) {
        float low = tool->scaleX(), high = low;
        for (int i = 0; i < 30; ++i) {
            p.h.frames(1);
            low = std::min(low, tool->scaleX());
            high = std::max(high, tool->scaleX());
        }
        EXPECT_GT(high - low, 0.04f * l->designScaleX) << what << " still pulses";
    };
    const Vec2 hotspot = l->garageHotspot->position();

    p.tap(hotspot);
    p.h.advance(2.1f);
    ASSERT_EQ(l->currentStep, 1);
    expectNothingAnswers(hotspot, "the chain before the oil tools come");
    p.h.advance(2.0f);
    expectNothingAnswers(hotspot, "the chain in the oil step");
    p.h.advance(3.0f);
    expectPulsing(l->oilNozzle, "the nozzle, 4 s after it came,");

    p.plugInNozzle();
    p.h.advance(4.6f);
    p.up(p.at({512, 384}));
    ASSERT_EQ(l->currentStep, 2);
    expectNothingAnswers(p.onScreenPointOf(l->oilNozzle), "the nozzle before the pump comes");
    p.h.advance(2.0f);
    expectNothingAnswers(hotspot, "the chain in the tyre step");
    p.h.advance(3.0f);
    expectPulsing(l->airPump, "the pump, 4 s after it came,");

    p.inflate(0);
    p.inflate(1);
    ASSERT_EQ(l->currentStep, 3);
    expectNothingAnswers(p.onScreenPointOf(l->airPump), "the pump before the brush comes");
    p.h.advance(1.9f);
    for (int step = 3; step <= 6; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        engine::Sprite* tool = l->*rubToolOf(step).tool;
        p.h.advance(3.0f);
        expectPulsing(tool, "the step's tool, 4 s after it came,");
        expectNothingAnswers(hotspot, "the chain");
        p.up(p.grabAndRub(step, kRubsToFinish));
        p.h.advance(0.5f);
        expectNothingAnswers(p.onScreenPointOf(tool), "the finished tool before the next one comes");
        p.h.advance(1.6f);
    }
    ASSERT_EQ(l->currentStep, Level_Screen_6::STEP_COMPLETE);
    expectNothingAnswers(hotspot, "the chain after the wax");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScriptedSteps, kScreens, shelltest::screenName);

// The two tyres in either order, at each screen.
class Tyres : public testing::TestWithParam<std::tuple<harness::ScreenSize, int>> {
protected:
    // The garage and the oil are played first, so two stars are already counted when a test
    // begins. The log is cleared after them, which is why the first tyre brings the stars to three
    // but leaves a single sound.
    void SetUp() override {
        l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
        p.openGarage();
        p.fillOil();
        p.h.audio().clearCalls();
    }
    void expectAt(const engine::Node* n, Vec2 design, const char* what) const {
        EXPECT_NEAR(n->position().x, design.x * l->designScaleX, 0.01f) << what;
        EXPECT_NEAR(n->position().y, design.y * l->designScaleY, 0.01f) << what;
    }
    Level6Player p{std::get<0>(GetParam())};
    Level_Screen_6* l = nullptr;
};

TEST_P(Tyres, EachInflatesOnceWhicheverComesFirst) {
    const int first = std::get<1>(GetParam()), second = 1 - first;
    engine::Sprite* wheels[2] = {l->leftWheel, l->rightWheel};
    const Vec2 beside[2] = {{537, 228}, {922, 228}};

    // The pump's tip is its working end: the pump's body over the valve does nothing, and neither
    // does the tip 3 units short of the valve's box; 3 units into it, the tyre's chain starts.
    const engine::Sprite* valve = first == 0 ? l->leftValveMarker : l->rightValveMarker;
    p.down(p.onScreenPointOf(l->airPump));
    p.move(valve->position());
    EXPECT_TRUE(l->airPump->bounds().intersects(valve->bounds()));
    EXPECT_TRUE(l->settingsItem->isEnabled()) << "the pump's body over the valve";
    const engine::Size tip = l->pumpTip->bounds().size;
    const leveltest::Side side = first == 0 ? leveltest::Side::Above : leveltest::Side::Below;
    p.move(p.fingerFor({-220, 0}, leveltest::besideBox(valve->bounds(), tip, side, 3)));
    EXPECT_TRUE(l->settingsItem->isEnabled()) << "the tip 3 units short of the valve";
    EXPECT_EQ(l->valveDone[first], 0);
    p.move(p.fingerFor({-220, 0}, leveltest::besideBox(valve->bounds(), tip, side, -3)));
    EXPECT_FALSE(l->hintRing[first]->isVisible()) << "the done valve's ring is hidden";
    EXPECT_TRUE(l->hintRing[second]->isVisible());
    expectAt(l->hintRing[0], PARKED_POSITION, "ring 1");
    expectAt(l->hintRing[1], PARKED_POSITION, "ring 2");
    EXPECT_EQ(l->valveDone[first], 1);
    EXPECT_EQ(l->valveDone[second], 0);
    EXPECT_EQ(l->inflatingWheel, first + 1);
    EXPECT_FALSE(l->settingsItem->isEnabled());
    expectAt(l->airPump, beside[first], "the pump beside the tyre");

    // The pump pumps in 0.1 s frames for ever; 1.0 s in, the tyre fills in 0.8 s frames.
    const struct {
        float at;
        const char* pump;
        const char* tyre;
    } times[] = {{0.05f, "air_01.png", "car_1_wheel_01.png"}, {0.25f, "air_03.png", "car_1_wheel_01.png"},
                 {0.45f, "air_05.png", "car_1_wheel_01.png"}, {0.55f, "air_01.png", "car_1_wheel_01.png"},
                 {1.45f, "air_05.png", "car_1_wheel_01.png"}, {2.25f, "air_03.png", "car_1_wheel_02.png"},
                 {3.05f, "air_01.png", "car_1_wheel_03.png"}, {3.85f, "air_04.png", "car_1_wheel_04.png"},
                 {4.65f, "air_02.png", "car_1_wheel_05.png"}, {5.35f, "air_04.png", "car_1_wheel_05.png"}};
    float now = 0;
    for (const auto& t : times) {
        p.h.advance(t.at - now);
        now = t.at;
        EXPECT_EQ(l->airPump->fileName(), t.pump) << t.at << " s";
        EXPECT_EQ(wheels[first]->fileName(), t.tyre) << t.at << " s";
        EXPECT_EQ(wheels[second]->fileName(), "car_1_wheel_01.png") << t.at << " s";
    }
    p.h.advance(0.2f);   // 5.6 s: the resume
    EXPECT_TRUE(l->settingsItem->isEnabled());
    EXPECT_EQ(l->airPump->fileName(), "air_01.png");
    EXPECT_EQ(p.stepStarsCount(), 3);
    EXPECT_EQ(p.h.audio().effectsPlayed(), std::vector<std::string>{"Complete.mp3"});
    EXPECT_EQ(l->currentStep, 2) << "one tyre is still flat";
    EXPECT_EQ(l->selectedItem, 0);
    expectAt(l->pumpTip, PARKED_POSITION, "the tip");
    p.h.advance(0.2f);
    expectAt(l->airPump, {512, 120}, "the pump home");
    p.up(p.at({512, 384}));
    EXPECT_EQ(l->selectedItem, 0);

    // The second grab shows only the other valve's ring, and the done valve no longer reacts.
    p.down(l->airPump->position());
    EXPECT_FALSE(l->hintRing[first]->isVisible());
    EXPECT_TRUE(l->hintRing[second]->isVisible());
    expectAt(l->hintRing[second], second == 0 ? Vec2{380.218506f, 230.258484f} : Vec2{775.567993f, 230.256485f},
             "the other valve's ring");
    p.move(p.fingerFor({-220, 0}, (first == 0 ? l->leftValveMarker : l->rightValveMarker)->position()));
    EXPECT_TRUE(l->settingsItem->isEnabled()) << "no chain for a valve already done";
    EXPECT_EQ(l->inflatingWheel, first + 1);
    p.up(p.at({512, 100}));
    p.h.advance(0.3f);

    p.inflate(second);
    EXPECT_EQ(l->currentStep, 3);
    EXPECT_EQ(l->valveDone[0] + l->valveDone[1], 2);
    EXPECT_EQ(l->inflatingWheel, second + 1);
    EXPECT_EQ(p.stepStarsCount(), 4);
    p.h.advance(1.9f);   // the brush 1.0 s after the resume, sliding for 1.0 s
    expectAt(l->airPump, {-512, 120}, "the pump out");
    expectAt(l->shampooBrush, {512, 100}, "the brush home");
    for (const engine::Sprite* wheel : wheels) EXPECT_EQ(wheel->fileName(), "car_1_wheel_05.png");
}

// Each screen size runs with the left tyre first and with the right one first; the order is
// written into the test name to keep the names unique.
INSTANTIATE_TEST_SUITE_P(Order, Tyres, testing::Combine(kScreens, testing::Values(0, 1)), [](const auto& info) {
    const harness::ScreenSize size = std::get<0>(info.param);
    return std::to_string(size.width) + "x" + std::to_string(size.height) +
        (std::get<1>(info.param) == 0 ? "_LeftFirst" : "_RightFirst");
});

}   // namespace
}   // namespace level6test
