// Step 0: picking rubbish, dragging it, the bin test and the drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/levels/level1/Level1TestSupport.h"

namespace level1test {
namespace {

// Step 0 at the default 4:3 screen, with the intro already over. Each test plays its own game from
// the title, so raised pieces and set flags don't carry over from one test to another.
class RubbishStep : public testing::Test {
protected:
    // The homes are noted before a piece has been touched, in array order, so that later checks
    // can compare with the exact starting places. If the level is missing, the fatal check ends
    // the set-up and the test body doesn't run.
    void SetUp() override {
        l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
        for (engine::Sprite* s : l->rubbishPiece) homes.push_back(s->position());
    }
    // Pieces are numbered 1 to 7, as in selectedItem, while the array starts at 0.
    engine::Sprite* piece(int i) const { return l->rubbishPiece[i - 1]; }
    Vec2 home(int i) const { return homes[i - 1]; }
    // To be called right after the finger has lifted. It waits 0.15 s, longer than the 0.1 s ride
    // home, and then expects the exact home position. Piece i has its flag at index 13 + i, so
    // pieces 1 to 7 use 14 to 20; the flag must still be 0, nothing may be held and the lid must
    // be back.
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
    // Two seconds have now passed: one standing still and one moving, so the hand is at the bin.
    // In design units it covers 373 in 60 frames, about 6.2 a frame, which is the slack allowed in
    // x.
    p.h.advance(1.1f);
    EXPECT_NEAR(l->handHint->position().x, bin.x, frameOfMotion);
    // The two ends differ by just 12 design units in y, 0.2 a frame, so half a unit is slack
    // enough.
    EXPECT_NEAR(l->handHint->position().y, bin.y, 0.5f);
    p.h.advance(1.0f);
    EXPECT_NEAR(l->handHint->position().x, floor.x, frameOfMotion);
    p.h.advance(0.5f);
    // The grab comes 3.5 s in, in the middle of a swing, so the next checks show that a running
    // move is stopped. One left running would carry the hand away from its parked place.
    p.down(piece(4)->position());
    EXPECT_EQ(l->handHint->runningActionCount(), 0u);
    EXPECT_EQ(l->handHint->position(), l->designPoint(PARKED_POSITION));
}

TEST_F(RubbishStep, OverlappingPiecesBothRiseAndTheHigherNumberedFollows) {
    const engine::Rect a = piece(1)->bounds(), b = piece(3)->bounds();
    ASSERT_TRUE(a.intersects(b)) << "pieces 1 and 3 overlap at rest";
    // The middle of the overlap: the larger of the two lower edges and the smaller of the two
    // upper ones, averaged. Boxes spanning 0 to 10 and 6 to 20 share 6 to 10, which gives 8.
    const Vec2 corner{(std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2,
                      (std::max(a.minY(), b.minY()) + std::min(a.maxY(), b.maxY())) / 2};
    p.down(corner);
    EXPECT_EQ(l->selectedItem, 3);
    EXPECT_EQ(piece(1)->z(), Z_HINT);
    EXPECT_EQ(piece(3)->z(), Z_HINT);
    const Vec2 away{500, 400};
    p.move(away);
    EXPECT_EQ(piece(3)->position(), away);
    // Piece 1 was raised by the same press, but it isn't the one held and so stays where it was.
    EXPECT_EQ(piece(1)->position(), home(1));
    p.up(away);
    expectHomeAfterReturn(3);
    EXPECT_EQ(piece(1)->z(), Z_HINT) << "a raised piece keeps z 50";
}

TEST_F(RubbishStep, APieceDroppedOffTheBinGoesHome) {
    p.down(home(2));
    p.move({512, 400});
    // The matching check, that the lid is back after the release, is in expectHomeAfterReturn.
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
    // A held piece is centred on the finger, so its lower edge is half its height below it. With
    // the marker's top at 210 and a piece 40 high, the finger goes to 232 and the piece ends at
    // 212, two pixels clear.
    const Vec2 clear{l->binMarker->position().x, marker.maxY() + halfHeight + 2};
    p.down(home(5));
    p.move(clear);
    ASSERT_FALSE(piece(5)->bounds().intersects(marker));
    // Were the release tested as well, this point in the middle of the marker would bin the piece.
    p.up(l->binMarker->position());
    expectHomeAfterReturn(5);
    // A drop would have taken the lock, under which touches are ignored, so picking the piece up
    // again shows that none had begun.
    p.down(home(5));
    EXPECT_EQ(l->selectedItem, 5) << "no lock was taken";
}

TEST_F(RubbishStep, APieceTouchingTheMarkerJumpsIntoTheBinBehindItsFront) {
    ASSERT_TRUE(p.dragPieceOntoBin(7));
    EXPECT_EQ(l->cleanedFlags[20], 1);
    // The front is built at z 4 and a held piece is raised to z 50, so 60 is what puts the front
    // over the falling piece.
    EXPECT_EQ(l->binFront->z(), 60);
    // The jump, the turn and the shrinking run side by side as three actions.
    EXPECT_EQ(piece(7)->runningActionCount(), 3u);
    // Half-way: one hop of 100 units stands at its top, over the middle of the straight way;
    // the turn by a full circle is half done and the piece half shrunk.
    const Vec2 from = l->binMarker->position(), to = l->designPoint({92.691048f, 103.461792f});
    // Where the design scale is 1, the straight way from y 196.31 to y 103.46 has its middle at
    // 149.89, and the hop's top puts the piece at 249.89.
    p.h.advance(0.5f);
    EXPECT_NEAR(piece(7)->position().x, (from.x + to.x) / 2, 0.01f);
    EXPECT_NEAR(piece(7)->position().y, (from.y + to.y) / 2 + 100, 0.01f) << "one hop, 100 high";
    EXPECT_NEAR(piece(7)->rotation(), 180.0f, 0.01f) << "turning by 360 degrees";
    EXPECT_NEAR(piece(7)->scaleX(), l->designScaleX / 2, 0.001f);
    p.h.advance(0.5f);
    EXPECT_EQ(piece(7)->position(), l->designPoint({92.691048f, 103.461792f}));
    EXPECT_FLOAT_EQ(piece(7)->scaleX(), 0.0f);
    EXPECT_FLOAT_EQ(piece(7)->rotation(), 360.0f);
    EXPECT_EQ(l->currentStep, 0) << "six pieces are still out";
    EXPECT_EQ(l->stepStars, nullptr);
}

TEST_F(RubbishStep, TheSeventhPieceEndsTheStepWhenItsDropIsOver) {
    for (int i = 1; i <= 6; ++i) p.binPiece(i);
    // Drops the sounds of the first six pieces, so that the list compared below holds just what
    // the seventh causes.
    p.h.audio().clearCalls();
    ASSERT_TRUE(p.dragPieceOntoBin(7));
    // The checks at 0.9 s and 1.1 s lie on either side of the 1.0 s drop: binning the last piece
    // doesn't end the step until the drop is over.
    p.h.advance(0.9f);
    EXPECT_EQ(l->currentStep, 0);
    EXPECT_FALSE(l->toolPanel->isVisible());
    p.h.advance(0.2f);
    EXPECT_EQ(l->currentStep, 1);
    EXPECT_EQ(p.h.audio().effectsPlayed(), std::vector<std::string>{"Complete.mp3"});
    ASSERT_NE(l->stepStars, nullptr);
    EXPECT_EQ(l->stepStars->z(), Z_STARS);
    EXPECT_TRUE(madeFrom(l->stepStars, "port_BG_star_flow.plist"));
    EXPECT_EQ(l->stepStars->position(), (Vec2{l->visibleSize.width / 2, l->visibleSize.height / 2}));
    // Both axes use designScaleY, so the stars keep their shape where the screen stretches x and y
    // differently.
    EXPECT_FLOAT_EQ(l->stepStars->scaleX(), l->designScaleY);
    EXPECT_FLOAT_EQ(l->stepStars->scaleY(), l->designScaleY);
    for (const engine::Sprite* s : {l->toolPanel, l->brushThumb, l->colourThumb, l->dusterThumb, l->mopThumb})
        EXPECT_TRUE(s->isVisible());
    // The nudge is sideways, between 185 and 195, so y is the coordinate that can be compared at
    // any moment.
    EXPECT_NEAR(l->handHint->position().y, 545, 0.01f) << "the hand nudges beside the brush";
    EXPECT_EQ(l->selectedItem, 0);
}

TEST_F(RubbishStep, ThenTheHandNudgesBesideTheBrushTenUnitsOutAndBackInThreeTenths) {
    for (int i = 1; i <= 6; ++i) p.binPiece(i);
    ASSERT_TRUE(p.dragPieceOntoBin(7));
    // Goes frame by frame and stops on the frame in which the step changes, so that the nudge is
    // caught at its start. The limit of 90 frames, 1.5 s, keeps a step that never ends from
    // hanging the test.
    for (int i = 0; i < 90 && l->currentStep == 0; ++i) p.h.frames(1);
    ASSERT_EQ(l->currentStep, 1);
    const Vec2 in = l->designPoint({185, 545}), out = l->designPoint({195, 545});
    // Ten design units in 0.3 s, or 18 frames, make about 0.56 a frame.
    const float frameOfMotion = (out.x - in.x) / 18 + 0.01f;
    EXPECT_NEAR(l->handHint->position().x, in.x, frameOfMotion);
    EXPECT_EQ(l->handHint->position().y, in.y);
    for (const Vec2 expected : {out, in, out}) {
        p.h.advance(0.3f);
        EXPECT_NEAR(l->handHint->position().x, expected.x, frameOfMotion);
        EXPECT_EQ(l->handHint->position().y, in.y);
    }
}

// Bins from 7 down to 1, so the step has to end with piece 1: what counts is that no piece is
// left, not which number came last.
TEST_F(RubbishStep, TheStepEndsWithTheLastPieceBinnedInWhateverOrder) {
    for (int i = 7; i >= 1; --i) {
        p.binPiece(i);
        EXPECT_EQ(l->cleanedFlags[13 + i], 1) << "piece " << i;
        EXPECT_EQ(l->currentStep, i == 1 ? 1 : 0) << "after piece " << i;
        EXPECT_EQ(l->stepStars != nullptr, i == 1) << "after piece " << i;
    }
}

TEST_F(RubbishStep, WithTheSoundOffTheStepStarsComeSilently) {
    p.tapItem(l->settingsItem);
    // Gives the menu time to unfold, as the music item lies behind the settings item until then.
    p.h.advance(0.5f);
    p.tapItem(l->musicItem);
    // Cleared after the menu taps, so whatever they played doesn't count against the silence
    // expected below.
    p.h.audio().clearCalls();
    p.binAllRubbish();
    EXPECT_EQ(l->currentStep, 1);
    EXPECT_NE(l->stepStars, nullptr);
    EXPECT_TRUE(p.h.audio().effectsPlayed().empty());
}

TEST_F(RubbishStep, NoToolAnswersBeforeItsStep) {
    p.down(l->brushThumb->position());
    EXPECT_EQ(l->selectedItem, 0) << "the hidden brush thumbnail is not tested in step 0";
    // A running pulse therefore doesn't show that the thumbnail can be used; the step decides
    // that.
    EXPECT_GT(l->brushThumb->runningActionCount(), 0u) << "its pulse runs, hidden, from the build";
}

// --- at every screen size: every piece, the marker's edges, the drop's lock, the ride home -------

class RubbishAtSize : public LevelOnScreen<Level1Player, Level_Screen_1> {
protected:
    // The base set-up has to come first, because it brings up the level that finishIntro and the
    // check below work on.
    void SetUp() override {
        LevelOnScreen::SetUp();
        p.finishIntro();
        ASSERT_EQ(l->currentStep, 0);
    }
    engine::Sprite* piece(int i) const { return l->rubbishPiece[i - 1]; }
};

// Piece i held with its box `reach` units (design, negative: short of it) into the marker's box
// from its right; the finger, at the piece's centre, stays outside the marker.
TEST_P(RubbishAtSize, EveryPieceCountsWhenItsBoxGrazesTheMarkerAndNotWhenJustShort) {
    const engine::Rect marker = l->binMarker->bounds();
    for (int i = 1; i <= Level_Screen_1::RUBBISH_COUNT; ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const float halfWidth = piece(i)->bounds().size.width / 2;
        const float y = l->binMarker->position().y;
        // With the marker's right edge at 110, a piece 40 wide and a scale of 1, a reach of 3 puts
        // the finger at 127 and the piece's left edge at 107, inside the marker. A reach of -3
        // gives 133 and 113, just outside.
        auto fingerReaching = [&](float reach) { return Vec2{marker.maxX() - reach * l->designScaleX + halfWidth, y}; };
        p.down(piece(i)->position());
        ASSERT_EQ(l->selectedItem, i);
        p.move(fingerReaching(-kGraze));
        EXPECT_EQ(l->cleanedFlags[13 + i], 0) << "a box just short of the marker does not count";
        p.move(fingerReaching(kGraze));
        // With the finger outside, the flag set below can only come from the piece's box.
        ASSERT_FALSE(marker.contains(l->touchLocation)) << "the finger itself stays off the marker";
        EXPECT_EQ(l->cleanedFlags[13 + i], 1) << "a box grazing the marker counts";
        EXPECT_EQ(l->binFront->z(), 60);
        // The drop's lock must have lifted before the loop presses on the next piece, or that
        // touch would be ignored. This waits out the 1.0 s, and the frame after the release makes
        // sure of it.
        p.h.advance(1.0f);
        p.up(fingerReaching(kGraze));
        p.h.frames(1);
    }
    EXPECT_EQ(l->currentStep, 1);
}

// Which input is tried at the edge of the lock; `name` becomes part of the test's name.
struct LockEdge {
    bool backKey;   // else a touch on the next piece
    const char* name;
};

// Takes a screen size paired with an input. The player is built from the size in the pair, and the
// intro is already over when the test starts.
class DropLockEdge : public testing::TestWithParam<std::tuple<harness::ScreenSize, LockEdge>> {
protected:
    void SetUp() override {
        l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
    }
    Level1Player p{std::get<0>(GetParam())};
    Level_Screen_1* l = nullptr;
};

// The drop holds the lock for 1.0 s (60 frames): in its last frame a touch or the back key is
// ignored; in the frame after, it is taken.
TEST_P(DropLockEdge, IgnoresWhatComesJustBeforeTheLiftAndTakesWhatComesJustAfter) {
    const LockEdge edge = std::get<1>(GetParam());
    ASSERT_TRUE(p.dragPieceOntoBin(1));
    // Lifting the finger at once leaves the drop's lock as the one thing that can hold back the
    // next input.
    p.up(l->binMarker->position());
    p.h.frames(59);
    const Vec2 next = l->rubbishPiece[1]->position();
    // Used twice, one frame apart, so that the same input is first ignored and then taken.
    auto tryIt = [&] {
        if (edge.backKey) {
            p.h.backKey();
        } else {
            p.down(next);
        }
    };
    tryIt();
    EXPECT_EQ(l->selectedItem, 1) << "the drop's piece is still the one held";
    EXPECT_EQ(l->rubbishPiece[1]->z(), 2);
    p.h.frames(1);
    ASSERT_EQ(p.h.screen<Level_Screen_1>(), l) << "the back key is ignored in the lock's last frame";
    EXPECT_FALSE(p.h.inTransition());
    // Ends the ignored touch, so that the second try is a fresh press.
    if (!edge.backKey) p.up(next);
    EXPECT_EQ(l->selectedItem, 0) << "the lock has lifted";
    tryIt();
    if (edge.backKey) {
        p.h.settle();
        EXPECT_NE(p.h.screen<Level_Screen>(), nullptr) << "the back key is taken once the lock has lifted";
    } else {
        EXPECT_EQ(l->selectedItem, 2);
        EXPECT_EQ(l->rubbishPiece[1]->z(), Z_HINT);
    }
}

// Four screens times two inputs give eight tests, with names such as Touch_1024x768.
INSTANTIATE_TEST_SUITE_P(Screens, DropLockEdge,
                         testing::Combine(testing::ValuesIn(kScreens),
                                          testing::Values(LockEdge{false, "Touch"}, LockEdge{true, "BackKey"})),
                         [](const auto& info) {
                             const harness::ScreenSize s = std::get<0>(info.param);
                             return std::string(std::get<1>(info.param).name) + "_" + std::to_string(s.width) + "x" +
                                 std::to_string(s.height);
                         });

// Let go anywhere but on the bin, each piece rides home in a straight line over 0.1 s (6
// frames): half way after 3 frames, home after 6.
TEST_P(RubbishAtSize, EveryPieceLetGoRidesHomeInATenthOfASecond) {
    for (int i = 1; i <= Level_Screen_1::RUBBISH_COUNT; ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const Vec2 home = piece(i)->position();
        const Vec2 away{l->visibleSize.width / 2, 450};
        p.down(home);
        p.move(away);
        p.up(away);
        // The piece is let go of at the release itself, before its ride home has begun.
        ASSERT_EQ(l->selectedItem, 0);
        EXPECT_EQ(piece(i)->position(), away) << "the ride starts where the finger left the piece";
        p.h.frames(3);
        EXPECT_NEAR(piece(i)->position().x, (home.x + away.x) / 2, 0.5f);
        EXPECT_NEAR(piece(i)->position().y, (home.y + away.y) / 2, 0.5f);
        p.h.frames(3);
        EXPECT_NEAR(piece(i)->position().x, home.x, 0.01f);
        EXPECT_NEAR(piece(i)->position().y, home.y, 0.01f);
        EXPECT_EQ(piece(i)->runningActionCount(), 0u);
    }
}

// Wherever the finger comes down on the floor, every piece whose box holds the point rises to
// z 50 and the highest-numbered of them is the one held.
TEST_P(RubbishAtSize, APressAnywhereHoldsTheHighestNumberedPieceUnderIt) {
    // A grid over the floor, and the middle of every place where two pieces overlap.
    std::vector<Vec2> points;
    // Points 16 apart across and 12 apart upwards, from 10. The last row is 24, at 298, since row
    // 25 would be at 310. A visible width of 1024 gives 64 columns and so 1600 points.
    for (int row = 0; 10 + 12 * row < 300; ++row)
        for (int column = 0; 10 + 16 * column < l->visibleSize.width; ++column)
            points.push_back({10.0f + 16.0f * column, 10.0f + 12.0f * row});
    // Takes each pair once. Adding the middle of an overlap covers those too narrow for the grid
    // to hit.
    for (int i = 1; i <= Level_Screen_1::RUBBISH_COUNT; ++i)
        for (int j = i + 1; j <= Level_Screen_1::RUBBISH_COUNT; ++j) {
            const engine::Rect a = piece(i)->bounds(), b = piece(j)->bounds();
            if (a.intersects(b))
                points.push_back({(std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2,
                                  (std::max(a.minY(), b.minY()) + std::min(a.maxY(), b.maxY())) / 2});
        }
    int overlaps = 0;
    for (const Vec2 at : points) {
        // Filled in ascending order, so its last entry is the highest-numbered piece under the
        // point.
        std::vector<int> under;
        for (int i = 1; i <= Level_Screen_1::RUBBISH_COUNT; ++i)
            if (piece(i)->bounds().contains(at)) under.push_back(i);
        if (under.empty()) continue;
        overlaps += under.size() > 1;
        // A piece raised at an earlier point keeps z 50, so the others are compared with their z
        // just before this press and not with the z 2 of the build.
        std::vector<int> zBefore;
        for (engine::Sprite* s : l->rubbishPiece) zBefore.push_back(s->z());
        p.down(at);
        EXPECT_EQ(l->selectedItem, under.back()) << "at (" << at.x << ", " << at.y << ")";
        for (int i = 1; i <= Level_Screen_1::RUBBISH_COUNT; ++i) {
            const bool raised = std::find(under.begin(), under.end(), i) != under.end();
            EXPECT_EQ(piece(i)->z(), raised ? Z_HINT : zBefore[i - 1]) << "piece " << i;
        }
        p.up(at);
        // One frame more than the 6-frame ride, so the pieces are home again before the next point
        // is tried.
        p.h.frames(7);
    }
    // Without an overlap among the points, the rule about the highest number would pass untested.
    EXPECT_GT(overlaps, 0) << "some points lie on two pieces at once";
}

// The hand's demonstration still swings after four rounds, and the nudge beside the brush after
// ten: both repeat for ever.
TEST_P(RubbishAtSize, TheHandsHintsRepeatForEver) {
    const Vec2 floor = l->designPoint({559, 148}), bin = l->designPoint({186, 160});
    const float frameOfMotion = (floor.x - bin.x) / 60 + 0.01f;
    p.h.advance(1.0f + 4 * 2.0f);   // the still first leg, then four rounds of two legs
    EXPECT_NEAR(l->handHint->position().x, floor.x, frameOfMotion);
    p.h.advance(1.0f);
    EXPECT_NEAR(l->handHint->position().x, bin.x, frameOfMotion);
    EXPECT_NEAR(l->handHint->position().y, bin.y, 0.5f);

    for (int i = 1; i <= 6; ++i) p.binPiece(i);
    ASSERT_TRUE(p.dragPieceOntoBin(7));
    // Stops on the frame in which the nudge begins, as the times below are counted from there.
    for (int i = 0; i < 90 && l->currentStep == 0; ++i) p.h.frames(1);
    ASSERT_EQ(l->currentStep, 1);
    const Vec2 in = l->designPoint({185, 545}), out = l->designPoint({195, 545});
    const float nudgeFrame = (out.x - in.x) / 18 + 0.01f;
    // Out and back take 0.6 s, so ten rounds end where they began, and another 0.3 s must find the
    // hand at the outer end.
    p.h.advance(10 * 0.6f);
    EXPECT_NEAR(l->handHint->position().x, in.x, nudgeFrame);
    p.h.advance(0.3f);
    EXPECT_NEAR(l->handHint->position().x, out.x, nudgeFrame);
    EXPECT_GT(l->handHint->runningActionCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, RubbishAtSize, testing::ValuesIn(kScreens), shelltest::screenName);

}   // namespace
}   // namespace level1test
