// Level selection: one ad per build, the buttons in the chosen character's pictures, the back
// button and key, and the level buttons' sound and pulse.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "levels/level1/Level_Screen_1.h"
#include "levels/level2/Level_Screen_2.h"
#include "levels/level3/Level_Screen_3.h"
#include "levels/level4/Level_Screen_4.h"
#include "levels/level5/Level_Screen_5.h"
#include "levels/level6/Level_Screen_6.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using harness::GameHarness;
using Kind = engine::SceneTransition::Kind;
using shelltest::runningTransition;
using shelltest::tapNode;

// Button centres in design units, index i for level i + 1. The tests multiply x by sx and take y
// as it stands, so on the 16:9 screen the first button is expected at x = 507.00946 * 1366 / 1024,
// about 676.34, and still at y = 581.67511.
constexpr engine::Vec2 kButtonDesign[6] = {{507.00946f, 581.67511f},  {307.337921f, 393.983887f},
                                           {502.01767f, 393.983887f}, {695.699036f, 393.983887f},
                                           {369.236115f, 193.31398f}, {635.797607f, 193.31398f}};

// Each test starts on a level selection reached by play with character 2, once per screen size.
// The harness is a member, so it is already running when SetUp walks to the screen, and `levels`
// points at a screen that the harness's game holds, not the fixture.
class LevelSelectOnScreen : public testing::TestWithParam<harness::ScreenSize> {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use `levels` without
    // checking it for null.
    void SetUp() override {
        levels = shelltest::openLevelSelect(h, 2);
        ASSERT_NE(levels, nullptr);
        // The walk here makes a sound and an ad request of its own. Dropping the records lets each
        // test compare whole lists and counts against only what it caused itself.
        h.clearHostCalls();
        h.audio().clearCalls();
        engine::Log::clear();
    }
    GameHarness h{GetParam()};
    Level_Screen* levels = nullptr;
    // Horizontal stretch from the 1024-wide design: 1 on 4:3, 1366 / 1024 or about 1.334 on 16:9.
    // Heights need no factor because the design height is fixed at 768.
    float sx = shelltest::visibleWidthOf(GetParam()) / 1024.0f;
};

TEST_P(LevelSelectOnScreen, PlacesEveryNodeAtItsDesignPointScaleAndDrawOrder) {
    EXPECT_EQ(levels->background->fileName(), "levelscreen_bg.png");
    // Dividing by 1024 loses nothing in a float, so 512 * sx is exactly 683 on the wide screen.
    EXPECT_EQ(levels->background->position(), engine::Vec2(512 * sx, 384));
    EXPECT_EQ(levels->homePicture->fileName(), "levelscreen_home.png");
    EXPECT_EQ(levels->homePicture->position(), engine::Vec2(512 * sx, 370));
    EXPECT_EQ(levels->backButton->fileName(), "back.png");
    EXPECT_EQ(levels->backButton->position(), engine::Vec2(75 * sx, 600));
    EXPECT_EQ(levels->backButton->z(), Z_BACK_BUTTON);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_FLOAT_EQ(levels->levelButton[i]->position().x, kButtonDesign[i].x * sx);
        EXPECT_FLOAT_EQ(levels->levelButton[i]->position().y, kButtonDesign[i].y);
        EXPECT_FLOAT_EQ(levels->levelButton[i]->scaleX(), sx);
        EXPECT_FLOAT_EQ(levels->levelButton[i]->scaleY(), 1.0f);
        EXPECT_EQ(levels->levelButton[i]->z(), 0);
    }
    EXPECT_FLOAT_EQ(levels->background->scaleX(), sx);
    EXPECT_FLOAT_EQ(levels->homePicture->scaleX(), sx);
    EXPECT_FLOAT_EQ(levels->backButton->scaleX(), sx);
    const Level_Screen* l = levels;
    // The back button is added third but drawn last: its z, Z_BACK_BUTTON, has to lie above the
    // level buttons' 0. Among the level buttons, which share one z, the drawing follows the order
    // of adding.
    const std::vector<const engine::Node*> added = {l->background,     l->homePicture,    l->backButton,
                                                    l->levelButton[0], l->levelButton[1], l->levelButton[2],
                                                    l->levelButton[3], l->levelButton[4], l->levelButton[5]};
    const std::vector<const engine::Node*> drawn = {l->background,     l->homePicture,    l->levelButton[0],
                                                    l->levelButton[1], l->levelButton[2], l->levelButton[3],
                                                    l->levelButton[4], l->levelButton[5], l->backButton};
    shelltest::expectDrawAndAddingOrder(levels, drawn, added);
}

