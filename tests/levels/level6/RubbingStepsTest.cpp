// Steps 3 to 6: each tool rubbed over the car, its layers moving both ways by one a move event,
// the step ending at the release after its 255th event; the pipe's line; the end of the level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "tests/levels/LevelTestSupport.h"
#include "tests/levels/level6/Level6TestSupport.h"

namespace level6test {
namespace {

using SpriteField = engine::Sprite* Level_Screen_6::*;

// A layer of a step with the opacity it starts from and the way it moves.
struct LayerCase {
    const char* name;
    // A member pointer rather than a sprite, because this table is built once while the sprites
    // belong to whichever level object a test is playing.
    SpriteField layer;
    int from;
    // Change of opacity for one counted move event. With +1 or -1, 255 events take a layer across
    // the whole range between 0 and 255.
    int delta;
};

// What the test expects of one step, with its points in design units. `ring` is where ring 1
// stands after the grab, and `nextHome` is read only when `next` is set.
struct StepCase {
    int step;
    std::vector<LayerCase> layers;   // the first is the target
    Vec2 ring;
    SpriteField next;   // the tool that comes next (null after the wax)
    Vec2 toolHome;
    Vec2 nextHome;
};

// Finds the row by its place in the table, so the rows must stay in step order and `step` must be
// 3 to 6: step 5 reads cases[2]. The table is static, which keeps the returned reference valid
// after the call.
const StepCase& caseOf(int step) {
    static const std::vector<StepCase> cases = {
        {3,
         {{"shampoo", &Level_Screen_6::shampooLayer, 0, +1}},
         {967.252808f, 355.047913f},
         &Level_Screen_6::cleanWiper,
         {512, 100},
         {512, 85}},
        {4,
         {{"wiped", &Level_Screen_6::wipedLayer, 0, +1},
          {"shampoo", &Level_Screen_6::shampooLayer, 255, -1},
          {"dust", &Level_Screen_6::carDust, 255, -1}},
         {860.427856f, 131.415451f},
         &Level_Screen_6::waterPipe,
         {512, 85},
         {800, -200}},
        {5,
         {{"bubbles", &Level_Screen_6::bubbleLayer, 0, +1}, {"wiped", &Level_Screen_6::wipedLayer, 255, -1}},
         {860.427856f, 131.415451f},
         &Level_Screen_6::carWax,
         {800, -200},
         {512, 100}},
        {6, {{"bubbles", &Level_Screen_6::bubbleLayer, 255, -1}}, {860.427856f, 131.415451f}, nullptr, {512, 100}, {}},
    };
    return cases[step - 3];
}

// Plays the level up to the start of `step` (3 to 6), with the step's tool at home.
Level_Screen_6* reachStep(Level6Player& p, int step) {
    // A null return means that the level did not start, and the callers stop on it with ASSERT_NE.
    // A wrong step number at the end is only reported, and the test goes on.
    Level_Screen_6* l = p.enterAndStart();
    if (!l) return nullptr;
    p.openGarage();
    p.fillOil();
    p.inflateBoth();
    // Step 5 needs steps 3 and 4 played first; for step 3 the loop does nothing.
    for (int s = 3; s < step; ++s) p.rubStep(s);
    EXPECT_EQ(l->currentStep, step);
    return l;
}

// Takes the expected point in design units and scales each axis by the level's own factor, so that
// one set of numbers serves the different screen sizes. The tolerance of 0.01 absorbs float
// rounding.
void expectAt(const Level_Screen_6* l, const engine::Node* n, Vec2 design, const char* what) {
    EXPECT_NEAR(n->position().x, design.x * l->designScaleX, 0.01f) << what;
    EXPECT_NEAR(n->position().y, design.y * l->designScaleY, 0.01f) << what;
}

// One case is a pair of screen size and step. The member initializers read GetParam(), which
// GoogleTest sets before it constructs the fixture.
class EachRubStep : public testing::TestWithParam<std::tuple<harness::ScreenSize, int>> {
protected:
    void SetUp() override {
        l = reachStep(p, step);
        ASSERT_NE(l, nullptr);
        // The steps played on the way here may have left sounds in the log; without this the test
        // could not expect exactly one "Complete.mp3".
        p.h.audio().clearCalls();
    }
    // Checks the step's layers against a straight line. At step 4 after 254 events the wiped layer
    // must be at 0 + 254 = 254, the shampoo and the dust at 255 - 254 = 1.
    void expectLayersAfter(int events, const char* when) const {
        for (const LayerCase& c : caseOf(step).layers)
            EXPECT_EQ((l->*c.layer)->opacity(), c.from + c.delta * events) << c.name << " " << when;
    }
    const int step = std::get<1>(GetParam());
    Level6Player p{std::get<0>(GetParam())};
    Level_Screen_6* l = nullptr;
};

// Stops one event short of the end, sends the last event by itself, rubs on and then lets go.
// Finishing the rubbing and leaving the step are separate: the 255th event sets rubDone and brings
// the star and the sound, while currentStep changes at the release.
TEST_P(EachRubStep, EndsOnIts255thEventAndMovesOnOnlyAtTheRelease) {
    const StepCase& c = caseOf(step);
    const RubTool& t = rubToolOf(step);
    engine::Sprite* tool = l->*t.tool;
    const int stars = p.stepStarsCount();
    expectLayersAfter(0, "at the step's start");

    // The returned finger point is used again below, so the further moves count as events although
    // the finger stays in place.
    const Vec2 finger = p.grabAndRub(step, kRubsToFinish - 1);
    EXPECT_EQ(l->selectedItem, step);
    EXPECT_EQ(tool->z(), Z_HINT);
    EXPECT_TRUE(l->hintRing[0]->isVisible());
    expectAt(l, l->hintRing[0], c.ring, "ring 1 at the grab");
    expectAt(l, l->handHint, PARKED_POSITION, "the hand");
    EXPECT_EQ(tool->runningActionCount(), 0u) << "the grab stops the pulse";
    EXPECT_EQ(tool->position(), l->fingerPlus(t.toolOffset));
    EXPECT_EQ((l->*t.worker)->position(), l->fingerPlus(t.workerOffset));
    expectLayersAfter(kRubsToFinish - 1, "after 254 events");
    // rubDone has its slots counted from step 3, so step 3 uses index 0 and step 6 index 3.
    EXPECT_EQ(l->rubDone[step - 3], 0);
    EXPECT_EQ(p.stepStarsCount(), stars);

    p.move(finger);
    expectLayersAfter(kRubsToFinish, "after 255 events");
    EXPECT_EQ(l->rubDone[step - 3], 1);
    EXPECT_EQ(p.stepStarsCount(), stars + 1);
    EXPECT_EQ(p.h.audio().effectsPlayed(), std::vector<std::string>{"Complete.mp3"});

    // Rubbing on keeps the end values and brings no second burst; holding on does not advance.
    for (int i = 0; i < 30; ++i) p.move(finger);
    expectLayersAfter(kRubsToFinish, "rubbed on");
    EXPECT_EQ(p.stepStarsCount(), stars + 1);
    // Two seconds is longer than the 1.0 s pause before a next tool, so a step that advanced by
    // time alone would show up here.
    p.h.advance(2.0f);
    EXPECT_EQ(l->currentStep, step);
    if (c.next) {
        EXPECT_EQ((l->*c.next)->runningActionCount(), 0u) << "the next tool still waits";
    }

    p.up(finger);
    // The wax goes from step 6 straight to 8; the other tools go on to the next number.
    EXPECT_EQ(l->currentStep, step < 6 ? step + 1 : 8);
    EXPECT_EQ(l->selectedItem, 0);
    EXPECT_EQ(l->rubDone[step - 3], 0);
    // Where tool and worker are the same sprite, it slides home instead of being parked, so the
    // check applies to a separate tip only.
    if (t.worker != t.tool) expectAt(l, l->*t.worker, PARKED_POSITION, "the tip");
    p.h.advance(0.25f);
    expectAt(l, tool, c.toolHome, "the tool home after the release");

    // 1.0 s after the release the next tool comes and this one leaves; after the wax, the panel.
    p.h.advance(0.7f);
    // This is 0.25 + 0.7 = 0.95 s after the release, just inside the pause.
    if (c.next) {
        EXPECT_EQ((l->*c.next)->runningActionCount(), 0u) << "not before 1.0 s";
    }
    EXPECT_EQ(l->finalStarFlow, nullptr);
    // Brings the time to 2.15 s after the release, enough for the 1.0 s pause and the slides that
    // follow it.
    p.h.advance(1.2f);
    if (c.next) {
        expectAt(l, l->*c.next, c.nextHome, "the next tool home");
        // A tool leaves to the left by one design width of 1024, so the pipe ends at 800 - 1024 =
        // -224.
        expectAt(l, tool, {c.toolHome.x - 1024, c.toolHome.y}, "this tool out");
        EXPECT_GT((l->*c.next)->runningActionCount(), 0u) << "the next tool pulses";
    } else {
        EXPECT_NE(l->finalStarFlow, nullptr);
        expectAt(l, tool, {-512, 100}, "the wax out");
        expectAt(l, l->nextButton, {612, 330}, "the panel in");
    }
    expectAt(l, l->hintRing[0], c.ring, "ring 1 stays at its last point");
}

// The box that rubs is the step's own, read from the running nodes at the edge of the target: the
// tip (in step 3 the brush itself) 3 units short of the target's left edge rubs nothing, though
// the wiper's and the wax's bodies then lie over it; 3 units into it, one event counts. Let go,
// the tool rides home in 0.2 s, eased: it pulls back first and overshoots at the end.
TEST_P(EachRubStep, OnlyItsWorkingBoxRubsFromTheTargetsEdgeAndTheToolRidesHome) {
    const RubTool& t = rubToolOf(step);
    const engine::Sprite* tool = l->*t.tool;
    const engine::Sprite* worker = l->*t.worker;
    const engine::Rect target = (l->*t.target)->bounds();
    const engine::Size box = worker->bounds().size;
    p.down(p.onScreenPointOf(tool));
    p.move(p.fingerFor(t.workerOffset, leveltest::besideBox(target, box, leveltest::Side::Left, 3)));
    if (step == Level_Screen_6::STEP_WIPE || step == Level_Screen_6::STEP_WAX) {
        EXPECT_TRUE(tool->bounds().intersects(target)) << "the tool's body lies over its target";
    }
    expectLayersAfter(0, "with the working box 3 units short");
    const Vec2 grazing = p.fingerFor(t.workerOffset, leveltest::besideBox(target, box, leveltest::Side::Left, -3));
    p.move(grazing);
    expectLayersAfter(1, "with the working box 3 units into the target");

    p.up(grazing);
    const Vec2 home = p.at(caseOf(step).toolHome), from = tool->position();
    const auto fromHome = [&] { return std::hypot(tool->position().x - home.x, tool->position().y - home.y); };
    const float start = std::hypot(from.x - home.x, from.y - home.y);
    p.h.frames(3);
    EXPECT_GT(fromHome(), start) << "pulling back first";
    p.h.frames(6);
    EXPECT_LT(fromHome(), start) << "riding home";
    EXPECT_GT(fromHome(), 1.0f) << "not yet home after 0.15 s";
    p.h.frames(6);
    expectAt(l, tool, caseOf(step).toolHome, "home 0.25 s after the release");
    EXPECT_EQ(l->currentStep, step) << "the step goes on";
}

INSTANTIATE_TEST_SUITE_P(Steps, EachRubStep, testing::Combine(kScreens, testing::Values(3, 4, 5, 6)),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, so both the size and the step go in.
                             const harness::ScreenSize size = std::get<0>(info.param);
                             return std::to_string(size.width) + "x" + std::to_string(size.height) + "_Step" +
                                 std::to_string(std::get<1>(info.param));
                         });

class RubbingSteps : public testing::TestWithParam<harness::ScreenSize> {
protected:
    Level6Player p{GetParam()};
};

TEST_P(RubbingSteps, LettingGoEarlyKeepsTheOpacitiesAndTheNextGrabRubsOn) {
    Level_Screen_6* l = reachStep(p, 4);
    ASSERT_NE(l, nullptr);
    p.up(p.grabAndRub(4, 100));
    EXPECT_EQ(l->currentStep, 4);
    EXPECT_EQ(l->wipedLayer->opacity(), 100);
    EXPECT_EQ(l->shampooLayer->opacity(), 155);
    EXPECT_EQ(l->carDust->opacity(), 155);
    p.h.advance(0.25f);
    expectAt(l, l->cleanWiper, {512, 85}, "the wiper home");
    EXPECT_EQ(l->cleanWiper->runningActionCount(), 0u) << "no pulse after a release";
    // Let go, the wiper is held no more: a finger that never touched it, drawn over the car,
    // neither moves it nor rubs.
    p.down(p.at({700, 650}));
    ASSERT_FALSE(l->cleanWiper->bounds().contains(l->touchLocation));
    for (int i = 0; i < 5; ++i) p.move(p.fingerFor(rubToolOf(4).workerOffset, l->wipedLayer->position()));
    expectAt(l, l->cleanWiper, {512, 85}, "not moved by another finger");
    EXPECT_EQ(l->wipedLayer->opacity(), 100);
    p.up(p.at({700, 650}));

    const Vec2 finger = p.grabAndRub(4, 154);
    EXPECT_EQ(l->rubDone[1], 0);
    p.move(finger);
    EXPECT_EQ(l->rubDone[1], 1) << "finished on the 255th event in all";
    EXPECT_EQ(l->wipedLayer->opacity(), 255);
    EXPECT_EQ(l->shampooLayer->opacity(), 0) << "the wipe takes the foam and the dust away together";
    EXPECT_EQ(l->carDust->opacity(), 0);
    p.up(finger);
    EXPECT_EQ(l->currentStep, 5);
}

// Fifty events away from the car leave the opacity at 0, and one long jump onto the layer raises
// it by 1.
TEST_P(RubbingSteps, OnlyMovesOverTheTargetCount) {
    Level_Screen_6* l = reachStep(p, 3);
    ASSERT_NE(l, nullptr);
    p.down(p.onScreenPointOf(l->shampooBrush));
    const Vec2 away = p.at({120, 660});
    for (int i = 0; i < 50; ++i) p.move(away);
    // Makes sure the chosen point really is off the target; if the two overlapped, the opacity
    // check below would prove nothing.
    EXPECT_FALSE(l->shampooBrush->bounds().intersects(l->shampooLayer->bounds()));
    EXPECT_EQ(l->shampooLayer->opacity(), 0);
    p.move(l->shampooLayer->position());
    EXPECT_EQ(l->shampooLayer->opacity(), 1) << "events count, not distance";
}

// The limit is 0.7 of the scene's height of 768, which is 537.6, and the line itself is still
// allowed. Above it touchLocation goes on following the finger, while the pipe, its tip, the jet
// and the opacity keep their last values.
TEST_P(RubbingSteps, ThePipeFollowsOnlyUpToSevenTenthsOfTheHeightAndSpraysMeanwhile) {
    Level_Screen_6* l = reachStep(p, 5);
    ASSERT_NE(l, nullptr);
    const Vec2 finger = p.grabAndRub(5, 1);
    EXPECT_FLOAT_EQ(l->waterPipe->scaleX(), l->designScaleX) << "scaled back at the grab";
    EXPECT_FLOAT_EQ(l->waterPipe->scaleY(), l->designScaleY);
    EXPECT_EQ(l->bubbleLayer->opacity(), 1);
    EXPECT_TRUE(l->waterJet->isVisible());
    EXPECT_EQ(l->waterJet->position(), l->fingerPlus({-190, 175}));

    // Above the line nothing changes, not even the rubbing under the tip that stayed.
    const float height = static_cast<float>(p.h.screenSize().height);
    // Touch rows count from the top and scene heights from the bottom, hence the subtraction: on a
    // screen 1000 pixels high the line is row 300.
    const float lineRow = height - 0.7f * height;
    const Vec2 pipe = l->waterPipe->position(), tip = l->waterTip->position(), jet = l->waterJet->position();
    // One row less is one pixel higher, the smallest step beyond the line.
    p.h.touchMove(p.h.sceneToScreen(finger).x, lineRow - 1);
    EXPECT_GT(l->touchLocation.y, 537.6f);
    EXPECT_EQ(l->waterPipe->position(), pipe);
    EXPECT_EQ(l->waterTip->position(), tip);
    EXPECT_EQ(l->waterJet->position(), jet);
    EXPECT_TRUE(l->waterJet->isVisible()) << "the jet is still shown";
    EXPECT_EQ(l->bubbleLayer->opacity(), 1);

    // On the line the move is accepted.
    p.h.touchMove(p.h.sceneToScreen(finger).x, lineRow);
    // Asserted, because with a touch slightly off the line the checks below would no longer test
    // its inclusive edge.
    ASSERT_FLOAT_EQ(l->touchLocation.y, 537.6f);
    EXPECT_EQ(l->waterPipe->position(), l->fingerPlus({230, -200}));
    EXPECT_EQ(l->waterTip->position(), l->fingerPlus({-200, 180}));
    EXPECT_EQ(l->waterJet->position(), l->fingerPlus({-190, 175}));

    p.up(finger);
    EXPECT_FALSE(l->waterJet->isVisible());
    expectAt(l, l->waterJet, PARKED_POSITION, "the jet");
    expectAt(l, l->waterTip, PARKED_POSITION, "the tip");
}

// The step number has already moved on during the pause, but neither the old tool nor the place
// where the new one will rest may start a grab.
TEST_P(RubbingSteps, NoToolAnswersInTheSecondBetweenAStepAndTheNextTool) {
    Level_Screen_6* l = reachStep(p, 3);
    ASSERT_NE(l, nullptr);
    p.up(p.grabAndRub(3, kRubsToFinish));
    p.h.advance(0.5f);
    p.tap(l->shampooBrush->position());
    p.tap(p.at({512, 85}));
    EXPECT_EQ(l->selectedItem, 0) << "the finished brush and the wiper's empty home";
    EXPECT_EQ(l->shampooBrush->z(), Z_HINT) << "the brush stays raised";

    // The wiper can be grabbed as soon as it is on the screen; the grab stops its slide.
    p.h.advance(1.1f);
    // At 1.6 s after the release the wiper is on its way in. If nothing were running on it,
    // standing still after the grab would show nothing.
    ASSERT_GT(l->cleanWiper->runningActionCount(), 0u);
    const Vec2 where = p.onScreenPointOf(l->cleanWiper);
    p.down(where);
    EXPECT_EQ(l->selectedItem, 4);
    const Vec2 stoppedAt = l->cleanWiper->position();
    p.h.advance(0.5f);
    EXPECT_EQ(l->cleanWiper->position(), stoppedAt);
    p.up(where);
}

TEST_P(RubbingSteps, AfterTheWaxOnlyThePanelAnswersAndReplayBuildsTheLevelAfresh) {
    Level_Screen_6* l = reachStep(p, 6);
    ASSERT_NE(l, nullptr);
    p.rubStep(6);
    // The bubbles are the last layer to go: the shampoo and the dust reached 0 in step 4, and the
    // wiped layer in step 5.
    for (const engine::Sprite* layer : {l->carDust, l->wipedLayer, l->shampooLayer, l->bubbleLayer})
        EXPECT_EQ(layer->opacity(), 0) << "after the wax the car shows no layer";
    p.tap(p.at({512, 100}));
    EXPECT_EQ(l->selectedItem, 0);
    p.tap(l->replayButton->position());
    p.h.settle();
    Level_Screen_6* fresh = p.level();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, l);
    EXPECT_EQ(fresh->currentStep, STEP_INTRO);
    EXPECT_EQ(fresh->shampooLayer->opacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, RubbingSteps, kScreens, shelltest::screenName);

}   // namespace
}   // namespace level6test
