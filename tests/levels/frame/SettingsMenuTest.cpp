// The settings column of a level: folding, unfolding, the automatic close and the sound switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/menu/Menu.h"
#include "engine/scene/Sprite.h"
#include "shell/GameGlobals.h"
#include "tests/levels/level1/Level1TestSupport.h"

namespace level1test {
namespace {

using engine::PictureItem;

// Checks the settings column of a level while it is folded, moving and unfolded, and the sound
// switch that sits in it. The table of member pointers lets one loop make the same checks on home,
// music and restart. SettingsColumn judges the column at rest and on the way, so its tests go in
// turns: tap, look at the moving items, let half a second pass, look at the final places.
// SoundSwitch unfolds the column before each test, because the music and restart items are
// disabled while it is folded. The switch itself is the global MUSIC, which outlives a level, and
// a freshly built level sets its track, volume and picture by it.
struct ColumnItem {
    PictureItem* Level_Screen_1::*item;
    float openY;
    const char* name;
};
// The open places go down in steps of 100 from the settings item at 200. expectOnTheWay relies on
// each of them lying below 200.
const ColumnItem kFoldingItems[] = {
    {&Level_Screen_1::homeItem, 100, "home"},
    {&Level_Screen_1::musicItem, 0, "music"},
    {&Level_Screen_1::restartItem, -100, "restart"},
};

class SettingsColumn : public testing::TestWithParam<harness::ScreenSize> {
protected:
    void SetUp() override {
        l = p.enterLevel();
        ASSERT_NE(l, nullptr);
    }
    // The state at rest. Folded, the three items share the place of the settings item and are
    // disabled, so a tap there can only mean the settings item. The x place scales with the
    // screen, the y places are compared as they are.
    void expectColumn(bool open) {
        const float x = 450 * l->designScaleX;
        EXPECT_EQ(l->settingsClosed, !open);
        EXPECT_TRUE(l->settingsItem->isEnabled());
        EXPECT_NEAR(l->settingsItem->position().x, x, 0.01f);
        EXPECT_NEAR(l->settingsItem->position().y, 200, 0.01f);
        for (const ColumnItem& c : kFoldingItems) {
            const PictureItem* item = l->*c.item;
            EXPECT_EQ(item->isEnabled(), open) << c.name;
            EXPECT_NEAR(item->position().x, x, 0.01f) << c.name;
            EXPECT_NEAR(item->position().y, open ? c.openY : 200.0f, 0.01f) << c.name;
        }
    }
    // Just after a toggle: unfolding items take taps from the start of their move, folding items
    // none from the start of theirs.
    void expectOnTheWay(bool opening) {
        // Call this straight after the tap, before any further time passes. Home, for example,
        // must be between 101 and 199: it has left one end and not yet reached the other, which
        // holds for both directions.
        EXPECT_EQ(l->settingsClosed, !opening);
        for (const ColumnItem& c : kFoldingItems) {
            const PictureItem* item = l->*c.item;
            EXPECT_EQ(item->isEnabled(), opening) << c.name;
            EXPECT_GT(item->position().y, c.openY + 1) << c.name << " is still on its way";
            EXPECT_LT(item->position().y, 199.0f) << c.name << " is on its way";
        }
    }
    Level1Player p{GetParam()};
    Level_Screen_1* l = nullptr;
};

TEST_P(SettingsColumn, IsBuiltFoldedBehindTheSettingsItem) {
    expectColumn(false);
    const float mean = (l->designScaleX + l->designScaleY) / 2;
    for (const PictureItem* item : {l->settingsItem, l->homeItem, l->musicItem, l->restartItem})
        EXPECT_FLOAT_EQ(item->scaleX(), mean);
    EXPECT_EQ(l->settingsMenu->z(), 10);
    EXPECT_EQ(l->settingsItem->tag(), 1001);
    EXPECT_EQ(l->homeItem->tag(), 1002);
    EXPECT_EQ(l->musicItem->tag(), 1003);
    EXPECT_EQ(l->restartItem->tag(), 1004);
}

TEST_P(SettingsColumn, SettingsTapUnfoldsAndFoldsWithSoundAndLogWithoutReachingTheLevel) {
    p.h.audio().clearCalls();
    // The level logs the touch ends it receives. An unchanged count at the end of the test shows
    // that the menu kept both taps to itself.
    const int ends = p.touchEndLines();
    p.tapItem(l->settingsItem);
    EXPECT_TRUE(p.h.logged("tag=1"));
    expectOnTheWay(true);
    p.h.advance(0.5f);
    expectColumn(true);

    p.tapItem(l->settingsItem);
    EXPECT_TRUE(p.h.logged("tag=0"));
    expectOnTheWay(false);
    p.h.advance(0.5f);
    expectColumn(false);
    EXPECT_EQ(p.h.audio().effectsPlayed(), (std::vector<std::string>{"Button.mp3", "Button.mp3"}));
    EXPECT_EQ(p.touchEndLines(), ends) << "taps on enabled items never reach the level";
}

TEST_P(SettingsColumn, ATouchThatReachesTheLayerClosesTheColumnSilentlyAndStillActs) {
    // The intro has to be over before a rubbish piece can be picked up.
    p.finishIntro();
    p.tapItem(l->settingsItem);
    p.h.advance(0.5f);
    p.h.audio().clearCalls();
    // The automatic close folds the column without the log line of a settings tap, so this count
    // must stay the same although the column closes.
    const int toggles = p.settingsToggleLines();

    // A press on a rubbish piece: the column folds and the piece is picked up on the same touch.
    p.down(l->rubbishPiece[1]->position());
    EXPECT_TRUE(l->settingsClosed);
    // selectedItem counts the pieces from 1, so the piece at index 1 is number 2.
    EXPECT_EQ(l->selectedItem, 2);
    EXPECT_EQ(l->rubbishPiece[1]->z(), Z_HINT);
    p.up(l->rubbishPiece[1]->position());
    p.h.advance(0.5f);
    expectColumn(false);
    EXPECT_TRUE(p.h.audio().effectsPlayed().empty());
    EXPECT_EQ(p.settingsToggleLines(), toggles);
}

TEST_P(SettingsColumn, AQuickSecondToggleEndsOnTheLaterPlaces) {
    p.tapItem(l->settingsItem);   // unfolding, 0.5 s
    p.h.advance(0.2f);
    p.tapItem(l->settingsItem);   // folds before the unfold is over
    // Now about 0.8 s have passed since the first tap. The unfolding would have ended at 0.5 s and
    // the folding ends at about 0.7 s, so both moves would be over, and the later one must have
    // decided the places.
    p.h.advance(0.6f);
    expectColumn(false);
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsColumn, testing::ValuesIn(kScreens), shelltest::screenName);

// --- sound switch ---------------------------------------------------------------------------

class SoundSwitch : public testing::Test {
protected:
    void SetUp() override {
        l = p.enterLevel();
        ASSERT_NE(l, nullptr);
        p.tapItem(l->settingsItem);
        p.h.advance(0.5f);
    }
    // The volumes in the order they were asked for. Comparing the whole list also fails when the
    // right volume is set twice or another one comes in between.
    std::vector<float> volumesAsked() const {
        std::vector<float> out;
        for (const auto& call : p.h.audio().calls())
            if (call.op == "setEffectsVolume") out.push_back(call.volume);
        return out;
    }
    // Looks at the calls since the last clearCalls, so clear them before the action under test.
    bool called(const std::string& op) const {
        const auto& calls = p.h.audio().calls();
        return std::any_of(calls.begin(), calls.end(), [&](const auto& c) { return c.op == op; });
    }
    Level1Player p;
    Level_Screen_1* l = nullptr;
};

TEST_F(SoundSwitch, OffPopsPausesTheTrackAndSilencesEffects) {
    ASSERT_EQ(MUSIC, 1);
    p.h.audio().clearCalls();
    const int ends = p.touchEndLines();
    p.tapItem(l->musicItem);
    EXPECT_EQ(MUSIC, 0);
    // The pop is still asked for although this very tap turns the sound off.
    EXPECT_EQ(p.h.audio().effectsPlayed(), std::vector<std::string>{"Popup_Button.mp3"});
    EXPECT_TRUE(p.h.audio().musicPaused());
    EXPECT_EQ(volumesAsked(), std::vector<float>{0.0f});
    // The two pictures trade places: the normal one shows the present state and the pressed one
    // the state a tap would lead to.
    EXPECT_EQ(l->musicItem->picture()->fileName(), "music_off.png");
    EXPECT_EQ(l->musicItem->pressedPicture()->fileName(), "music_on.png");
    EXPECT_FALSE(l->settingsClosed) << "the tap on the item never reached the layer";
    EXPECT_EQ(p.touchEndLines(), ends);
}

TEST_F(SoundSwitch, OnIsSilentResumesTheTrackAndRestoresEffects) {
    p.tapItem(l->musicItem);
    // Cleared after the first tap, so that its pop and its volume of 0 do not count against the
    // tap that turns the sound on.
    p.h.audio().clearCalls();
    p.tapItem(l->musicItem);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_TRUE(p.h.audio().effectsPlayed().empty());
    EXPECT_FALSE(p.h.audio().musicPaused());
    EXPECT_EQ(volumesAsked(), std::vector<float>{5.0f});
    EXPECT_EQ(l->musicItem->picture()->fileName(), "music_on.png");
}

TEST_F(SoundSwitch, TheNextLevelBuiltReadsTheSwitchAndStaysSilent) {
    p.tapItem(l->musicItem);
    p.h.audio().clearCalls();
    p.tapItem(l->restartItem);   // silent now: MUSIC is 0
    p.h.settle();
    Level_Screen_1* fresh = p.level();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, l);
    EXPECT_EQ(fresh->musicItem->picture()->fileName(), "music_off.png");
    EXPECT_TRUE(called("pauseTrack"));
    // Resuming first and pausing afterwards would end in the same state but could let the track be
    // heard for a moment, so the call itself must be absent.
    EXPECT_FALSE(called("resumeTrack"));
    EXPECT_EQ(volumesAsked(), std::vector<float>{0.0f});
    EXPECT_TRUE(p.h.audio().musicPaused());

    // Nothing of the level sounds until the switch is turned on again.
    p.tapItem(fresh->settingsItem);
    p.h.advance(0.5f);
    EXPECT_TRUE(p.h.audio().effectsPlayed().empty());
    // This tap turns the sound on and is silent itself. The one sound expected below therefore
    // comes from the settings tap that follows it.
    p.tapItem(fresh->musicItem);
    p.tapItem(fresh->settingsItem);
    EXPECT_EQ(p.h.audio().effectsPlayed(), std::vector<std::string>{"Button.mp3"});
}

TEST_F(SoundSwitch, ALevelBuiltWithSoundOnResumesTheTrackAtFullEffects) {
    p.h.audio().clearCalls();
    p.tapItem(l->restartItem);
    p.h.settle();
    ASSERT_NE(p.level(), l);
    EXPECT_TRUE(called("resumeTrack"));
    EXPECT_EQ(volumesAsked(), std::vector<float>{5.0f});
    EXPECT_EQ(p.level()->musicItem->picture()->fileName(), "music_on.png");
}

}   // namespace
}   // namespace level1test
