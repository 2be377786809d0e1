// Character selection: layout, blinking, a character tap (choice stored first, two button sounds,
// slide in from the right with one ad request), the back button and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using harness::GameHarness;
using harness::kFrameTime;
using Kind = engine::SceneTransition::Kind;
using shelltest::runningTransition;
using shelltest::tapNode;

// Runs its tests on an open character selection, once for each screen shape. Tests press nodes or
// keys, step frames, and then compare sprites, sounds, host calls and the running transition. The
// choice and the sound switch are read and set through SELECTED_CHAR and MUSIC, which live outside
// the fixture. A press only asks for a scene change, so frames have to run before a transition can
// be seen. Blink tests instead enter from the title, because the eye timers count from the
// screen's entry.
class CharacterSelectOnScreen : public testing::TestWithParam<harness::ScreenSize> {
protected:
    // A fatal failure here keeps the test body from running, so the tests use select without
    // checking it. The clearing comes after the screen is open; otherwise sounds, host calls and
    // log lines from the way there would count as the test's own.
    void SetUp() override {
        select = shelltest::openCharacterSelect(h);
        ASSERT_NE(select, nullptr);
        h.clearHostCalls();
        h.audio().clearCalls();
        engine::Log::clear();
    }
    GameHarness h{GetParam()};
    Select_Charactor* select = nullptr;
    // Stretch from the 1024-wide design to the visible width. It applies to x positions and x
    // scales only: a visible width of 1280 would give 1.25, moving a design x of 75 to 93.75 and
    // leaving y as it is.
    float sx = shelltest::visibleWidthOf(GetParam()) / 1024.0f;
};

TEST_P(CharacterSelectOnScreen, PlacesEveryNodeAtItsDesignPointScaleAndDrawOrder) {
    struct Placement {
        const engine::Sprite* sprite;
        const char* file;
        engine::Vec2 design;
        int z;
    };
    const Placement expected[] = {
        {select->backButton, "back.png", {75, 640}, Z_BACK_BUTTON},
        {select->characterSprite[0], "select_character_1.png", {141.610565f, 350}, 0},
        {select->eyeSprite[0], "select_char_1_eye.png", {140.612198f, 436.913239f}, 0},
        {select->characterSprite[1], "select_character_2.png", {401.183594f, 350}, 0},
        {select->eyeSprite[1], "select_char_2_eye.png", {400.185181f, 434.916565f}, 0},
        {select->characterSprite[2], "select_character_3.png", {639.791016f, 350}, 0},
        {select->eyeSprite[2], "select_char_3_eye.png", {639.791016f, 433.918182f}, 0},
        {select->characterSprite[3], "select_character_4.png", {882.391968f, 350}, 0},
        {select->eyeSprite[3], "select_char_4_eye.png", {881.393555f, 434.916565f}, 0},
        {select->titleSprite, "select_character_title.png", {512, 622.607788f}, Z_TITLE},
    };
    // The null check is fatal because the lines after it read through the pointer; the trace names
    // the picture whose row failed.
    for (const Placement& p : expected) {
        SCOPED_TRACE(p.file);
        ASSERT_NE(p.sprite, nullptr);
        EXPECT_EQ(p.sprite->fileName(), p.file);
        EXPECT_FLOAT_EQ(p.sprite->position().x, p.design.x * sx);
        EXPECT_FLOAT_EQ(p.sprite->position().y, p.design.y);
        EXPECT_FLOAT_EQ(p.sprite->scaleX(), sx);
        EXPECT_FLOAT_EQ(p.sprite->scaleY(), 1.0f);
        EXPECT_EQ(p.sprite->z(), p.z);
    }
    EXPECT_EQ(select->background->fileName(), "select_character_bg.png");
    EXPECT_EQ(select->background->position(), engine::Vec2(512 * sx, 384));
    EXPECT_EQ(select->backgroundStars->position(), engine::Vec2(512 * sx, 384));
    EXPECT_FLOAT_EQ(select->backgroundStars->scaleX(), sx);
    // Order 0 in the order of adding (each eye over its body), then the heading (1), then the
    // back button (100).
    const Select_Charactor* s = select;
    // Both lists hold the same nodes and differ only in the back button, added third but drawn
    // last. A node added to the screen belongs in both.
    const std::vector<const engine::Node*> added = {s->background,         s->backgroundStars,    s->backButton,
                                                    s->characterSprite[0], s->eyeSprite[0],       s->characterSprite[1],
                                                    s->eyeSprite[1],       s->characterSprite[2], s->eyeSprite[2],
                                                    s->characterSprite[3], s->eyeSprite[3],       s->titleSprite};
    const std::vector<const engine::Node*> drawn = {s->background,         s->backgroundStars,    s->characterSprite[0],
                                                    s->eyeSprite[0],       s->characterSprite[1], s->eyeSprite[1],
                                                    s->characterSprite[2], s->eyeSprite[2],       s->characterSprite[3],
                                                    s->eyeSprite[3],       s->titleSprite,        s->backButton};
    shelltest::expectDrawAndAddingOrder(select, drawn, added);
    // The heading does not move.
    h.frames(120);
    EXPECT_FLOAT_EQ(select->titleSprite->position().y, 622.607788f);
}