TEST_P(LevelSelectOnScreen, BackButtonPulsesNarrowerAndSlidesCharacterSelectionInFromTheLeft) {
    // The touch stays down until the checks are done, which shows that the press alone starts the
    // sound, the pulse and the slide.
    shelltest::pressNode(h, levels->backButton);
    EXPECT_EQ(h.audio().effectsPlayed(), std::vector<std::string>{"Button.mp3"});
    // Narrower in x only, and back, during the slide (30 frames).
    shelltest::expectPressPulse(h, {levels->backButton}, {sx, 1}, {0.8f * sx, 1}, {sx, 1});
    // The pulse check has used 24 of the slide's 30 frames, so the transition must still be
    // running here. A longer pulse check would find it gone.
    ASSERT_NE(runningTransition(h), nullptr);
    EXPECT_EQ(runningTransition(h)->kind(), Kind::SlideInFromLeft);
    EXPECT_FLOAT_EQ(runningTransition(h)->duration(), 0.5f);
    // The incoming scene's first child is its screen; dynamic_cast gives null if that is a screen
    // of another type.
    EXPECT_NE(dynamic_cast<Select_Charactor*>(runningTransition(h)->incoming()->children().front()), nullptr);
    h.touchUp(0, 0);
    h.settle();
    EXPECT_NE(h.screen<Select_Charactor>(), nullptr);
    // Going back keeps the earlier choice of character, and asks the host for nothing.
    EXPECT_EQ(SELECTED_CHAR, 2);
    EXPECT_TRUE(h.hostCalls().empty());
}

TEST_P(LevelSelectOnScreen, BackKeyFadesToCharacterSelectionSilently) {
    h.backKey();
    // The key only requests the change; a frame is run before the shown scene is read as a
    // transition.
    h.frames(1);
    ASSERT_NE(runningTransition(h), nullptr);
    EXPECT_EQ(runningTransition(h)->kind(), Kind::FadeThroughBlack);
    h.settle();
    EXPECT_NE(h.screen<Select_Charactor>(), nullptr);
    // This looks at the whole audio record and not just the effects, so the key may not cause an
    // audio call of any kind.
    EXPECT_TRUE(h.audio().calls().empty());
    EXPECT_TRUE(h.hostCalls().empty());
}

TEST_P(LevelSelectOnScreen, EveryNewBuildAsksForOneMoreAd) {
    tapNode(h, levels->backButton);
    h.settle();
    Select_Charactor* select = h.screen<Select_Charactor>();
    ASSERT_NE(select, nullptr);
    // Returning to character selection must not request an ad; the one below has to come from
    // building level selection again.
    EXPECT_EQ(h.countHostCalls("showInterstitial"), 0);
    tapNode(h, select->characterSprite[0]);
    h.settle();
    ASSERT_NE(h.screen<Level_Screen>(), nullptr);
    // Comparing the whole list proves both that there was exactly one request and that no other
    // host call came with it.
    EXPECT_EQ(h.hostCalls(), std::vector<std::string>{"showInterstitial"});
}

TEST_P(LevelSelectOnScreen, LevelTwoButtonSoundsPulsesAndFadesToLevelTwo) {
    shelltest::pressNode(h, levels->levelButton[1]);
    EXPECT_EQ(h.audio().effectsPlayed(), std::vector<std::string>{"Button.mp3"});
    shelltest::expectEffectsPlayedPlainly(h);
    // To 1.1 on both axes and back, during the fade.
    shelltest::expectPressPulse(h, {levels->levelButton[1]}, {sx, 1}, {1.1f * sx, 1.1f}, {sx, 1});
    // The 24 frames of the pulse leave 6 of the fade's 30, so the fade can still be inspected.
    engine::SceneTransition* fade = runningTransition(h);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->kind(), Kind::FadeThroughBlack);
    EXPECT_FLOAT_EQ(fade->duration(), 0.5f);
    EXPECT_NE(dynamic_cast<Level_Screen_2*>(fade->incoming()->children().front()), nullptr);
    h.touchUp(0, 0);
    h.settle();
    EXPECT_NE(h.screen<Level_Screen_2>(), nullptr);
}

template <class Level>
bool isA(const engine::Node* node) {
    return dynamic_cast<const Level*>(node) != nullptr;
}

// A level button that opens its level without a pulse.
struct PlainButton {
    int index;
    bool (*opens)(const engine::Node*);
    const char* name;
};

class PlainLevelButton : public testing::TestWithParam<std::tuple<harness::ScreenSize, PlainButton>> {};

