// Steps 1 to 4: picking a tool, rubbing its targets, the crack's pictures, and the step members.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/scene/Sprite.h"
#include "tests/levels/level1/Level1TestSupport.h"

namespace level1test {
namespace {

// Shared start for the tests that run on the default screen: the level is entered, all rubbish is
// binned and step 1 is open. The tests then drive the level through the player and read its nodes
// directly.
class CleaningSteps : public testing::Test {
protected:
    void SetUp() override {
        // The pointer stays null until this call. A fatal failure in SetUp makes GoogleTest skip
        // the test body, so the null check also protects the uses of the level in the tests.
        l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
        p.binAllRubbish();
        ASSERT_EQ(l->currentStep, 1);
    }
    // Plays the steps before `step`.
    void reachStep(int step) {
        // Counting starts at step 1 whatever the level's current step is, so call this once per
        // test, straight after SetUp. For example, reachStep(4) cleans steps 1, 2 and 3, and
        // reachStep(1) cleans nothing.
        for (int s = 1; s < step; ++s) p.cleanStep(s);
        // A failed ASSERT here leaves this helper but not the test that called it, which runs on
        // in the wrong step.
        ASSERT_EQ(l->currentStep, step);
    }
    StepTarget target(int step, int flag) const {
        // Flags are looked up within one step, and the tests use 0, 1 and 4 in step 2 and 8 to 12
        // in step 4. The same flag asked of another step is not found.
        for (const StepTarget& t : p.targetsOf(step))
            if (t.flag == flag) return t;
        // An unknown flag gives an empty StepTarget and no test failure, so the caller must pass a
        // flag that belongs to the step.
        return {};
    }
    // A finger point at which the working box covers `t` and nothing else of the step.
    Vec2 onlyOver(int step, const StepTarget& t) const { return p.fingerFor(step, t.sprite->position()); }
    // The comparison has no tolerance. Two parking spots are in use: tools go to
    // TOOL_PARKED_POSITION, while rings, tips and the hand go to PARKED_POSITION, so the caller
    // has to pass the right one.
    void expectParkedAt(const engine::Node* n, Vec2 design, const char* what) const {
        EXPECT_EQ(n->position(), l->designPoint(design)) << what;
    }
    Level1Player p;
    Level_Screen_1* l = nullptr;
};

// Shows that rubbing is kept across a release. The first touch gives 1 + (kRubsToFinish - 2)
// events, one short of the end, and the second touch needs a single event to finish the step.
TEST_F(CleaningSteps, ATargetLeftAtOpacityOneFinishesOnTheNextTouchsFirstOverlap) {
    // Worked out once and used for both touches, so the second pick meets the dust from the same
    // point.
    const Vec2 finger = p.fingerFor(1, l->windowDust->position());
    p.pressThumb(1);
    EXPECT_EQ(l->hintRing[0]->position(), l->designPoint({422.148804f, 513.787048f}));
    EXPECT_EQ(l->brushThumb->runningActionCount(), 0u) << "the pick stops the thumbnail's pulse";
    expectParkedAt(l->handHint, PARKED_POSITION, "the hand at the pick");
    EXPECT_EQ(l->brushTool->z(), Z_HINT);
    p.rubAt(finger, 1);
    // The brush's ring goes away while the dust is still being rubbed, unlike the mop's single
    // ring, which stays until the release.
    expectParkedAt(l->hintRing[0], PARKED_POSITION, "ring 1 at the first overlap");
    EXPECT_FALSE(l->toolPanel->isVisible()) << "the panel hides from the first move";
    // One event was already spent above, so this brings the total to kRubsToFinish - 1 and leaves
    // the opacity at 1.
    p.rubAt(finger, kRubsToFinish - 2);
    p.up(finger);
    EXPECT_EQ(l->windowDust->opacity(), 1);
    EXPECT_TRUE(l->toolPanel->isVisible());
    EXPECT_TRUE(l->brushThumb->isVisible());
    expectParkedAt(l->brushTool, TOOL_PARKED_POSITION, "the brush at the release");

    // Counted just before the finishing event, so the later check measures one new sparkle
    // whatever number exists already.
    const int sparkles = p.sparkleCount();
    p.pressThumb(1);
    EXPECT_EQ(l->hintRing[0]->position(), l->designPoint({422.148804f, 513.787048f})) << "the ring is back at the pick";
    expectParkedAt(l->handHint, PARKED_POSITION, "the hand stays away after the first pick");
    // This one event has to do all that is checked below: fade the dust out, open step 2, drop the
    // tool, park it and offer the next one, all with the finger still down.
    p.rubAt(finger, 1);
    EXPECT_EQ(l->windowDust->opacity(), 0);
    EXPECT_EQ(l->currentStep, 2);
    EXPECT_EQ(l->selectedItem, 0);
    EXPECT_EQ(p.sparkleCount(), sparkles + 1);
    expectParkedAt(l->brushTool, TOOL_PARKED_POSITION, "the brush after its step");
    expectParkedAt(l->colourTool, PARKED_POSITION, "no block of step 2 ran in the event that ended step 1");
    EXPECT_TRUE(l->toolPanel->isVisible());
    // Only y is checked, because the hand is moving sideways at this moment.
    EXPECT_NEAR(l->handHint->position().y, 410, 0.01f) << "the hand nudges beside the colour tool";
    EXPECT_GT(l->colourThumb->runningActionCount(), 0u);

    // The rest of that touch matches no block.
    p.rubAt(finger, 3);
    // The release must not bring out the colour tool either: step 2 is open, but no thumbnail has
    // been pressed in it.
    p.up(finger);
    expectParkedAt(l->colourTool, PARKED_POSITION, "after the release");
}

// The event count is a running total since the crack was first touched, not the length of a stage.
struct CrackStageCase {
    int events;
    const char* picture;
};

// The crack is made of two nodes: crackCounter loses one opacity per event and acts as the hit
// area, while wallCrack shows the picture. The pictures therefore change at counter opacities 200,
// 150, 100 and 50.
TEST_F(CleaningSteps, TheCrackChangesPictureAt55_105_155_205AndVanishesAt255) {
    reachStep(2);
    const StepTarget crack = target(2, 4);
    const Vec2 finger = onlyOver(2, crack);
    // Guards the counts below: if a neighbouring stain were under the working box too, it would be
    // rubbed in the same events and could add a sparkle of its own.
    ASSERT_EQ(p.overlappedAt(2, finger), std::vector<std::string>{"crack"});
    p.pressThumb(2);
    // Totals 54 and 104 are the last events before a change and 55 and 105 the first after it,
    // which pins those two borders exactly. Total 254 is the last event at which the crack is
    // still shown.
    const CrackStageCase stages[] = {{54, "wall_crack_00.png"},  {55, "wall_crack_01.png"},  {104, "wall_crack_01.png"},
                                     {105, "wall_crack_02.png"}, {155, "wall_crack_03.png"}, {205, "wall_crack_04.png"},
                                     {254, "wall_crack_04.png"}};
    int done = 0;
    for (const CrackStageCase& stage : stages) {
        // Only the difference is rubbed, as the touch goes on from stage to stage: 54 events
        // first, then 55 - 54 = 1, then 104 - 55 = 49.
        p.rubAt(finger, stage.events - done);
        done = stage.events;
        EXPECT_EQ(l->wallCrack->fileName(), stage.picture) << "after " << stage.events << " events";
        EXPECT_EQ(l->crackCounter->opacity(), 255 - stage.events);
        EXPECT_TRUE(l->wallCrack->isVisible());
    }
    // The crack has flag 4 and the ring at index 4, and that ring has to last as long as the crack
    // does.
    EXPECT_TRUE(l->hintRing[4]->isVisible());
    const int sparkles = p.sparkleCount();
    // Event 255 takes the counter from 1 to 0, which is what finishes the crack.
    p.rubAt(finger, 1);
    EXPECT_FALSE(l->wallCrack->isVisible());
    EXPECT_FALSE(l->hintRing[4]->isVisible());
    EXPECT_EQ(l->cleanedFlags[4], 1);
    EXPECT_EQ(p.sparkleCount(), sparkles + 1);
    EXPECT_EQ(l->wallCrack->opacity(), 255) << "the visible crack is hidden, not faded";
    EXPECT_EQ(l->crackCounter->fileName(), "wall_crack_00.png") << "the hit area never changes";
}

// Covers a finger that keeps moving over a target already at opacity 0 while other targets of the
// step are still open.
TEST_F(CleaningSteps, AFinishedTargetTakesNoMoreRubbing) {
    reachStep(2);
    const StepTarget stain = target(2, 0);
    const Vec2 finger = onlyOver(2, stain);
    p.pressThumb(2);
    p.rubAt(finger, kRubsToFinish);
    ASSERT_EQ(l->cleanedFlags[0], 1);
    const int sparkles = p.sparkleCount();
    // A hundred further overlaps would show a counter that runs past 0 or a finish that fires
    // again. The opacity has to stay at 0 and the sparkle count unchanged.
    p.rubAt(finger, 100);
    EXPECT_EQ(stain.sprite->opacity(), 0);
    EXPECT_EQ(p.sparkleCount(), sparkles) << "no second sparkle";
    EXPECT_EQ(l->currentStep, 2);
    EXPECT_FALSE(l->hintRing[0]->isVisible());
}

// The order of the two flags matters: flagA must come before flagB in the step's target list,
// because the overlapped names are compared as an ordered list.
struct PairCase {
    int step;
    int flagA, flagB;
    const char* name;
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test.
// TestWithParam would bring in a second Test base.
class TwoTargetsAtOnce : public CleaningSteps, public testing::WithParamInterface<PairCase> {};

TEST_P(TwoTargetsAtOnce, BothAreRubbedAndFinishOnTheSameEvent) {
    const PairCase c = GetParam();
    reachStep(c.step);
    const StepTarget a = target(c.step, c.flagA), b = target(c.step, c.flagB);
    // The tip's centre must lie within half a tip of both boxes at once; take the middle of that area.
    const engine::Rect tip = p.workingBoxAt(c.step, {0, 0});
    // The tip box is taken with its centre at the origin, as only its size is used. The target
    // boxes are read from the live sprites.
    const engine::Rect ba = a.sprite->bounds(), bb = b.sprite->bounds();
    const float hw = tip.size.width / 2, hh = tip.size.height / 2;
    // On one axis, with boxes 0 to 100 and 120 to 200 and half a tip of 15, the centre may lie
    // from 120 - 15 = 105 to 100 + 15 = 115. The middle, 110, gives a tip from 95 to 125, which
    // touches both across the gap.
    const float x0 = std::max(ba.minX(), bb.minX()) - hw, x1 = std::min(ba.maxX(), bb.maxX()) + hw;
    const float y0 = std::max(ba.minY(), bb.minY()) - hh, y1 = std::min(ba.maxY(), bb.maxY()) + hh;
    // A lower bound above the upper one means that no single position of the tip reaches both
    // boxes, so the pair would be a wrong choice for this test.
    ASSERT_LE(x0, x1);
    ASSERT_LE(y0, y1);
    const Vec2 finger = p.fingerFor(c.step, {(x0 + x1) / 2, (y0 + y1) / 2});
    // Also rules out a third target under the tip, which would add a sparkle and spoil the count
    // of two.
    ASSERT_EQ(p.overlappedAt(c.step, finger), (std::vector<std::string>{a.name, b.name}));

    p.pressThumb(c.step);
    // One event takes one opacity from each of the two targets. If an event served just the first
    // overlap, the second target would still be at its full opacity here.
    p.rubAt(finger, kRubsToFinish - 1);
    EXPECT_EQ(a.sprite->opacity(), 1);
    EXPECT_EQ(b.sprite->opacity(), 1);
    const int sparkles = p.sparkleCount();
    p.rubAt(finger, 1);
    EXPECT_EQ(l->cleanedFlags[c.flagA], 1);
    EXPECT_EQ(l->cleanedFlags[c.flagB], 1);
    EXPECT_EQ(p.sparkleCount(), sparkles + 2) << "each with its own sparkle";
    // Other targets of the step are still open, so finishing two at once must not end it.
    EXPECT_EQ(l->currentStep, c.step);
}

// GoogleTest builds the test names from these strings, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, TwoTargetsAtOnce,
                         testing::Values(PairCase{2, 1, 4, "WallStain2AndCrack"},
                                         PairCase{4, 10, 12, "FloorStain3AndPuddle1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameter is the step number.
class InAnyOrder : public CleaningSteps, public testing::WithParamInterface<int> {};

TEST_P(InAnyOrder, TheStepEndsOnlyWhenEveryTargetIsDone) {
    const int step = GetParam();
    reachStep(step);
    std::vector<StepTarget> targets = p.targetsOf(step);
    // Going from last to first shows that the end of the step depends on all flags being set, not
    // on the last target in the list being reached.
    std::reverse(targets.begin(), targets.end());
    // One pick serves the whole step. The finger is not lifted between targets, so the tool stays
    // in use from one to the next.
    p.pressThumb(step);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Vec2 finger = onlyOver(step, targets[i]);
        // A second target under the box would be finished early and blur which one ended the step.
        ASSERT_EQ(p.overlappedAt(step, finger), std::vector<std::string>{targets[i].name});
        p.rubAt(finger, kRubsToFinish);
        EXPECT_EQ(l->cleanedFlags[targets[i].flag], 1) << targets[i].name;
        const bool last = i + 1 == targets.size();
        // In a step with three targets the expected step number stays the same after the first two
        // and goes up by one after the third.
        EXPECT_EQ(l->currentStep, last ? step + 1 : step) << "after " << targets[i].name;
    }
}

// Step 1 is left out because the window dust is its single target, so there is no order to vary.
INSTANTIATE_TEST_SUITE_P(Steps, InAnyOrder, testing::Values(2, 3, 4), [](const auto& info) {
    return std::string(info.param == 2 ? "Colour" : info.param == 3 ? "Duster" : "Mop");
});

// Position and visibility of a ring are separate: a release parks all rings, and the next pick
// puts them back at their spots, but a ring hidden by a finished target stays hidden.
TEST_F(CleaningSteps, PickingAgainPlacesFinishedRingsHiddenWithoutPulseOrHand) {
    reachStep(2);
    p.pressThumb(2);
    // Finishes the stain with flag 0, whose ring is index 0, and leaves the rest of step 2 open.
    p.rubAt(onlyOver(2, target(2, 0)), kRubsToFinish);
    p.up({512, 384});
    for (engine::Sprite* ring : l->hintRing) expectParkedAt(ring, PARKED_POSITION, "rings at the release");
    expectParkedAt(l->colourTool, TOOL_PARKED_POSITION, "tool at the release");
    expectParkedAt(l->colourTip, PARKED_POSITION, "tip at the release");

    p.pressThumb(2);
    EXPECT_EQ(l->hintRing[0]->position(), l->designPoint({539.955627f, 611.626099f}));
    EXPECT_FALSE(l->hintRing[0]->isVisible()) << "the finished stain's ring stays hidden";
    EXPECT_TRUE(l->hintRing[1]->isVisible());
    // The first pick stopped the pulse, and neither the release nor the second pick may start it
    // again.
    EXPECT_EQ(l->colourThumb->runningActionCount(), 0u);
    expectParkedAt(l->handHint, PARKED_POSITION, "the hand");
}

// No move comes between press and release, so the placing of the rings and the end of the pulse
// are caused by the press alone.
TEST_F(CleaningSteps, ATapOnAThumbnailShowsTheRingsUntilTheRelease) {
    reachStep(3);
    p.pressThumb(3);
    EXPECT_EQ(l->hintRing[1]->position(), l->designPoint({257.42038f, 643.57373f}));
    EXPECT_EQ(l->dusterThumb->runningActionCount(), 0u);
    p.up(l->dusterThumb->position());
    EXPECT_TRUE(l->toolPanel->isVisible());
    // The duster places three rings, at indexes 0 to 2, so these are the ones the release has to
    // bring back.
    for (int i = 0; i < 3; ++i) expectParkedAt(l->hintRing[i], PARKED_POSITION, "a duster ring");
    expectParkedAt(l->dusterTool, TOOL_PARKED_POSITION, "the duster");
}

TEST_F(CleaningSteps, TheDusterIsHeldUpsideDownAboveTheFinger) {
    reachStep(3);
    p.pressThumb(3);
    const Vec2 finger{500, 300};
    // The tool takes its place at the finger on a move, so the offsets are read after one. From y
    // 300 the duster stands at 300 + 60 = 360 and its tip at 300 + 180 = 480.
    p.move(finger);
    EXPECT_FLOAT_EQ(l->dusterTool->rotation(), 180.0f);
    EXPECT_NEAR(l->dusterTool->position().x, 500, 0.01f);
    EXPECT_NEAR(l->dusterTool->position().y, 360, 0.01f);
    EXPECT_NEAR(l->dusterTip->position().x, 500 + 8 * l->designScaleX, 0.01f);
    EXPECT_NEAR(l->dusterTip->position().y, 480, 0.01f);
}

// Where each tool and its tip follow the finger, on a wide screen so that x offsets scale, and
// where the step's rings stand once its thumbnail is pressed.
struct ToolHold {
    int step;
    // Pointers to members are used because the table is built when the tests are registered,
    // before any level exists. Each test applies them to its own level.
    engine::Sprite* Level_Screen_1::*tool;
    engine::Sprite* Level_Screen_1::*tip;   // null: the brush works with its own box
    // Both offsets are measured from the finger in design units, and the test multiplies them by
    // the screen's scale.
    Vec2 toolOffset, tipOffset;
    float turn;
    std::vector<std::pair<int, Vec2>> rings;   // ring number and the design spot it takes at the pick
    const char* name;
};

// Does not build on CleaningSteps, whose player is made without a size: here the player needs the
// screen size from the parameter, so each test creates its own.
class ToolUnderTheFinger : public testing::TestWithParam<std::tuple<harness::ScreenSize, ToolHold>> {};

// And at the release the tool is parked but keeps its z 50 and, the duster, its turn.
TEST_P(ToolUnderTheFinger, RingsStandBesideTheTargetsAndTheToolFollowsAtItsOffsets) {
    const ToolHold c = std::get<1>(GetParam());
    Level1Player p(std::get<0>(GetParam()));
    Level_Screen_1* l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
    p.binAllRubbish();
    for (int s = 1; s < c.step; ++s) p.cleanStep(s);
    ASSERT_EQ(l->currentStep, c.step);

    p.pressThumb(c.step);
    engine::Sprite* tool = l->*c.tool;
    EXPECT_EQ(tool->z(), Z_HINT);
    // Rings missing from the table must stay parked. For the brush only ring 1 is marked, so rings
    // 2 to 5 are checked against the parking spot. Ring numbers start at 1 and the array at 0.
    std::vector<bool> placed(5, false);
    for (const auto& [ring, spot] : c.rings) {
        EXPECT_EQ(l->hintRing[ring - 1]->position(), l->designPoint(spot)) << "ring " << ring;
        placed[ring - 1] = true;
    }
    for (int ring = 1; ring <= 5; ++ring) {
        if (placed[ring - 1]) continue;
        EXPECT_EQ(l->hintRing[ring - 1]->position(), l->designPoint(PARKED_POSITION)) << "ring " << ring;
    }
    const Vec2 finger{700, 420};
    // The second point, {663, 443}, shows that the offset is taken anew from the finger and does
    // not add up. For the colour tool, y goes from 420 + 50 to 443 + 50, times the scale on the
    // 50.
    for (const Vec2 at : {finger, Vec2{finger.x - 37, finger.y + 23}}) {
        p.move(at);
        EXPECT_NEAR(tool->position().x, at.x + c.toolOffset.x * l->designScaleX, 0.01f);
        EXPECT_NEAR(tool->position().y, at.y + c.toolOffset.y * l->designScaleY, 0.01f);
        EXPECT_FLOAT_EQ(tool->rotation(), c.turn);
        // A null pointer to member counts as false, so the brush, which has no tip of its own,
        // skips the tip checks.
        if (c.tip) {
            EXPECT_NEAR((l->*c.tip)->position().x, at.x + c.tipOffset.x * l->designScaleX, 0.01f);
            EXPECT_NEAR((l->*c.tip)->position().y, at.y + c.tipOffset.y * l->designScaleY, 0.01f);
        }
        EXPECT_FALSE(l->toolPanel->isVisible());
    }
    p.up(finger);
    EXPECT_EQ(tool->position(), l->designPoint(TOOL_PARKED_POSITION));
    EXPECT_EQ(tool->z(), Z_HINT) << "the tool keeps its z after the release";
    EXPECT_FLOAT_EQ(tool->rotation(), c.turn) << "the duster keeps its turn after the release";
    if (c.tip) {
        EXPECT_EQ((l->*c.tip)->position(), l->designPoint(PARKED_POSITION));
    }
}

// Combine runs each tool on each size in kScreens, so a new size needs no new rows here.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolUnderTheFinger,
    testing::Combine(
        testing::ValuesIn(kScreens),
        testing::Values(
            ToolHold{
                1, &Level_Screen_1::brushTool, nullptr, {0, 0}, {0, 0}, 0, {{1, {422.148804f, 513.787048f}}}, "Brush"},
            ToolHold{2,
                     &Level_Screen_1::colourTool,
                     &Level_Screen_1::colourTip,
                     {-70, 50},
                     {-70, 80},
                     0,
                     {{1, {539.955627f, 611.626099f}},
                      {2, {821.491577f, 301.136444f}},
                      {3, {440.119293f, 285.163239f}},
                      {4, {763.586853f, 601.642212f}},
                      {5, {795.534485f, 455.882263f}}},
                     "Colour"},
            ToolHold{3,
                     &Level_Screen_1::dusterTool,
                     &Level_Screen_1::dusterTip,
                     {0, 60},
                     {8, 180},
                     180,
                     {{1, {967.252808f, 355.047913f}}, {2, {257.42038f, 643.57373f}}, {3, {892.375549f, 648.565063f}}},
                     "Duster"},
            ToolHold{4,
                     &Level_Screen_1::mopTool,
                     &Level_Screen_1::mopTip,
                     {-40, -100},
                     {-40, -200},
                     0,
                     {{1, {860.427856f, 131.415451f}}},
                     "Mop"})),
    [](const auto& info) {
        const harness::ScreenSize s = std::get<0>(info.param);
        // The size is part of the name because the tool's name comes back for each screen, and
        // GoogleTest does not accept duplicate names.
        return std::string(std::get<1>(info.param).name) + "_" + std::to_string(s.width) + "x" +
            std::to_string(s.height);
    });

// The end of the last step differs from the earlier ones: there is no next tool to offer, so the
// panel stays hidden where steps 1 to 3 show it again.
TEST_F(CleaningSteps, TheLastSpotParksTheMopAndItsRingAndLeavesThePanelHidden) {
    reachStep(4);
    p.pressThumb(4);
    for (const StepTarget& t : p.targetsOf(4)) p.rubAt(onlyOver(4, t), kRubsToFinish);
    // Step 4 moves on by one like the others, so STEP_COMPLETE is the number after it.
    ASSERT_EQ(l->currentStep, Level_Screen_1::STEP_COMPLETE);
    EXPECT_EQ(l->selectedItem, 0);
    expectParkedAt(l->hintRing[0], PARKED_POSITION, "the mop's ring");
    expectParkedAt(l->mopTool, TOOL_PARKED_POSITION, "the mop");
    expectParkedAt(l->mopTip, PARKED_POSITION, "the mop's tip");
    EXPECT_FALSE(l->toolPanel->isVisible());
    EXPECT_FALSE(l->mopThumb->isVisible());
    p.up({512, 384});   // not delivered: the level is locked
    EXPECT_FALSE(l->toolPanel->isVisible());
}

TEST_F(CleaningSteps, TheMopsSingleRingStaysUntilTheRelease) {
    reachStep(4);
    p.pressThumb(4);
    const Vec2 ring = l->designPoint({860.427856f, 131.415451f});
    EXPECT_EQ(l->hintRing[0]->position(), ring);
    // Three of the five floor targets are finished, while flags 10 and 12 stay open. The step
    // therefore goes on, and the ring they share must not be hidden as the rings of single wall
    // targets are.
    for (int flag : {8, 9, 11}) p.rubAt(onlyOver(4, target(4, flag)), kRubsToFinish);
    EXPECT_EQ(l->hintRing[0]->position(), ring);
    EXPECT_TRUE(l->hintRing[0]->isVisible());
    p.up({512, 384});
    expectParkedAt(l->hintRing[0], PARKED_POSITION, "the mop's ring at the release");
}

TEST_F(CleaningSteps, EachFinishedTargetLeavesItsOwnSparkleOnIt) {
    struct Expected {
        const engine::Node* at;
        const char* plist;
    };
    // Filled in the order in which the targets will be finished, because the sparkles are compared
    // with it by index. The window dust comes first and has a plist of its own.
    std::vector<Expected> expected{{l->windowDust, "Clean Stars.plist"}};
    // For flag 4 the sparkle belongs at wallCrack, the crack the player sees, not at the sprite
    // listed as the target.
    for (int step = 2; step <= 4; ++step)
        for (const StepTarget& t : p.targetsOf(step))
            expected.push_back({t.flag == 4 ? l->wallCrack : t.sprite, "part_star_flow.plist"});
    for (int step = 1; step <= 4; ++step) p.cleanStep(step);

    const auto made = p.sparkles();
    // Must be fatal: the loop below uses one index for both lists and would read past the end of
    // the shorter one.
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE("sparkle " + std::to_string(i + 1));
        EXPECT_TRUE(madeFrom(made[i], expected[i].plist)) << "made from " << expected[i].plist;
        EXPECT_EQ(made[i]->position(), expected[i].at->position());
        EXPECT_EQ(made[i]->scaleX(), 1.0f) << "a sparkle gets no scale";
        EXPECT_EQ(made[i]->scaleY(), 1.0f);
    }
}

TEST_F(CleaningSteps, EachStepOffersTheNextToolWithTheHandBesideIt) {
    // The step is the one just finished, while the thumbnail and the hand's height belong to the
    // tool offered next.
    struct Offer {
        int step;
        engine::Sprite* Level_Screen_1::*thumb;
        float handY;
    };
    const Offer offers[] = {{1, &Level_Screen_1::colourThumb, 410},
                            {2, &Level_Screen_1::dusterThumb, 300},
                            {3, &Level_Screen_1::mopThumb, 210}};
    // Indexed by the finished step minus 1, with the tool first and its tip second. The null marks
    // the brush, which has no tip.
    engine::Sprite* Level_Screen_1::*const tools[][2] = {{&Level_Screen_1::brushTool, nullptr},
                                                         {&Level_Screen_1::colourTool, &Level_Screen_1::colourTip},
                                                         {&Level_Screen_1::dusterTool, &Level_Screen_1::dusterTip}};
    for (const Offer& o : offers) {
        // Each round carries on from the one before, so the offers must be listed in step order.
        p.cleanStep(o.step);
        expectParkedAt(l->*tools[o.step - 1][0], TOOL_PARKED_POSITION, "the finished step's tool");
        if (tools[o.step - 1][1]) expectParkedAt(l->*tools[o.step - 1][1], PARKED_POSITION, "the finished step's tip");
        EXPECT_EQ(l->currentStep, o.step + 1);
        // It nudges between x 185 and 195.
        EXPECT_GE(l->handHint->position().x, 185 * l->designScaleX - 0.01f) << "after step " << o.step;
        EXPECT_LE(l->handHint->position().x, 195 * l->designScaleX + 0.01f) << "after step " << o.step;
        EXPECT_NEAR(l->handHint->position().y, o.handY, 0.01f) << "after step " << o.step;
        EXPECT_GT((l->*o.thumb)->runningActionCount(), 0u) << "after step " << o.step;
        EXPECT_TRUE(l->toolPanel->isVisible());
        // The end of a step also shows the rings again that its finished targets had hidden, so
        // the next step starts with all five visible and parked.
        for (engine::Sprite* ring : l->hintRing) {
            EXPECT_TRUE(ring->isVisible()) << "after step " << o.step;
            expectParkedAt(ring, PARKED_POSITION, "rings after a step");
        }
    }
}

// --- at every screen size: the guards of the thumbnails, every target's ring, the edges of the
// working boxes and the thumbnails' pulse -----------------------------------------------------------

engine::Sprite* Level_Screen_1::*const kThumbs[] = {&Level_Screen_1::brushThumb, &Level_Screen_1::colourThumb,
                                                    &Level_Screen_1::dusterThumb, &Level_Screen_1::mopThumb};
// The three tables share one index, the step minus 1, so an entry moved in one must be moved in
// the others.
engine::Sprite* Level_Screen_1::*const kTools[] = {&Level_Screen_1::brushTool, &Level_Screen_1::colourTool,
                                                   &Level_Screen_1::dusterTool, &Level_Screen_1::mopTool};
// The working box of each step's tool: the brush's own, the others' tips.
engine::Sprite* Level_Screen_1::*const kWorkers[] = {&Level_Screen_1::brushTool, &Level_Screen_1::colourTip,
                                                     &Level_Screen_1::dusterTip, &Level_Screen_1::mopTip};

// The fixture for tests that run once per screen size, with helpers that find a step's thumbnail
// and tool by number.
class ToolStepsAtSize : public LevelOnScreen<Level1Player, Level_Screen_1> {
protected:
    void SetUp() override {
        LevelOnScreen::SetUp();
        // Ends the intro but leaves the rubbish lying, so a test can look at step 0 first and let
        // reachStep bin it later.
        p.finishIntro();
    }
    // Carries on from the current step, so it may be called again with a higher number: at step 2,
    // reachStep(3) finishes step 2 alone. It cannot go back, and a lower number fails the
    // assertion.
    void reachStep(int step) {
        if (l->currentStep == 0) p.binAllRubbish();
        for (int s = l->currentStep; s < step; ++s) p.finishStep(s);
        ASSERT_EQ(l->currentStep, step);
    }
    // Valid for steps 1 to 4 only; step 0 would read before the start of the table.
    engine::Sprite* thumb(int step) const { return l->*kThumbs[step - 1]; }
    engine::Sprite* tool(int step) const { return l->*kTools[step - 1]; }
};

// In every step, from the rubbish to the panel, a press, drag and release on another step's
// thumbnail picks no tool, moves no tool, ring or hand and stops no pulse.
TEST_P(ToolStepsAtSize, EachThumbnailAnswersOnlyInItsOwnStep) {
    // With steps 0 to 5 this makes 20 presses: all four thumbnails in the rubbish step and after
    // the last one, and the three others in each of steps 1 to 4.
    for (int step = 0; step <= Level_Screen_1::STEP_COMPLETE; ++step) {
        if (step >= 1 && step <= 4) {
            // The assertion inside reachStep returns only from the helper, so this macro is needed
            // to stop the test as well.
            ASSERT_NO_FATAL_FAILURE(reachStep(step));
        }
        if (step == Level_Screen_1::STEP_COMPLETE) {
            p.finishStep(4);
            // Without the wait the presses would not reach the level, and the checks below would
            // pass without testing a thing.
            p.h.advance(2.2f);   // the panel is in: touches reach the level again
        }
        for (int other = 1; other <= 4; ++other) {
            if (other == step) continue;
            SCOPED_TRACE("thumbnail " + std::to_string(other) + " in step " + std::to_string(step));
            // A snapshot of all that a wrong pick would change. The defaulted comparison covers
            // each member, including the ring positions, so a field added here is compared without
            // further work.
            struct Look {
                Vec2 toolAt, handAt;
                int toolZ;
                std::size_t handActions, thumbActions;
                std::vector<Vec2> rings;
                bool operator==(const Look&) const = default;
            };
            auto look = [&] {
                Look now{tool(other)->position(),
                         l->handHint->position(),
                         tool(other)->z(),
                         l->handHint->runningActionCount(),
                         thumb(other)->runningActionCount(),
                         {}};
                for (const engine::Sprite* ring : l->hintRing) now.rings.push_back(ring->position());
                return now;
            };
            const Look before = look();
            const Vec2 at = thumb(other)->position();
            // Pressed at the thumbnail's present position, so the touch lands on it whether the
            // panel is shown or not.
            p.down(at);
            EXPECT_EQ(l->selectedItem, 0);
            // A drag is included because a wrongly picked tool would jump to the finger on the
            // first move.
            p.move({at.x + 40 * l->designScaleX, at.y + 10});
            EXPECT_TRUE(look() == before) << "the tool, the hand, the rings or the pulse changed";
            p.up({at.x + 40 * l->designScaleX, at.y + 10});
            EXPECT_TRUE(look() == before) << "after the release";
            EXPECT_EQ(l->currentStep, step);
        }
    }
}

// The parameters are the screen size and the step.
class RingsAtSize : public testing::TestWithParam<std::tuple<harness::ScreenSize, int>> {};

// Every wall target and every spider: finishing it hides its own ring, and only that ring. The
// targets are done from the last to the first, so that no ring is hidden by the target before it.
TEST_P(RingsAtSize, FinishingATargetHidesItsOwnRingAndNoOther) {
    const int step = std::get<1>(GetParam());
    Level1Player p(std::get<0>(GetParam()));
    Level_Screen_1* l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
    p.binAllRubbish();
    for (int s = 1; s < step; ++s) p.finishStep(s);
    ASSERT_EQ(l->currentStep, step);
    // Must stay in the order of targetsOf, because ring numbers are counted from the first
    // target's flag: in step 2 the crack has flag 4 and the first target flag 0, which gives ring
    // 4 - 0 + 1 = 5.
    std::vector<StepTarget> targets = p.targetsOf(step);
    // Ring k stands beside target k (the crack's is ring 5).
    auto ringOf = [&](const StepTarget& t) { return t.flag - targets.front().flag + 1; };
    p.pressThumb(step);
    std::vector<bool> done(targets.size(), false);
    // A signed index is needed here, as an unsigned one would never fall below 0 and the loop
    // would not end.
    for (int i = static_cast<int>(targets.size()) - 1; i >= 0; --i) {
        const StepTarget& t = targets[i];
        SCOPED_TRACE(t.name);
        const Vec2 finger = p.fingerFor(step, t.sprite->position());
        ASSERT_EQ(p.overlappedAt(step, finger), std::vector<std::string>{t.name});
        p.rubAt(finger, kRubsToFinish);
        done[i] = true;
        // The last one ends the step, whose member shows every ring again, parked.
        const bool stepEnded = i == 0;
        EXPECT_EQ(l->currentStep, stepEnded ? step + 1 : step);
        // All rings are checked after each target, so one that hides the wrong ring is caught at
        // once, as is one that shows an earlier ring again.
        for (std::size_t j = 0; j < targets.size(); ++j)
            EXPECT_EQ(l->hintRing[ringOf(targets[j]) - 1]->isVisible(), stepEnded || !done[j])
                << "the ring of " << targets[j].name;
    }
}

class EdgesAtSize : public testing::TestWithParam<std::tuple<harness::ScreenSize, int>> {};

// Every target of every step: a working box that reaches a few units into the target's box rubs
// it once; one that stops a few units short rubs nothing. The boxes are read from the running
// nodes. And it is the working box that rubs: with the tool's own body over the target and its
// tip off every target, nothing is rubbed.
TEST_P(EdgesAtSize, TheWorkingBoxRubsWhenItGrazesATargetAndNotWhenItIsJustShort) {
    const int step = std::get<1>(GetParam());
    Level1Player p(std::get<0>(GetParam()));
    Level_Screen_1* l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
    p.binAllRubbish();
    for (int s = 1; s < step; ++s) p.finishStep(s);
    ASSERT_EQ(l->currentStep, step);
    const std::vector<StepTarget> targets = p.targetsOf(step);
    // A snapshot in the order of the targets, so index i means the same target in both lists.
    auto opacities = [&] {
        std::vector<int> out;
        out.reserve(targets.size());
        for (const StepTarget& t : targets) out.push_back(t.sprite->opacity());
        return out;
    };

    p.pressThumb(step);
    const Vec2 start{l->visibleSize.width / 2, 700};
    // A first move brings the tool to the finger, so that the offsets can be read. Anything rubbed
    // on the way does no harm, as later checks compare with fresh snapshots.
    p.move(start);
    const engine::Sprite* worker = l->*kWorkers[step - 1];
    const engine::Sprite* body = l->*kTools[step - 1];
    // Where the working box and the body sit from the finger, and the working box's size.
    const Vec2 workerOffset{worker->position().x - l->touchLocation.x, worker->position().y - l->touchLocation.y};
    const Vec2 bodyOffset{body->position().x - l->touchLocation.x, body->position().y - l->touchLocation.y};
    const engine::Size size = worker->bounds().size;
    // Predicts the working box for a position not yet visited, taking the node's position as the
    // middle of its box.
    auto boxAt = [&](Vec2 centre) {
        return engine::Rect{centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
    };
    auto covered = [&](const engine::Rect& box) {
        std::vector<std::string> names;
        for (const StepTarget& t : targets)
            if (box.intersects(t.sprite->bounds())) names.push_back(t.name);
        return names;
    };
    const engine::Rect screen{0, 0, l->visibleSize.width, l->visibleSize.height};
    // The margin is scaled per axis, so it stays the same share of the artwork on each screen.
    const float gx = kGraze * l->designScaleX, gy = kGraze * l->designScaleY;
    int bodyChecks = 0;

    for (std::size_t i = 0; i < targets.size(); ++i) {
        const StepTarget& t = targets[i];
        SCOPED_TRACE(t.name);
        const engine::Rect b = t.sprite->bounds();
        const float midX = (b.minX() + b.maxX()) / 2, midY = (b.minY() + b.maxY()) / 2;
        // With a left edge at 100, half a box of 20 and a margin of 3, the grazing centre is 100 -
        // 20 + 3 = 83, so the box ends at 103, inside the target. The short centre is 77, and its
        // box ends at 97, outside.
        const float hw = size.width / 2, hh = size.height / 2;
        // From the left, the right, below and above: graze and short centres of the working box.
        const std::pair<Vec2, Vec2> sides[] = {
            {{b.minX() - hw + gx, midY}, {b.minX() - hw - gx, midY}},
            {{b.maxX() + hw - gx, midY}, {b.maxX() + hw + gx, midY}},
            {{midX, b.minY() - hh + gy}, {midX, b.minY() - hh - gy}},
            {{midX, b.maxY() + hh - gy}, {midX, b.maxY() + hh + gy}},
        };
        bool tried = false;
        for (const auto& [graze, shortOf] : sides) {
            const Vec2 grazeFinger{graze.x - workerOffset.x, graze.y - workerOffset.y};
            const Vec2 shortFinger{shortOf.x - workerOffset.x, shortOf.y - workerOffset.y};
            // Both points must be on the screen, since a finger cannot be put anywhere else.
            if (!screen.contains(grazeFinger) || !screen.contains(shortFinger)) continue;
            // A side is used only if the grazing box meets this target alone and the short box
            // meets none. Otherwise a neighbour would lose opacity as well and the comparison
            // would fail for the wrong reason.
            if (covered(boxAt(graze)) != std::vector<std::string>{t.name} || !covered(boxAt(shortOf)).empty()) continue;
            tried = true;
            std::vector<int> expected = opacities();
            // The short move comes first, so one snapshot serves both checks: unchanged here, then
            // one less for this target after the single grazing move.
            p.move(shortFinger);
            EXPECT_EQ(opacities(), expected) << "a box just short rubs nothing";
            p.move(grazeFinger);
            expected[i] -= 1;
            EXPECT_EQ(opacities(), expected) << "a box that grazes the target rubs it";
            // One usable side is enough for a target, and the check after the loop fails if none
            // was found.
            break;
        }
        EXPECT_TRUE(tried) << "no side of the target can be reached alone";

        // The brush rubs with its own box, so body and working box cannot be told apart and the
        // second half does not apply.
        if (worker == body) continue;
        // The body's centre walked out from the target's centre, each way, until its box still
        // overlaps the target while the working box overlaps no target at all.
        const engine::Size bodySize = body->bounds().size;
        // Beyond half the summed sizes the boxes cannot meet. A body 200 wide and a target 60 wide
        // give (200 + 60) / 2 = 130, so steps of 2 go up to 128. The larger axis is used for all
        // four ways.
        const float reach = std::max(bodySize.width + b.size.width, bodySize.height + b.size.height) / 2;
        const Vec2 ways[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        bool found = false;
        for (const Vec2 way : ways) {
            // Once a position is found the loop does not run for the remaining ways either, so
            // each target is checked at most once.
            for (int k = 0; 2.0f * k < reach && !found; ++k) {
                const float d = 2.0f * k;
                const Vec2 bodyAt{midX + way.x * d, midY + way.y * d};
                const engine::Rect bodyBox{bodyAt.x - bodySize.width / 2, bodyAt.y - bodySize.height / 2,
                                           bodySize.width, bodySize.height};
                const Vec2 finger{bodyAt.x - bodyOffset.x, bodyAt.y - bodyOffset.y};
                const Vec2 tipThen{finger.x + workerOffset.x, finger.y + workerOffset.y};
                // Keeps only positions where the body lies over the target, the finger is on the
                // screen and the tip is off all targets, so any loss of opacity could come from
                // nothing but the body.
                if (!bodyBox.intersects(b) || !screen.contains(finger) || !covered(boxAt(tipThen)).empty()) continue;
                found = true;
                ++bodyChecks;
                const std::vector<int> before = opacities();
                p.move(finger);
                // The position was predicted, so the real body is checked as well. If it had
                // missed the target, unchanged opacities would prove nothing.
                ASSERT_TRUE(body->bounds().intersects(b)) << "the tool's body lies over the target";
                EXPECT_EQ(opacities(), before) << "the tool's body rubs nothing";
            }
        }
    }
    // A single target may offer no such position, but if none did, the body check would never have
    // run and the test would pass without it.
    if (worker != body) {
        EXPECT_GT(bodyChecks, 0) << "the body was over some target with the tip off them all";
    }
    p.up(start);
}

// The array is indexed by the step itself, so the first entry only fills the place of step 0.
std::string stepAtSize(const testing::TestParamInfo<std::tuple<harness::ScreenSize, int>>& info) {
    const harness::ScreenSize s = std::get<0>(info.param);
    const char* names[] = {"", "Brush", "Colour", "Duster", "Mop"};
    return std::string(names[std::get<1>(info.param)]) + "_" + std::to_string(s.width) + "x" + std::to_string(s.height);
}

INSTANTIATE_TEST_SUITE_P(Steps, EdgesAtSize, testing::Combine(testing::ValuesIn(kScreens), testing::Values(1, 2, 3, 4)),
                         stepAtSize);
// Only steps 2 and 3 have one ring per target. The brush's ring is parked at the first overlap,
// and the mop has a single ring for all its spots.
INSTANTIATE_TEST_SUITE_P(Steps, RingsAtSize, testing::Combine(testing::ValuesIn(kScreens), testing::Values(2, 3)),
                         stepAtSize);

// The next tool's thumbnail pulses from the moment its step is offered: to 1.1 times its scale
// in 0.5 s and back in 0.5 s, still so after four rounds.
TEST_P(ToolStepsAtSize, EachOfferedThumbnailPulsesToATenthMoreAndBackForEver) {
    ASSERT_NO_FATAL_FAILURE(reachStep(1));
    // Stops at 3 because no tool is offered after the mop.
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE("after step " + std::to_string(step));
        p.pressThumb(step);
        // Each target gets as many events as it has opacity left, so the last event of the round
        // is the one that ends the step and frame 0 is the moment of the offer.
        for (const StepTarget& t : p.targetsOf(step))
            p.rubAt(p.fingerFor(step, t.sprite->position()), t.sprite->opacity());
        ASSERT_EQ(l->currentStep, step + 1);
        const engine::Sprite* next = thumb(step + 1);
        const float sx = l->designScaleX, sy = l->designScaleY;
        // Frame totals since the offer, at 60 to the second: 15 is halfway up, 30 the top and 60
        // back at the start. Totals 300 and 330 come after five full rounds and show that the
        // pulse neither stops nor drifts.
        const std::pair<int, float> checks[] = {{15, 1.05f}, {30, 1.1f}, {60, 1.0f}, {300, 1.0f}, {330, 1.1f}};
        int frame = 0;
        for (const auto& [at, factor] : checks) {
            // Advances by the difference between totals: 15, 15, 30, 240 and 30 frames.
            p.h.frames(at - frame);
            frame = at;
            // Measured against the design scale, as a thumbnail at rest is already scaled to the
            // screen. The tolerance grows with that scale too.
            EXPECT_NEAR(next->scaleX(), factor * sx, 1e-3f * sx) << frame << " frames in";
            EXPECT_NEAR(next->scaleY(), factor * sy, 1e-3f * sy) << frame << " frames in";
        }
        // The finger is still down from the pick, so it is lifted before the next round presses
        // the new thumbnail.
        p.up(l->toolPanel->position());
        p.h.frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolStepsAtSize, testing::ValuesIn(kScreens), shelltest::screenName);

}   // namespace
}   // namespace level1test