using EyeChanges = std::vector<std::vector<std::pair<int, std::string>>>;

// From the title, presses play and follows the four eyes of the character selection that fades
// in for 5 s: each eye's picture changes, by frame counted from the one that started the fade
// (the screen's entry, from which its timers count).
EyeChanges eyeChangesFromEntry(GameHarness& h) {
    EyeChanges changes(4);
    HelloWorld* title = h.screen<HelloWorld>();
    // ASSERT macros need a function returning void, so this one records the failure and returns
    // empty lists, which the rhythm check then rejects too.
    if (!title) {
        ADD_FAILURE() << "not on the title";
        return changes;
    }
    shelltest::pressNode(h, title->playButton);
    // This is frame 1, the one that starts the fade, which is why the loop below counts from 2.
    // The finger is lifted only afterwards.
    h.frames(1);
    h.touchUp(0, 0);
    Select_Charactor* select = h.screen<Select_Charactor>();
    if (!select) {
        ADD_FAILURE() << "play did not lead to character selection";
        return changes;
    }
    std::string last[4];
    for (int i = 0; i < 4; ++i) last[i] = select->eyeSprite[i]->fileName();
    // 300 frames are 5 s. Even eye 4, the last to start, changes six times in that span: at about
    // 1.5, 1.6, 3.1, 3.2, 4.7 and 4.8 s.
    for (int frame = 2; frame <= 300; ++frame) {
        h.frames(1);
        for (int i = 0; i < 4; ++i) {
            const std::string& now = select->eyeSprite[i]->fileName();
            // The assignment inside the call updates the remembered picture and also yields the
            // name to store, so a picture is recorded once when it appears and not on each frame
            // it stays.
            if (now != last[i]) changes[i].emplace_back(frame, last[i] = now);
        }
    }
    return changes;
}

// Eye N first shuts at its own time after the entry (0.3, 0.6, 1.2, 1.5 s), with the shared
// closed picture, then stays shut 0.1 s and open 1.5 s, forever.
void expectBlinkRhythm(const EyeChanges& changes) {
    const float firstShut[] = {0.3f, 0.6f, 1.2f, 1.5f};
    for (int i = 0; i < 4; ++i) {
        const std::string open = engine::format("select_char_%d_eye.png", i + 1);
        SCOPED_TRACE(open);
        // Four changes are two full blinks, enough to measure both a shut and an open spell. On
        // failure only this helper returns, leaving the later eyes unchecked.
        ASSERT_GE(changes[i].size(), 4u);
        // The first shut may be up to 2.5 frames off: at 60 frames a second eye 1 is due at frame
        // 18 and may shut from frame 16 to 20.
        EXPECT_NEAR(changes[i][0].first * kFrameTime, firstShut[i], 2.5f * kFrameTime);
        for (std::size_t k = 0; k < changes[i].size(); ++k) {
            // The eyes start open, so changes with an even index shut them and those with an odd
            // index open them.
            const bool shut = k % 2 == 0;
            EXPECT_EQ(changes[i][k].second, shut ? "select_char_close_eye.png" : open);
            if (k + 1 < changes[i].size()) {
                // Spells are measured between neighbouring changes, so a late first shut does not
                // add up. Shut for 0.1 s is 6 frames, with 5 to 7 accepted; open for 1.5 s is 90,
                // with 89 to 91 accepted. The last change has no successor and is not measured.
                const float held = (changes[i][k + 1].first - changes[i][k].first) * kFrameTime;
                EXPECT_NEAR(held, shut ? 0.1f : 1.5f, 1.5f * kFrameTime) << "change " << k;
            }
        }
    }
}

TEST(CharacterSelectBlinks, EachEyeBlinksOnItsOwnRhythmFromTheScreensEntry) {
    GameHarness h(shelltest::kScreen4x3);
    expectBlinkRhythm(eyeChangesFromEntry(h));
}

