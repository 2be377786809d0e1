// Step 1: the hand's demonstration, the pick test from cloth 20 down, drops that count only on
// the cloth's own basket, the glide home, and the end of sorting.
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/levels/LevelTestSupport.h"
#include "tests/levels/level4/Level4TestSupport.h"

namespace level4test {
namespace {

class Sorting : public testing::TestWithParam<harness::ScreenSize> {
protected:
    void SetUp() override {
        l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
    }
    // Clothes are numbered from 1 as in the level's selectedItem, while the array starts at 0:
    // cloth 20 is pileCloth[19].
    engine::Sprite* cloth(int i) const { return l->pileCloth[i - 1]; }
    // Clothes four numbers apart share a pile: 20, 16, 12, 8 and 4 all give (i - 1) % 4 = 3, the
    // last spot, and 17 gives 0, the first.
    Vec2 home(int i) const { return l->designPoint(kSpots[(i - 1) % 4]); }
    // A point on the floor with no cloth, basket or box under it.
    Vec2 bareFloor() const { return l->designPoint({560, 120}); }
    void expectHome(int i) {
        EXPECT_NEAR(cloth(i)->position().x, home(i).x, 0.01f) << "cloth " << i;
        EXPECT_NEAR(cloth(i)->position().y, home(i).y, 0.01f) << "cloth " << i;
    }