// Every button but level 2's sounds and fades to a new scene of its own level, without a pulse
// and without a host call.
TEST_P(PlainLevelButton, SoundsAndFadesToItsOwnLevelWithoutAPulse) {
    const auto& [size, button] = GetParam();
    GameHarness h(size);
    Level_Screen* levels = shelltest::openLevelSelect(h, 2);
    ASSERT_NE(levels, nullptr);
    h.clearHostCalls();
    h.audio().clearCalls();
    const float sx = shelltest::visibleWidthOf(size) / 1024.0f;
    shelltest::pressNode(h, levels->levelButton[button.index]);
    EXPECT_EQ(h.audio().effectsPlayed(), std::vector<std::string>{"Button.mp3"});
    h.frames(1);
    engine::SceneTransition* fade = runningTransition(h);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->kind(), Kind::FadeThroughBlack);
    EXPECT_FLOAT_EQ(fade->duration(), 0.5f);
    EXPECT_TRUE(button.opens(fade->incoming()->children().front())) << "the button opens its own level";
    for (int frame = 0; frame < 25; ++frame) {
        EXPECT_FLOAT_EQ(levels->levelButton[button.index]->scaleX(), sx);
        h.frames(1);
    }
    EXPECT_TRUE(h.hostCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, PlainLevelButton,
                         testing::Combine(testing::Values(shelltest::kScreen4x3, shelltest::kScreen16x9),
                                          testing::Values(PlainButton{0, isA<Level_Screen_1>, "Level1"},
                                                          PlainButton{2, isA<Level_Screen_3>, "Level3"},
                                                          PlainButton{3, isA<Level_Screen_4>, "Level4"},
                                                          PlainButton{4, isA<Level_Screen_5>, "Level5"},
                                                          PlainButton{5, isA<Level_Screen_6>, "Level6"})),
                         [](const auto& info) {
                             const harness::ScreenSize s = std::get<0>(info.param);
                             return std::string(std::get<1>(info.param).name) + "_" + std::to_string(s.width) + "x" +
                                 std::to_string(s.height);
                         });

TEST_P(LevelSelectOnScreen, LevelButtonsAndBackAreSilentWithSoundOff) {
    // Despite its name this global also governs the button effects. It outlives the test, so it is
    // set back to 1 at the end; the checks in between are EXPECTs, which do not return early and
    // skip that.
    MUSIC = 0;
    for (int i = 1; i < 6; ++i) tapNode(h, levels->levelButton[i]);
    tapNode(h, levels->backButton);
    // Shows that the taps did reach the buttons; without this the silence would prove nothing.
    EXPECT_NE(runningTransition(h), nullptr);
    EXPECT_TRUE(h.audio().effectsPlayed().empty());
    MUSIC = 1;
}

// A point on the home picture that no button's box contains (the buttons stand on it).
std::optional<engine::Vec2> spotOnlyOnTheHomePicture(const Level_Screen* levels) {
    // Scans a grid of points 8 units apart, starting 4 units inside the picture's minimum corner:
    // x runs minX + 4, minX + 12 and so on, then y moves on by 8. The first point outside the back
    // button and all six level buttons is returned, or nullopt if they cover every grid point.
    const engine::Rect home = levels->homePicture->bounds();
    for (int row = 0; home.minY() + 4 + 8.0f * static_cast<float>(row) < home.maxY(); ++row) {
        const float y = home.minY() + 4 + 8.0f * static_cast<float>(row);
        for (int column = 0; home.minX() + 4 + 8.0f * static_cast<float>(column) < home.maxX(); ++column) {
            const float x = home.minX() + 4 + 8.0f * static_cast<float>(column);
            bool onAButton = levels->backButton->bounds().contains({x, y});
            for (const engine::Sprite* button : levels->levelButton)
                onAButton = onAButton || button->bounds().contains({x, y});
            if (!onAButton) return engine::Vec2{x, y};
        }
    }
    return std::nullopt;
}

TEST_P(LevelSelectOnScreen, HomePictureTapsAndOtherKeysDoNothingButLogTheTouchEnd) {
    const std::optional<engine::Vec2> spot = spotOnlyOnTheHomePicture(levels);
    ASSERT_TRUE(spot.has_value());
    h.tapScene(*spot);
    for (int key : {0, 4, 5, 7, 66}) h.keyUp(key);
    h.frames(30);
    ASSERT_EQ(h.screen<Level_Screen>(), levels);
    EXPECT_EQ(runningTransition(h), nullptr);
    EXPECT_TRUE(h.audio().calls().empty());
    EXPECT_TRUE(h.hostCalls().empty());
    EXPECT_NEAR(levels->touchLocation.x, spot->x, 1.0f);
    EXPECT_NEAR(levels->touchLocation.y, spot->y, 1.0f);
    EXPECT_TRUE(h.logged(engine::format("x==>%f,y==>%f", levels->touchLocation.x, levels->touchLocation.y)));
}