// Timers carried over from the first visit would put the first shuts at other times than the
// expected ones. The helper fetches the screen anew, as select points to the one that was left.
TEST_P(CharacterSelectOnScreen, LeavingAndComingBackRestartsTheBlinks) {
    h.frames(60);
    tapNode(h, select->backButton);
    h.settle();
    ASSERT_NE(h.screen<HelloWorld>(), nullptr);
    h.frames(50);
    expectBlinkRhythm(eyeChangesFromEntry(h));
}

// Pairs a screen size with a character counted from 1. The parameter type differs from the other
// fixture's, so the test builds its own harness and opens the screen itself.
class CharacterTap : public testing::TestWithParam<std::tuple<harness::ScreenSize, int>> {};

TEST_P(CharacterTap, StoresTheChoiceFirstSoundsTwiceAndSlidesLevelSelectionInFromTheRight) {
    const auto& [size, character] = GetParam();
    GameHarness h(size);
    Select_Charactor* select = shelltest::openCharacterSelect(h);
    ASSERT_NE(select, nullptr);
    h.clearHostCalls();
    h.audio().clearCalls();

    // The sprites are indexed from 0 and the stored choice from 1, so character 3 is
    // characterSprite[2]. The checks up to the pulse must stay before it, since they describe the
    // moment of the press.
    shelltest::pressNode(h, select->characterSprite[character - 1]);
    EXPECT_EQ(SELECTED_CHAR, character);
    EXPECT_EQ(h.audio().effectsPlayed(), (std::vector<std::string>{"Button.mp3", "Button.mp3"}));
    shelltest::expectEffectsPlayedPlainly(h);
    // Level selection was built inside the tap: it asked for its ad before any transition ran.
    EXPECT_EQ(h.hostCalls(), std::vector<std::string>{"showInterstitial"});
    // The scene change has been asked for but not begun, so the old screen is still the current
    // one.
    EXPECT_EQ(runningTransition(h), nullptr);
    EXPECT_EQ(h.screen<Select_Charactor>(), select);

    // The character and its eye pulse together to 0.99 on both axes and back, during the slide
    // (30 frames).
    const float sx = shelltest::visibleWidthOf(size) / 1024.0f;
    // The pulse check plays frames, and by its end the slide must be running but not yet over.
    shelltest::expectPressPulse(h, {select->characterSprite[character - 1], select->eyeSprite[character - 1]}, {sx, 1},
                                {0.99f * sx, 0.99f}, {sx, 1});
    engine::SceneTransition* slide = runningTransition(h);
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->kind(), Kind::SlideInFromRight);
    EXPECT_FLOAT_EQ(slide->duration(), 0.5f);
    auto* levels = dynamic_cast<Level_Screen*>(slide->incoming()->children().front());
    ASSERT_NE(levels, nullptr);
    // Built after the choice, so it already shows this character's buttons.
    EXPECT_EQ(levels->levelButton[0]->fileName(), engine::format("ch_%d_level_01.png", character));
    h.touchUp(0, 0);
    h.settle();
    // The same object as before the slide ended: the screen built during the tap is the one that
    // stays.
    EXPECT_EQ(h.screen<Level_Screen>(), levels);
    EXPECT_EQ(h.countHostCalls("showInterstitial"), 1);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterTap,
                         testing::Combine(testing::Values(shelltest::kScreen4x3, shelltest::kScreen16x9),
                                          testing::Values(1, 2, 3, 4)),
                         [](const auto& info) {
                             // Test names must be unique, and only the width tells the sizes
                             // apart; two sizes of equal width would clash.
                             return "Character" + std::to_string(std::get<1>(info.param)) + "_" +
                                 std::to_string(std::get<0>(info.param).width);
                         });

TEST_P(CharacterSelectOnScreen, CharacterTapWithSoundOffIsSilentAndStillSelectsAndSlides) {
    MUSIC = 0;
    tapNode(h, select->characterSprite[2]);
    ASSERT_NE(runningTransition(h), nullptr);
    EXPECT_EQ(runningTransition(h)->kind(), Kind::SlideInFromRight);
    EXPECT_EQ(SELECTED_CHAR, 3);
    EXPECT_TRUE(h.audio().effectsPlayed().empty());
    MUSIC = 1;
}

