// Steps 2 to 5: which load can be taken when, the drops that miss, the powder chains with the
// drawer's pictures in order and on time, the wash's spin, and loads retaken on their way back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/menu/Menu.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "shell/GameGlobals.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/levels/level4/Level4TestSupport.h"

namespace level4test {
namespace {

// Drives the running washing level with simulated touches and checks what it does after each touch
// or stretch of time, once for every screen size in the suite. The player object sends touches and
// advances the clock, while the raw level pointer lets a test read fields such as the taken item,
// the step and the sprites. Every test starts with the sorting done and both loads dirty in their
// baskets. A load then goes through a fixed order: into the drum, powder from its own box, the
// wash, and back to its basket, after which the machine is free for the other load. Most timings
// are taken from the touch that triggers a step, so a test that skips a wait reads a glide or a
// lock still in progress.
class Washing : public testing::TestWithParam<harness::ScreenSize> {
protected:
    // A fatal assertion here makes googletest skip the test body, so the tests can use l without a
    // null check of their own.
    void SetUp() override {
        l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
        p.sortAll();
        ASSERT_EQ(l->currentStep, Level_Screen_4::STEP_LOADS);
        p.h.advance(0.5f);
    }
    // The form indexes the per-load arrays of the level. The numbers in selectedItem follow from
    // it too: 101 and 102 are the dirty coloured and white loads, 111 and 112 the clean ones, 201
    // and 202 their powder boxes.
    engine::Sprite* load(int form) const { return l->laundryLoad[form]; }
    Vec2 bareFloor() const { return l->designPoint({560, 120}); }
    Vec2 boxHome(int form) const { return l->designPoint(form == C ? Vec2{695, 619} : Vec2{850, 619}); }
    // What a press at `at` takes; the finger is lifted where it pressed and the glide waited out.
    int takenAt(Vec2 at) {
        // selectedItem has to be read between the press and the lift, because the release sets it
        // back to 0. The 0.3 s afterwards outlasts the 0.2 s glide home, so a probing take leaves
        // the load where it was and several can follow one another. A result of 0 means nothing
        // was taken.
        p.down(at);
        const int taken = l->selectedItem;
        p.up(at);
        p.h.advance(0.3f);
        return taken;
    }
    // Stops with the clean load still in the drum and the machine open. The caller carries it back
    // when the test needs the machine empty again.
    void washUntilClean(int form) {
        p.carryIntoDrum(form);
        p.pourPowder(form);
        p.runWash();
    }
    // Body and lid are separate sprites with their own pictures, so both are compared; a change
    // that swaps just one of them fails here.
    void expectMachineOpen(bool open) {
        EXPECT_EQ(l->machineBody->fileName(), open ? "machine_open.png" : "machine_close.png");
        EXPECT_EQ(l->machineLid->fileName(), open ? "machine_lid_open.png" : "machine_lid_close.png");
    }
    // Declared before l because SetUp gets the level from it. The fixture only borrows the level
    // and does not delete it.
    Level4Player p{GetParam()};
    Level_Screen_4* l = nullptr;
};

// The first two takes are released on the spot, so they change nothing and show that the order is
// free. After the coloured wash the white load answers 0 until carryBack has emptied the machine,
// and from then on the coloured load answers 0 for good.
TEST_P(Washing, EitherDirtyLoadCanGoFirstButNoneWhileACleanLoadWaitsInTheMachine) {
    EXPECT_EQ(takenAt(p.markerOf(C)), 101);
    EXPECT_EQ(takenAt(p.markerOf(W)), 102);
    washUntilClean(C);
    EXPECT_EQ(takenAt(p.markerOf(W)), 0) << "the machine holds the clean coloured load";
    EXPECT_EQ(takenAt(p.drum()), 111) << "the clean load can be taken out";
    p.carryBack(C);
    EXPECT_EQ(takenAt(p.markerOf(C)), 0) << "a load back in its basket is never taken again";
    EXPECT_EQ(takenAt(p.markerOf(W)), 102) << "the machine is empty again";
    washUntilClean(W);
    EXPECT_EQ(takenAt(p.markerOf(C)), 0);
    EXPECT_EQ(takenAt(p.drum()), 112);
}

TEST_P(Washing, WhereTheWhiteLoadsBoxHoldsTheTouchTheColouredLoadIsNotTested) {
    // Both dirty: the white load let go over the coloured one and pressed at once there.
    p.down(p.markerOf(W));
    // No time is advanced between this release and the next press. The white load has therefore
    // not glided away yet, and both loads lie under the same touch.
    p.dragTo(p.markerOf(W), p.markerOf(C));
    p.up(p.markerOf(C));
    // Guards the setup: without the coloured load really under the point, the 102 below would
    // prove nothing about which load is tested first.
    ASSERT_TRUE(load(C)->bounds().contains(p.markerOf(C)));
    p.down(p.markerOf(C));
    EXPECT_EQ(l->selectedItem, 102);
    p.up(p.markerOf(C));
    p.h.advance(0.3f);
    // The white load back in its basket for good; the dirty coloured load let go over it and
    // pressed at once there: the white load is considered alone, and it cannot be taken.
    p.washLoad(W);
    p.down(p.markerOf(C));
    p.dragTo(p.markerOf(C), p.markerOf(W));
    p.up(p.markerOf(W));
    ASSERT_TRUE(load(C)->bounds().contains(p.markerOf(W)));
    p.down(p.markerOf(W));
    // The coloured load is still dirty and the machine is empty, so it would answer 101 if it were
    // tested. Getting 0 shows that the search ends at the white load even though that one cannot
    // be taken.
    EXPECT_EQ(l->selectedItem, 0) << "the coloured load under the touch is not tested";
}

// The glide home lasts 0.2 s and is sampled on both sides of its end: at 0.1 s the load is midway,
// at 0.17 s it still has the raised draw order 50, and at 0.25 s it stands at home with its own
// order, 3 for coloured and 7 for white.
TEST_P(Washing, ADirtyLoadLetGoAwayFromTheDrumGlidesHomeAndTheMachineCloses) {
    for (int form : {C, W}) {
        SCOPED_TRACE(formName(form));
        const Vec2 home = p.markerOf(form);
        p.down(home);
        p.dragTo(home, bareFloor());
        expectMachineOpen(true);
        EXPECT_EQ(load(form)->z(), 50);
        p.up(bareFloor());
        expectMachineOpen(false);
        // The probe is what meets the drum, so a release parks it far off the screen, where it
        // cannot touch a target while the load glides.
        EXPECT_EQ(l->loadProbe[form]->position(), l->designPoint({5000, 5000}));
        EXPECT_EQ(l->selectedItem, 0);
        p.h.advance(0.1f);
        EXPECT_NEAR(load(form)->position().x, (bareFloor().x + home.x) / 2, 2.0f) << "half-way home";
        p.h.advance(0.07f);
        EXPECT_EQ(load(form)->z(), 50) << "the draw orders come back only after the glide";
        p.h.advance(0.08f);
        EXPECT_EQ(load(form)->position(), home);
        EXPECT_EQ(load(C)->z(), 3);
        EXPECT_EQ(load(W)->z(), 7);
        EXPECT_EQ(l->currentStep, Level_Screen_4::STEP_LOADS);
    }
}

// The counterpart of the dirty miss: home is now the drum, so the load returns to draw order 15
// and scale 0.7 and the machine stays open. Only the drop into its own basket closes it.
TEST_P(Washing, ACleanLoadLetGoAwayFromItsBasketGoesBackIntoTheDrumAndTheMachineStaysOpen) {
    washUntilClean(W);
    expectMachineOpen(true);
    p.down(p.drum());
    p.dragTo(p.drum(), p.markerOf(C));   // the other basket is never tested
    // Gives the growth from 0.7 time to finish, so the scale can be compared with exactly 1.
    p.h.advance(0.25f);
    EXPECT_FLOAT_EQ(load(W)->scaleX(), 1.0f) << "carried out at scale 1, not the design scale";
    EXPECT_FLOAT_EQ(load(W)->scaleY(), 1.0f);
    // The load is being held over the other basket at this point. Had that basket counted, the
    // state would have changed on the move, before any release.
    EXPECT_EQ(l->washState[W], Level_Screen_4::WASH_IN_MACHINE);
    p.up(p.markerOf(C));
    EXPECT_EQ(load(W)->z(), 15);
    p.h.advance(0.25f);
    EXPECT_EQ(load(W)->position(), p.drum());
    EXPECT_FLOAT_EQ(load(W)->scaleX(), 0.7f);
    expectMachineOpen(true);
    p.carryBack(W);
    expectMachineOpen(false);
    EXPECT_EQ(load(W)->z(), 7);
    p.h.advance(0.25f);
    EXPECT_FLOAT_EQ(load(W)->scaleX(), 1.0f) << "back in its basket it keeps scale 1";
    EXPECT_FLOAT_EQ(load(W)->scaleY(), 1.0f);
}

// Two movements compete for one sprite here: the glide started by the miss and the one started by
// the good drop. If the retake left the first running, it could still pull the load to its old
// goal, so both cases wait until either glide would be over before they look.
TEST_P(Washing, ALoadRetakenOnItsWayBackEndsWhereTheGoodDropPutsIt) {
    // A dirty load on its way home, retaken and carried into the drum.
    p.down(p.markerOf(C));
    p.dragTo(p.markerOf(C), bareFloor());
    p.up(bareFloor());
    p.h.advance(0.1f);
    // The press has to land on the load where it is now, in mid-glide, because neither its start
    // nor its goal is under it any more.
    Vec2 gliding = load(C)->position();
    p.down(gliding);
    ASSERT_EQ(l->selectedItem, 101);
    p.dragTo(gliding, p.drum());
    p.up(p.drum());
    // Longer than the 1.0 s lock of the drop into the drum, so the next step has been set and the
    // pour that follows is not lost.
    p.h.advance(1.2f);
    EXPECT_EQ(l->currentStep, Level_Screen_4::STEP_COLOUR_POWDER);
    expectAt(load(C), p.drum(), "the dirty load in the drum");
    EXPECT_FLOAT_EQ(load(C)->scaleX(), 0.7f);
    // The clean load on its way back into the drum, retaken and carried into its basket.
    p.pourPowder(C);
    p.runWash();
    p.down(p.drum());
    p.dragTo(p.drum(), bareFloor());
    p.up(bareFloor());
    p.h.advance(0.1f);
    gliding = load(C)->position();
    p.down(gliding);
    ASSERT_EQ(l->selectedItem, 111);
    p.dragTo(gliding, p.markerOf(C));
    // The drop counts on the move that reaches the basket, so the state has changed while the
    // finger is still down.
    ASSERT_EQ(l->washState[C], Level_Screen_4::WASH_RETURNED);
    p.up(p.markerOf(C));
    p.h.advance(0.3f);
    EXPECT_EQ(load(C)->position(), p.markerOf(C)) << "the old glide does not carry it back into the drum";
    EXPECT_FLOAT_EQ(load(C)->scaleX(), 1.0f);
}

// The pouring chain of each powder, timed from the moment the box's probe meets the drawer.
TEST_P(Washing, EachPowderPoursOnTimeWithTheDrawersPicturesInOrder) {
    // White goes first here, the reverse of most loops in these tests. On the second round the
    // other box belongs to a load already washed, and it must still give 0.
    for (int form : {W, C}) {
        SCOPED_TRACE(formName(form));
        const int other = form == C ? W : C;
        const std::string colour = form == C ? "colour" : "white";
        p.carryIntoDrum(form);
        EXPECT_EQ(load(form)->z(), 15) << "inside the machine";
        expectMachineOpen(false);
        EXPECT_EQ(l->powderDrawer->fileName(), "empty_open_powder_box.png");
        EXPECT_GT(l->powderBox[form]->runningActionCount(), 0u) << "its box pulses";
        EXPECT_EQ(takenAt(l->powderBox[other]->position()), 0) << "only the load's own box answers";

        p.h.advance(0.3f);   // part-way through a pulse
        const float pulsed = l->powderBox[form]->scaleX();
        const Vec2 from = l->powderBox[form]->position();
        p.down(from);
        EXPECT_EQ(l->selectedItem, form == C ? 201 : 202);
        EXPECT_EQ(l->powderBox[form]->runningActionCount(), 0u) << "the pulse ends where it stands";
        // The box keeps the scale it had when pressed instead of jumping back to a rest size,
        // hence the exact comparison with the value read just before.
        EXPECT_EQ(l->powderBox[form]->scaleX(), pulsed);
        EXPECT_EQ(l->powderBox[form]->z(), 50);
        EXPECT_EQ(l->handHint->position(), l->designPoint({250, 425}));
        EXPECT_GT(l->handHint->runningActionCount(), 0u) << "the hand shows while the box is held";
        // The pour begins on this move and not on the release: the box snaps to its pouring point,
        // its picture opens and the hand is parked at once.
        p.dragTo(from, l->pourMarker->position());
        EXPECT_EQ(l->handHint->position(), l->designPoint({5000, 5000}));
        EXPECT_EQ(l->powderBox[form]->fileName(), colour + "_powder_open.png");
        EXPECT_EQ(l->powderBox[form]->position(), l->designPoint({200, 550}));
        EXPECT_EQ(l->workParticle[form]->position(), l->designPoint({130, 528}));
        // The finger stays down through the chain: the lock keeps its moves from the level.
        struct Moment {
            float at;   // seconds since the pour began
            bool powderShown;
            const char* drawer;
            float rotation;
            int step;
        };
        // These numbers are the values of currentStep: 3 for the coloured powder and 4 for the
        // white one. The 5 in the last row is the washing step, which begins only when the pour is
        // over.
        const int powderStep = form == C ? 3 : 4;
        const std::string open = "empty_open_powder_box.png", pouring = colour + "_powder_open_02.png",
                          after = "machine_" + colour + "_powder_close.png";
        // The box tilts to -90 degrees in 0.4 s, or 225 degrees a second: 0.2 s gives -45 and 0.35
        // s gives -78.75. Powder shows from 0.4 to 2.6 s, then the box turns back at the same
        // rate, so 0.05 s later it is at -78.75 and at 2.95 s at -11.25. The samples sit 0.05 s or
        // more away from each change, so a frame of drift does not matter.
        const Moment chain[] = {
            {0.2f, false, open.c_str(), -45, powderStep},
            {0.35f, false, open.c_str(), -78.75f, powderStep},
            {0.45f, true, open.c_str(), -90, powderStep},
            {2.55f, true, open.c_str(), -90, powderStep},
            {2.65f, false, pouring.c_str(), -78.75f, powderStep},
            {2.95f, false, pouring.c_str(), -11.25f, powderStep},
            {3.05f, false, after.c_str(), 0, 5},
        };
        float now = 0;
        for (const Moment& m : chain) {
            // The table holds times since the start of the pour, so only the difference is
            // advanced: 0.2 s, then 0.15 s, then 0.1 s.
            p.h.advance(m.at - now);
            now = m.at;
            SCOPED_TRACE(testing::Message() << m.at << " s into the pour");
            EXPECT_EQ(l->workParticle[form]->isVisible(), m.powderShown);
            EXPECT_EQ(l->powderDrawer->fileName(), m.drawer);
            EXPECT_NEAR(l->powderBox[form]->rotation(), m.rotation, 6.1f);
            EXPECT_EQ(l->currentStep, m.step);
            p.move(bareFloor());   // lost while the lock holds
        }
        EXPECT_EQ(l->workParticle[form]->position(), l->designPoint({5000, 5000}));
        EXPECT_EQ(l->powderBox[form]->fileName(), colour + "_powder_close.png");
        EXPECT_EQ(l->loadInMachine, form == C ? 1 : 2);
        EXPECT_GT(l->startSwitch->runningActionCount(), 0u) << "the switch pulses";
        // The lock has lifted by now, so this move does reach the level. It must find nothing
        // held, or the box would follow the finger again.
        p.move(bareFloor());
        EXPECT_EQ(l->selectedItem, 0) << "a finger held through the pour holds nothing afterwards";
        p.up(bareFloor());
        p.h.advance(0.25f);
        EXPECT_EQ(l->powderBox[form]->position(), boxHome(form));
        // Unlike a load, a powder box keeps the raised draw order after it has gone home.
        EXPECT_EQ(l->powderBox[form]->z(), 50);
        p.runWash();
        p.carryBack(form);
    }
}

// The second attempt starts from a box that no longer pulses, which shows that a miss leaves it
// just as takeable and that the hand restarts from its first point.
TEST_P(Washing, APowderBoxLetGoAwayFromTheDrawerGoesHomeClosedAndStopsPulsing) {
    p.carryIntoDrum(C);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        p.down(l->powderBox[C]->position());
        EXPECT_EQ(l->handHint->position(), l->designPoint({250, 425})) << "every take starts the hand afresh";
        p.h.advance(1.0f);
        // The hand drifts 10 design units to the right in the first second, from x 250 to 260.
        EXPECT_NEAR(l->handHint->position().x, l->designPoint({260, 425}).x, 0.2f);
        p.dragTo(l->powderBox[C]->position(), bareFloor());
        p.up(bareFloor());
        EXPECT_EQ(l->handHint->position(), l->designPoint({5000, 5000}));
        EXPECT_EQ(l->handHint->runningActionCount(), 0u);
        EXPECT_EQ(l->powderBox[C]->fileName(), "colour_powder_close.png");
        EXPECT_EQ(l->powderDrawer->fileName(), "empty_open_powder_box.png");
        EXPECT_EQ(l->powderProbe[C]->position(), l->designPoint({5000, 5000}));
        p.h.advance(0.25f);
        EXPECT_EQ(l->powderBox[C]->position(), boxHome(C));
        EXPECT_EQ(l->powderBox[C]->z(), 50);
        EXPECT_EQ(l->powderBox[C]->runningActionCount(), 0u) << "no pulse after a miss";
        EXPECT_EQ(l->currentStep, Level_Screen_4::STEP_COLOUR_POWDER);
    }
}

TEST_P(Washing, TheWashSpinsOnlyTheLoadInTheMachineForFourSeconds) {
    p.carryIntoDrum(W);
    p.pourPowder(W);
    p.h.advance(0.3f);
    p.down(l->startSwitch->position());
    EXPECT_EQ(l->startSwitch->fileName(), "powder_off.png");
    EXPECT_EQ(l->startSwitch->runningActionCount(), 0u) << "its pulse ends";
    p.up(l->startSwitch->position());
    p.h.advance(1.0f);
    EXPECT_NEAR(load(W)->rotation(), 360.0f, 6.1f) << "a turn a second";
    EXPECT_EQ(load(C)->rotation(), 0.0f) << "the load in its basket does not turn";
    p.tap(p.markerOf(C));
    EXPECT_EQ(l->selectedItem, 0) << "the wash holds the input lock";
    p.h.advance(2.9f);   // about 3.93 s into the wash
    EXPECT_EQ(l->currentStep, Level_Screen_4::STEP_WASHING);
    EXPECT_EQ(load(W)->fileName(), "white_dirty_cloth.png");
    p.h.advance(0.1f);
    EXPECT_EQ(l->currentStep, Level_Screen_4::STEP_LOADS);
    EXPECT_NEAR(load(W)->rotation(), 1440.0f, 12.1f) << "close to four whole turns, not reset";
    // Compared again half a second later, to show that the turning has really stopped and that the
    // angle is not set back to 0.
    const float stopped = load(W)->rotation();
    p.h.advance(0.5f);
    EXPECT_EQ(load(W)->rotation(), stopped);
    EXPECT_EQ(load(W)->fileName(), "white_clean_cloth.png");
    EXPECT_EQ(l->washState[W], Level_Screen_4::WASH_IN_MACHINE);
    EXPECT_EQ(load(C)->rotation(), 0.0f);
    EXPECT_EQ(load(C)->fileName(), "colour_dirty_cloth.png");
    EXPECT_EQ(l->startSwitch->fileName(), "powder_on.png");
    EXPECT_EQ(l->powderDrawer->fileName(), "empty_close_powder_box.png");
    expectMachineOpen(true);
    // The wash ends with the machine still occupied: the clean load counts as inside until it is
    // carried to its basket.
    EXPECT_FALSE(l->machineEmpty);
    EXPECT_EQ(l->loadInMachine, 2);
}

// The scripted steps hold the lock on the level's own listeners only: the back key waits, the
// settings column still opens and its items work.
TEST_P(Washing, DuringTheWashTheBackKeyWaitsButTheMenuStillWorks) {
    p.carryIntoDrum(C);
    p.pourPowder(C);
    p.tap(l->startSwitch->position());
    p.h.backKey();
    p.h.frames(2);
    // Comparing the pointer shows that the very same level is still running, not a fresh one of
    // the same type.
    ASSERT_EQ(p.h.screen<Level_Screen_4>(), l) << "the back key does nothing while the machine runs";
    p.tapItem(l->settingsItem);
    EXPECT_FALSE(l->settingsClosed);
    p.h.advance(0.6f);
    p.h.audio().clearCalls();
    p.tapItem(l->musicItem);
    EXPECT_EQ(MUSIC, 0) << "the sound switch works during the lock";
    p.tapItem(l->musicItem);
    EXPECT_EQ(MUSIC, 1);
    // Together with the 0.6 s above this passes the 4.0 s of the wash, so the lock is gone when
    // the back key is pressed again.
    p.h.advance(3.5f);
    ASSERT_EQ(l->currentStep, Level_Screen_4::STEP_LOADS);
    p.h.backKey();
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr) << "after the wash the back key leads to level selection";
}

