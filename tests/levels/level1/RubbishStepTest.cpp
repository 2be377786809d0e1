// Step 0: picking rubbish, dragging it, the bin test and the drop.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/levels/level1/Level1TestSupport.h"

namespace level1test {
namespace {

// Each test starts in a fresh level with the intro over and no piece touched. The resting places
// are recorded then, so that later checks can tell a piece that went home from one that stayed
// where it was dropped.
class RubbishStep : public testing::Test {
protected:
    void SetUp() override {
        l = p.enterAndStart();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use l
        // without checking it.
        ASSERT_NE(l, nullptr);
        for (engine::Sprite* s : l->rubbishPiece) homes.push_back(s->position());
    }
    // Pieces are numbered from 1, as in selectedItem, where 0 means that nothing is held; the
    // array starts at 0.
    engine::Sprite* piece(int i) const { return l->rubbishPiece[i - 1]; }
    Vec2 home(int i) const { return homes[i - 1]; }
    // Waits for the short way back, then checks that the level is ready for another grab: nothing
    // held, the lid on again and the piece's flag still clear. Flags 14 to 20 belong to pieces 1
    // to 7.
    void expectHomeAfterReturn(int i) {
        p.h.advance(0.15f);
        EXPECT_EQ(piece(i)->position(), home(i)) << "piece " << i;
        EXPECT_EQ(l->cleanedFlags[13 + i], 0) << "piece " << i;
        EXPECT_EQ(l->selectedItem, 0);
        EXPECT_TRUE(l->binTop->isVisible());
    }
    Level1Player p;
    Level_Screen_1* l = nullptr;
    std::vector<Vec2> homes;
};

TEST_F(RubbishStep, TheHandDemonstratesUntilTheFirstGrab) {
    const Vec2 floor = l->designPoint({559, 148}), bin = l->designPoint({186, 160});
    EXPECT_EQ(l->handHint->position(), floor);
    EXPECT_EQ(l->handHint->z(), Z_HINT);
    // The first leg goes to where the hand already is: it holds still for a second.
    p.h.advance(0.9f);
    EXPECT_EQ(l->handHint->position(), floor);
    // Then it swings between floor and bin, a second each way (within a frame of motion).
    const float frameOfMotion = (floor.x - bin.x) / 60 + 0.01f;
    // Now 2.0 s in: one second of holding still and one second from floor to bin. A one-second leg
    // at 60 frames covers a sixtieth of the distance per frame, so the tolerance allows the swing
    // to be one frame early or late.
    p.h.advance(1.1f);
    EXPECT_NEAR(l->handHint->position().x, bin.x, frameOfMotion);
    EXPECT_NEAR(l->handHint->position().y, bin.y, 0.5f);
    p.h.advance(1.0f);
    EXPECT_NEAR(l->handHint->position().x, floor.x, frameOfMotion);
    // Half a leg further on, so the grab interrupts the hand in mid-swing and the checks below
    // show that it is both stopped and parked.
    p.h.advance(0.5f);
    p.down(piece(4)->position());
    EXPECT_EQ(l->handHint->runningActionCount(), 0u);
    EXPECT_EQ(l->handHint->position(), l->designPoint(PARKED_POSITION));
}

TEST_F(RubbishStep, OverlappingPiecesBothRiseAndTheHigherNumberedFollows) {
    const engine::Rect a = piece(1)->bounds(), b = piece(3)->bounds();
    ASSERT_TRUE(a.intersects(b)) << "pieces 1 and 3 overlap at rest";
    // The middle of the shared area, from the larger minimum to the smaller maximum. Boxes
    // spanning x 100 to 200 and 160 to 260 share 160 to 200, so the touch lands at 180, inside
    // both.
    const Vec2 corner{(std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2,
                      (std::max(a.minY(), b.minY()) + std::min(a.maxY(), b.maxY())) / 2};
    p.down(corner);
    EXPECT_EQ(l->selectedItem, 3);
    EXPECT_EQ(piece(1)->z(), Z_HINT);
    EXPECT_EQ(piece(3)->z(), Z_HINT);
    const Vec2 away{500, 400};
    p.move(away);
    EXPECT_EQ(piece(3)->position(), away);
    // The press raised both pieces, but only the one in selectedItem follows the finger.
    EXPECT_EQ(piece(1)->position(), home(1));
    p.up(away);
    expectHomeAfterReturn(3);
    EXPECT_EQ(piece(1)->z(), Z_HINT) << "a raised piece keeps z 50";
}

TEST_F(RubbishStep, APieceDroppedOffTheBinGoesHome) {
    p.down(home(2));
    p.move({512, 400});
    EXPECT_FALSE(l->binTop->isVisible()) << "the lid is off while a piece is held";
    p.up({512, 400});
    expectHomeAfterReturn(2);
}

TEST_F(RubbishStep, ATapWithoutAMoveRaisesThePieceAndSendsItHome) {
    p.tap(home(6));
    EXPECT_EQ(piece(6)->z(), Z_HINT);
    expectHomeAfterReturn(6);
}

TEST_F(RubbishStep, TheBinIsTestedOnMovesOnlyNeverOnTheRelease) {
    // The last move leaves the piece just clear of the marker; the finger lifts over the marker.
    const engine::Rect marker = l->binMarker->bounds();
    const float halfHeight = piece(5)->bounds().size.height / 2;
    // Half the piece's height above the marker's top edge plus 2 pixels leaves a narrow gap, so
    // the piece is as near as it can be without counting as binned. The assertion below confirms
    // the gap before the release is tried.
    const Vec2 clear{l->binMarker->position().x, marker.maxY() + halfHeight + 2};
    p.down(home(5));
    p.move(clear);
    ASSERT_FALSE(piece(5)->bounds().intersects(marker));
    p.up(l->binMarker->position());
    expectHomeAfterReturn(5);
    p.down(home(5));
    // A binned piece would not come back, so being able to grab it again shows that the release
    // over the marker changed nothing.
    EXPECT_EQ(l->selectedItem, 5) << "no lock was taken";
}

TEST_F(RubbishStep, APieceTouchingTheMarkerJumpsIntoTheBinBehindItsFront) {
    ASSERT_TRUE(p.dragPieceOntoBin(7));
    // Already set at the moment of contact, before the drop has been seen: 13 + 7 is piece 7's
    // flag.
    EXPECT_EQ(l->cleanedFlags[20], 1);
    // A grabbed piece is at 50, so the front has to rise above that for the piece to vanish behind
    // it.
    EXPECT_EQ(l->binFront->z(), 60);
    // The hop, the turn and the shrinking run side by side, which is why all three are half done
    // at 0.5 s.
    EXPECT_EQ(piece(7)->runningActionCount(), 3u);
    // Half-way: one hop of 100 units stands at its top, over the middle of the straight way;
    // the turn by a full circle is half done and the piece half shrunk.
    const Vec2 from = l->binMarker->position(), to = l->designPoint({92.691048f, 103.461792f});
    p.h.advance(0.5f);
    EXPECT_NEAR(piece(7)->position().x, (from.x + to.x) / 2, 0.01f);
    EXPECT_NEAR(piece(7)->position().y, (from.y + to.y) / 2 + 100, 0.01f) << "one hop, 100 high";
    EXPECT_NEAR(piece(7)->rotation(), 180.0f, 0.01f) << "turning by 360 degrees";
    EXPECT_NEAR(piece(7)->scaleX(), l->designScaleX / 2, 0.001f);
    p.h.advance(0.5f);
    EXPECT_EQ(piece(7)->position(), l->designPoint({92.691048f, 103.461792f}));
    EXPECT_FLOAT_EQ(piece(7)->scaleX(), 0.0f);
    EXPECT_FLOAT_EQ(piece(7)->rotation(), 360.0f);
    // The flag alone does not end the step; the other six are still clear.
    EXPECT_EQ(l->currentStep, 0) << "six pieces are still out";
    EXPECT_EQ(l->stepStars, nullptr);
}

TEST_F(RubbishStep, TheSeventhPieceEndsTheStepWhenItsDropIsOver) {
    for (int i = 1; i <= 6; ++i) p.binPiece(i);
    // Leaves only the sounds of the seventh piece for the comparison below, which expects exactly
    // one.
    p.h.audio().clearCalls();
    ASSERT_TRUE(p.dragPieceOntoBin(7));
    p.h.advance(0.9f);
    EXPECT_EQ(l->currentStep, 0);
    EXPECT_FALSE(l->toolPanel->isVisible());
    // 0.9 s and then 1.1 s after the touch lie on either side of the one-second drop, so the step
    // must end with the drop and not with the contact.
    p.h.advance(0.2f);
    EXPECT_EQ(l->currentStep, 1);
    EXPECT_EQ(p.h.audio().effectsPlayed(), std::vector<std::string>{"Complete.mp3"});
    ASSERT_NE(l->stepStars, nullptr);
    EXPECT_EQ(l->stepStars->z(), Z_STARS);
    EXPECT_TRUE(madeFrom(l->stepStars, "port_BG_star_flow.plist"));
    EXPECT_EQ(l->stepStars->position(), (Vec2{l->visibleSize.width / 2, l->visibleSize.height / 2}));
    // Both axes use designScaleY, so the star flow is not stretched on screens where the two
    // design scales differ.
    EXPECT_FLOAT_EQ(l->stepStars->scaleX(), l->designScaleY);
    EXPECT_FLOAT_EQ(l->stepStars->scaleY(), l->designScaleY);
    for (const engine::Sprite* s : {l->toolPanel, l->brushThumb, l->colourThumb, l->dusterThumb, l->mopThumb})
        EXPECT_TRUE(s->isVisible());
    EXPECT_NEAR(l->handHint->position().y, 545, 0.01f) << "the hand nudges beside the brush";
    EXPECT_EQ(l->selectedItem, 0);
}

TEST_F(RubbishStep, ThenTheHandNudgesBesideTheBrushTenUnitsOutAndBackInThreeTenths) {
    for (int i = 1; i <= 6; ++i) p.binPiece(i);
    ASSERT_TRUE(p.dragPieceOntoBin(7));
    // Goes frame by frame so that the timing below starts in the very frame in which the step
    // changes. The limit of 90 frames, 1.5 s, keeps a step that does not end from looping for
    // ever.
    for (int i = 0; i < 90 && l->currentStep == 0; ++i) p.h.frames(1);
    ASSERT_EQ(l->currentStep, 1);
    const Vec2 in = l->designPoint({185, 545}), out = l->designPoint({195, 545});
    // Ten units in 0.3 s is 18 frames, so one frame moves the hand about 0.56 units.
    const float frameOfMotion = (out.x - in.x) / 18 + 0.01f;
    EXPECT_NEAR(l->handHint->position().x, in.x, frameOfMotion);
    EXPECT_EQ(l->handHint->position().y, in.y);
    for (const Vec2 expected : {out, in, out}) {
        p.h.advance(0.3f);
        EXPECT_NEAR(l->handHint->position().x, expected.x, frameOfMotion);
        EXPECT_EQ(l->handHint->position().y, in.y);
    }
}

TEST_F(RubbishStep, TheStepEndsWithTheLastPieceBinnedInWhateverOrder) {
    // Counts down, so that piece 1 comes last: the step must end when all seven flags are set, not
    // when piece 7 is binned.
    for (int i = 7; i >= 1; --i) {
        p.binPiece(i);
        EXPECT_EQ(l->cleanedFlags[13 + i], 1) << "piece " << i;
        EXPECT_EQ(l->currentStep, i == 1 ? 1 : 0) << "after piece " << i;
        EXPECT_EQ(l->stepStars != nullptr, i == 1) << "after piece " << i;
    }
}

TEST_F(RubbishStep, WithTheSoundOffTheStepStarsComeSilently) {
    p.tapItem(l->settingsItem);
    // Gives the settings menu time to unfold, so that the music item is in its place when it is
    // tapped.
    p.h.advance(0.5f);
    p.tapItem(l->musicItem);
    // Cleared after the toggle, so that sounds from the menu taps cannot count against the step's
    // end.
    p.h.audio().clearCalls();
    p.binAllRubbish();
    EXPECT_EQ(l->currentStep, 1);
    EXPECT_NE(l->stepStars, nullptr);
    EXPECT_TRUE(p.h.audio().effectsPlayed().empty());
}

// Pressing where the thumbnail lies must select nothing while it is hidden, even though its pulse
// is already running.
TEST_F(RubbishStep, NoToolAnswersBeforeItsStep) {
    p.down(l->brushThumb->position());
    EXPECT_EQ(l->selectedItem, 0) << "the hidden brush thumbnail is not tested in step 0";
    EXPECT_GT(l->brushThumb->runningActionCount(), 0u) << "its pulse runs, hidden, from the build";
}

}   // namespace
}   // namespace level1test