TEST_P(CharacterSelectOnScreen, BackButtonPulsesNarrowerAndSlidesTheTitleInFromTheLeft) {
    shelltest::pressNode(h, select->backButton);
    EXPECT_EQ(h.audio().effectsPlayed(), std::vector<std::string>{"Button.mp3"});
    // Narrower in x only, and back, during the slide (30 frames).
    shelltest::expectPressPulse(h, {select->backButton}, {sx, 1}, {0.8f * sx, 1}, {sx, 1});
    ASSERT_NE(runningTransition(h), nullptr);
    EXPECT_EQ(runningTransition(h)->kind(), Kind::SlideInFromLeft);
    EXPECT_FLOAT_EQ(runningTransition(h)->duration(), 0.5f);
    EXPECT_NE(dynamic_cast<HelloWorld*>(runningTransition(h)->incoming()->children().front()), nullptr);
    h.touchUp(0, 0);
    h.settle();
    EXPECT_NE(h.screen<HelloWorld>(), nullptr);
    // The choice is not touched by leaving.
    EXPECT_EQ(SELECTED_CHAR, 0);
    EXPECT_TRUE(h.hostCalls().empty());
}

TEST_P(CharacterSelectOnScreen, BackKeyFadesToTheTitleSilently) {
    h.backKey();
    h.frames(1);
    ASSERT_NE(runningTransition(h), nullptr);
    EXPECT_EQ(runningTransition(h)->kind(), Kind::FadeThroughBlack);
    // An unchanged scale shows that the key does not go through the button's pulse.
    EXPECT_FLOAT_EQ(select->backButton->scaleX(), sx);
    h.settle();
    EXPECT_NE(h.screen<HelloWorld>(), nullptr);
    EXPECT_TRUE(h.audio().calls().empty());
    EXPECT_TRUE(h.hostCalls().empty());
}

TEST_P(CharacterSelectOnScreen, OtherKeysAndTapsOnTheHeadingDoNothingButLogTheTouchEnd) {
    for (int key : {0, 4, 5, 7, 66}) h.keyUp(key);
    h.tapScene(select->titleSprite->position());
    h.frames(30);
    ASSERT_EQ(h.screen<Select_Charactor>(), select);
    ASSERT_EQ(runningTransition(h), nullptr);
    EXPECT_EQ(SELECTED_CHAR, 0);
    EXPECT_TRUE(h.audio().calls().empty());
    EXPECT_TRUE(h.logged(engine::format("x==>%f,y==>%f", select->touchLocation.x, select->touchLocation.y)));
}

TEST_P(CharacterSelectOnScreen, ATouchOnTheBackButtonAndACharacterActsOnBothInTheHandlersOrder) {
    // Put character 2 over the back button so that one touch hits both.
    select->characterSprite[1]->setPosition(select->backButton->position());
    shelltest::pressNode(h, select->backButton);
    // Back's sound, then the character's two.
    EXPECT_EQ(h.audio().effectsPlayed(), (std::vector<std::string>{"Button.mp3", "Button.mp3", "Button.mp3"}));
    EXPECT_EQ(SELECTED_CHAR, 2);
    EXPECT_EQ(h.hostCalls(), std::vector<std::string>{"showInterstitial"});
    // Both pulse; the character's scene change, asked for last, is the one that runs.
    h.frames(12);
    // By frame 12 both pulses are at their narrowest. The tolerance of 0.001 is well below the
    // 0.01 that separates the character's 0.99 from its resting scale.
    EXPECT_NEAR(select->backButton->scaleX(), 0.8f * sx, 1e-3f);
    EXPECT_NEAR(select->characterSprite[1]->scaleX(), 0.99f * sx, 1e-3f);
    ASSERT_NE(runningTransition(h), nullptr);
    EXPECT_EQ(runningTransition(h)->kind(), Kind::SlideInFromRight);
    EXPECT_NE(dynamic_cast<Level_Screen*>(runningTransition(h)->incoming()->children().front()), nullptr);
    h.touchUp(0, 0);
}

TEST_P(CharacterSelectOnScreen, ATapOnAnEyeOutsideItsBodyDoesNothing) {
    // The eyes lie inside their bodies; move eye 3 to an empty spot to tell the two boxes apart.
    select->eyeSprite[2]->setPosition({900 * sx, 700});
    // If the body still covered this point, the tap would choose character 3 and the test would
    // say nothing about the eye.
    ASSERT_FALSE(select->characterSprite[2]->bounds().contains(select->eyeSprite[2]->position()));
    tapNode(h, select->eyeSprite[2]);
    h.frames(30);
    EXPECT_EQ(SELECTED_CHAR, 0);
    EXPECT_EQ(h.screen<Select_Charactor>(), select);
    EXPECT_EQ(runningTransition(h), nullptr);
    EXPECT_TRUE(h.audio().calls().empty());
    EXPECT_TRUE(h.hostCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, CharacterSelectOnScreen,
                         testing::Values(shelltest::kScreen4x3, shelltest::kScreen16x9), shelltest::screenName);

}   // namespace