TEST_P(LevelSelectOnScreen, ATouchOnTheBackButtonAndALevelButtonActsOnBoth) {
    // Put level 2's button over the back button so that one touch hits both.
    levels->levelButton[1]->setPosition(levels->backButton->position());
    shelltest::pressNode(h, levels->backButton);
    // One entry comes from each button's handler: the first hit does not stop the second.
    EXPECT_EQ(h.audio().effectsPlayed(), (std::vector<std::string>{"Button.mp3", "Button.mp3"}));
    // Twelve frames is the peak of both pulses. On 16:9 the back button should then be near 1.067
    // in x and the level button near 1.467.
    h.frames(12);
    EXPECT_NEAR(levels->backButton->scaleX(), 0.8f * sx, 1e-3f);
    EXPECT_NEAR(levels->levelButton[1]->scaleX(), 1.1f * sx, 1e-3f);
    // Both screens were asked for, in the order of the tests; the later request, level 2, wins.
    ASSERT_NE(runningTransition(h), nullptr);
    // The kind tells the two requests apart, since the back button's own transition would be
    // SlideInFromLeft.
    EXPECT_EQ(runningTransition(h)->kind(), Kind::FadeThroughBlack);
    EXPECT_NE(dynamic_cast<Level_Screen_2*>(runningTransition(h)->incoming()->children().front()), nullptr);
    h.touchUp(0, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelSelectOnScreen, testing::Values(shelltest::kScreen4x3, shelltest::kScreen16x9),
                         shelltest::screenName);

// The level buttons' pictures by the chosen character; anything but 1 to 4 keeps character 1's.
class LevelButtonPictures : public testing::TestWithParam<std::tuple<harness::ScreenSize, int>> {};

// Characters 1 to 4 are chosen by play; 0 and 5, just outside that range, exercise the fallback.
TEST_P(LevelButtonPictures, FollowTheChosenCharacter) {
    const auto& [size, chosen] = GetParam();
    const float sx = shelltest::visibleWidthOf(size) / 1024.0f;
    GameHarness h(size);
    Level_Screen* levels = nullptr;
    if (chosen >= 1 && chosen <= 4) {
        levels = shelltest::openLevelSelect(h, chosen);
    } else {
        // Not reachable by play (a character is always chosen first): build the screen directly.
        SELECTED_CHAR = chosen;
        h.runner().show(Level_Screen::createScene());
        h.frames(1);
        levels = h.screen<Level_Screen>();
    }
    ASSERT_NE(levels, nullptr);
    // The character whose pictures are expected: 3 stays 3, while 0 and 5 both become 1.
    const int shown = chosen >= 1 && chosen <= 4 ? chosen : 1;
    for (int i = 0; i < 6; ++i) {
        // With character 3 and i = 5 this is "ch_3_level_06.png". The literal 0 in the pattern
        // suits single-digit levels only.
        EXPECT_EQ(levels->levelButton[i]->fileName(), engine::format("ch_%d_level_0%d.png", shown, i + 1));
        // The switch keeps the button where it was built, at its scale.
        EXPECT_FLOAT_EQ(levels->levelButton[i]->position().x, kButtonDesign[i].x * sx);
        EXPECT_FLOAT_EQ(levels->levelButton[i]->position().y, kButtonDesign[i].y);
        EXPECT_FLOAT_EQ(levels->levelButton[i]->scaleX(), sx);
        EXPECT_FLOAT_EQ(levels->levelButton[i]->scaleY(), 1.0f);
    }
}

// Two sizes by six choices give twelve cases.
INSTANTIATE_TEST_SUITE_P(Characters, LevelButtonPictures,
                         testing::Combine(testing::Values(shelltest::kScreen4x3, shelltest::kScreen16x9),
                                          testing::Values(0, 1, 2, 3, 4, 5)),
                         [](const auto& info) {
                             // Gives names such as "Chosen0_1024". The width keeps the two sizes
                             // apart, as gtest needs each case's name to be unique within the
                             // suite.
                             return "Chosen" + std::to_string(std::get<1>(info.param)) + "_" +
                                 std::to_string(std::get<0>(info.param).width);
                         });

}   // namespace