    // In design units; home() turns them into screen positions for the size under test. The order
    // matters, since the cloth's number picks the entry.
    static constexpr Vec2 kSpots[4] = {
        {173.558014f, 276.177704f}, {332.296875f, 458.877106f}, {331.298523f, 286.161224f}, {169.56459f, 414.949432f}};
    // Built from the test's parameter before SetUp runs, so each test plays its own game on its
    // own screen size, starting at step 1 with all the clothes on their piles.
    Level4Player p{GetParam()};
    Level_Screen_4* l = nullptr;
};

TEST_P(Sorting, TheHandRestsASecondThenGlidesUntilAnyTouchOfTheStepParksItForGood) {
    const Vec2 rest = l->designPoint({470, 335}), across = l->designPoint({985, 265});
    EXPECT_EQ(l->handHint->position(), rest);
    p.h.advance(0.9f);
    EXPECT_EQ(l->handHint->position(), rest) << "the first leg goes where the hand already is";
    // 0.9 + 1.1 = 2.0 s: a second at rest and a second of gliding, so the hand should just have
    // arrived.
    p.h.advance(1.1f);
    // How far the hand moves in one sixtieth of its one-second glide: (985 - 470) / 60, about 8.6
    // design units. The check may fall a frame before or after the exact moment, and this much is
    // allowed for it.
    const float frameOfMotion = (across.x - rest.x) / 60 + 0.01f;
    EXPECT_NEAR(l->handHint->position().x, across.x, frameOfMotion);
    EXPECT_NEAR(l->handHint->position().y, across.y, 2.0f);
    // It repeats for ever: in its third round, half way across again.
    p.h.advance(3.5f);
    EXPECT_NEAR(l->handHint->position().x, (rest.x + across.x) / 2, frameOfMotion) << "still gliding at 5.5 s";
    EXPECT_GT(l->handHint->runningActionCount(), 0u);
    // A touch on the bare floor takes nothing and still ends the demonstration.
    p.tap(bareFloor());
    EXPECT_EQ(l->selectedItem, 0);
    // The count matters as well as the position: an action still running would carry the hand back
    // from its parking place on a later frame.
    EXPECT_EQ(l->handHint->runningActionCount(), 0u);
    EXPECT_EQ(l->handHint->position(), l->designPoint({5000, 5000}));
    p.sortCloth(20);
    // Longer than a whole round, so a demonstration started again would have shown itself.
    p.h.advance(3.0f);
    EXPECT_EQ(l->handHint->position(), l->designPoint({5000, 5000})) << "the demonstration does not come back";
}

TEST_P(Sorting, EachPileGivesItsHighestNumberFirstThenTheNextOneDown) {
    const int tops[4] = {17, 18, 19, 20};
    for (int spot = 0; spot < 4; ++spot) {
        // Steps down one pile: from 20 come 16, 12, 8 and 4, and the next value, 0, ends the loop.
        // Each cloth must really go into its basket, or it would still cover the next one and be
        // taken in its place.
        for (int expected = tops[spot]; expected >= 1; expected -= 4) {
            p.down(home(expected));
            EXPECT_EQ(l->selectedItem, expected) << "spot " << spot;
            EXPECT_EQ(cloth(expected)->z(), 20) << "the taken cloth keeps its draw order";
            p.dragTo(home(expected), p.markerOf(kBasketOf[expected]));
            p.up(p.markerOf(kBasketOf[expected]));
        }
    }
    EXPECT_EQ(l->currentStep, Level_Screen_4::STEP_LOADS);
}

TEST_P(Sorting, ATouchOnALowerClothsUncoveredEdgeTakesThatCloth) {
    // Spot A from the top: 17, 13, 9, 5, 1. Just beyond each cloth's right edge lies the edge of
    // the cloth below, which the touch takes; the clothes above stay on the pile.
    const int pile[5] = {17, 13, 9, 5, 1};
    // Starts at 1 because the top cloth has none above it to stick out from.
    for (int k = 1; k < 5; ++k) {
        const int below = pile[k];
        // Half-way between the two right edges: with edges at 200 and 210 the touch falls at 205,
        // outside the upper cloth and inside the lower one. This relies on each lower cloth
        // reaching further right than the one above it.
        const float x = (cloth(pile[k - 1])->bounds().maxX() + cloth(below)->bounds().maxX()) / 2;
        p.down({x, home(below).y});
        EXPECT_EQ(l->selectedItem, below) << "beside cloth " << pile[k - 1];
        p.up({x, home(below).y});
    }
    p.down(home(17));
    EXPECT_EQ(l->selectedItem, 17) << "the centre still gives the top cloth";
}

TEST_P(Sorting, AClothInItsBasketTakesTheTouchThoughAnUnsortedClothLiesUnderIt) {
    p.sortCloth(20);
    // Cloth 17 (white) carried over the coloured basket is not put in; let go there, it glides home.
    p.down(home(17));
    p.dragTo(home(17), p.markerOf(C));
    EXPECT_EQ(l->sorted[16], 0);
    p.up(p.markerOf(C));
    // No frame has run since the release, so cloth 17 has not begun to glide and still lies over
    // the marker. Both boxes must hold the point, or the touch below would not have to choose
    // between the two clothes.
    ASSERT_TRUE(cloth(17)->bounds().contains(p.markerOf(C)));
    ASSERT_TRUE(cloth(20)->bounds().contains(p.markerOf(C)));
    // At once a touch there: cloth 20 comes first from the top, is sorted, and nothing is taken.
    p.down(p.markerOf(C));
    EXPECT_EQ(l->selectedItem, 0);
    p.up(p.markerOf(C));
    p.h.advance(0.25f);
    expectHome(17);
    p.down(home(17));
    EXPECT_EQ(l->selectedItem, 17) << "back on its pile, it can be taken again";
}

TEST_P(Sorting, AClothLetGoAnywhereButItsOwnBasketGlidesHomeInAFifthOfASecond) {
    struct Miss {
        const char* where;
        int cloth;
        Vec2 at;
    };
    const Miss misses[] = {
        {"over the other basket", 20, p.markerOf(W)},   // coloured cloth, white basket
        {"over the other basket", 17, p.markerOf(C)},   // white cloth, coloured basket
        {"on the bare floor", 19, bareFloor()},
    };
    for (const Miss& m : misses) {
        SCOPED_TRACE(m.where);
        // The three clothes are tops of different piles, so a press on the pile's centre takes
        // them without sorting others first.
        p.down(home(m.cloth));
        p.dragTo(home(m.cloth), m.at);
        EXPECT_NEAR(cloth(m.cloth)->position().x, m.at.x, 0.01f) << "it follows the finger";
        EXPECT_NEAR(cloth(m.cloth)->position().y, m.at.y, 0.01f) << "it follows the finger";
        p.up(m.at);
        EXPECT_EQ(l->selectedItem, 0);
        EXPECT_EQ(l->clothProbe[m.cloth - 1]->position(), l->designPoint({5000, 5000}));
        // Half of the 0.2 s glide, hence the midpoint between the drop and the pile. The 0.15 s
        // added afterwards makes 0.25 s, past the end of the glide.
        p.h.advance(0.1f);
        EXPECT_NEAR(cloth(m.cloth)->position().x, (m.at.x + home(m.cloth).x) / 2, 2.0f) << "half-way home";
        p.h.advance(0.15f);
        expectHome(m.cloth);
        EXPECT_EQ(l->sorted[m.cloth - 1], 0);
        p.down(home(m.cloth));
        EXPECT_EQ(l->selectedItem, m.cloth) << "it can be taken again";
        p.up(home(m.cloth));
        // The second release sends the cloth home once more; this waits it out before the next
        // miss begins.
        p.h.advance(0.25f);
    }
}

// Every cloth goes in where its probe's box, as the running nodes have it, grazes its own basket's
// marker by two units, and not three units short; each basket from every side.
TEST_P(Sorting, EveryClothGoesInWhenItsProbeGrazesItsBasketsMarkerAndNotJustShort) {
    const leveltest::Side kSides[4] = {leveltest::Side::Right, leveltest::Side::Left, leveltest::Side::Above,
                                       leveltest::Side::Below};
    // Runs downwards so that each cloth is the top of its pile when pressed. The loop variable
    // hides the fixture's cloth() helper, which is why the sprites are reached through pileCloth
    // here.
    for (int cloth = Level_Screen_4::CLOTH_COUNT; cloth >= 1; --cloth) {
        // The remainder picks the side: 20 comes from the right, 19 from below, 18 from above, 17
        // from the left. Both baskets have clothes with each of the four remainders, so both are
        // met from every side.
        const leveltest::Side edge = kSides[cloth % 4];
        SCOPED_TRACE("cloth " + std::to_string(cloth) + ", side " + std::to_string(static_cast<int>(edge)));
        const engine::Rect marker = l->basketMarker[kBasketOf[cloth]]->bounds();
        // Only the size is taken, as the probe's place before the press has no meaning for the
        // drag; besideBox works out where a box of this size must lie.
        const engine::Size probe = l->clothProbe[cloth - 1]->bounds().size;
        p.down(l->pileCloth[cloth - 1]->position());
        ASSERT_EQ(l->selectedItem, cloth);
        // A positive gap keeps the boxes apart, a negative one makes them overlap. The miss has to
        // come first, since the cloth leaves the finger as soon as it goes in.
        p.move(leveltest::besideBox(marker, probe, edge, 3));
        EXPECT_EQ(l->sorted[cloth - 1], 0) << "three units short";
        p.move(leveltest::besideBox(marker, probe, edge, -2));
        EXPECT_EQ(l->sorted[cloth - 1], 1) << "grazing by two units";
        p.up(leveltest::besideBox(marker, probe, edge, -2));
        p.h.frames(1);
    }
    EXPECT_EQ(l->currentStep, Level_Screen_4::STEP_LOADS);
}

TEST_P(Sorting, AClothGoesInTheMomentItsProbeMeetsItsMarkerAndTheRestOfTheDragMovesNothing) {
    p.down(home(19));
    p.dragTo(home(19), p.markerOf(W));
    EXPECT_EQ(l->sorted[18], 1) << "in while the finger is still down";
    EXPECT_EQ(l->selectedItem, 0);
    EXPECT_EQ(cloth(19)->position(), p.markerOf(W));
    EXPECT_EQ(cloth(19)->z(), 7) << "between the white basket's back and front";
    // Noted after the cloth went in, to show that the rest of the drag moves neither cloth nor
    // probe. The 0.3 s below outlast a glide home, so one wrongly started by the release would be
    // seen.
    const Vec2 probe = l->clothProbe[18]->position();
    p.dragTo(p.markerOf(W), bareFloor());
    p.up(bareFloor());
    p.h.advance(0.3f);
    EXPECT_EQ(cloth(19)->position(), p.markerOf(W));
    EXPECT_EQ(l->clothProbe[18]->position(), probe) << "the probe stays where it met the marker";
    p.sortCloth(20);
    EXPECT_EQ(cloth(20)->z(), 3) << "between the coloured basket's back and front";
}

TEST_P(Sorting, AClothRetakenOnItsWayHomeEndsWhereTheGoodDropPutsIt) {
    p.down(home(20));
    p.dragTo(home(20), bareFloor());
    p.up(bareFloor());
    p.h.advance(0.1f);
    const Vec2 gliding = cloth(20)->position();
    // Guards the test's own premise: if the cloth were already home, there would be no glide left
    // to disturb the good drop.
    ASSERT_NE(gliding, home(20)) << "still on its way";
    p.down(gliding);
    ASSERT_EQ(l->selectedItem, 20);
    p.dragTo(gliding, p.markerOf(C));
    ASSERT_EQ(l->sorted[19], 1);
    p.up(p.markerOf(C));
    // The first glide had about 0.1 s left when the cloth was retaken. Waiting 0.3 s gives it time
    // to finish, and so to pull the cloth off the marker, had it not been stopped.
    p.h.advance(0.3f);
    EXPECT_EQ(cloth(20)->position(), p.markerOf(C)) << "the old glide does not carry it back to its pile";
    p.down(home(16));
    EXPECT_EQ(l->selectedItem, 16) << "the pile below is free";
}

TEST_P(Sorting, OnlyTheClothesAnswerInStepOne) {
    const float boxScale = l->powderBox[C]->scaleX();
    // The two markers are pressed because the hidden loads already lie there: a pick test that
    // ignored the step would take a load, just as it would take a powder box.
    for (Vec2 at : {l->powderBox[C]->position(), l->powderBox[W]->position(), p.markerOf(C), p.markerOf(W)}) {
        p.down(at);
        EXPECT_EQ(l->selectedItem, 0);
        p.dragTo(at, bareFloor());
        p.up(bareFloor());
    }
    EXPECT_EQ(l->powderBox[C]->position(), l->designPoint({695, 619}));
    EXPECT_EQ(l->powderBox[C]->scaleX(), boxScale);
    EXPECT_EQ(l->laundryLoad[C]->position(), p.markerOf(C));
    EXPECT_FALSE(l->laundryLoad[C]->isVisible());
}

TEST_P(Sorting, TheTwentiethClothShowsTheStarsHidesTheClothesAndBringsTheLoadsAndMachine) {
    // Stops at cloth 2, so that the state one cloth before the end can be checked first.
    for (int i = 20; i >= 2; --i) p.sortCloth(i);
    EXPECT_EQ(l->currentStep, Level_Screen_4::STEP_SORTING);
    EXPECT_EQ(l->stepStars, nullptr);
    EXPECT_TRUE(cloth(2)->isVisible()) << "sorted clothes stay in sight until the step ends";
    // Drops the sounds of the first nineteen clothes; what is heard afterwards belongs to the last
    // one and the stars.
    p.h.audio().clearCalls();
    p.down(home(1));
    p.dragTo(home(1), p.markerOf(C));
    EXPECT_EQ(l->currentStep, Level_Screen_4::STEP_LOADS) << "within the move that puts it in";
    ASSERT_NE(l->stepStars, nullptr);
    EXPECT_EQ(l->stepStars->z(), 100);
    EXPECT_EQ(l->stepStars->position(), l->designPoint({512, 384}));
    // The horizontal scale is held against the vertical design scale on purpose: on a screen where
    // the two differ, scaling by the width would fail here.
    EXPECT_FLOAT_EQ(l->stepStars->scaleX(), l->designScaleY);
    EXPECT_TRUE(p.h.audio().effectsPlayed().empty()) << "level 4's step stars are silent";
    for (const engine::Sprite* c : l->pileCloth) EXPECT_FALSE(c->isVisible());
    for (const engine::Sprite* shown :
         {l->laundryLoad[C], l->laundryLoad[W], l->machineBody, l->startSwitch, l->machineLid, l->powderDrawer})
        EXPECT_TRUE(shown->isVisible());
    // The finger is lifted only now, so everything above was checked with the last touch still
    // down.
    p.up(p.markerOf(C));
}

INSTANTIATE_TEST_SUITE_P(Screens, Sorting, testing::ValuesIn(kScreens), screenName);

}   // namespace
}   // namespace level4test