// Each scripted step holds the lock for its own time, for both loads: a touch and the back key
// just before it lifts are lost (the player cannot leave in the middle of a pour), a touch just
// after reaches the level. Into the drum 1.0 s, the pour 3.0 s, the wash 4.0 s.
TEST_P(Washing, ATouchJustBeforeEachLockLiftsIsLostAndOneJustAfterReachesTheLevel) {
    // Call this directly after the touch that starts the lock, since it counts frames from its own
    // start. It compares the number of touch-end lines before and after a tap, so a tap swallowed
    // by the lock adds none and one that gets through adds exactly one.
    auto expectLockedFor = [&](float seconds, const std::string& what) {
        SCOPED_TRACE(what);
        int frames = 0;
        // Goes to an absolute time since the start, rounded to whole frames, so rounding errors do
        // not add up over several calls.
        auto to = [&](float t) {
            const int target = static_cast<int>(std::lround(t / harness::kFrameTime));
            p.h.frames(target - frames);
            frames = target;
        };
        to(seconds - 0.1f);
        int lines = leveltest::touchEndLines(p.h);
        p.tap(bareFloor());
        p.h.backKey();
        p.h.frames(1);
        // The tap, the back key and the extra frame are booked as three frames. For a lock of 1.0
        // s at 60 frames a second the first stop is frame 54, the count then stands at 57, and the
        // second stop at 1.05 s is frame 63, six frames on. Change the touches above and this
        // number must change with them.
        frames += 3;
        EXPECT_EQ(leveltest::touchEndLines(p.h), lines) << "a touch just before the lock lifts";
        EXPECT_FALSE(p.h.inTransition()) << "the back key just before the lock lifts";
        to(seconds + 0.05f);
        lines = leveltest::touchEndLines(p.h);
        p.tap(bareFloor());
        EXPECT_EQ(leveltest::touchEndLines(p.h), lines + 1) << "a touch just after the lock lifts";
    };
    for (int form : {C, W}) {
        const std::string name = formName(form);
        Vec2 from = load(form)->position();
        p.down(from);
        p.dragTo(from, p.drum());
        p.up(p.drum());
        expectLockedFor(1.0f, name + " load into the drum");
        ASSERT_EQ(l->currentStep, form == C ? Level_Screen_4::STEP_COLOUR_POWDER : Level_Screen_4::STEP_WHITE_POWDER);

        from = l->powderBox[form]->position();
        p.down(from);
        p.dragTo(from, l->pourMarker->position());
        p.up(l->pourMarker->position());
        expectLockedFor(3.0f, name + " powder");
        ASSERT_EQ(l->currentStep, Level_Screen_4::STEP_WASHING);
        // The lock ends when the pour does, but the box still needs 0.2 s to glide home.
        p.h.advance(0.25f);

        p.down(l->startSwitch->position());
        p.up(l->startSwitch->position());
        expectLockedFor(4.0f, name + " wash");
        ASSERT_EQ(l->currentStep, Level_Screen_4::STEP_LOADS);
        p.carryBack(form);
    }
    EXPECT_EQ(l->currentStep, Level_Screen_4::STEP_COMPLETE);
}

