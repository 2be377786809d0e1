// Picking a cloth from the panel, dragging it, hanging it on its own place on the page shown or
// letting it go, and the batches of thumbnails that follow.
#include <gtest/gtest.h>

#include <string>

#include "tests/levels/LevelTestSupport.h"
#include "tests/levels/level5/Level5TestSupport.h"

namespace level5test {
namespace {

class Hanging : public testing::TestWithParam<harness::ScreenSize> {
protected:
    void SetUp() override {
        l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
    }
    // After a release without hanging: the thumbnail back, the copy and its dot parked.
    void expectLetGo(int cloth) {
        SCOPED_TRACE("cloth " + std::to_string(cloth));
        EXPECT_EQ(l->selectedItem, 0);
        EXPECT_EQ(l->clothHung[cloth], 0);
        EXPECT_TRUE(l->clothThumb[cloth]->isVisible());
        EXPECT_EQ(l->clothThumb[cloth]->position(), p.scene(panelSlot(cloth)));
        EXPECT_FALSE(l->hungCloth[cloth]->isVisible());
        EXPECT_EQ(l->dragCloth[cloth]->position(), p.scene({5000, 5000}));
        EXPECT_EQ(l->dragDot[cloth]->position(), p.scene({5000, 5000}));
        p.h.advance(0.25f);
        EXPECT_FLOAT_EQ(l->dragCloth[cloth]->scaleX(), 0.5f);
        EXPECT_FLOAT_EQ(l->dragCloth[cloth]->scaleY(), 0.5f);
    }
    Level5Player p{GetParam()};
    Level_Screen_5* l = nullptr;
};

TEST_P(Hanging, TheHeldCopyFollowsTheFingerGrowsAndHangsOnItsOwnPlace) {
    p.dragThumbTo(2, p.scene({500, 300}));
    EXPECT_EQ(l->selectedItem, 2);
    EXPECT_FALSE(l->clothThumb[2]->isVisible());
    EXPECT_EQ(l->dragCloth[2]->position(), p.scene({500, 300}));
    EXPECT_EQ(l->dragDot[2]->position(), p.scene({500, 300}));
    // From half the design scale to a plain 1.0 in 0.2 s, whatever the screen: it grows, it
    // does not jump (every move starts the same growth again from where it stands).
    p.h.frames(6);
    EXPECT_NEAR(l->dragCloth[2]->scaleY(), 0.75f, 0.02f) << "half grown after 0.1 s";
    p.h.advance(0.15f);
    EXPECT_FLOAT_EQ(l->dragCloth[2]->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(l->dragCloth[2]->scaleY(), 1.0f);

    // Onto its place: it hangs on that move, the copy is parked and shrinks.
    p.h.audio().clearCalls();
    p.move(p.scene(lineSlot(2)));
    EXPECT_EQ(l->clothHung[2], 1);
    EXPECT_EQ(l->selectedItem, 0);
    EXPECT_TRUE(l->hungCloth[2]->isVisible());
    EXPECT_EQ(l->hungCloth[2]->position(), p.scene(lineSlot(2)));
    EXPECT_EQ(l->dragCloth[2]->position(), p.scene({5000, 5000}));
    EXPECT_FALSE(l->clothThumb[2]->isVisible()) << "the thumbnail of a hung cloth stays hidden";
    // Later moves and the end of the same touch do nothing.
    p.move(p.scene({500, 300}));
    EXPECT_EQ(l->dragCloth[2]->position(), p.scene({5000, 5000}));
    p.up(p.scene({500, 300}));
    EXPECT_FALSE(l->clothThumb[2]->isVisible());
    p.h.advance(0.25f);
    EXPECT_FLOAT_EQ(l->dragCloth[2]->scaleX(), 0.5f);
    EXPECT_TRUE(p.effects().empty()) << "hanging is silent";
}

TEST_P(Hanging, AReleaseAnywhereButItsPlaceBringsTheThumbnailBack) {
    p.dragThumbTo(3, p.scene({300, 600}));
    p.up(p.scene({300, 600}));
    expectLetGo(3);
    // The cloth let go is held no more: a finger that never touched its thumbnail, drawn over
    // its place, moves nothing and hangs nothing.
    p.down(p.scene({500, 300}));
    p.move(p.scene(lineSlot(3)));
    EXPECT_EQ(l->clothHung[3], 0);
    EXPECT_EQ(l->dragCloth[3]->position(), p.scene({5000, 5000}));
    EXPECT_TRUE(l->clothThumb[3]->isVisible());
    p.up(p.scene(lineSlot(3)));
}

// Every cloth of every batch, at the edges of its place: the boxes read from the running dots, a
// dot 3 units short of its place on any side does not hang the cloth, one 3 units into it does.
// Each batch's thumbnails are picked over the hidden ones of the batch before at the same
// points, and while the page before is still shown their places are off the screen.
TEST_P(Hanging, EveryClothHangsWhenItsDotMeetsItsPlaceAndNotAFewUnitsShort) {
    using leveltest::Side;
    const Side sides[4] = {Side::Right, Side::Left, Side::Above, Side::Below};
    for (int batch = 0; batch < 4; ++batch) {
        SCOPED_TRACE("batch " + std::to_string(batch));
        for (int i = 4 * batch + 1; i <= 4 * batch + 4; ++i) {
            p.down(p.scene(panelSlot(i)));
            EXPECT_EQ(l->selectedItem, i) << "the batch on the panel is picked, cloth " << i;
            p.up(p.scene(panelSlot(i)));
            if (batch == 0) continue;
            p.dragThumbTo(i, p.scene(lineSlot(i)), 1);
            EXPECT_EQ(l->clothHung[i], 0) << "cloth " << i << " while page " << batch - 1 << " is shown";
            p.up(p.scene(lineSlot(i)));
            expectLetGo(i);
        }
        p.pageTo(batch);
        for (int i = 4 * batch + 1; i <= 4 * batch + 4; ++i) {
            SCOPED_TRACE("cloth " + std::to_string(i));
            const engine::Rect place = l->targetDot[i]->bounds();
            const engine::Size dot = l->dragDot[i]->bounds().size;
            const Side side = sides[(i - 1) % 4];
            const Vec2 shortOf = leveltest::besideBox(place, dot, side, 3);
            const Vec2 grazing = leveltest::besideBox(place, dot, side, -3);
            p.dragThumbTo(i, shortOf, 1);
            EXPECT_EQ(l->clothHung[i], 0) << "3 units short";
            p.up(shortOf);
            p.dragThumbTo(i, grazing, 1);
            EXPECT_EQ(l->clothHung[i], 1) << "3 units into its place";
            EXPECT_TRUE(l->hungCloth[i]->isVisible());
            EXPECT_EQ(l->hungCloth[i]->position(), p.scene(lineSlot(i)));
            p.up(grazing);
            if (i % 4 != 3 || batch == 3) continue;
            // Three of the four hang: the fourth waits on the panel alone, the next batch parked.
            p.h.advance(0.6f);
            EXPECT_EQ(l->thumbBatch, batch);
            for (int next = i + 2; next <= i + 5; ++next)
                EXPECT_EQ(l->clothThumb[next]->position(), p.scene({5000, 5000})) << "cloth " << next;
        }
        p.h.advance(0.6f);
    }
    EXPECT_EQ(l->currentStep, Level_Screen_5::STEP_COMPLETE);
}

TEST_P(Hanging, ATapWithoutAMoveLeavesTheThumbnailShowing) {
    p.tap(p.scene(panelSlot(4)));
    expectLetGo(4);
    EXPECT_FLOAT_EQ(l->dragCloth[4]->scaleX(), 0.5f) << "never grew: it was not moved";
}

TEST_P(Hanging, OnlyTheHeldClothsOwnPlaceCounts) {
    // Cloth 1 over cloth 2's place does not hang, and neither does cloth 2.
    p.dragThumbTo(1, p.scene(lineSlot(2)));
    EXPECT_EQ(l->clothHung[1], 0);
    EXPECT_EQ(l->clothHung[2], 0);
    EXPECT_FALSE(l->hungCloth[2]->isVisible());
    p.up(p.scene(lineSlot(2)));
    expectLetGo(1);
}

TEST_P(Hanging, AClothOfThePanelCannotHangWhileAnotherPageIsShown) {
    p.pageTo(1);
    // Cloth 1's place is one width to the left, off the screen: where it stands on its own page,
    // the finger finds nothing, and the screen's left edge is 123 units short of it.
    for (Vec2 spot : {lineSlot(1), Vec2{0, lineSlot(1).y}}) {
        p.dragThumbTo(1, p.scene(spot));
        EXPECT_EQ(l->selectedItem, 1) << "picked while page 1 is shown";
        EXPECT_EQ(l->clothHung[1], 0);
        p.up(p.scene(spot));
        expectLetGo(1);
    }
    p.pageTo(0);
    p.hang(1);
}

TEST_P(Hanging, EachBatchComesHalfASecondAfterTheFourthHangAtItsPanelPoints) {
    for (int batch = 0; batch < 4; ++batch) {
        SCOPED_TRACE("batch " + std::to_string(batch));
        p.pageTo(batch);
        // The four of the batch stand at the batch table's points, later batches wait parked.
        for (int i = 1; i <= 16; ++i) {
            const int own = (i - 1) / 4;
            const Vec2 want = own > batch ? Vec2{5000, 5000} : panelSlot(i);
            EXPECT_EQ(l->clothThumb[i]->position(), p.scene(want)) << "cloth " << i;
            EXPECT_EQ(l->clothThumb[i]->isVisible(), own >= batch) << "cloth " << i;
        }
        for (int i = 4 * batch + 1; i <= 4 * batch + 4; ++i) p.hang(i);
        if (batch == 3) break;
        EXPECT_EQ(l->thumbBatch, batch + 1);
        p.h.advance(0.4f);
        for (int i = 4 * batch + 5; i <= 4 * batch + 8; ++i)
            EXPECT_EQ(l->clothThumb[i]->position(), p.scene({5000, 5000})) << "the panel is empty in between";
        p.h.advance(0.15f);
    }
    EXPECT_EQ(l->currentStep, Level_Screen_5::STEP_COMPLETE);
}

TEST_P(Hanging, AHungClothsHiddenThumbnailPicksNothingAndTheNewBatchOnTopIsPicked) {
    for (int i = 1; i <= 4; ++i) p.hang(i);
    // Before the next batch: only the hidden thumbnails of hung clothes are under the finger.
    p.tap(p.scene(panelSlot(1)));
    EXPECT_EQ(l->selectedItem, 0);
    EXPECT_FALSE(l->clothThumb[1]->isVisible());
    p.h.advance(0.6f);
    // Cloth 5 stands where cloth 4 was (x 272): the higher number is tested first.
    ASSERT_EQ(l->clothThumb[5]->position(), l->clothThumb[4]->position());
    p.down(p.scene(panelSlot(5)));
    EXPECT_EQ(l->selectedItem, 5);
    p.up(p.scene(panelSlot(5)));
}

TEST_P(Hanging, HangingInAnyOrderWithinABatchBringsTheNextBatchOnlyWhenAllFourHang) {
    for (int i : {3, 1, 4}) p.hang(i);
    EXPECT_EQ(l->thumbBatch, 0);
    p.h.advance(0.6f);
    EXPECT_EQ(l->clothThumb[5]->position(), p.scene({5000, 5000}));
    p.hang(2);
    EXPECT_EQ(l->thumbBatch, 1);
    // A later hang within the batch asks for the same batch again: nothing moves.
    p.h.advance(0.6f);
    p.pageTo(1);
    p.hang(6);
    p.h.advance(0.6f);
    EXPECT_EQ(l->thumbBatch, 1);
    for (int i : {5, 7, 8}) EXPECT_EQ(l->clothThumb[i]->position(), p.scene(panelSlot(i))) << "cloth " << i;
    EXPECT_FALSE(l->clothThumb[6]->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Screens, Hanging, kScreens, shelltest::screenName);

}   // namespace
}   // namespace level5test
