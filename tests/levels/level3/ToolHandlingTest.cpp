// Picking the tools up, carrying them with their tips, the pits each tool reaches, going home
// on release, and doing a pit again.
#include <gtest/gtest.h>

#include <vector>

#include "tests/levels/level3/Level3TestSupport.h"

namespace level3test {
namespace {

using leveltest::besideBox;
using leveltest::Side;
using ToolHandling = GardenTest;

TEST_P(ToolHandling, TheIntroAnswersNoTouchAndShowsNoTool) {
    // The fixture has already finished its own intro, so a fresh player is needed. enterLevel
    // returns when the fade is over, with the intro still running.
    Level3Player fresh(GetParam());
    Level_Screen_3* g = fresh.enterLevel();
    ASSERT_NE(g, nullptr);
    for (int code = 1; code <= L3::TOOL_COUNT; ++code)
        EXPECT_GT(g->toolFor(code)->bounds().minX(), g->visibleSize.width) << "tool " << code << " waits off-screen";
    // Drags over the three pits in the intro: nothing of the level reacts.
    for (const engine::Sprite* seed : g->pitSeed) {
        // Each drag starts at the middle slot, where the shovel will later rest, and ends on a
        // pit: the gesture that would dig if the level were listening.
        fresh.down(g->designPoint({512, 550}));
        fresh.move(seed->position());
        fresh.up(seed->position());
    }
    EXPECT_EQ(g->selectedItem, 0);
    EXPECT_EQ(g->digPit, 0);
    EXPECT_EQ(g->pitImage[0]->opacity(), 0);
    // Also guards the checks above, since they only mean something if the intro outlasted all
    // three drags.
    EXPECT_EQ(g->currentStep, STEP_INTRO);
}

TEST_P(ToolHandling, AHeldShovelAndItsTipFollowTheFingerAndTheReleaseSendsItHome) {
    p.pick(L3::TOOL_DIG_SHOVEL);
    EXPECT_EQ(l->selectedItem, L3::TOOL_DIG_SHOVEL);
    EXPECT_EQ(l->digShovel->z(), Z_HINT) << "raised over the garden";
    const Vec2 finger = at({700, 600});
    p.move(finger);
    // The offset is mapped through at() like a point, which holds only as long as designPoint
    // scales from the origin without a shift.
    expectNear(l->digShovel->position(), finger + at({-30, -70}), "the shovel at finger + (-30, -70)");
    expectNear(l->toolMarker[0]->position(), finger + at({-50, -150}), "its tip at finger + (-50, -150)");
    p.up(finger);
    EXPECT_EQ(l->selectedItem, 0);
    expectNear(l->toolMarker[0]->position(), at(PARKED_POSITION), "the tip parked");
    p.h.advance(0.1f);
    // In design units the shovel leaves from 700 - 30 = 670 and goes to 512, so half way is 591.
    // The way takes 0.2 s, or 12 frames, hence a twelfth of it as tolerance.
    const float from = finger.x - 30 * l->designScaleX, home = at({512, 0}).x;
    EXPECT_NEAR(l->digShovel->position().x, (from + home) / 2, (from - home) / 12) << "half way home";
    p.h.advance(0.12f);
    expectNear(l->digShovel->position(), at({512, 550}), "home in 0.2 s");
    EXPECT_EQ(l->digShovel->z(), Z_HINT) << "a raised tool stays raised";
}

TEST_P(ToolHandling, ATouchBesideTheToolMovesNothing) {
    const engine::Rect box = l->digShovel->bounds();
    // Two pixels outside the right edge. The move that follows would carry the tip to pit 1, so a
    // wrongly accepted touch would show up as a dug pit.
    p.down({box.maxX() + 2, box.maxY() - 2});
    p.move(p.fingerFor(L3::TOOL_DIG_SHOVEL, l->pitSeed[0]->position()));
    p.up(p.fingerFor(L3::TOOL_DIG_SHOVEL, l->pitSeed[0]->position()));
    EXPECT_EQ(l->selectedItem, 0);
    EXPECT_EQ(l->pitDug[0], 0);
    expectNear(l->digShovel->position(), at({512, 550}), "the shovel stays");
    // Still at its resting draw order; a pick would have raised it to Z_HINT.
    EXPECT_EQ(l->digShovel->z(), 5);
}

TEST_P(ToolHandling, AToolTouchedWhileSlidingInStopsFollowsAndGoesHome) {
    // The dig step ends; half a second on, the packets start their slide.
    for (int pit = 1; pit <= 3; ++pit) p.workPit(L3::TOOL_DIG_SHOVEL, pit);
    p.h.advance(0.85f);   // 3.25 + 0.85: the packets are 0.6 s into their slide
    const Vec2 caught = l->seedPacketRose->position();
    // Makes sure the packet is caught strictly between its start and its slot. Otherwise the
    // checks for stopping would hold for a tool at rest.
    ASSERT_LT(caught.x, at({1524, 0}).x);
    ASSERT_GT(caught.x, at({312, 0}).x);
    p.down(caught);
    EXPECT_EQ(l->selectedItem, L3::TOOL_ROSE_PACKET);
    p.h.frames(5);
    EXPECT_EQ(l->seedPacketRose->position(), caught) << "stopped where it was";
    // 0.6 s into the slide the flower packet is at 1524 - 607 = 917, and five more frames must
    // have taken it further. Catching one tool stops that tool alone.
    EXPECT_LT(l->seedPacketFlower->position().x, at({1524 - 0.6f * 1012, 0}).x) << "the others slide on";
    const Vec2 finger = at({800, 450});
    p.move(finger);
    expectNear(l->seedPacketRose->position(), finger, "a packet is held at the finger");
    expectNear(l->toolMarker[1]->position(), finger, "and so is its tip");
    p.up(finger);
    // The interrupted slide is not resumed: the packet takes the short way home from where it was
    // let go.
    p.h.advance(0.22f);
    expectNear(l->seedPacketRose->position(), at({312, 550}), "at its slot in 0.2 s");
}

TEST_P(ToolHandling, EachPacketSowsOnlyItsOwnPit) {
    toStep(L3::STEP_SOW);
    const Vec2 slots[] = {{312, 550}, {512, 550}, {712, 550}};
    for (int packet = L3::TOOL_ROSE_PACKET; packet <= L3::TOOL_TOMATO_PACKET; ++packet) {
        for (int pit = 1; pit <= 3; ++pit) {
            // Packet codes run from 2 to 4 and pits from 1 to 3, so the packet's own pit is its
            // code minus one. Six wrong pairs remain.
            if (pit == packet - 1) continue;
            SCOPED_TRACE("packet " + std::to_string(packet) + " over pit " + std::to_string(pit));
            p.dragTipTo(packet, l->pitSeed[pit - 1]->position());
            // The tip really overlaps the pit, so the missing sowing below comes from the wrong
            // pairing and not from a drag that fell short.
            ASSERT_TRUE(l->toolMarker[packet - 1]->bounds().intersects(l->pitSeed[pit - 1]->bounds()));
            EXPECT_EQ(l->sowPit, 0);
            EXPECT_EQ(l->pitSown[pit - 1], 0);
            p.up(l->pitSeed[pit - 1]->position());
            EXPECT_EQ(l->selectedItem, 0) << "the release was seen: no lock";
            p.h.advance(0.22f);
            expectNear(l->toolFor(packet)->position(), at(slots[packet - 2]), "home again");
        }
    }
    // After the six refused tries each packet still sows its own pit, and the three sowings alone
    // end the step.
    for (int packet = L3::TOOL_ROSE_PACKET; packet <= L3::TOOL_TOMATO_PACKET; ++packet) {
        const int pit = packet - 1;
        p.workPit(packet, pit);
        EXPECT_EQ(l->sowPit, pit);
        EXPECT_EQ(l->pitSown[pit - 1], 1);
        EXPECT_TRUE(l->pitSeed[pit - 1]->isVisible());
    }
    EXPECT_EQ(l->currentStep, L3::STEP_COVER);
}

// A shovel that reaches a pit done already plays the whole chain there again; only the third
// different pit ends the step.
TEST_P(ToolHandling, DiggingAPitAgainReplaysItsFramesWithoutMovingTheStepOn) {
    p.workPit(L3::TOOL_DIG_SHOVEL, 1);
    ASSERT_EQ(l->pitImage[0]->fileName(), "pit_04.png");
    p.h.advance(0.5f);   // the first frames are over
    p.dropOnPit(L3::TOOL_DIG_SHOVEL, 1);
    Clock c(p.h);
    expectNear(l->digShovel->position(), at({200, 327}), "the shovel at pit 1 again");
    // Sampled after the 0.4 s fade has run again over a pit that was already opaque.
    c.to(0.45f);
    EXPECT_EQ(l->pitImage[0]->opacity(), 255) << "the fade-in changes nothing";
    EXPECT_EQ(l->pitImage[0]->fileName(), "pit_01.png") << "the frames start from the first again";
    c.to(1.25f);
    EXPECT_EQ(l->pitImage[0]->fileName(), "pit_02.png");
    c.to(kChainTime);
    EXPECT_EQ(l->currentStep, L3::STEP_DIG);
    // The flags are 0 or 1, so their sum counts different pits: two digs at pit 1 still make one.
    EXPECT_EQ(l->pitDug[0] + l->pitDug[1] + l->pitDug[2], 1);
    p.workPit(L3::TOOL_DIG_SHOVEL, 2);
    EXPECT_EQ(l->currentStep, L3::STEP_DIG);
    p.workPit(L3::TOOL_DIG_SHOVEL, 3);
    EXPECT_EQ(l->currentStep, L3::STEP_SOW);
}

TEST_P(ToolHandling, SowingOrCoveringAPitAgainShowsOrBuriesItsSeedAgain) {
    toStep(L3::STEP_SOW);
    p.workPit(L3::TOOL_ROSE_PACKET, 1);
    p.workPit(L3::TOOL_ROSE_PACKET, 1);
    EXPECT_TRUE(l->pitSeed[0]->isVisible());
    EXPECT_EQ(l->currentStep, L3::STEP_SOW);
    p.workPit(L3::TOOL_FLOWER_PACKET, 2);
    p.workPit(L3::TOOL_TOMATO_PACKET, 3);
    // The chain is waited out only to 3.25 s, but the cover shovel sets off at 3.5 and arrives at
    // 4.5. Without this wait it would still be off-screen when picked.
    p.waitForTools();
    ASSERT_EQ(l->currentStep, L3::STEP_COVER);
    p.workPit(L3::TOOL_COVER_SHOVEL, 2);
    // The seed must already be buried here, so that the second covering is shown to leave it
    // hidden and not bring it back.
    ASSERT_FALSE(l->pitSeed[1]->isVisible());
    p.dropOnPit(L3::TOOL_COVER_SHOVEL, 2);
    Clock c(p.h);
    c.to(0.45f);
    EXPECT_EQ(l->pitImage[1]->fileName(), "pit1_01.png") << "the cover frames play again";
    c.to(kChainTime);
    EXPECT_FALSE(l->pitSeed[1]->isVisible());
    EXPECT_EQ(l->currentStep, L3::STEP_COVER);
    EXPECT_EQ(l->pitCovered[0] + l->pitCovered[1] + l->pitCovered[2], 1);
}

// After every wiggle the shovel rests upright at its slot, also when it was taken up again while
// its last turn still ran.
TEST_P(ToolHandling, TheShovelEndsUprightAfterEachWiggle) {
    // Only two pits, so that the step stays open and the shovel remains in play for the catch
    // below.
    for (int pit = 1; pit <= 2; ++pit) {
        p.workPit(L3::TOOL_DIG_SHOVEL, pit);
        EXPECT_EQ(l->digShovel->rotation(), 0.0f) << "after pit " << pit;
        EXPECT_EQ(l->digShovel->position(), at({512, 550}));
    }
    // Caught 0.1 s after the lock lifts, half way through the wiggle's last turn back.
    p.dropOnPit(L3::TOOL_DIG_SHOVEL, 1);
    // Between the unlock at 3.0 s and the arrival home at 3.2 s, the short time in which a shovel
    // still turning can be picked up. Pit 1 is dug a second time so that the step does not end.
    p.h.advance(3.1f);
    p.down(l->digShovel->position());
    ASSERT_EQ(l->selectedItem, L3::TOOL_DIG_SHOVEL);
    const float caughtAt = l->digShovel->rotation();
    // More than the 0.9 degrees allowed below, so a leftover angle added to the new wiggle would
    // read above 21 and fail.
    EXPECT_GT(caughtAt, 1.0f) << "still turning";
    p.move(p.fingerFor(L3::TOOL_DIG_SHOVEL, l->pitSeed[2]->position()));
    p.up(l->digShovel->position());
    Clock c(p.h);
    c.to(0.4f);
    EXPECT_NEAR(l->digShovel->rotation(), 20, 0.9f) << "the wiggle starts upright";
    c.to(kChainTime);
    EXPECT_EQ(l->digShovel->rotation(), 0.0f);
    EXPECT_EQ(l->digShovel->position(), at({512, 550}));
    // Pit 3 is the third different pit, so this second chain also ends the step.
    EXPECT_EQ(l->currentStep, L3::STEP_SOW);
}

// Each pit answers only to its own place, at the edge of its seed's box as the running nodes
// have it: a tip that grazes the box by two units works the pit, one three units short does not.
// Dig, sow (each packet on its own pit) and cover, every pit from a different side.
TEST_P(ToolHandling, EveryPitAnswersToATipGrazingItsSeedAndNotToOneJustShort) {
    const Side kSides[4] = {Side::Below, Side::Above, Side::Left, Side::Right};
    for (int step = L3::STEP_DIG; step <= L3::STEP_COVER; ++step) {
        for (int pit = 1; pit <= 3; ++pit) {
            const Side side = kSides[(pit + step) % 4];
            SCOPED_TRACE("step " + std::to_string(step) + ", pit " + std::to_string(pit) + ", side " +
                         std::to_string(static_cast<int>(side)));
            const int code = toolForPit(step, pit);
            const engine::Rect seed = l->pitSeed[pit - 1]->bounds();
            const engine::Size tip = l->toolMarker[code - 1]->bounds().size;
            auto tipCentre = [&](float gap) { return besideBox(seed, tip, side, gap); };
            p.dragTipTo(code, tipCentre(3));
            EXPECT_FALSE(l->toolMarker[code - 1]->bounds().intersects(seed));
            for (int other = 1; other <= 3; ++other) {
                if (other != pit) {
                    EXPECT_FALSE(l->toolMarker[code - 1]->bounds().intersects(l->pitSeed[other - 1]->bounds()));
                }
            }
            const int dugBefore = l->pitDug[pit - 1] + l->pitSown[pit - 1] + l->pitCovered[pit - 1];
            EXPECT_EQ(l->selectedItem, code) << "three units short: nothing starts";
            p.move(p.fingerFor(code, tipCentre(-2)));
            EXPECT_EQ(l->pitDug[pit - 1] + l->pitSown[pit - 1] + l->pitCovered[pit - 1], dugBefore + 1)
                << "grazing by two units works the pit";
            const int* field = step == L3::STEP_DIG ? &l->digPit : step == L3::STEP_SOW ? &l->sowPit : &l->coverPit;
            EXPECT_EQ(*field, pit);
            p.up(p.fingerFor(code, tipCentre(-2)));
            p.h.advance(kChainTime);
        }
        p.waitForTools();
        ASSERT_EQ(l->currentStep, step + 1);
    }
}

// Where two packets lie under one touch (one riding home over another's slot), both stop and
// rise, and the last of rose, flower, tomato is held: it sows its own pit.
TEST_P(ToolHandling, OfTwoPacketsUnderOneTouchTheLastIsHeldAndSowsItsOwnPit) {
    toStep(L3::STEP_SOW);
    const Vec2 slots[] = {{312, 550}, {512, 550}, {712, 550}};
    struct Case {
        int dropped, under, held;
    };
    for (const Case& k : {Case{L3::TOOL_ROSE_PACKET, L3::TOOL_FLOWER_PACKET, L3::TOOL_FLOWER_PACKET},
                          Case{L3::TOOL_FLOWER_PACKET, L3::TOOL_TOMATO_PACKET, L3::TOOL_TOMATO_PACKET},
                          Case{L3::TOOL_TOMATO_PACKET, L3::TOOL_ROSE_PACKET, L3::TOOL_TOMATO_PACKET}}) {
        SCOPED_TRACE("packet " + std::to_string(k.dropped) + " let go on packet " + std::to_string(k.under));
        const Vec2 slot = at(slots[k.under - 2]);
        p.down(l->toolFor(k.dropped)->position());
        p.move(slot);
        p.up(slot);
        p.down(slot);
        ASSERT_TRUE(l->toolFor(k.dropped)->bounds().contains(slot));
        ASSERT_TRUE(l->toolFor(k.under)->bounds().contains(slot));
        EXPECT_EQ(l->selectedItem, k.held);
        EXPECT_EQ(l->toolFor(k.dropped)->z(), Z_HINT);
        EXPECT_EQ(l->toolFor(k.under)->z(), Z_HINT);
        const Vec2 stopped = l->toolFor(k.dropped == k.held ? k.under : k.dropped)->position();
        const int pit = k.held - 1;
        p.move(p.fingerFor(k.held, l->pitSeed[pit - 1]->position()));
        EXPECT_EQ(l->sowPit, pit);
        EXPECT_EQ(l->pitSown[pit - 1], 1);
        EXPECT_EQ(l->toolFor(k.dropped == k.held ? k.under : k.dropped)->position(), stopped)
            << "the packet not held stays where the touch stopped it";
        p.up(p.fingerFor(k.held, l->pitSeed[pit - 1]->position()));
        p.h.advance(kChainTime);
        for (int packet = L3::TOOL_ROSE_PACKET; packet <= L3::TOOL_TOMATO_PACKET; ++packet)
            expectAt(l->toolFor(packet), slots[packet - 2], "every packet home after the chain");
    }
    EXPECT_EQ(l->pitSown[0], 0);
    EXPECT_EQ(l->currentStep, L3::STEP_SOW);
}

// A step's tools answer only in their own step: those leaving at a step's end are touched and
// dragged over a pit on their way out, and slide on untaken.
TEST_P(ToolHandling, ALeavingToolAnswersNoTouchOfTheNextStep) {
    const std::vector<int> leaving[] = {{L3::TOOL_DIG_SHOVEL},
                                        {L3::TOOL_ROSE_PACKET, L3::TOOL_FLOWER_PACKET, L3::TOOL_TOMATO_PACKET},
                                        {L3::TOOL_COVER_SHOVEL}};
    for (int step = L3::STEP_DIG; step <= L3::STEP_COVER; ++step) {
        SCOPED_TRACE("after step " + std::to_string(step));
        p.workAllPits(step);
        p.h.advance(0.5f);   // 3.25 + 0.5: the tools have been leaving for a quarter of a second
        for (int code : leaving[step - 1]) {
            engine::Sprite* tool = l->toolFor(code);
            ASSERT_GT(tool->position().x, 0.0f) << "tool " << code << " still on screen";
            ASSERT_GT(tool->runningActionCount(), 0u);
            p.down(tool->position());
            EXPECT_EQ(l->selectedItem, 0) << "tool " << code << " taken in step " << l->currentStep;
            p.move(p.fingerFor(code, l->pitSeed[1]->position()));
            p.up(p.fingerFor(code, l->pitSeed[1]->position()));
            EXPECT_GT(tool->runningActionCount(), 0u) << "tool " << code << " stopped on its way out";
        }
        p.waitForTools();
        for (int code : leaving[step - 1]) expectAt(l->toolFor(code), {-524, 550}, "gone to the left");
    }
    EXPECT_EQ(l->currentStep, L3::STEP_WATER);
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolHandling, testing::ValuesIn(kScreens), shelltest::screenName);

}   // namespace
}   // namespace level3test
