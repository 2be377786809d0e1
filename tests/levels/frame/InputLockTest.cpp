// The input lock: with the menu items (level 1's rubbish drop) and without them (between the
// last target and the level-complete routine).
#include <gtest/gtest.h>

#include "engine/menu/Menu.h"
#include "shell/GameGlobals.h"
#include "tests/levels/level1/Level1TestSupport.h"

namespace level1test {
namespace {

using engine::PictureItem;

std::vector<bool> enabledItems(const Level_Screen_1* l) {
    return {l->settingsItem->isEnabled(), l->homeItem->isEnabled(), l->musicItem->isEnabled(),
            l->restartItem->isEnabled()};
}
const std::vector<bool> kAllEnabled{true, true, true, true};
const std::vector<bool> kAllDisabled{false, false, false, false};
const std::vector<bool> kFoldedColumn{true, false, false, false};

constexpr int kSecondFinger = 1;

class LockWithMenuItems : public testing::TestWithParam<bool> {};

TEST_P(LockWithMenuItems, TheDropDisablesTheWholeMenuAndTheLiftRestoresWhatTheColumnAllows) {
    const bool columnOpen = GetParam();
    Level1Player p;
    Level_Screen_1* l = p.enterAndStart();
    ASSERT_NE(l, nullptr);
    p.down(l->rubbishPiece[0]->position());
    if (columnOpen) {
        // A second finger opens the column while the first holds the piece.
        const Vec2 settings = p.itemPoint(l->settingsItem);
        p.down(settings, kSecondFinger);
        p.h.frames(1);
        p.up(settings, kSecondFinger);
        p.h.advance(0.5f);
        ASSERT_FALSE(l->settingsClosed);
    }
    p.move(l->binMarker->position());
    ASSERT_EQ(l->cleanedFlags[14], 1);
    EXPECT_EQ(enabledItems(l), kAllDisabled);

    // While the piece drops: no menu item, no back key, no touch of the level.
    const int toggles = p.settingsToggleLines();
    const int ends = p.touchEndLines();
    p.tapItem(l->settingsItem);
    EXPECT_EQ(p.settingsToggleLines(), toggles);
    EXPECT_EQ(l->settingsClosed, !columnOpen);
    p.h.backKey();
    p.h.frames(1);
    ASSERT_FALSE(p.h.inTransition());
    p.up(l->binMarker->position());
    EXPECT_EQ(p.touchEndLines(), ends) << "a touch that ends during the drop never reaches the level";
    EXPECT_EQ(l->selectedItem, 1);
    EXPECT_FALSE(l->binTop->isVisible());
    EXPECT_EQ(l->binFront->z(), 60);

    p.h.advance(1.0f);
    EXPECT_EQ(enabledItems(l), columnOpen ? kAllEnabled : kFoldedColumn);
    EXPECT_EQ(l->selectedItem, 0);
    EXPECT_TRUE(l->binTop->isVisible());
    EXPECT_EQ(l->binFront->z(), 4);
    p.h.backKey();
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr) << "the back key works again after the drop";
}

INSTANTIATE_TEST_SUITE_P(Column, LockWithMenuItems, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Open" : "Folded"); });

// From a fresh level to the moment the last floor spot has been mopped.
class LastSpotMopped : public testing::Test {
protected:
    void SetUp() override {
        l = p.enterAndStart();
        ASSERT_NE(l, nullptr);
        p.binAllRubbish();
        for (int step = 1; step <= 4; ++step) p.cleanStep(step);
        ASSERT_EQ(l->currentStep, Level_Screen_1::STEP_COMPLETE);
    }
    Level1Player p;
    Level_Screen_1* l = nullptr;
};

TEST_F(LastSpotMopped, TheLevelIsLockedButTheMenuWorksUntilTheRoutine) {
    const int ends = p.touchEndLines();
    p.tap(l->roomBackground->position());
    EXPECT_EQ(p.touchEndLines(), ends);
    p.h.backKey();
    p.h.frames(1);
    ASSERT_FALSE(p.h.inTransition());

    p.tapItem(l->settingsItem);
    p.h.advance(0.5f);
    EXPECT_FALSE(l->settingsClosed);
    p.tapItem(l->musicItem);
    EXPECT_EQ(MUSIC, 0) << "the sound switch works during a lock without the menu items";

    // The routine, 1.0 s after the last spot: the menu is off for good, the open column stays
    // open until a touch reaches the layer. The mop's finger, lifted under the lock, gets its end
    // once the routine lifts it; the tap in the lock never began for the level.
    p.h.advance(0.6f);
    EXPECT_EQ(enabledItems(l), kAllDisabled);
    EXPECT_FALSE(l->settingsClosed);
    EXPECT_EQ(p.touchEndLines(), ends + 1);
    p.tap(l->roomBackground->position());
    EXPECT_TRUE(l->settingsClosed);
    EXPECT_EQ(p.touchEndLines(), ends + 2);
}

// The lock holds for the routine's 1.0 s (60 frames): a touch or the back key in its last frame
// is ignored, in the frame after it is taken.
TEST_F(LastSpotMopped, ATouchOrTheBackKeyJustBeforeTheRoutineIsIgnoredAndJustAfterIsTaken) {
    const int ends = p.touchEndLines();
    const Vec2 room = l->roomBackground->position();
    p.h.frames(58);   // the set-up's release took the first frame
    p.down(room);
    p.up(room);
    p.h.backKey();
    EXPECT_EQ(p.touchEndLines(), ends) << "a touch in the lock's last frame";
    p.h.frames(1);
    ASSERT_FALSE(p.h.inTransition()) << "the back key in the lock's last frame";
    p.down(room);
    p.up(room);
    // The mop's finger, lifted under the lock, ends first; then this touch.
    EXPECT_EQ(p.touchEndLines(), ends + 2) << "a touch once the routine has lifted the lock";
    p.h.backKey();
    p.h.settle();
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr) << "the back key once the routine has lifted the lock";
}

TEST_F(LastSpotMopped, HomeWorksDuringTheGap) {
    p.tapItem(l->settingsItem);
    p.h.advance(0.5f);
    p.tapItem(l->homeItem);
    p.h.settle();
    p.h.advance(1.0f);
    EXPECT_NE(p.h.screen<Level_Screen>(), nullptr);
}

}   // namespace
}   // namespace level1test