// Every drop counts where its probe's box, as the running nodes have it, grazes its target by
// two units, and not three units short: each load into the drum, each powder box onto the
// drawer's marker, each clean load into its own basket, each from a different side.
TEST_P(Washing, EveryDropCountsWhenItsProbeGrazesItsMarkerAndNotJustShort) {
    // Shared by all six drops, so the sides rotate: for white the load comes from the right, the
    // powder from the left and the clean load from above; for coloured they are below, right and
    // left.
    int side = 0;
    const leveltest::Side kSides[4] = {leveltest::Side::Right, leveltest::Side::Left, leveltest::Side::Above,
                                       leveltest::Side::Below};
    // Drags the held thing's probe three units short of `target`, then two units into it.
    auto grazeFromShort = [&](const engine::Sprite* probe, const engine::Sprite* target,
                              const std::function<bool()>& counted, const std::string& what) {
        const leveltest::Side edge = kSides[side++ % 4];
        SCOPED_TRACE(what + ", side " + std::to_string(static_cast<int>(edge)));
        const engine::Rect box = target->bounds();
        const engine::Size size = probe->bounds().size;
        p.move(leveltest::besideBox(box, size, edge, 3));
        EXPECT_FALSE(probe->bounds().intersects(box));
        EXPECT_FALSE(counted()) << "three units short";
        p.move(leveltest::besideBox(box, size, edge, -2));
        EXPECT_TRUE(counted()) << "grazing by two units";
    };
    for (int form : {W, C}) {
        const std::string name = formName(form);
        p.down(load(form)->position());
        // The step changes only when the 1.0 s lock ends, so the sign that this drop counted is
        // the action that starts on the load at once.
        grazeFromShort(
            l->loadProbe[form], l->drumMarker, [&] { return load(form)->runningActionCount() > 0; },
            name + " load into the drum");
        p.up(p.drum());
        p.h.advance(1.05f);
        p.down(l->powderBox[form]->position());
        grazeFromShort(
            l->powderProbe[form], l->pourMarker,
            [&] {
                // Snapping to the pouring point is the immediate sign here, as the step stays the
                // same until the pour is over.
                return l->powderBox[form]->position() == l->designPoint({200, 550});
            },
            name + " powder");
        p.up(l->pourMarker->position());
        // Covers the 3.0 s pour and the 0.2 s glide of the box home before the wash is started.
        p.h.advance(3.3f);
        p.runWash();
        p.down(load(form)->position());
        grazeFromShort(
            l->loadProbe[form], l->basketMarker[form],
            [&] { return l->washState[form] == Level_Screen_4::WASH_RETURNED; }, name + " clean load home");
        p.up(p.markerOf(form));
        p.h.frames(1);
    }
    // Reached only if both loads have been returned, so it also confirms that each grazing drop
    // had its full effect.
    EXPECT_EQ(l->currentStep, Level_Screen_4::STEP_COMPLETE);
}

INSTANTIATE_TEST_SUITE_P(Screens, Washing, testing::ValuesIn(kScreens), screenName);

}   // namespace
}   // namespace level4test
